#pragma once
// The coefficient dialog of the simple PV-temperature formula: b1, b2, b3 for
// the year or per month. OK writes the caller's coefficients and clears its
// recommended flag; Cancel and the close box write nothing.

#include "yield/pvtempformula.h"

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TFrameMonthlyInput;

class TSimplePvTempfrm : public QDialog {
    Q_OBJECT
public:
    TSimplePvTempfrm(QWidget* owner, bool& annualFlag, bool& recommended, int32_t installMode,
                     PvTemprature::TSimpleParam& param);

    void CheckBoxClick();
    void OK_BtnClick();
    const PvTemprature::TSimpleFormulaEdit& Rules() const { return rules_; }

    QLabel* FormulaImage;
    QLabel* Default_Label;
    std::array<QLabel*, 3> Label_DefaultNum{};
    QRadioButton* RBtn_TPV_year;
    QRadioButton* RBtn_TPV_mnt;
    std::array<QLabel*, 3> EditLabels{};
    std::array<QLineEdit*, 3> Edits{}; // B1_edt, B2_edt, B3_edt
    TFrameMonthlyInput* FrameMonthlyInput;
    QPushButton* OK_Btn;
    QPushButton* Cancel_Btn;

private:
    void PlaceButtons();

    PvTemprature::TSimpleFormulaEdit rules_;
    // The context of the edits' exit hooks: the last member, so the hooks end
    // before the other members and the base go (a form being destroyed moves
    // the focus out of its edit).
    QObject focusWatch_;
};
