#pragma once
// The period the power report shows: the whole result by month, one month by
// day or one day by hour, and for a day whether it is chosen by month and
// day or is the day of the largest or smallest AC energy of the report's
// inverter. The choice lives in the engine's report selection. This model
// holds the dialog's selectors and applies their handlers; the form mirrors
// it. The report window also runs it unshown (construct, then OK) to derive
// the stored period again from the current result and inverter.

#include <cstdint>
#include <string>
#include <vector>

class Twatt;

struct TPeriodChoiceBox {
    std::vector<std::string> items;
    int index = -1;
    bool enabled = true;
    int Count() const { return static_cast<int>(items.size()); }
};

struct TPeriodChoiceRadio {
    bool checked = false;
    bool enabled = true;
};

class PeriodChoice {
public:
    // The engine is not owned and must outlive the model. Its report
    // inverter becomes its selected inverter.
    explicit PeriodChoice(Twatt& watt);

    void RadioButtonYearClick();
    void RadioButtonMonthClick();
    void RadioButtonDayClick();
    void ComboBoxTypeChange(int index);
    void ComboBoxMonthChange(int index);
    void ComboBoxDayChange(int index);
    // Writes the choice (nothing for a one-day result or a result without
    // records); the modal result OK.
    void ButtonOkClick();
    // Nothing written; the modal result Cancel.
    void ButtonCancelClick();

    TPeriodChoiceRadio RadioButtonYear;
    TPeriodChoiceRadio RadioButtonMonth;
    TPeriodChoiceRadio RadioButtonDay;
    TPeriodChoiceBox ComboBoxType;
    TPeriodChoiceBox ComboBoxMonth;
    TPeriodChoiceBox ComboBoxDay;

    int ChosenKind = 0;
    int ChosenMonth = 0;
    int ChosenDay = 0;
    int ChosenDayKind = 0;
    int32_t MaxMonth = 0, MaxDay = 0, MinMonth = 0, MinDay = 0;
    // One entry per month of the result, in result order: the month, then
    // its days.
    std::vector<std::vector<int32_t>> DayList;
    int ModalResult = 0;

private:
    void CheckRadio(TPeriodChoiceRadio& on);
    void BuildDayList();
    void FillMonthDayBoxes();
    void FillDays(int monthIndex);
    void SelectStoredDate();
    void SelectExtremeDay(int dayKind);
    int SelectedNumber(const TPeriodChoiceBox& box) const;

    Twatt& watt_;
    bool hasRecords_ = false;
    int mode_ = 0;
};
