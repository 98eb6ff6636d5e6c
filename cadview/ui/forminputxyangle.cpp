/*
 * Runs a modal form with two length edits and one angle edit and returns what they hold as
 * numbers. Typing only recolours an edit; leaving it, or pressing OK, replaces its text with the
 * one the input rules return, and the Value methods parse those texts after the dialog has closed.
 * The rows are placed from the sizes of the controls, so LayoutControls has to follow every change
 * of text, caption or font that alters a size.
 */
#include "cadview/ui/forminputxyangle.h"

#include "cadview/ui/editplacement.h"
#include "core/ui/editregulation.h"
#include "core/ui/subclass.h"
#include "core/unitconverter.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/stdcontrols.h"
#include "localisation/ui/uifont.h"

#include <QCursor>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>

#include <cstdio>

namespace {

QLabel* NewAngleFormLabel(QWidget* owner, const char* name, const char* text) {
    auto* label = new QLabel(QString::fromUtf8(text), owner);
    label->setObjectName(QString::fromLatin1(name));
    label->adjustSize();
    return label;
}

TLabeledEdit* NewAngleFormEdit(QWidget* owner, const char* name, const char* text,
                               const char* unit) {
    auto* edit = new TLabeledEdit(owner);
    edit->setObjectName(QString::fromLatin1(name));
    edit->resize(80, 21);
    edit->setText(QString::fromUtf8(text));
    edit->SetLabelCaption(QString::fromUtf8(unit));
    CadInputForms::KeepCaptionBeside(edit, true);
    return edit;
}

std::string AngleFormText(const TLabeledEdit* edit) {
    return edit->text().toStdString();
}

// The controls spread evenly over the width, each with its gap to the next.
int SpreadRow(const std::vector<std::pair<QWidget*, int>>& row, int width, int y) {
    int used = 0;
    for (const auto& [control, gap] : row) {
        used += control->width() + gap;
    }
    // The free width is split into one more share than there are controls, which leaves a share at
    // both ends. Two 75-pixel buttons in a width of 480 give (480 - 150) / 3 = 110, so they stand
    // at 110 and 295. A row wider than the form gets shares of 0 and runs on past the right edge
    // instead of starting at a negative x.
    const int space = std::max(0, (width - used) / static_cast<int>(row.size() + 1));
    int x = space;
    const int start = x;
    for (const auto& [control, gap] : row) {
        control->move(x, y);
        x += control->width() + gap + space;
    }
    // The left end of the row is returned so that another row can be lined up with it.
    return start;
}

} // namespace

