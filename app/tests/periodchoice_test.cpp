/*
 * Steps a period chooser through its click and change handlers over invented yield results, and
 * checks which year, month or day view it lands on. The chooser and the tests share one Twatt: a
 * test fills its results, calls Setup to build the selectors from them, then calls handlers that
 * write the page selection back into the same object. Checks therefore read both sides, the
 * selectors' lists and enabled states and the selection stored in the Twatt. Repaint requests are
 * merely counted, so no graph is needed.
 */
#include "app/periodchoice.h"

#include "app/tests/appfixture.h"
#include "yield/watt.h"

namespace app_periodchoice_test_file {

namespace {

using namespace AppTest;

class PeriodChoice : public TAppFixture {
protected:
    PeriodChoice() {
        choice_.RepaintPowerGraph = [this] { ++repaints_; };
    }

    // Two steps a day on the days of each month; AC energy of inverter 0
    // peaks on the peak day, of inverter 1 on the day after it.
    void MakeResults(int mode, const std::vector<std::pair<int, std::vector<int>>>& months,
                     int inverters = 2, int peakMonth = 0, int peakDay = 0) {
        // Cleared first because a test may call this again with other inverters, and steps of the
        // earlier call would otherwise mix in.
        watt_.results.clear();
        watt_.monthSelected.fill(false);
        for (const auto& [month, days] : months) {
            watt_.monthSelected[static_cast<std::size_t>(month - 1)] = true;
            for (const int day : days) {
                for (const int hour : {10, 14}) {
                    TDataEachTime step;
                    step.chCount = 46;
                    step.time = Ttime(2021, month, day, hour, 0, 0);
                    step.SetInverterCount(inverters);
                    for (int i = 0; i < inverters; ++i) {
                        // The default peak month 0 matches no month, so without a peak the values
                        // just rise with the day. With peak 12 June, inverter 0 peaks on the 12th
                        // and inverter 1 on the 13th.
                        const bool peak = month == peakMonth && day == peakDay + i;
                        // Off the peak, day 1 gives 1.01 and day 31 gives 1.31, far below 9.0. The
                        // value ignores the month, so the same day of two months ties.
                        step.SetValue(6, peak ? 9.0 : 1.0 + 0.01 * day, i);
                    }
                    watt_.results.push_back(step);
                }
            }
        }
        // The mode goes into both the results' conditions and the current settings, so the two
        // agree when the selection is snapshot.
        watt_.resultConditions.param.calcMode = mode;
        watt_.calcMode = mode;
        watt_.SnapshotPageSelection();
    }
    // std::stoi throws on text without a leading number, so this suits the month and day lists but
    // not the inverter or type lists.
    std::vector<int> Numbers(const App::TChoiceBox& box) const {
        std::vector<int> numbers;
        for (const std::string& item : box.items) {
            numbers.push_back(std::stoi(item));
        }
        return numbers;
    }
    std::pair<int, int> Shown() const {
        return {watt_.pageSelection.month, watt_.pageSelection.day};
    }

