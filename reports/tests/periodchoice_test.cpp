// The report period choice: construction by calculation mode, the handlers,
// OK and Cancel, and the unshown run that follows the report inverter.

#include "reports/periodchoice.h"
#include "yield/channels.h"
#include "yield/watt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace reports_periodchoice_test_file {

namespace {

// June 1 and 2 and July 3, two steps a day, two inverters. AC energy per day:
// inverter 0: 3, 1, 2; inverter 1: 1, 2, 5; the system: 4, 3, 7.
void FillPeriodResult(Twatt& watt, int mode) {
    struct Day {
        int month, day;
        double first, second;
    };
    watt.results.clear();
    for (const Day& d : {Day{6, 1, 3, 1}, Day{6, 2, 1, 2}, Day{7, 3, 2, 5}}) {
        // Each day gets steps at 11:00 and 12:00, and each holds half of the day's energy, so the
        // day's total must be summed over its steps. Inverter 0 on June 1 is 1.5 + 1.5 = 3.
        for (int k = 0; k < 2; ++k) {
            TDataEachTime step;
            step.chCount = 46;
            step.time = Ttime(2013, d.month, d.day, 11 + k, 0, 0);
            step.SetInverterCount(2);
            step.SetValue(ChAcEnergy, d.first / 2, 0);
            step.SetValue(ChAcEnergy, d.second / 2, 1);
            // Index -1 addresses the whole system. Its value is stored as a record of its own and
            // has to agree with the sum of the two inverters, here (3 + 1) / 2 = 2 for a June 1
            // step.
            step.SetValue(ChAcEnergy, (d.first + d.second) / 2, -1);
            watt.results.push_back(step);
        }
    }
    // The mode goes into the result's conditions as well as into the live setting, so that both
    // tell the same story whichever one is read.
    watt.resultConditions.param.calcMode = mode;
    watt.calcMode = mode;
    watt.calcMonth = 6;
    watt.calcDay = 1;
    watt.monthSelected.fill(false);
    // The month flags count from 0: index 5 is June and index 6 is July, the two months that have
    // records.
    watt.monthSelected[5] = watt.monthSelected[6] = true;
}

// Leaves the inverter field at its default; the tests set selectedInverter on the Twatt instead,
// and OK carries it into the selection.
TResultViewSelection Selection(int kind, int month, int day, int dayKind) {
    TResultViewSelection s;
    s.periodKind = kind;
    s.month = month;
    s.day = day;
    s.dayKind = dayKind;
    return s;
}

} // namespace

// With mode 0 there is nothing to choose. The dialog shows the calculated date, June 1, in
// disabled lists, and OK closes it with result 1 but leaves the stored selection as it was.
TEST(PeriodChoice, OneDayResultStoresNothing) {
    Twatt watt;
    FillPeriodResult(watt, 0);
    // These values match nothing in the result: September has no records. If OK did write, the
    // change would show in the comparison below.
    watt.reportSelection = Selection(3, 9, 9, 2);
    const TResultViewSelection before = watt.reportSelection;
    PeriodChoice choice(watt);
    EXPECT_FALSE(choice.RadioButtonYear.enabled);
    EXPECT_FALSE(choice.RadioButtonMonth.enabled);
    EXPECT_TRUE(choice.RadioButtonDay.checked);
    EXPECT_FALSE(choice.ComboBoxType.enabled);
    EXPECT_EQ(choice.ComboBoxMonth.items, std::vector<std::string>{"6"});
    EXPECT_EQ(choice.ComboBoxDay.items, std::vector<std::string>{"1"});
    EXPECT_FALSE(choice.ComboBoxMonth.enabled);
    EXPECT_FALSE(choice.ComboBoxDay.enabled);
    choice.ButtonOkClick();
    EXPECT_EQ(choice.ModalResult, 1);
    EXPECT_EQ(watt.reportSelection.periodKind, before.periodKind);
    EXPECT_EQ(watt.reportSelection.month, before.month);
    EXPECT_EQ(watt.reportSelection.dayKind, before.dayKind);
}

