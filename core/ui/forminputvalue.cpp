/*
 * Asks for one length in a modal box and hands it back in metres. Each text change only recolours
 * the box, while losing the focus or pressing OK parses the text and either accepts it or restores
 * the last accepted value. InputLengthValue sets the bounds and the starting value, runs the form
 * and reads the result from the text, which by then has been normalised.
 */
#include "core/ui/forminputvalue.h"

#include "core/inputcheck.h"
#include "core/numformat.h"
#include "core/ui/editregulation.h"
#include "core/ui/subclass.h"
#include "core/unitconverter.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/stdcontrols.h"
#include "localisation/ui/uifont.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

TdkFormInputValue::TdkFormInputValue(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("dkFormInputValue"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(172, 100);

    LabelPrompt = new QLabel(this);
    LabelPrompt->setObjectName(QStringLiteral("LabelPrompt"));
    LabelPrompt->move(4, 8);

    TextInput = new TLabeledEdit(this);
    TextInput->setObjectName(QStringLiteral("TextInput"));
    TextInput->SetLabelPosition(TLabeledEdit::TLabelPosition::Right);
    TextInput->setGeometry(24, 40, 121, 21);
    TextInput->setText(QStringLiteral("0"));

    ButtonOk = new QPushButton(QStringLiteral("OK"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setGeometry(8, 70, 75, 25);
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ButtonCancel->setGeometry(89, 70, 75, 25);
    // Enter in the value is OK; never Cancel.
    ButtonOk->setDefault(true);
    ButtonCancel->setAutoDefault(false);

    // Connected after the initial "0" is in place, so that text is not judged before the caller
    // has set the bounds.
    connect(TextInput, &QLineEdit::textChanged, this, [this] { TextInputChange(); });
    boxHook_ = new TSubClass(this);
    boxHook_->OnMessageAfter = [this](TSubClass*, QEvent* message) {
        if (message->type() == QEvent::FocusOut) {
            TextInputExit();
        }
    };
    boxHook_->SetTarget(TextInput);
    FilterEditKeys(TextInput, [this](char key) { return TextInputKeyPress(key); });

    connect(ButtonOk, &QPushButton::clicked, this, [this] {
        // OK through the keyboard leaves the focus in the box: the text is
        // judged here as well, so that only an accepted value is returned.
        TextInputExit();
        accept();
    });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

    ApplyUiFont(this);
    Translation::Translate("TdkFormInputValue", this);
}

// Unhooking belongs in this body: the base destructors delete the child widgets later, when the
// members TextInputExit uses no longer exist.
TdkFormInputValue::~TdkFormInputValue() {
    // The box loses the focus while the form goes: nothing is judged then.
    boxHook_->SetTarget(nullptr);
}

void TdkFormInputValue::SetUnitLabel(const std::string& caption) {
    TextInput->SetLabelCaption(QString::fromStdString(caption));
}

void TdkFormInputValue::TextInputChange() {
    const bool ok = CheckInputValue(TextInput->text().toStdString(), UpperBound, LowerBound,
                                    InputRangeOpen, InputKindLength);
    SetEditValidColor(TextInput, ok);
}

// Starts from the last accepted Value and replaces it only if the text parses and lies in the
// half-open range. With bounds 1 and 5, a text of 1 is accepted, while 5 or an empty text brings
// the previous value back.
void TdkFormInputValue::TextInputExit() {
    const UnitConverter::TUnitConverter& units = GlobalUnitConverter();
    const std::string text = TextInput->text().toStdString();
    workValue_ = Value;
    if (units.IsValidLength(text) && !text.empty()) {
        const double x = units.StringToLength(text);
        if (LowerBound <= x && x < UpperBound) {
            workValue_ = x;
        }
    }
    const std::string shown = units.LengthToString(workValue_);
    // An unchanged text is left alone, because setText moves the cursor and a changed text runs
    // TextInputChange again.
    if (TextInput->text().toStdString() != shown) {
        TextInput->setText(QString::fromStdString(shown));
    }
    // Value is read back from the displayed text, so it carries the rounding of that text and
    // agrees with what the user sees.
    Value = units.StringToLength(shown);
}

bool TdkFormInputValue::TextInputKeyPress(char key) const {
    const UnitConverter::TUnitConverter& units = GlobalUnitConverter();
    return units.IsMetric() ? units.IsNumberKey(key) : units.IsLengthKey(key);
}

bool InputLengthValue(const std::string& caption, const std::string& prompt, double& value,
                      double lowerBound, double upperBound, unsigned decimals, double unused) {
    (void)unused;
    const UnitConverter::TUnitConverter& units = GlobalUnitConverter();
    TdkFormInputValue form;
    form.SetUnitLabel(units.IsMetric() ? "m" : "ft");
    form.UpperBound = upperBound;
    form.LowerBound = lowerBound;
    // Value is the fallback for a refused text and is not itself checked against the bounds.
    // Bounds and Value have to be set before the text below, whose change signal already judges
    // it.
    form.Value = value;
    SetEditRightAligned(form.TextInput);
    form.setWindowTitle(QString::fromStdString(caption));
    form.LabelPrompt->setText(QString::fromStdString(prompt));
    form.LabelPrompt->adjustSize();

    std::string text = units.LengthToString(value);
    if (units.IsMetric()) {
        // Digits beyond the requested decimals are gone from the box, and OK parses the box even
        // if the user typed nothing.
        text = FormatFixed(value, static_cast<int>(decimals));
    }
    form.TextInput->setText(QString::fromStdString(text));
    form.TextInput->setFocus();

    if (form.exec() != QDialog::Accepted) {
        return false;
    }
    // The OK handler ran TextInputExit before accepting, so the text is one that LengthToString
    // produced.
    value = units.StringToLength(form.TextInput->text().toStdString());
    return true;
}
