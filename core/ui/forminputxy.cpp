/*
 * Builds a fixed-size modal box with two numeric fields and runs it for a pair of values.
 * InputXYValue loads the caller's numbers into the fields, waits for the box to close and copies
 * them back only after OK. The widgets sit at fixed pixel positions without a layout, and two
 * local helpers create the fields and labels.
 */
#include "core/ui/forminputxy.h"

#include "core/ui/editregulation.h"
#include "core/ui/spinedit.h"
#include "localisation/ui/uifont.h"

#include <QLabel>
#include <QPushButton>

namespace {

// The owner becomes the Qt parent and deletes the field. Without arrow buttons the whole 57-pixel
// width is left for the number; no range is set here.
TdkSpinEdit* InputXYSpinEdit(QWidget* owner, const char* name, int left, int top) {
    auto* spin = new TdkSpinEdit(owner);
    spin->setObjectName(QString::fromLatin1(name));
    spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
    SetEditRightAligned(spin);
    spin->setGeometry(left, top, 57, 21);
    return spin;
}

// The caption is read as UTF-8, the object name as Latin-1. The owner deletes the label.
QLabel* InputXYLabel(QWidget* owner, const char* name, const char* caption, int left, int top) {
    auto* label = new QLabel(QString::fromUtf8(caption), owner);
    label->setObjectName(QString::fromLatin1(name));
    label->move(left, top);
    return label;
}

} // namespace

TdkFormInputXY::TdkFormInputXY(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("dkFormInputXY"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(255, 100);

    LabelX = InputXYLabel(this, "LabelX", "X:", 32, 37);
    LabelY = InputXYLabel(this, "LabelY", "Y:", 144, 34);
    LabelPrompt = InputXYLabel(this, "LabelPrompt", "", 8, 8);
    SpinEditX = InputXYSpinEdit(this, "SpinEditX", 48, 34);
    SpinEditY = InputXYSpinEdit(this, "SpinEditY", 160, 34);

    ButtonOk = new QPushButton(QStringLiteral("OK"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setGeometry(92, 68, 75, 25);
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ButtonCancel->setGeometry(172, 68, 75, 25);
    connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

    // This box keeps its built-in texts: it is not translated.
    ApplyUiFont(this);
}

bool InputXYValue(const std::string& caption, const std::string& prompt, double& x, double& y) {
    TdkFormInputXY form;
    form.setWindowTitle(QString::fromStdString(caption));
    form.LabelPrompt->setText(QString::fromStdString(prompt));
    // No layout manages the label, so its size is fitted to the new prompt explicitly.
    form.LabelPrompt->adjustSize();
    form.SpinEditX->SetValue(x);
    form.SpinEditY->SetValue(y);
    if (form.exec() != QDialog::Accepted) {
        return false;
    }
    // Reached only after OK, so a cancelled box leaves both of the caller's numbers untouched,
    // including any edits made in the fields.
    x = form.SpinEditX->Value();
    y = form.SpinEditY->Value();
    return true;
}
