#pragma once
// The coefficient dialog of the PV-temperature formulas with wind speed: the
// JIS formula (A, B) or the Sandia model (a, b). OK writes the caller's pair
// and clears its recommended flag; Cancel and the close box write nothing.

#include "yield/pvtempformula.h"

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

class TWindUsePvTempfrm : public QDialog {
    Q_OBJECT
public:
    TWindUsePvTempfrm(QWidget* owner, bool& recommended, int32_t installMode,
                      PvTemprature::TJisParam& param);
    TWindUsePvTempfrm(QWidget* owner, bool& recommended, int32_t formula, int32_t installMode,
                      int32_t moduleType, PvTemprature::TSandiaParam& param);

    void OK_BtnClick();
    const PvTemprature::TWindFormulaEdit& Rules() const { return rules_; }

    QLabel* FormulaImage;
    QLabel* Default_Label;
    QLabel* Label_DefaultNum_A;
    QLabel* Label_DefaultNum_B;
    QLabel* A_lbl;
    QLabel* B_lbl;
    QLineEdit* A_edt;
    QLineEdit* B_edt;
    QPushButton* OK_Btn;
    QPushButton* Cancel_Btn;

private:
    void Build();

    PvTemprature::TWindFormulaEdit rules_;
    // The context of the edits' exit hooks: the last member, so the hooks end
    // before the other members and the base go (a form being destroyed moves
    // the focus out of its edit).
    QObject focusWatch_;
};
