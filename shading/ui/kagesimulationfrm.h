#pragma once
// The shadow simulation time dialog: the start and end time and the step of
// the continuous shadow display. OK stores them in the document.

#include "shading/locustimeinput.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;
class Tkage;
class TLocusTimeControls;
class TLocusTimeSpin;

class Tkage_simulation_frm : public QDialog {
    Q_OBJECT
public:
    // Cancel and closing: nothing stored.
    static constexpr int kCancelResult = 2;

    Tkage_simulation_frm(QWidget* owner, Tkage& document);

    void FormShow();
    void OKBtnClick();
    const TLocusTimeInput& TimeInput() const { return input_; }
    void reject() override { done(kCancelResult); }

    QWidget* Setting_pnl;
    QLineEdit* Date_kankaku_edt;
    TLocusTimeSpin* Date_hour_1_csedt;
    TLocusTimeSpin* Date_min_1_csedt;
    TLocusTimeSpin* Date_hour_2_csedt;
    TLocusTimeSpin* Date_min_2_csedt;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

protected:
    void showEvent(QShowEvent* event) override;

private:
    Tkage& document_;
    TLocusTimeInput input_;
    TLocusTimeControls* timeControls_ = nullptr;
};
