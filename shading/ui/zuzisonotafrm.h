#pragma once
// The reference-time dialog: standard time of a meridian (as a longitude or
// an offset from UTC) with an optional summer-time period, local solar time,
// or automatic. It edits a working copy; OK copies it into the program's
// configuration, Cancel leaves that untouched.

#include "shading/referencetime.h"

#include <QDialog>

#include <map>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TRadioGroup;

class TZuzi_Sonota_frm : public QDialog {
    Q_OBJECT
public:
    TZuzi_Sonota_frm(QWidget* owner, TTimeConfig& config);

    void OKBtnClick();
    const TReferenceTimeEdit& Edit() const { return edit_; }

    TRadioGroup* Sonota_kijun_time_rdg;
    QGroupBox* GroupBox;
    QRadioButton* RBtnKeido;
    QComboBox* CbxKeido;
    QLineEdit* EdtKeidoDeg;
    QLineEdit* EdtKeidoMin;
    QRadioButton* RBtnUTC;
    QComboBox* CbxJisa;
    QLineEdit* EdtUTCHour;
    QLineEdit* EdtUTCMin;
    QCheckBox* CheckBoxSummerTime;
    QGroupBox* GroupBoxSummerTime;
    QComboBox* CbxStartSummer;
    QLineEdit* EdtSummerTimeStartDay;
    QComboBox* CbxEndSummer;
    QLineEdit* EdtSummerTimeEndDay;
    QLineEdit* EdtTimeDifference;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

private:
    // Shows the working state in the controls.
    void Refresh();
    void ReadTexts();

    TTimeConfig& config_;
    TReferenceTimeEdit edit_;
    std::vector<QWidget*> longitudeInputs_;
    std::vector<QWidget*> utcInputs_;
    std::vector<QWidget*> periodInputs_;
    // The leave rule of each input.
    std::map<QWidget*, void (TReferenceTimeEdit::*)()> exits_;
    bool refreshing_ = false;
};
