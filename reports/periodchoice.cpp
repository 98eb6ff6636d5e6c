/*
 * Holds the state of a dialog that chooses the period a result is shown for: the year, a month or
 * a day. The constructor lists the months and days offered and replays the stored selection
 * through the same handlers that serve the clicks. These keep the Chosen fields in step with the
 * boxes, and ButtonOkClick copies the fields into the calculation's reportSelection; cancelling
 * leaves the stored period alone. The mode read from the calculation limits the choice: in mode 0
 * the date is fixed.
 */
#include "reports/periodchoice.h"

#include "core/message.h"
#include "localisation/transstring.h"
#include "yield/arbitrarydates.h"
#include "yield/watt.h"

#include <charconv>

namespace {

// The boxes hold their numbers as text, so the search compares texts. The -1 for a missing number
// can go straight into a box's index, where it means that nothing is selected.
int PeriodChoiceFind(const TPeriodChoiceBox& box, int number) {
    const std::string text = std::to_string(number);
    for (int i = 0; i < box.Count(); ++i) {
        if (box.items[static_cast<size_t>(i)] == text) {
            return i;
        }
    }
    return -1;
}

void PeriodChoiceClear(TPeriodChoiceBox& box) {
    box.items.clear();
    box.index = -1;
}

} // namespace

PeriodChoice::PeriodChoice(Twatt& watt) : watt_(watt) {
    hasRecords_ = !watt_.results.empty();
    mode_ = watt_.GetResultCalcMode();
    if (!hasRecords_) {
        return;
    }
    TResultViewSelection& stored = watt_.reportSelection;
    // Stored at once, not only on OK; the search for the extreme days below uses it.
    stored.inverter = watt_.selectedInverter;
    PeriodChoiceClear(ComboBoxMonth);
    PeriodChoiceClear(ComboBoxDay);
    RadioButtonYear.checked = RadioButtonMonth.checked = RadioButtonDay.checked = false;
    // Only the calculated day can be shown, so its date is the single entry of both boxes and
    // everything is locked. The early return leaves the lists unbuilt, and ButtonOkClick stores
    // nothing in this mode.
    if (mode_ == 0) {
        RadioButtonYear.enabled = false;
        RadioButtonMonth.enabled = false;
        RadioButtonDay.checked = true;
        ComboBoxType.enabled = false;
        ComboBoxMonth.items = {std::to_string(watt_.calcMonth)};
        ComboBoxMonth.index = 0;
        ComboBoxMonth.enabled = false;
        ComboBoxDay.items = {std::to_string(watt_.calcDay)};
        ComboBoxDay.index = 0;
        ComboBoxDay.enabled = false;
        return;
    }
    const auto& texts = Translation::TransString().GetVesmiraIni()->PeriodChoice;
    ComboBoxType.items = {texts.AnyDay, texts.ACWMaxDay, texts.ACWMinDay};
    BuildDayList();
    FillMonthDayBoxes();
    // Has to come before the switch: the handlers for the maximum and minimum day read these four
    // values.
    watt_.FindMaxMinDays(MaxMonth, MaxDay, MinMonth, MinDay, stored.inverter);
    switch (stored.periodKind) {
    case 0:
        RadioButtonDay.checked = true;
        // The click selects the first month and day, so the stored date can only be applied after
        // it.
        RadioButtonDayClick();
        if (stored.dayKind == 0) {
            ComboBoxTypeChange(0);
            SelectStoredDate();
        } else {
            // A stored kind other than 0 and 1 counts as the minimum day.
            ComboBoxTypeChange(stored.dayKind == 1 ? 1 : 2);
        }
        break;
    case 1:
        RadioButtonMonth.checked = true;
        RadioButtonMonthClick();
        // In mode 1 the first month, chosen by the click, stands.
        if (mode_ != 1) {
            SelectStoredDate();
        }
        break;
    case 2:
    case 3:
        RadioButtonYear.checked = true;
        RadioButtonYearClick();
        break;
    default:
        break;
    }
    if (mode_ == 1) {
        RadioButtonYear.enabled = false;
    }
    if (!watt_.UsesMeasuredMeteo() && !watt_.UsesHaspFile() && !watt_.UsesJwaFile() &&
        watt_.resultsFromMonthlyMeanData) {
        RadioButtonMonth.enabled = false;
    }
}

