#pragma once
// The calculation period dialog shown before every yield run (and, in its
// read-data variant, before a measured file is read): one day, one month, the
// whole year or selected months, as the weather source offers them. OK writes
// the period into the yield engine; Cancel writes nothing.

#include "yield/calcperiod.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QShowEvent;
class QSpinBox;
class TRadioGroup;

class TWatt_Date_frm : public QDialog {
    Q_OBJECT
public:
    TWatt_Date_frm(QWidget* owner, Tsetubi& setubi, Twatt& watt, bool readData,
                   TOutputControlState control = {});

    void OKBtnClick();
    void AllSetBtnClick();
    void AllOffBtnClick();
    const TCalcPeriod& Rules() const { return rules_; }

    std::array<QRadioButton*, 4> Watt_Date_rbtn{};
    QSpinBox* Watt_Date_mon_csedt;
    QComboBox* CB_Watt_Date_mon;
    QLabel* Label1;
    QSpinBox* Watt_Date_day_csedt;
    QLabel* Label2;
    QSpinBox* Watt_Date_year_csedt;
    QLabel* Label3;
    TRadioGroup* Select365_rg;
    QWidget* METPV_data_select_pnl;
    std::array<QRadioButton*, 3> METPV_data_select_rbtn{};
    QWidget* SelectMon_pnl;
    QGroupBox* SelectMon_gb;
    QCheckBox* Dummy_Jan_cb;
    QCheckBox* Dummy_May_cb;
    std::array<QCheckBox*, 12> MonthBoxes{};
    QPushButton* AllSetBtn;
    QPushButton* AllOffBtn;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowView();
    void ShowDate();
    void ChoiceClick(int choice);

    TCalcPeriod rules_;
    bool shown_ = false;
    bool syncing_ = false;
};

// The main window's Calculate step: the dialog on the document's engine and
// site settings; returns the modal result (1 OK: the period is stored).
int RunCalcPeriodDialog(QWidget* owner, Tsetubi& setubi, Twatt& watt, bool readData = false,
                        TOutputControlState control = {});