// The mode decides which period buttons can be used: a one-month run (1) offers the month but no
// year, and mode 3 offers both. Mode 2 offers the year, and the month depends on where the weather
// data came from.
TEST(PeriodChoice, ConstructionByModeAndWeather) {
    struct Case {
        int mode;
        bool monthlyMeanTable;
        bool jwa;
        bool yearEnabled;
        bool monthEnabled;
    };
    // The two mode 2 cases differ in the JWA flag alone. Results from a monthly mean table have
    // the month button disabled, unless a JWA file was used.
    for (const Case& c : {Case{1, false, false, false, true}, Case{2, true, false, true, false},
                          Case{2, true, true, true, true}, Case{3, false, false, true, true}}) {
        Twatt watt;
        FillPeriodResult(watt, c.mode);
        watt.resultsFromMonthlyMeanData = c.monthlyMeanTable;
        watt.resultConditions.param.useJwaFile = c.jwa;
        watt.reportSelection = Selection(2, 6, 1, 0);
        PeriodChoice choice(watt);
        EXPECT_EQ(choice.RadioButtonYear.enabled, c.yearEnabled) << c.mode;
        EXPECT_EQ(choice.RadioButtonMonth.enabled, c.monthEnabled) << c.mode;
        EXPECT_EQ(choice.ComboBoxMonth.items, (std::vector<std::string>{"6", "7"}));
        EXPECT_EQ(choice.ComboBoxType.items.size(), 3u);
    }
}

// One dialog object is used throughout and OK is pressed twice, so this also checks that the
// handlers still work after an earlier OK.
TEST(PeriodChoice, YearMonthAndDayChoices) {
    Twatt watt;
    FillPeriodResult(watt, 2);
    watt.reportSelection = Selection(1, 7, 1, 0);
    PeriodChoice choice(watt);
    EXPECT_TRUE(choice.RadioButtonMonth.checked);
    // The list index is not the month number: the list holds 6 and 7, so the stored month 7 is
    // found at index 1.
    EXPECT_EQ(choice.ComboBoxMonth.index, 1);
    EXPECT_EQ(choice.ChosenMonth, 7);
    EXPECT_FALSE(choice.ComboBoxDay.enabled);

    choice.RadioButtonYearClick();
    choice.ButtonOkClick();
    EXPECT_EQ(watt.reportSelection.periodKind, 2);

    choice.RadioButtonDayClick();
    EXPECT_EQ(choice.ComboBoxType.index, 0);
    EXPECT_TRUE(choice.ComboBoxMonth.enabled);
    // The change handlers take list positions. Position 0 is June, which refills the day list with
    // 1 and 2; position 1 of that new list is then June 2. The month has to be changed first,
    // because the day position refers to the refilled list.
    choice.ComboBoxMonthChange(0);
    EXPECT_EQ(choice.ComboBoxDay.items, (std::vector<std::string>{"1", "2"}));
    choice.ComboBoxDayChange(1);
    choice.ButtonOkClick();
    EXPECT_EQ(watt.reportSelection.periodKind, 0);
    EXPECT_EQ(watt.reportSelection.month, 6);
    EXPECT_EQ(watt.reportSelection.day, 2);
    EXPECT_EQ(watt.reportSelection.dayKind, 0);
}

// Type 1 picks the day with the largest AC energy and type 2 the one with the smallest. The date
// follows from the selected inverter's daily sums, so the same type can give another date for
// another inverter.
TEST(PeriodChoice, ExtremeDayFollowsTheInverter) {
    Twatt watt;
    FillPeriodResult(watt, 3);
    watt.reportSelection = Selection(0, 6, 1, 0);
    watt.selectedInverter = -1;
    {
        PeriodChoice choice(watt);
        // For the system the days sum to 4, 3 and 7, so the largest is July 3. The month list
        // moves to index 1, the day list shrinks to that one day, and both are disabled since the
        // date is no longer free.
        choice.ComboBoxTypeChange(1);
        EXPECT_FALSE(choice.ComboBoxMonth.enabled);
        EXPECT_FALSE(choice.ComboBoxDay.enabled);
        EXPECT_EQ(choice.ComboBoxMonth.index, 1);
        EXPECT_EQ(choice.ComboBoxDay.items, std::vector<std::string>{"3"});
        choice.ButtonOkClick();
    }
    EXPECT_EQ(watt.reportSelection.dayKind, 1);
    EXPECT_EQ(watt.reportSelection.month, 7);
    EXPECT_EQ(watt.reportSelection.day, 3);
    struct Case {
        int inverter;
        int dayKind;
        int month, day;
    };
    // Inverter 0 has 3, 1, 2: largest June 1, smallest June 2. Inverter 1 has 1, 2, 5: largest
    // July 3, smallest June 1. The system's smallest is June 2 with 3.
    for (const Case& c : {Case{0, 1, 6, 1}, Case{1, 1, 7, 3}, Case{0, 2, 6, 2}, Case{1, 2, 6, 1},
                          Case{-1, 2, 6, 2}}) {
        // The report window's unshown run for another inverter.
        watt.selectedInverter = c.inverter;
        // The stored month and day are left over from the previous pass. Construction and OK have
        // to replace them with the date that fits the new inverter.
        watt.reportSelection.dayKind = c.dayKind;
        PeriodChoice hidden(watt);
        hidden.ButtonOkClick();
        EXPECT_EQ(watt.reportSelection.inverter, c.inverter);
        EXPECT_EQ(watt.reportSelection.month, c.month) << c.inverter << " " << c.dayKind;
        EXPECT_EQ(watt.reportSelection.day, c.day) << c.inverter << " " << c.dayKind;
        EXPECT_EQ(watt.reportSelection.dayKind, c.dayKind);
    }
}

