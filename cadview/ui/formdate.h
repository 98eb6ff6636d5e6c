#pragma once
// The modal date and time dialog ("日時"): month, day, hour and minute of the
// model time whose shadows are shown, with the sun's azimuth and altitude at
// the site for the entered time. The year and the seconds are kept.
// TDateTimeEdit holds the rules.

#include "cadview/datetimeedit.h"

#include <QDialog>
#include <QSpinBox>

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class Tsetubi;

// An integer spin edit that takes digits only and reads an empty text as its
// minimum; values typed beyond the limits end at the nearer limit.
class TDateSpinEdit : public QSpinBox {
    Q_OBJECT
public:
    explicit TDateSpinEdit(QWidget* parent = nullptr);

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    int valueFromText(const QString& text) const override;
    void focusOutEvent(QFocusEvent* event) override;

signals:
    void Exited();
};

class TZuzi_Date_frm : public QDialog {
    Q_OBJECT
public:
    TZuzi_Date_frm(QWidget* owner, const Tsetubi& site, const Ttime& dateTime);
    ~TZuzi_Date_frm() override;

    TDateSpinEdit* Date_mon_csedt;
    QComboBox* Date_mon_CB;
    TDateSpinEdit* Date_day_csedt;
    TDateSpinEdit* Date_hour_csedt;
    TDateSpinEdit* Date_min_csedt;
    QLabel* Date_houi_stxt;
    QLabel* Date_koudo_stxt;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    Ttime GetDateTime() const;

    void FormShow();
    void Date_mon_csedtChange();
    void Date_mon_csedtExit();
    void Date_day_csedtChange();
    void Date_day_csedtExit();
    void Date_hour_csedtChange();
    void Date_hour_csedtExit();
    void Date_min_csedtChange();
    void Date_min_csedtExit();
    void Date_mon_CBChange();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ApplyMonth(int month);
    void RefreshSun();
    static void ExitSpin(TDateSpinEdit* spin, int stored);

    const Tsetubi& site_;
    TDateTimeEdit edit_;
    bool japanese_;
    bool initialising_ = true;
};