void PeriodChoice::BuildDayList() {
    TArbitraryDateSetting setting(&watt_, 0);
    setting.Build();
    DayList.clear();
    // An entry is a month number followed by its days: {3, 10, 11} offers the 10th and 11th of
    // March.
    for (const std::vector<int32_t>& entry : setting.DayLists) {
        // An entry needs its month number; one without is no period to offer.
        if (!entry.empty()) {
            DayList.push_back(entry);
        }
    }
}

void PeriodChoice::FillDays(int monthIndex) {
    // Emptied before the index is checked, so that a month that was not found (-1) leaves no days
    // of another month behind.
    PeriodChoiceClear(ComboBoxDay);
    if (monthIndex < 0 || monthIndex >= static_cast<int>(DayList.size())) {
        return;
    }
    const std::vector<int32_t>& entry = DayList[static_cast<size_t>(monthIndex)];
    // Starts at 1, because element 0 is the month.
    for (size_t i = 1; i < entry.size(); ++i) {
        ComboBoxDay.items.push_back(std::to_string(entry[i]));
    }
}

void PeriodChoice::FillMonthDayBoxes() {
    PeriodChoiceClear(ComboBoxMonth);
    for (const std::vector<int32_t>& entry : DayList) {
        ComboBoxMonth.items.push_back(std::to_string(entry.front()));
    }
    FillDays(0);
}

