#pragma once
// The modal dialog that asks for a plan point (X, Y in the program's length
// unit) and an angle in degrees, clockwise positive: the axis and angle of a
// rotation. InputXYAngle wraps it; the rules are those of
// cadview/inputdialogrules.h.

#include "cadview/inputdialogrules.h"

#include <QDialog>

#include <string>

class QLabel;
class QPushButton;
class TLabeledEdit;

class TFormInputXYAngle : public QDialog {
    Q_OBJECT
public:
    explicit TFormInputXYAngle(QWidget* owner = nullptr);

    QLabel* LabelRotationAngle;
    QLabel* LabelPrompt;
    QLabel* LabelPlusMinusExplanation;
    QLabel* LabelRotationAxis;
    QLabel* LabelX;
    QLabel* LabelY;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    TLabeledEdit* LEditX;
    TLabeledEdit* LEditY;
    TLabeledEdit* LEditAngle;

    void LEditYChange(TLabeledEdit* edit);
    void LEditAngleChange();
    void LEditXExit();
    void LEditYExit();
    void LEditAngleExit();
    // The edits' exit rules, then the dialog closes with OK.
    void ButtonOkClick();
    // The rows laid out over the form's size; once before showing.
    void LayoutControls();

    double ValueX() const;
    double ValueY() const;
    double ValueAngle() const;

private:
    InputDialogRules::TAxisPoint axis_;
    // The context of the edits' exit hooks: the last member, so the hooks end
    // before the other members and the base go (a form being destroyed moves
    // the focus out of its edit).
    QObject focusWatch_;
};

// X, Y in metres, the angle in degrees; written only on OK (true).
bool InputXYAngle(const std::string& caption, const std::string& prompt, double& x, double& y,
                  double& angle);
