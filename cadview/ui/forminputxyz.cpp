/*
 * Runs a modal form with three length edits side by side and hands their values back as numbers.
 * InputXYZ turns the caller's values into texts in the current unit, shows the form and, after OK,
 * parses the texts again. In between, typing only recolours an edit, while leaving it or pressing
 * OK replaces its text with the one the offset rule returns. The edits are the only store of the
 * values, so those texts must be final before the dialog accepts.
 */
#include "cadview/ui/forminputxyz.h"

#include "cadview/inputdialogrules.h"
#include "cadview/ui/editplacement.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/editregulation.h"
#include "core/ui/subclass.h"
#include "core/unitconverter.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/stdcontrols.h"
#include "localisation/ui/uifont.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>

namespace {

TLabeledEdit* NewXYZEdit(QWidget* owner, const char* name, int x, int y) {
    auto* edit = new TLabeledEdit(owner);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(x, y, 80, 21);
    // The limit holds for setText as well as for typing, so the texts of the unit converter and of
    // the exit rule also have to fit in 12 characters.
    edit->setMaxLength(12);
    edit->setText(QStringLiteral("0.000"));
    edit->SetLabelCaption(QStringLiteral("m"));
    CadInputForms::KeepCaptionBeside(edit, true);
    return edit;
}

std::string XYZText(const TLabeledEdit* edit) {
    return edit->text().toStdString();
}

} // namespace

TFormInputXYZ::TFormInputXYZ(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("FormInputXYZ"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(400, 110);
    // The prompt is created empty, only to fix its place; InputXYZ supplies the text.
    LabelPrompt = DialogControls::MakeFittedLabel(this, "LabelPrompt", "", 12, 10);
    LabelX = DialogControls::MakeFittedLabel(this, "LabelX", "X：", 12, 41);
    LabelY = DialogControls::MakeFittedLabel(this, "LabelY", "Y：", 140, 41);
    LabelZ = DialogControls::MakeFittedLabel(this, "LabelZ", "Z：", 268, 41);
    LEditX = NewXYZEdit(this, "LEditX", 32, 38);
    LEditY = NewXYZEdit(this, "LEditY", 160, 38);
    LEditZ = NewXYZEdit(this, "LEditZ", 288, 38);
    ButtonOk =
        DialogControls::MakeButton(this, "ButtonOk", "OK", 232, 76, DialogControls::kButtonWidth,
                                   DialogControls::kButtonHeight, DialogControls::TEnter::Default);
    ButtonCancel = DialogControls::MakeButton(
        this, "ButtonCancel", "Cancel", 316, 76, DialogControls::kButtonWidth,
        DialogControls::kButtonHeight, DialogControls::TEnter::Focused);

    Translation::Translate("TFormInputXYZ", this);
    ApplyUiFont(this);
    const bool metric = GlobalUnitConverter().IsMetric();
    for (TLabeledEdit* edit : {LEditX, LEditY, LEditZ}) {
        SetEditRightAligned(edit);
        if (!metric) {
            // The caption set by NewXYZEdit is right for metres only, so it is emptied for other
            // units.
            edit->SetLabelCaption(QString());
        }
        FilterEditKeys(edit, InputDialogRules::IsLengthKey);
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { LEditZChange(edit); });
    }
    CadInputForms::OnEditExit(LEditX, &focusWatch_, [this] { LEditXExit(); });
    CadInputForms::OnEditExit(LEditY, &focusWatch_, [this] { LEditYExit(); });
    CadInputForms::OnEditExit(LEditZ, &focusWatch_, [this] { LEditZExit(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Serves all three edits. It changes the colour and never the text, so a half-typed number is not
// disturbed.
void TFormInputXYZ::LEditZChange(TLabeledEdit* edit) {
    SetEditValidColor(edit, InputDialogRules::IsValidLengthText(XYZText(edit)));
}

// The three exit methods use the same rule, which receives only the text of its own edit; the
// edits therefore don't depend on each other or on the order in which they are left.
void TFormInputXYZ::LEditXExit() {
    LEditX->setText(QString::fromStdString(InputDialogRules::LeaveOffsetEdit(XYZText(LEditX))));
}

void TFormInputXYZ::LEditYExit() {
    LEditY->setText(QString::fromStdString(InputDialogRules::LeaveOffsetEdit(XYZText(LEditY))));
}

void TFormInputXYZ::LEditZExit() {
    LEditZ->setText(QString::fromStdString(InputDialogRules::LeaveOffsetEdit(XYZText(LEditZ))));
}

void TFormInputXYZ::ButtonOkClick() {
    // Enter confirms without leaving the edit: its text is normalised here.
    LEditXExit();
    // Edits that did not have the focus are run through the rule as well, so the texts are settled
    // whichever way OK was reached.
    LEditYExit();
    LEditZExit();
    accept();
}

double TFormInputXYZ::ValueX() const {
    return InputDialogRules::OffsetValue(XYZText(LEditX));
}

double TFormInputXYZ::ValueY() const {
    return InputDialogRules::OffsetValue(XYZText(LEditY));
}

double TFormInputXYZ::ValueZ() const {
    return InputDialogRules::OffsetValue(XYZText(LEditZ));
}

bool InputXYZ(const std::string& caption, const std::string& prompt, double& x, double& y,
              double& z) {
    TFormInputXYZ form;
    form.setWindowTitle(QString::fromStdString(caption));
    form.LabelPrompt->setText(QString::fromStdString(prompt));
    // The label was fitted to an empty text when it was built and would cut the prompt off without
    // a new fit.
    form.LabelPrompt->adjustSize();
    const UnitConverter::TUnitConverter& units = GlobalUnitConverter();
    // The texts carry only the digits that LengthToString writes, and the results are read back
    // from them. A value the user never touched can thus come back rounded to what was shown.
    form.LEditX->setText(QString::fromStdString(units.LengthToString(x)));
    form.LEditY->setText(QString::fromStdString(units.LengthToString(y)));
    form.LEditZ->setText(QString::fromStdString(units.LengthToString(z)));
    if (form.exec() != QDialog::Accepted) {
        return false;
    }
    // The form is hidden by now but exists until this function returns, so its edits can still be
    // read.
    x = form.ValueX();
    y = form.ValueY();
    z = form.ValueZ();
    return true;
}
