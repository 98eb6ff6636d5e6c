#pragma once
// The modal box that asks for a pair of numbers x and y.

#include <QDialog>

#include <string>

class QLabel;
class QPushButton;
class TdkSpinEdit;

class TdkFormInputXY : public QDialog {
    Q_OBJECT
public:
    explicit TdkFormInputXY(QWidget* owner = nullptr);

    QLabel* LabelX;
    QLabel* LabelY;
    QLabel* LabelPrompt;
    TdkSpinEdit* SpinEditX;
    TdkSpinEdit* SpinEditY;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
};

// True when the user closed the box with OK; x and y then hold the numbers
// entered. Otherwise they keep their values.
bool InputXYValue(const std::string& caption, const std::string& prompt, double& x, double& y);
