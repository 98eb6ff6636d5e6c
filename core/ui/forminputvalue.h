#pragma once
// The modal box that asks for one length: the user types it in the active
// unit system, the box turns yellow while the text is not a length strictly
// between the bounds, and leaving the box accepts a length within
// [lower, upper) or puts the previous one back.

#include <QDialog>

#include <string>

class QLabel;
class QPushButton;
class TLabeledEdit;
class TSubClass;

class TdkFormInputValue : public QDialog {
    Q_OBJECT
public:
    explicit TdkFormInputValue(QWidget* owner = nullptr);
    ~TdkFormInputValue() override;

    QLabel* LabelPrompt;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    TLabeledEdit* TextInput;

    double UpperBound = 0.0; // metres
    double LowerBound = 0.0; // metres
    double Value = 0.0;      // the value accepted so far, metres

    void TextInputChange();
    void TextInputExit();
    // False when the character is dropped.
    bool TextInputKeyPress(char key) const;

    // The caption of TextInput, placed to the right of the box.
    void SetUnitLabel(const std::string& caption);

private:
    double workValue_ = 0.0;
    TSubClass* boxHook_ = nullptr;
};

// Asks for a length in metres. The box shows value (with `decimals` decimals in
// metric mode). True when the user closed the box with OK: value is then the
// length accepted (an invalid or out-of-range text gives the previous value).
// `unused` is kept for the callers and not read.
bool InputLengthValue(const std::string& caption, const std::string& prompt, double& value,
                      double lowerBound, double upperBound, unsigned decimals, double unused = 0);
