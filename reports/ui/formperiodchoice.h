#pragma once
// The report period choice dialog: the whole result by month, a month by day
// or a day by hour, and the kind of day. A view over PeriodChoice, which the
// report window also runs unshown.

#include "reports/periodchoice.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;
class Twatt;

class TFormPeriodChoice : public QDialog {
    Q_OBJECT
public:
    TFormPeriodChoice(QWidget* owner, Twatt& watt);

    void ButtonOkClick();
    void ButtonCancelClick();
    PeriodChoice& Model() { return model_; }

    QWidget* PanelPeriod;
    QRadioButton* RadioButtonYear;
    QRadioButton* RadioButtonMonth;
    QRadioButton* RadioButtonDay;
    QWidget* PanelDate;
    QComboBox* ComboBoxType;
    QComboBox* ComboBoxMonth;
    QLabel* LabelMonth;
    QComboBox* ComboBoxDay;
    QLabel* LabelDay;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

private:
    // The controls shown again from the model.
    void ShowChoice();

    PeriodChoice model_;
    bool syncing_ = false;
};
