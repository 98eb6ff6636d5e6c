/*
 * Edits the two coefficients of a wind-speed PV-temperature formula in one window that serves both
 * the JIS and the Sandia form. Each constructor hands the caller's flag and coefficient pair to
 * the rules object, and the shared build step reads the variant, the texts and the recommended
 * values back from it. Leaving a field and pressing OK both pass the typed text to that object,
 * whose answer to OK decides whether the dialog closes.
 */
#include "yield/ui/windusepvtempfrm.h"

#include "core/inputcheck.h"
#include "core/numformat.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/editregulation.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"
#include "yield/ui/settingsedits.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

using namespace PvTemprature;
using namespace YieldSettingsUi;

TWindUsePvTempfrm::TWindUsePvTempfrm(QWidget* owner, bool& recommended, int32_t installMode,
                                     TJisParam& param)
    : QDialog(owner), rules_(recommended, installMode, param) {
    Build();
}

// The unnamed argument is the formula of the declaration and has no effect here; the type of param
// selects the Sandia form.
TWindUsePvTempfrm::TWindUsePvTempfrm(QWidget* owner, bool& recommended, int32_t,
                                     int32_t installMode, int32_t moduleType, TSandiaParam& param)
    : QDialog(owner), rules_(recommended, installMode, moduleType, param) {
    Build();
}

void TWindUsePvTempfrm::Build() {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setObjectName("WindUsePvTempfrm");
    setWindowTitle("PV Temp. Formula Settings (Sandia)");
    setModal(true);
    // The Sandia picture is 30 pixels taller (135 against 105), so everything below it moves down
    // by dy: the edits go from y 139 to 169 and the window height from 210 to 240.
    const bool sandia = rules_.Variant() == TWindFormulaEdit::SandiaVariant;
    const int dy = sandia ? 30 : 0;

    FormulaImage = new QLabel(this);
    FormulaImage->setObjectName("FormulaImage");
    FormulaImage->setGeometry(5, 5, 310, sandia ? 135 : 105);
    FormulaImage->setPixmap(
        ProgramPicture(sandia ? "PVTempSandiaFormula.bmp" : "PVTempJISFormula.bmp"));
    Default_Label = DialogControls::MakeFittedLabel(
        this, "Default_Label", QString::fromUtf8("JIS推奨値:"), sandia ? 94 : 113, 115 + dy);
    Label_DefaultNum_A = DialogControls::MakeFittedLabel(this, "Label_DefaultNum_A", "",
                                                         sandia ? 196 : 194, 115 + dy);
    Label_DefaultNum_B = DialogControls::MakeFittedLabel(this, "Label_DefaultNum_B", "",
                                                         sandia ? 267 : 277, 115 + dy);
    A_lbl = DialogControls::MakeFittedLabel(this, "A_lbl", sandia ? "a:" : "A:", 14, 142 + dy);
    A_edt = DialogControls::MakeEdit(this, "A_edt", 34, 139 + dy, 100, 0,
                                     DialogControls::kLowEditHeight);
    B_lbl = DialogControls::MakeFittedLabel(this, "B_lbl", sandia ? "b:" : "B:", 168, 142 + dy);
    B_edt = DialogControls::MakeEdit(this, "B_edt", 188, 139 + dy, 100, 0,
                                     DialogControls::kLowEditHeight);
    OK_Btn = DialogControls::MakeButton(this, "OK_Btn", "OK", 150, 172 + dy);
    Cancel_Btn = DialogControls::MakeButton(this, "Cancel_Btn", QString::fromUtf8("キャンセル"),
                                            235, 172 + dy);
    OK_Btn->setDefault(true);
    connect(OK_Btn, &QPushButton::clicked, this, &TWindUsePvTempfrm::OK_BtnClick);
    connect(Cancel_Btn, &QPushButton::clicked, this, &QDialog::reject);

    // Font and translation come before the final placing, since both can change the width of the
    // caption that is measured below.
    ApplyUiFont(this);
    Translation::Translate("TWindUsePvTempfrm", this);

    const bool shown = rules_.RecommendedVisible();
    Default_Label->setVisible(shown);
    Label_DefaultNum_A->setVisible(shown);
    Label_DefaultNum_B->setVisible(shown);
    Label_DefaultNum_A->setText(QString::fromStdString(rules_.RecommendedText(0)));
    Label_DefaultNum_B->setText(QString::fromStdString(rules_.RecommendedText(1)));
    // The value labels were created with empty text, so they need a new size now.
    Label_DefaultNum_A->adjustSize();
    Label_DefaultNum_B->adjustSize();
    // The caption ends before the first value, however long its text.
    Default_Label->move(std::min(Default_Label->x(),
                                 std::max(4, Label_DefaultNum_A->x() - 6 - Default_Label->width())),
                        Default_Label->y());
    std::array<QLineEdit*, 2> edits{A_edt, B_edt};
    for (int i = 0; i < 2; ++i) {
        DialogControls::SetText(edits[i], rules_.Text(i));
        // i is captured by value because the hook runs after the loop has ended.
        BindValueEdit(
            edits[i], &focusWatch_, &TWindFormulaEdit::Typing,
            [this, i](const std::string& text) { return rules_.Exit(i, text); }, FilterNumericChar);
    }
    setFixedSize(320, 210 + dy);
}

void TWindUsePvTempfrm::OK_BtnClick() {
    // Enter triggers the default button without taking the focus out of the edit, so its exit step
    // is run here before the texts are read. With the focus elsewhere the cast gives null and
    // nothing is run.
    if (auto* edit = qobject_cast<QLineEdit*>(focusWidget())) {
        DialogControls::RunEditExit(edit);
    }
    std::array<bool, 2> empty{};
    const bool ok = rules_.OK({DialogControls::Text(A_edt), DialogControls::Text(B_edt)}, empty);
    // Both colours are set on every attempt, so a field filled in since a refused OK loses its
    // error colour.
    SetEditColor(A_edt, empty[0] ? InputErrorColor : InputValidColor);
    SetEditColor(B_edt, empty[1] ? InputErrorColor : InputValidColor);
    if (ok) {
        accept();
    }
}
