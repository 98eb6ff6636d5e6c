#pragma once
// The floating-point spin edit of the forms: numbers in the program's form
// (digits and a point, no thousands separators), two decimals, no practical
// limits, as the spin edits of the original forms have by default.

#include <QDoubleSpinBox>

#include <string>

class TdkSpinEdit : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit TdkSpinEdit(QWidget* parent = nullptr);

    // The text as the box shows it (without prefix or suffix).
    std::string Text() const;
    // A valid number becomes the box's value (shown in the box's form); any
    // other text is shown as it stands.
    void SetText(const std::string& text);
    // Takes the value (rounded to the decimals, within the limits).
    void SetValue(double value) { setValue(value); }
    double Value() const { return value(); }
    QLineEdit* LineEdit() const { return lineEdit(); }
};

// True when the text, blanks around it allowed, is one decimal number: an
// optional sign, digits with at most one point, an optional exponent.
bool IsValidFloatText(const std::string& text);
// The number of a valid text (0 for any other).
double FloatOfText(const std::string& text);