TFormInputXYAngle::TFormInputXYAngle(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("FormInputXYAngle"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(480, 170);
    LabelRotationAngle = NewAngleFormLabel(this, "LabelRotationAngle", "【回転角度】");
    LabelPrompt = NewAngleFormLabel(this, "LabelPrompt", "");
    LabelPlusMinusExplanation =
        NewAngleFormLabel(this, "LabelPlusMinusExplanation", "右回り：＋　左回り：－");
    LabelRotationAxis = NewAngleFormLabel(this, "LabelRotationAxis", "【回転軸】");
    LabelX = NewAngleFormLabel(this, "LabelX", "X：");
    LabelY = NewAngleFormLabel(this, "LabelY", "Y：");
    ButtonOk = new QPushButton(QStringLiteral("OK"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->resize(75, 25);
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ButtonCancel->resize(75, 25);
    LEditX = NewAngleFormEdit(this, "LEditX", "0.000", "m");
    LEditY = NewAngleFormEdit(this, "LEditY", "0.000", "m");
    LEditAngle = NewAngleFormEdit(this, "LEditAngle", "0.00", "°");

    Translation::Translate("TFormInputXYAngle", this);
    ApplyUiFont(this);
    // Sized in the form's font, from the texts of the edition.
    for (QLabel* label : {LabelRotationAngle, LabelPlusMinusExplanation, LabelRotationAxis, LabelX,
                          LabelY}) {
        // LabelPrompt is left out of this list: it has no text yet, and InputXYAngle fits it once
        // the prompt is set.
        label->adjustSize();
    }
    for (TLabeledEdit* edit : {LEditX, LEditY, LEditAngle}) {
        SetEditRightAligned(edit);
    }
    if (!GlobalUnitConverter().IsMetric()) {
        // The captions have to be final before LayoutControls runs, since it reserves their width
        // behind each edit. The degree sign of the angle edit holds in both unit systems and
        // stays.
        LEditX->SetLabelCaption(QString());
        LEditY->SetLabelCaption(QString());
    }
    for (TLabeledEdit* edit : {LEditX, LEditY}) {
        FilterEditKeys(edit, InputDialogRules::IsLengthKey);
        // Both length edits share one handler, and the lambda captures the pointer by value so
        // that the handler colours the edit that changed.
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { LEditYChange(edit); });
    }
    connect(LEditAngle, &QLineEdit::textChanged, this, [this] { LEditAngleChange(); });
    CadInputForms::OnEditExit(LEditX, &focusWatch_, [this] { LEditXExit(); });
    CadInputForms::OnEditExit(LEditY, &focusWatch_, [this] { LEditYExit(); });
    CadInputForms::OnEditExit(LEditAngle, &focusWatch_, [this] { LEditAngleExit(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    LayoutControls();
}

void TFormInputXYAngle::LEditYChange(TLabeledEdit* edit) {
    SetEditValidColor(edit, InputDialogRules::IsValidLengthText(AngleFormText(edit)));
}

void TFormInputXYAngle::LEditAngleChange() {
    SetEditValidColor(LEditAngle, InputDialogRules::IsValidAngleText(AngleFormText(LEditAngle)));
}

// The two coordinates go through axis_, an object that lives as long as the form, while the angle
// rule is handed nothing but its text. When the returned text differs from the shown one, setText
// emits textChanged, so the colour is judged again for the new text.
void TFormInputXYAngle::LEditXExit() {
    LEditX->setText(QString::fromStdString(axis_.LeaveX(AngleFormText(LEditX))));
}

void TFormInputXYAngle::LEditYExit() {
    LEditY->setText(QString::fromStdString(axis_.LeaveY(AngleFormText(LEditY))));
}

void TFormInputXYAngle::LEditAngleExit() {
    LEditAngle->setText(
        QString::fromStdString(InputDialogRules::LeaveAngleEdit(AngleFormText(LEditAngle))));
}

void TFormInputXYAngle::ButtonOkClick() {
    // Enter confirms without leaving the edit: its text is normalised here.
    LEditXExit();
    // All three edits are run through their rules, whichever had the focus, and this must come
    // before accept, because the Value methods read the edits once exec has returned. The colour
    // of an edit does not hold OK back.
    LEditYExit();
    LEditAngleExit();
    accept();
}

double TFormInputXYAngle::ValueX() const {
    return GlobalUnitConverter().StringToLength(AngleFormText(LEditX));
}

double TFormInputXYAngle::ValueY() const {
    return GlobalUnitConverter().StringToLength(AngleFormText(LEditY));
}

double TFormInputXYAngle::ValueAngle() const {
    return InputDialogRules::AngleValue(AngleFormText(LEditAngle));
}

void TFormInputXYAngle::LayoutControls() {
    // The height left over by the four rows is divided by six: one share above each row and the
    // rest below the buttons. With a prompt 15 high, edits of 21 and buttons of 25 in a height of
    // 170, g is 88 / 6 = 14; the rows start at 14, 43, 78 and 113, and 32 pixels remain at the
    // bottom.
    const int g = (height() - LabelPrompt->height() - LEditX->height() - LEditAngle->height() -
                   ButtonCancel->height()) /
                  6;
    int y = g;
    // A prompt wider than the form gets a negative x and is cut equally at both ends.
    LabelPrompt->move((width() - LabelPrompt->width()) / 2, y);
    y += LabelPrompt->height() + g;
    const int axisY = y;
    y += LEditX->height() + g;
    // The angle row is spread before the axis row above it, because the axis row takes over its
    // start. The gap after the edit leaves room for the unit caption, which is not an entry of the
    // row itself.
    const int angleStart = SpreadRow({{LabelRotationAngle, 0},
                                      {LEditAngle, 10 + LEditAngle->EditLabel()->width()},
                                      {LabelPlusMinusExplanation, 0}},
                                     width(), y + 2);
    // SpreadRow puts a whole row at one height, here that of the labels, so the edit is moved back
    // up by 2.
    LEditAngle->move(LEditAngle->x(), y);
    y += LEditAngle->height() + g;
    const int axisStart = SpreadRow({{LabelRotationAxis, 0},
                                     {LabelX, 5},
                                     {LEditX, LEditX->EditLabel()->width() + 4},
                                     {LabelY, 5},
                                     {LEditY, LEditY->EditLabel()->width() + 4}},
                                    width(), axisY + 2);
    // Edits sit 2 pixels higher than their labels; the row starts where the
    // angle row starts.
    for (QWidget* control : {static_cast<QWidget*>(LabelRotationAxis),
                             static_cast<QWidget*>(LabelX), static_cast<QWidget*>(LEditX),
                             static_cast<QWidget*>(LabelY), static_cast<QWidget*>(LEditY)}) {
        const bool edit = control == LEditX || control == LEditY;
        // Every control moves by the same amount, which keeps the spacing just computed: with
        // axisStart 20 and angleStart 50 each one goes 30 pixels to the right.
        control->move(control->x() - axisStart + angleStart, edit ? axisY : axisY + 2);
    }
    SpreadRow({{ButtonOk, 0}, {ButtonCancel, 0}}, width(), y);
}

bool InputXYAngle(const std::string& caption, const std::string& prompt, double& x, double& y,
                  double& angle) {
    TFormInputXYAngle form;
    form.setWindowTitle(QString::fromStdString(caption));
    form.LabelPrompt->setText(QString::fromStdString(prompt));
    form.LabelPrompt->adjustSize();
    const UnitConverter::TUnitConverter& units = GlobalUnitConverter();
    form.LEditX->setText(QString::fromStdString(units.LengthToString(x)));
    form.LEditY->setText(QString::fromStdString(units.LengthToString(y)));
    char text[64];
    // The angle is shown with two decimals, so 30.126 appears as 30.13. On OK the result is parsed
    // from the text and not taken from the value passed in.
    std::snprintf(text, sizeof text, "%.2f", angle);
    form.LEditAngle->setText(QString::fromLatin1(text));
    form.move(QCursor::pos());
    // The constructor laid the form out with an empty prompt. The prompt's width now decides its
    // centring and its height the spacing of the rows, so the layout is computed again.
    form.LayoutControls();
    if (form.exec() != QDialog::Accepted) {
        return false;
    }
    x = form.ValueX();
    y = form.ValueY();
    angle = form.ValueAngle();
    return true;
}