int PeriodChoice::SelectedNumber(const TPeriodChoiceBox& box) const {
    // Without a selection the result is 0, which ButtonOkClick takes as no month. A text that is
    // no number also gives 0, as from_chars then leaves the value alone.
    if (box.index < 0 || box.index >= box.Count()) {
        return 0;
    }
    const std::string& text = box.items[static_cast<size_t>(box.index)];
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

void PeriodChoice::SelectStoredDate() {
    const TResultViewSelection& stored = watt_.reportSelection;
    const int found = PeriodChoiceFind(ComboBoxMonth, stored.month);
    // A month the result no longer holds: the first month, and the choice
    // follows what the box shows.
    ComboBoxMonth.index = found >= 0 ? found : (ComboBoxMonth.Count() > 0 ? 0 : -1);
    ChosenMonth = found >= 0 ? stored.month : SelectedNumber(ComboBoxMonth);
    if (stored.periodKind == 0) {
        FillDays(ComboBoxMonth.index);
        // The stored day is looked up only in its own month. If 15 August is stored and August is
        // gone, the first listed day of the first month is chosen, not its 15th.
        const int day = found >= 0 ? PeriodChoiceFind(ComboBoxDay, stored.day) : -1;
        ComboBoxDay.index = day >= 0 ? day : (ComboBoxDay.Count() > 0 ? 0 : -1);
        ChosenDay = day >= 0 ? stored.day : SelectedNumber(ComboBoxDay);
    }
}

void PeriodChoice::SelectExtremeDay(int dayKind) {
    const int month = dayKind == 1 ? MaxMonth : MinMonth;
    const int day = dayKind == 1 ? MaxDay : MinDay;
    ComboBoxMonth.index = PeriodChoiceFind(ComboBoxMonth, month);
    // The day box has to hold this month's days before the day can be searched in it.
    FillDays(ComboBoxMonth.index);
    ComboBoxDay.index = PeriodChoiceFind(ComboBoxDay, day);
}

void PeriodChoice::CheckRadio(TPeriodChoiceRadio& on) {
    for (TPeriodChoiceRadio* radio : {&RadioButtonYear, &RadioButtonMonth, &RadioButtonDay}) {
        radio->checked = radio == &on;
    }
}

void PeriodChoice::RadioButtonYearClick() {
    CheckRadio(RadioButtonYear);
    // The year view takes the mode itself as its kind, which is why the constructor treats the
    // stored kinds 2 and 3 alike.
    ChosenKind = mode_;
    for (TPeriodChoiceBox* box : {&ComboBoxType, &ComboBoxMonth, &ComboBoxDay}) {
        box->enabled = false;
        box->index = -1;
    }
}

void PeriodChoice::RadioButtonMonthClick() {
    CheckRadio(RadioButtonMonth);
    ChosenKind = 1;
    for (TPeriodChoiceBox* box : {&ComboBoxType, &ComboBoxDay}) {
        box->enabled = false;
        box->index = -1;
    }
    // A single month leaves nothing to pick, so the box is locked but still shows it.
    ComboBoxMonth.enabled = ComboBoxMonth.Count() != 1;
    ComboBoxMonth.index = ComboBoxMonth.Count() > 0 ? 0 : -1;
    ChosenMonth = SelectedNumber(ComboBoxMonth);
}

void PeriodChoice::RadioButtonDayClick() {
    CheckRadio(RadioButtonDay);
    ChosenKind = 0;
    if (mode_ != 0) {
        ComboBoxType.index = 0;
        ComboBoxType.enabled = true;
        ComboBoxTypeChange(0);
    }
}

// Type 0 opens the lists at their first entries; 1 and 2 lock both boxes on the maximum or minimum
// day. Another index moves the type box and changes nothing else.
void PeriodChoice::ComboBoxTypeChange(int index) {
    ComboBoxType.index = index;
    if (index == 0) {
        ChosenDayKind = 0;
        ComboBoxMonth.enabled = ComboBoxMonth.Count() != 1;
        ComboBoxDay.enabled = ComboBoxDay.Count() != 1;
        ComboBoxMonth.index = ComboBoxMonth.Count() > 0 ? 0 : -1;
        // The days depend on the month, so they are refilled before the first one is selected and
        // read.
        FillDays(ComboBoxMonth.index);
        ComboBoxDay.index = ComboBoxDay.Count() > 0 ? 0 : -1;
        ChosenMonth = SelectedNumber(ComboBoxMonth);
        ChosenDay = SelectedNumber(ComboBoxDay);
    } else if (index == 1 || index == 2) {
        ChosenDayKind = index;
        ComboBoxMonth.enabled = ComboBoxDay.enabled = false;
        SelectExtremeDay(index);
        // Taken from the days found, not from the boxes, where a date missing from the lists would
        // read as 0.
        ChosenMonth = index == 1 ? MaxMonth : MinMonth;
        ChosenDay = index == 1 ? MaxDay : MinDay;
    }
}

void PeriodChoice::ComboBoxMonthChange(int index) {
    ComboBoxMonth.index = index;
    ChosenMonth = SelectedNumber(ComboBoxMonth);
    // Only the day view has a day to follow the month; in the month view the day box stays
    // unselected.
    if (ChosenKind == 0) {
        FillDays(index);
        ComboBoxDay.index = ComboBoxDay.Count() > 0 ? 0 : -1;
        ChosenDay = SelectedNumber(ComboBoxDay);
    }
}

void PeriodChoice::ComboBoxDayChange(int index) {
    ComboBoxDay.index = index;
    ChosenDay = SelectedNumber(ComboBoxDay);
}

void PeriodChoice::ButtonOkClick() {
    // A result without records offers no period: the stored one stays.
    if (mode_ != 0 && hasRecords_) {
        TResultViewSelection& stored = watt_.reportSelection;
        stored.periodKind = ChosenKind;
        // With no month selected only the kind is stored, and the earlier date remains. The year
        // view leaves the stored month and day alone too, so they are there when a day or month is
        // chosen again.
        if (ChosenKind == 1 && ChosenMonth > 0) {
            stored.month = ChosenMonth;
        } else if (ChosenKind == 0 && ChosenMonth > 0) {
            stored.month = ChosenMonth;
            stored.day = ChosenDay;
            stored.dayKind = ChosenDayKind;
        }
    }
    // Set in every case, so the dialog also ends with OK when nothing was stored.
    ModalResult = Message::mrOk;
}

void PeriodChoice::ButtonCancelClick() {
    ModalResult = Message::mrCancel;
}
