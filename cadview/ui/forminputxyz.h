#pragma once
// The modal dialog that asks for three lengths X, Y and Z in the program's
// length unit (the offset of a move); InputXYZ wraps it. The rules are those
// of cadview/inputdialogrules.h.

#include <QDialog>

#include <string>

class QLabel;
class QPushButton;
class TLabeledEdit;

class TFormInputXYZ : public QDialog {
    Q_OBJECT
public:
    explicit TFormInputXYZ(QWidget* owner = nullptr);

    QLabel* LabelPrompt;
    QLabel* LabelX;
    QLabel* LabelY;
    QLabel* LabelZ;
    TLabeledEdit* LEditX;
    TLabeledEdit* LEditY;
    TLabeledEdit* LEditZ;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

    void LEditZChange(TLabeledEdit* edit);
    void LEditXExit();
    void LEditYExit();
    void LEditZExit();
    // The edits' exit rules, then the dialog closes with OK.
    void ButtonOkClick();
    // Metres of the three edits as they show now.
    double ValueX() const;
    double ValueY() const;
    double ValueZ() const;
    // The context of the edits' exit hooks: the last member, so the hooks end
    // before the other members and the base go (a form being destroyed moves
    // the focus out of its edit).
    QObject focusWatch_;
};

// Shows the values (metres) in the current unit; on OK they take the entered
// values and the result is true, otherwise they keep theirs.
bool InputXYZ(const std::string& caption, const std::string& prompt, double& x, double& y,
              double& z);