// September 14 is not in the result, so the month falls back to the first entry, June, and the day
// to the first of that month. OK then stores the date shown, not the old one.
TEST(PeriodChoice, StoredDateMissingFromTheListSelectsTheFirst) {
    Twatt watt;
    FillPeriodResult(watt, 3);
    watt.reportSelection = Selection(0, 9, 14, 0);
    PeriodChoice choice(watt);
    EXPECT_EQ(choice.ComboBoxMonth.index, 0);
    EXPECT_EQ(choice.ChosenMonth, 6);
    EXPECT_EQ(choice.ComboBoxDay.items, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(choice.ChosenDay, 1);
    choice.ButtonOkClick();
    EXPECT_EQ(watt.reportSelection.month, 6);
    EXPECT_EQ(watt.reportSelection.day, 1);
}

TEST(PeriodChoice, CancelAndEmptyResultChangeNothing) {
    Twatt watt;
    FillPeriodResult(watt, 3);
    watt.reportSelection = Selection(1, 7, 3, 2);
    watt.selectedInverter = -1;
    {
        // The handlers work on the dialog's own state. The stored selection is compared as a whole
        // after Cancel, so a handler that wrote through early would be caught here.
        PeriodChoice choice(watt);
        const TResultViewSelection before = watt.reportSelection;
        choice.RadioButtonDayClick();
        choice.ComboBoxTypeChange(1);
        choice.ButtonCancelClick();
        EXPECT_EQ(choice.ModalResult, 2);
        EXPECT_EQ(watt.reportSelection, before);
    }
    watt.results.clear();
    const TResultViewSelection before = watt.reportSelection;
    // Without records there are no months to list and no year button is checked. OK still reports
    // 1, yet it must not store a date that does not exist.
    PeriodChoice empty(watt);
    EXPECT_FALSE(empty.RadioButtonYear.checked);
    EXPECT_TRUE(empty.ComboBoxMonth.items.empty());
    empty.ButtonOkClick();
    EXPECT_EQ(empty.ModalResult, 1);
    EXPECT_EQ(watt.reportSelection, before);
}

TEST(PeriodChoice, EntriesWithoutAMonthAreSkipped) {
    Twatt watt;
    FillPeriodResult(watt, 3);
    // No record lies in a selected month: the day list's one entry is empty.
    watt.monthSelected.fill(false);
    // January is flagged while the records lie in June and July, so no day can be listed.
    watt.monthSelected[0] = true;
    watt.reportSelection = Selection(0, 1, 1, 0);
    PeriodChoice choice(watt);
    EXPECT_TRUE(choice.DayList.empty());
    EXPECT_TRUE(choice.ComboBoxMonth.items.empty());
    // Index -1 means that nothing is selected; any code that uses the index to read the list has
    // to check for it.
    EXPECT_EQ(choice.ComboBoxMonth.index, -1);
    choice.ButtonOkClick();
    // With no month to take from the list, OK keeps the stored January instead of writing an
    // invalid month.
    EXPECT_EQ(watt.reportSelection.month, 1);
}

} // namespace reports_periodchoice_test_file