    // Declared before the chooser, whose callback returns a reference to it; a copy would hide the
    // chooser's writes from the checks.
    Twatt watt_;
    App::TPeriodChoice choice_{[this]() -> Twatt& { return watt_; }};
    int repaints_ = 0;
};

// Both ends are included; a last below first gives an empty list.
std::vector<int> Range(int first, int last) {
    std::vector<int> days;
    for (int d = first; d <= last; ++d) {
        days.push_back(d);
    }
    return days;
}

TEST_F(PeriodChoice, NoResultsLeavesEverySelectorDisabled) {
    // Set beforehand so that the check below proves Setup drops a pending selection even when
    // there are no results.
    watt_.pageSelection.valid = true;
    choice_.Setup();
    EXPECT_FALSE(choice_.YearRadio.enabled || choice_.MonthRadio.enabled ||
                 choice_.DayRadio.enabled || choice_.Month.enabled || choice_.Inverter.enabled ||
                 choice_.BeforeEnabled || choice_.AfterEnabled);
    EXPECT_FALSE(watt_.pageSelection.valid);
    EXPECT_EQ(repaints_, 1);
}

TEST_F(PeriodChoice, InverterListAndAStoredInverterBeyondIt) {
    MakeResults(1, {{6, Range(1, 30)}}, 3);
    // Three inverters are numbered 0 to 2, so 7 falls back to -1, all inverters. The list index is
    // the inverter number plus one: -1 shows item 0, and 1 shows item 2.
    watt_.pageSelection.inverter = 7;
    choice_.Setup();
    EXPECT_EQ(choice_.Inverter.items,
              (std::vector<std::string>{"全インバータ", "インバータ1", "インバータ2", "インバータ3"}));
    EXPECT_EQ(choice_.Inverter.index, 0);
    EXPECT_EQ(watt_.pageSelection.inverter, -1);
    watt_.pageSelection.inverter = 1;
    choice_.Setup();
    EXPECT_EQ(choice_.Inverter.index, 2); // the choice survives
    // One inverter: no choice.
    MakeResults(1, {{6, Range(1, 30)}}, 1);
    choice_.Setup();
    EXPECT_FALSE(choice_.Inverter.enabled);
    EXPECT_TRUE(choice_.Inverter.items.empty());
}

TEST_F(PeriodChoice, OneDayShowsItsDateOnly) {
    MakeResults(0, {{8, {9}}});
    // The settings' date equals the results' date, so this test does not tell which of the two
    // fills the boxes.
    watt_.calcMonth = 8;
    watt_.calcDay = 9;
    choice_.Setup();
    EXPECT_TRUE(choice_.DayRadio.checked);
    EXPECT_FALSE(choice_.DayRadio.enabled);
    EXPECT_FALSE(choice_.YearRadio.checked || choice_.MonthRadio.checked ||
                 choice_.YearRadio.enabled || choice_.MonthRadio.enabled);
    EXPECT_EQ(choice_.Month.items, std::vector<std::string>{"8"});
    EXPECT_EQ(choice_.Day.items, std::vector<std::string>{"9"});
    EXPECT_EQ(choice_.Month.index, 0);
    EXPECT_FALSE(choice_.Month.enabled || choice_.Day.enabled || choice_.Type.enabled);
    EXPECT_FALSE(choice_.BeforeEnabled || choice_.AfterEnabled);
}

TEST_F(PeriodChoice, OneMonthStepsDayOneToItsLastDay) {
    MakeResults(1, {{6, Range(1, 30)}});
    choice_.Setup();
    EXPECT_FALSE(choice_.YearRadio.enabled);
    EXPECT_TRUE(choice_.MonthRadio.checked);
    EXPECT_FALSE(choice_.BeforeEnabled || choice_.AfterEnabled);
    EXPECT_EQ(choice_.Type.items,
              (std::vector<std::string>{"任意", "発電電力量が最大の日", "発電電力量が最小の日"}));
    choice_.RadioButtonDayClick();
    EXPECT_EQ(Shown(), (std::pair<int, int>{6, 1}));
    EXPECT_FALSE(choice_.BeforeEnabled);
    EXPECT_TRUE(choice_.AfterEnabled);
    for (int day = 2; day <= 30; ++day) {
        // Asserted before each press: the button must stay enabled through day 29 and go off only
        // on reaching day 30.
        ASSERT_TRUE(choice_.AfterEnabled) << day;
        choice_.ButtonAfterClick();
        EXPECT_EQ(Shown(), (std::pair<int, int>{6, day}));
    }
    EXPECT_FALSE(choice_.AfterEnabled);
    EXPECT_TRUE(choice_.BeforeEnabled);
    // The button being disabled, a press changes nothing.
    choice_.ButtonAfterClick();
    EXPECT_EQ(Shown(), (std::pair<int, int>{6, 30}));
}

TEST_F(PeriodChoice, RepresentativeDaysStepOverMissingDays) {
    std::vector<std::pair<int, std::vector<int>>> months;
    // One day per month, indexed by month minus one, so each step has to leave the month and land
    // on a different day number: 17 January, then 16 February.
    const int days[] = {17, 16, 16, 15, 15, 11, 17, 16, 15, 15, 14, 10};
    for (int m = 1; m <= 12; ++m) {
        months.push_back({m, {days[m - 1]}});
    }
    MakeResults(2, months);
    choice_.Setup();
    EXPECT_TRUE(choice_.YearRadio.checked);
    EXPECT_EQ(watt_.pageSelection.periodKind, 2);
    EXPECT_EQ(Numbers(choice_.Month), Range(1, 12));
    choice_.RadioButtonDayClick();
    EXPECT_EQ(Shown(), (std::pair<int, int>{1, 17}));
    choice_.ButtonAfterClick();
    EXPECT_EQ(Shown(), (std::pair<int, int>{2, 16}));
    // The day list is rebuilt for the month stepped into, leaving its single day.
    EXPECT_EQ(Numbers(choice_.Day), std::vector<int>{16});
    choice_.ButtonBeforeClick();
    EXPECT_EQ(Shown(), (std::pair<int, int>{1, 17}));
    EXPECT_FALSE(choice_.BeforeEnabled);
    // Month view steps months.
    choice_.RadioButtonMonthClick();
    EXPECT_EQ(watt_.pageSelection.periodKind, 1);
    EXPECT_FALSE(choice_.BeforeEnabled);
    choice_.ButtonAfterClick();
    EXPECT_EQ(watt_.pageSelection.month, 2);
    EXPECT_TRUE(choice_.BeforeEnabled);
}

TEST_F(PeriodChoice, LargestDayFollowsTheInverter) {
    MakeResults(3, {{5, Range(1, 31)}, {6, Range(1, 30)}}, 2, 6, 12);
    choice_.Setup();
    choice_.RadioButtonDayClick();
    // Item 1 is inverter 0, since item 0 stands for all of them.
    choice_.ComboBoxInverterChange(1);
    choice_.ComboBoxTypeChange(1);
    EXPECT_EQ(Shown(), (std::pair<int, int>{6, 12}));
    EXPECT_FALSE(choice_.Month.enabled || choice_.Day.enabled || choice_.BeforeEnabled ||
                 choice_.AfterEnabled);
    EXPECT_EQ(choice_.Day.items[static_cast<std::size_t>(choice_.Day.index)], "12");
    // Changing the inverter repeats the search for the largest day without the type being chosen
    // again.
    choice_.ComboBoxInverterChange(2); // inverter 2 peaks a day later
    EXPECT_EQ(watt_.pageSelection.inverter, 1);
    EXPECT_EQ(Shown(), (std::pair<int, int>{6, 13}));
    choice_.ComboBoxTypeChange(2);
    // 1 May and 1 June both hold 1.01; the earlier day wins the tie.
    EXPECT_EQ(Shown(), (std::pair<int, int>{5, 1}));
    choice_.ComboBoxTypeChange(0);
    EXPECT_TRUE(choice_.Month.enabled && choice_.Day.enabled);
    // Returning to free choice keeps the day the search found and unlocks the boxes.
    EXPECT_EQ(Shown(), (std::pair<int, int>{5, 1}));
    // The argument is a list index, not a month: index 1 of May and June is June. Likewise day
    // index 4 below is the 5th.
    choice_.ComboBoxMonthChange(1);
    EXPECT_EQ(Shown(), (std::pair<int, int>{6, 1}));
    choice_.ComboBoxDayChange(4);
    EXPECT_EQ(Shown(), (std::pair<int, int>{6, 5}));
}

TEST_F(PeriodChoice, StoredSelectionIsRestoredOnceBySetup) {
    MakeResults(3, {{5, Range(1, 31)}, {6, Range(1, 30)}});
    // A reference to the live selection, so the later check of the flag sees what Setup wrote.
    TResultViewSelection& s = watt_.pageSelection;
    s.periodKind = 0;
    s.month = 6;
    s.day = 7;
    s.dayKind = 0;
    // The flag makes Setup restore the stored day once; Setup clears it, and the next day click
    // goes back to the first day, 1 May.
    s.valid = true;
    choice_.Setup();
    EXPECT_TRUE(choice_.DayRadio.checked);
    EXPECT_EQ(Shown(), (std::pair<int, int>{6, 7}));
    EXPECT_EQ(choice_.Day.items[static_cast<std::size_t>(choice_.Day.index)], "7");
    EXPECT_FALSE(s.valid);
    // Without the flag the day view starts at the first day.
    choice_.RadioButtonDayClick();
    EXPECT_EQ(Shown(), (std::pair<int, int>{5, 1}));
}

TEST_F(PeriodChoice, MonthlyMeanTableResultsHaveNoMonthView) {
    // The same mode as the representative days, whose month view can be stepped; with the flag
    // below, the month view is withheld while the day view stays.
    MakeResults(2, {{1, {17}}, {2, {16}}});
    watt_.resultsFromMonthlyMeanData = true;
    choice_.Setup();
    EXPECT_FALSE(choice_.MonthRadio.enabled);
    EXPECT_TRUE(choice_.DayRadio.enabled);
}

} // namespace

}  // namespace app_periodchoice_test_file
