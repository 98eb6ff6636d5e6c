/*
 * Keeps the panel's selector states and the engine's page selection in step and asks for a repaint
 * of the power graph after each change. Setup comes first for a new set of results: it fills the
 * lists from ResultCalendar, finds the extreme days and calls the radio handler of the stored
 * period. The handlers move the list indices first and then read month and day numbers back from
 * the list texts. While the selection's valid flag is set they restore the stored values,
 * afterwards they begin at the first entries.
 */
#include "app/periodchoice.h"

#include "localisation/transstring.h"
#include "yield/arbitrarydates.h"
#include "yield/watt.h"

#include <string>

namespace App {

namespace {

// Gives 0 when nothing is selected, so an empty choice is stored as month or day 0. std::stoi
// throws on text without a leading number, so this suits Month and Day but not Type or Inverter.
int Number(const TChoiceBox& box) {
    return box.index >= 0 && box.index <= box.Last()
               ? std::stoi(box.items[static_cast<std::size_t>(box.index)])
               : 0;
}

// Compares texts, so 7 finds "7" but would not find "07". The -1 for a missing number serves
// directly as the index of an empty selection.
int FindItem(const TChoiceBox& box, int number) {
    const std::string text = std::to_string(number);
    for (int i = 0; i <= box.Last(); ++i) {
        if (box.items[static_cast<std::size_t>(i)] == text) {
            return i;
        }
    }
    return -1;
}

void Clear(TChoiceBox& box) {
    box.items.clear();
    box.index = -1;
    box.enabled = false;
}

} // namespace

int TPeriodChoice::SelectedMonth() const {
    return Number(Month);
}

int TPeriodChoice::SelectedDay() const {
    return Number(Day);
}

void TPeriodChoice::Repaint() {
    if (RepaintPowerGraph) {
        RepaintPowerGraph();
    }
}

// Only the selectors are emptied; ResultCalendar, the extreme days and the engine's page selection
// keep their values.
void TPeriodChoice::Reset() {
    for (TChoiceRadio* radio : {&YearRadio, &MonthRadio, &DayRadio}) {
        *radio = TChoiceRadio();
    }
    for (TChoiceBox* box : {&Type, &Month, &Day, &Inverter}) {
        Clear(*box);
    }
    BeforeEnabled = AfterEnabled = false;
}

// Item 0 stands for all inverters and item n for inverter n, while the stored selection is one
// less. With three inverters there are four items; a stored 1 selects item 2, the second inverter.
void TPeriodChoice::FillInverterChoice() {
    Clear(Inverter);
    const int count = W().results.empty() ? 0 : W().results.front().InverterCount();
    int& selected = W().pageSelection.inverter;
    // With fewer than two inverters there is nothing to choose: the box stays empty and disabled,
    // and the stored choice falls back to all.
    if (count < 2) {
        selected = -1;
        return;
    }
    const auto& texts = Translation::TransString().GetVesmiraIni()->SelectedInverter;
    Inverter.enabled = true;
    Inverter.items.push_back(texts.AllInverter);
    for (int n = 1; n <= count; ++n) {
        Inverter.items.push_back(texts.Inverter + std::to_string(n));
    }
    // A stored inverter that these results do not have falls back to all: a stored 4 with three
    // inverters would need item 5, but the last is 3.
    if (selected + 1 >= 0 && selected + 1 <= Inverter.Last()) {
        Inverter.index = selected + 1;
    } else {
        Inverter.index = 0;
        selected = -1;
    }
}

void TPeriodChoice::BuildResultCalendar() {
    TArbitraryDateSetting setting(&W(), 0);
    setting.Build();
    ResultCalendar.clear();
    for (const std::vector<int32_t>& list : setting.DayLists) {
        ResultCalendar.emplace_back(list.begin(), list.end());
    }
}

// Takes a position in ResultCalendar, not a month number. Month.index is passed here unchanged, so
// the month list and the calendar must run in the same order.
void TPeriodChoice::FillDays(int monthIndex) {
    Day.items.clear();
    Day.index = -1;
    // An index of -1, from a month that was not found, leaves the day list empty and unselected.
    if (monthIndex < 0 || monthIndex >= static_cast<int>(ResultCalendar.size())) {
        return;
    }
    const std::vector<int>& list = ResultCalendar[static_cast<std::size_t>(monthIndex)];
    // Starts at 1 because entry 0 is the month itself: {4, 1, 2, 3} gives the days 1, 2 and 3 of
    // month 4.
    for (std::size_t i = 1; i < list.size(); ++i) {
        Day.items.push_back(std::to_string(list[i]));
    }
}

// Leaves both boxes without a selection; the radio handler called later in Setup makes it.
void TPeriodChoice::FillMonthDayChoice() {
    Month.items.clear();
    for (const std::vector<int>& list : ResultCalendar) {
        if (!list.empty()) {
            Month.items.push_back(std::to_string(list.front()));
        }
    }
    Month.index = -1;
    FillDays(0);
}

void TPeriodChoice::SelectStoredMonthDay() {
    const TResultViewSelection& s = W().pageSelection;
    Month.index = FindItem(Month, s.month);
    // The month's days have to be listed before the stored day is looked up, as the day's position
    // depends on that list. For a month period the day box is left alone.
    if (s.periodKind == 0) {
        FillDays(Month.index);
        Day.index = FindItem(Day, s.day);
    }
}

// Copies the extreme day into the page selection and then shows it in the boxes. It needs dayKind
// set and FindExtremeDays run beforehand.
void TPeriodChoice::SelectExtremeDay() {
    TResultViewSelection& s = W().pageSelection;
    if (s.dayKind == 1) {
        s.month = MaxDayMonth;
        s.day = MaxDayDay;
    } else if (s.dayKind == 2) {
        s.month = MinDayMonth;
        s.day = MinDayDay;
    }
    Month.index = FindItem(Month, s.month);
    FillDays(Month.index);
    Day.index = FindItem(Day, s.day);
}

// Stepping back ends only at the first day of the first month, and stepping on only at the last
// day of the last month. Run it after FillDays, since Day.Last() belongs to the month now listed.
void TPeriodChoice::ApplyDayStepRule() {
    BeforeEnabled = !(Month.index == 0 && Day.index == 0);
    AfterEnabled = !(Month.index == Month.Last() && Day.index == Day.Last());
}

// The extreme days are those of the selected inverter, so they have to be found again when that
// choice changes.
void TPeriodChoice::FindExtremeDays() {
    W().FindMaxMinDays(MaxDayMonth, MaxDayDay, MinDayMonth, MinDayDay,
                         W().pageSelection.inverter);
}

void TPeriodChoice::Setup() {
    Reset();
    TResultViewSelection& s = W().pageSelection;
    if (!W().results.empty()) {
        // Comes before FindExtremeDays, because it may reset a stored inverter that no longer
        // fits.
        FillInverterChoice();
        const int mode = W().GetResultCalcMode();
        if (mode != 0) {
            for (TChoiceRadio* radio : {&YearRadio, &MonthRadio, &DayRadio}) {
                radio->enabled = true;
            }
            const auto& texts = Translation::TransString().GetVesmiraIni()->PeriodChoice;
            Type.items = {texts.AnyDay, texts.ACWMaxDay, texts.ACWMinDay};
            BuildResultCalendar();
            FillMonthDayChoice();
            // Cleared first so that no day of earlier results can remain if the search leaves a
            // value unset.
            MaxDayMonth = MaxDayDay = MinDayMonth = MinDayDay = 0;
            FindExtremeDays();
            // Checking a radio button runs its handler, which restores the
            // stored month, day and day type while the flag is set.
            switch (s.periodKind) {
            case 0:
                DayRadio.checked = true;
                RadioButtonDayClick();
                break;
            case 1:
                MonthRadio.checked = true;
                RadioButtonMonthClick();
                break;
            case 2:
            case 3:
                YearRadio.checked = true;
                RadioButtonYearClick();
                break;
            default:
                break;
            }
            // Has to follow the handlers, which set the step buttons themselves and would undo
            // this.
            if (mode == 1) {
                YearRadio.enabled = false;
                if (s.periodKind == 1) {
                    BeforeEnabled = AfterEnabled = false;
                }
            }
            if (!W().UsesMeasuredMeteo() && !W().UsesHaspFile() && !W().UsesJwaFile() &&
                W().resultsFromMonthlyMeanData) {
                // Only disables the button; a month period restored above stays checked.
                MonthRadio.enabled = false;
            }
        } else {
            // Mode 0 has a single calculated day, so its month and day become the only items and
            // the selectors are locked on them. RadioButtonDayClick returns early in this mode and
            // leaves them alone.
            YearRadio = MonthRadio = TChoiceRadio();
            DayRadio = TChoiceRadio{true, false};
            Type.enabled = false;
            Month.items = {std::to_string(W().calcMonth)};
            Month.index = 0;
            Month.enabled = false;
            Day.items = {std::to_string(W().calcDay)};
            Day.index = 0;
            Day.enabled = false;
            BeforeEnabled = AfterEnabled = false;
        }
    }
    // Cleared only now, as the handlers called above read it to restore the stored choice.
    s.valid = false;
    Repaint();
}

// Stores the calculation mode itself as the period kind. The lists keep their items and lose only
// the selection, so a later change to month or day needs no refill.
void TPeriodChoice::RadioButtonYearClick() {
    W().pageSelection.periodKind = W().GetResultCalcMode();
    BeforeEnabled = AfterEnabled = false;
    for (TChoiceBox* box : {&Type, &Month, &Day}) {
        box->enabled = false;
        box->index = -1;
    }
    if (RebuildReport) {
        RebuildReport();
    }
    Repaint();
}

void TPeriodChoice::RadioButtonMonthClick() {
    TResultViewSelection& s = W().pageSelection;
    s.periodKind = 1;
    for (TChoiceBox* box : {&Type, &Day}) {
        box->enabled = false;
        box->index = -1;
    }
    if (s.valid) {
        SelectStoredMonthDay();
    } else {
        // The index is set first because SelectedMonth reads the number from the selected item.
        Month.index = Month.items.empty() ? -1 : 0;
        s.month = SelectedMonth();
    }
    if (Month.items.size() == 1) {
        Month.enabled = false;
        BeforeEnabled = AfterEnabled = false;
    } else {
        Month.enabled = true;
        BeforeEnabled = Month.index != 0;
        AfterEnabled = Month.index != Month.Last();
    }
    Repaint();
}

void TPeriodChoice::RadioButtonDayClick() {
    if (W().GetResultCalcMode() == 0) {
        return;
    }
    TResultViewSelection& s = W().pageSelection;
    s.periodKind = 0;
    Type.enabled = true;
    int index = 0;
    if (s.valid) {
        // A stored day kind other than 0 or 1 is taken as 2, the day of the smallest energy.
        index = s.dayKind == 0 || s.dayKind == 1 ? s.dayKind : 2;
    }
    ComboBoxTypeChange(index);
}

// Indices 1 and 2 equal the day kinds for the largest and smallest day, so the index is stored as
// it is. SelectExtremeDay reads that value, hence the order.
void TPeriodChoice::ComboBoxTypeChange(int index) {
    TResultViewSelection& s = W().pageSelection;
    Type.index = index;
    if (index == 1 || index == 2) {
        s.dayKind = index;
        BeforeEnabled = AfterEnabled = false;
        Month.enabled = Day.enabled = false;
        SelectExtremeDay();
    } else if (index == 0) {
        s.dayKind = 0;
        if (s.valid) {
            SelectStoredMonthDay();
        } else {
            // After Setup the valid flag is off, so going back from an extreme day to any day
            // starts at the first day of the first month.
            Month.index = Month.items.empty() ? -1 : 0;
            FillDays(Month.index);
            Day.index = Day.items.empty() ? -1 : 0;
            s.month = SelectedMonth();
            s.day = SelectedDay();
        }
        Month.enabled = Month.items.size() > 1;
        Day.enabled = Day.items.size() > 1;
        // One list with several items is enough for stepping: two months of one day each still
        // allow it.
        if (!Month.enabled && !Day.enabled) {
            BeforeEnabled = AfterEnabled = false;
        } else {
            ApplyDayStepRule();
        }
    }
    Repaint();
}

void TPeriodChoice::ComboBoxMonthChange(int index) {
    TResultViewSelection& s = W().pageSelection;
    Month.index = index;
    s.month = SelectedMonth();
    if (s.periodKind == 1) {
        BeforeEnabled = Month.index != 0;
        AfterEnabled = Month.index != Month.Last();
    } else if (s.periodKind == 0) {
        // The days differ from month to month, so a new month drops the old day and selects its
        // first one.
        FillDays(Month.index);
        Day.index = Day.items.empty() ? -1 : 0;
        ApplyDayStepRule();
        s.day = SelectedDay();
    }
    Repaint();
}

void TPeriodChoice::ComboBoxDayChange(int index) {
    Day.index = index;
    ApplyDayStepRule();
    W().pageSelection.day = SelectedDay();
    Repaint();
}

// Item 0 is stored as -1, all inverters. A shown extreme day moves to that of the new inverter,
// while an ordinary day or month stays selected.
void TPeriodChoice::ComboBoxInverterChange(int index) {
    TResultViewSelection& s = W().pageSelection;
    Inverter.index = index;
    s.inverter = index - 1;
    FindExtremeDays();
    if (s.periodKind == 0 && (s.dayKind == 1 || s.dayKind == 2)) {
        SelectExtremeDay();
    }
    Repaint();
}

void TPeriodChoice::ButtonBeforeClick() {
    TResultViewSelection& s = W().pageSelection;
    if (s.periodKind == 1) {
        if (Month.index > 0) {
            --Month.index;
        }
        s.month = SelectedMonth();
        BeforeEnabled = Month.index != 0;
        AfterEnabled = true;
    } else if (s.periodKind == 0) {
        // Goes back within the month, and from its first day to the last day of the month before.
        // At the very first day nothing moves.
        if (Day.index > 0) {
            --Day.index;
        } else if (Month.index > 0) {
            --Month.index;
            FillDays(Month.index);
            Day.index = Day.Last();
        }
        ApplyDayStepRule();
        AfterEnabled = true;
        s.month = SelectedMonth();
        s.day = SelectedDay();
    }
    Repaint();
}

void TPeriodChoice::ButtonAfterClick() {
    TResultViewSelection& s = W().pageSelection;
    if (s.periodKind == 1) {
        if (Month.index < Month.Last()) {
            ++Month.index;
        }
        s.month = SelectedMonth();
        AfterEnabled = Month.index != Month.Last();
        BeforeEnabled = true;
    } else if (s.periodKind == 0) {
        // Goes on within the month, and from its last day to the first day of the next. At the
        // very last day nothing moves.
        if (Day.index < Day.Last()) {
            ++Day.index;
        } else if (Month.index < Month.Last()) {
            ++Month.index;
            FillDays(Month.index);
            Day.index = Day.items.empty() ? -1 : 0;
        }
        ApplyDayStepRule();
        BeforeEnabled = true;
        s.month = SelectedMonth();
        s.day = SelectedDay();
    }
    Repaint();
}

} // namespace App
