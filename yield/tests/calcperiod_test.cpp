/*
 * Drives TCalcPeriod, the logic of the calculation period dialog, without a window. A test
 * prepares a Twatt and a Tsetubi in a Fixture, calls Show to load the stored state, changes fields
 * and choices through the handlers, and ends with OK. OK takes the year, month and day as text,
 * and either writes the period into the watt and returns true, or returns false and leaves the
 * watt as it was. Messages that OK raises go to a TRecordingSink, which also supplies the answers.
 */
#include "yield/calcperiod.h"
#include "yield/settingsdialogs.h"

#include "core/tests/recordingsink.h"
#include "model/setubi.h"
#include "yield/watt.h"

#include <gtest/gtest.h>

namespace yield_calcperiod_test_file {

namespace {

constexpr int kMonthlyTable = 12; // MONSOLA-11
constexpr int kMetpv = 10;        // METPV-11

// The stored dialog date is 31 March 2024: a 31st, so that a change to a shorter month must move
// the day, and a leap year, so that February has 29 days. OK writes into watt and setubi, so the
// fixture has to outlive the TCalcPeriod built on it.
struct Fixture {
    Twatt watt;
    Tsetubi setubi;
    explicit Fixture(int meteoDB) {
        setubi.meteoDB = meteoDB;
        watt.dialogYear = 2024;
        watt.dialogMonth = 3;
        watt.dialogDay = 31;
    }
};

} // namespace

TEST(CalcPeriod, DayFollowsTheMonthAndYear) {
    Fixture f(kMonthlyTable);
    TCalcPeriod p(f.watt, f.setubi, false, true);
    p.Show();
    EXPECT_EQ(p.Day(), 31);
    // The handlers return the text the edit field should show next. An accepted entry comes back
    // as typed, and the day is lowered to the new month's length at the same time, here from 31 to
    // 30.
    EXPECT_EQ(p.MonthChanged("4"), "4");
    EXPECT_EQ(p.Day(), 30);
    EXPECT_EQ(p.DayLimit(), 30);
    EXPECT_EQ(p.MonthChanged("2"), "2");
    EXPECT_EQ(p.Day(), 29); // 2024 is divisible by 4
    // 31 is beyond the limit of 29, and the field gets 29 back, which is both the limit and the
    // day already held.
    EXPECT_EQ(p.DayChanged("31"), "29");
    // Leaving the leap year lowers the limit from 29 to 28, and the day follows although no day
    // handler is called.
    p.YearExit("2023");
    EXPECT_EQ(p.DayLimit(), 28);
    EXPECT_EQ(p.Day(), 28);
    // Not a whole number, or out of range: the last accepted value comes back.
    EXPECT_EQ(p.DayChanged("x"), "28");
    EXPECT_EQ(p.DayExit("0"), "28");
    EXPECT_EQ(p.MonthExit("13"), "2");
    EXPECT_EQ(p.YearChanged("1.5"), "2023");
    // The year stays within what the date type holds.
    EXPECT_EQ(p.YearExit("1969"), "2023");
    EXPECT_EQ(p.YearExit("2038"), "2023");
    // 2037 is the last year that a signed 32-bit count of seconds from 1970 covers in full, so it
    // is accepted where 2038 was not.
    EXPECT_EQ(p.YearExit("2037"), "2037");
}

TEST(CalcPeriod, MonthComboOutsideTheJapaneseEdition) {
    Fixture f(5);
    TCalcPeriod p(f.watt, f.setubi, false, false);
    p.Show();
    // The combo index counts from 0, so 3 is April, and the day drops from 31 to 30 as it does
    // with the edit field.
    p.MonthComboChanged(3);
    EXPECT_EQ(p.Month(), 4);
    EXPECT_EQ(p.Day(), 30);
    // The spin-edit handlers do nothing there.
    EXPECT_EQ(p.MonthChanged("7"), "7");
    EXPECT_EQ(p.Month(), 4);
}

// The second choice depends on the weather source. On the monthly table it is a mean day, stored
// as calcMode 0 with averageDayPattern 1 and the day entered. On the hourly database it is a whole
// month, stored as calcMode 1 with calcDay 1.
TEST(CalcPeriod, SecondChoicePerWeatherSource) {
    {
        Fixture f(kMonthlyTable);
        TCalcPeriod p(f.watt, f.setubi, false, true);
        p.Show();
        EXPECT_EQ(p.ChoiceCaptions()[1], "Mean day");
        p.SetChoice(1);
        EXPECT_TRUE(p.View().dayVisible);
        ASSERT_TRUE(p.OK("2024", "3", "20"));
        EXPECT_EQ(f.watt.calcMode, 0);
        EXPECT_EQ(f.watt.averageDayPattern, 1);
        EXPECT_EQ(f.watt.calcDay, 20);
        EXPECT_EQ(f.watt.dialogDay, 20);
        EXPECT_EQ(f.watt.reportSelection.periodKind, 0);
        // The day goes to the page selection as well as to the calculation and dialog fields, so
        // these stay in step after OK.
        EXPECT_EQ(f.watt.pageSelection.day, 20);
    }
    {
        Fixture f(kMetpv);
        TCalcPeriod p(f.watt, f.setubi, false, true);
        p.Show();
        EXPECT_EQ(p.ChoiceCaptions()[1], "Monthly transition");
        p.SetChoice(1);
        EXPECT_FALSE(p.View().dayVisible);
        ASSERT_TRUE(p.OK("2024", "6", "20"));
        EXPECT_EQ(f.watt.calcMode, 1);
        EXPECT_EQ(f.watt.averageDayPattern, 0);
        // The 20 passed to OK is not used here: the day field is hidden for a whole month.
        EXPECT_EQ(f.watt.calcDay, 1);
        EXPECT_EQ(f.watt.calcMonth, 6);
        EXPECT_EQ(f.watt.pageSelection.periodKind, 1);
    }
}

// The reverse of what OK stores. Mode 0 opens choice 0, or choice 1 if averageDayPattern is set on
// the monthly table. Mode 1 opens choice 1. Modes 2 and 3 open choice 2, or choice 3 as soon as
// one month is cleared. A mode outside these gives -1, no choice. For modes 2 and 3 Select365 is 0
// or 1 on the monthly table, but 1 in both cases on the hourly database, where it is hidden.
TEST(CalcPeriod, StoredModeOpensItsChoice) {
    struct Case {
        int meteoDB;
        int mode;
        int average;
        bool oneMonthCleared;
        int choice;
        int select365;
        bool select365Visible;
    } cases[] = {
        {kMonthlyTable, 0, 0, false, 0, 0, false}, {kMonthlyTable, 0, 1, false, 1, 0, false},
        {kMetpv, 0, 1, false, 0, 0, false},        {kMetpv, 1, 0, false, 1, 0, false},
        {kMonthlyTable, 2, 1, false, 2, 0, true},  {kMonthlyTable, 3, 1, false, 2, 1, true},
        {kMonthlyTable, 2, 1, true, 3, 0, true},   {kMetpv, 2, 0, true, 3, 1, false},
        {kMetpv, 3, 0, false, 2, 1, false},        {kMonthlyTable, 7, 0, false, -1, 0, false},
    };
    for (const Case& c : cases) {
        Fixture f(c.meteoDB);
        f.watt.calcMode = c.mode;
        f.watt.averageDayPattern = c.average;
        // One cleared month out of twelve is enough to turn the whole year into selected months.
        f.watt.monthSelected[4] = !c.oneMonthCleared;
        TCalcPeriod p(f.watt, f.setubi, false, true);
        p.Show();
        SCOPED_TRACE(testing::Message() << c.meteoDB << "/" << c.mode);
        EXPECT_EQ(p.Choice(), c.choice);
        EXPECT_EQ(p.Select365(), c.select365);
        EXPECT_EQ(p.View().select365Visible, c.select365Visible);
        EXPECT_EQ(p.View().monthPanelVisible, c.choice == 3);
    }
}

TEST(CalcPeriod, WholeYearAndSelectedMonths) {
    {
        Fixture f(kMonthlyTable);
        TCalcPeriod p(f.watt, f.setubi, false, true);
        p.Show();
        p.SetChoice(2);
        p.SetSelect365(0);
        ASSERT_TRUE(p.OK("2024", "", ""));
        EXPECT_EQ(f.watt.calcMode, 2);
        // Mode 2 is stored with day 15 and the mean day pattern, whereas mode 3 below is stored
        // with day 1.
        EXPECT_EQ(f.watt.calcDay, 15);
        EXPECT_EQ(f.watt.averageDayPattern, 1);
    }
    {
        // With an hourly database the whole year is always all days.
        Fixture f(kMetpv);
        TCalcPeriod p(f.watt, f.setubi, false, true);
        p.Show();
        p.SetChoice(3);
        EXPECT_FALSE(p.View().select365Visible);
        // All months start out selected, so they are cleared first; otherwise checking 6 and 9
        // would change nothing.
        p.SetAllMonths(false);
        p.SetMonthChecked(6, true);
        p.SetMonthChecked(9, true);
        p.SetMetpvChoice(2);
        ASSERT_TRUE(p.OK("2024", "", ""));
        EXPECT_EQ(f.watt.calcMode, 3);
        // calcMonth is the first checked month counted from 1: index 6 gives 7.
        EXPECT_EQ(f.watt.calcMonth, 7);
        EXPECT_EQ(f.watt.calcDay, 1);
        EXPECT_TRUE(f.watt.monthSelected[9]);
        EXPECT_FALSE(f.watt.monthSelected[0]);
        // This choice is kept in the Tsetubi, not in the watt.
        EXPECT_EQ(f.setubi.GetMetpvYearKind(), 2);
    }
}

TEST(CalcPeriod, NoMonthSelectedStoresNothing) {
    TRecordingSink sink;
    Fixture f(kMonthlyTable);
    f.watt.calcMode = 0;
    TCalcPeriod p(f.watt, f.setubi, false, true);
    p.Show();
    p.SetChoice(3);
    p.SetAllMonths(false);
    EXPECT_FALSE(p.OK("2024", "3", "1"));
    ASSERT_EQ(sink.Shown().size(), 1u);
    EXPECT_EQ(sink.Shown()[0].text, "月が指定されていません");
    EXPECT_EQ(sink.Shown()[0].type, Message::mtError);
    EXPECT_EQ(f.watt.calcMode, 0);
    // The months were cleared in the dialog's own state only; the watt gets them when OK succeeds,
    // so its January is still selected.
    EXPECT_TRUE(f.watt.monthSelected[0]);
}

// Two separate questions can come up. One is asked for choices 2 and 3 on the monthly table
// without a measured file, the other for a capacity that is not acceptable. The last case meets
// both conditions and so expects two.
TEST(CalcPeriod, OutputControlConfirmations) {
    struct Case {
        int meteoDB;
        bool measured;
        int choice;
        bool capacityAcceptable;
        size_t asked;
    } cases[] = {
        {kMonthlyTable, false, 2, true, 1}, {kMonthlyTable, true, 2, true, 0},
        {kMonthlyTable, false, 0, true, 0}, {kMetpv, false, 2, true, 0},
        {kMetpv, false, 0, false, 1},       {kMonthlyTable, false, 3, false, 2},
    };
    for (const Case& c : cases) {
        for (int answer : {Message::mrNo, Message::mrYes}) {
            TRecordingSink sink;
            sink.Answer(answer);
            // The answer is queued twice because the last case can ask two questions.
            sink.Answer(answer);
            Fixture f(c.meteoDB);
            f.watt.useMeasuredFile = c.measured;
            f.watt.calcMode = 0;
            TCalcPeriod p(f.watt, f.setubi, false, true, {true, c.capacityAcceptable});
            p.Show();
            p.SetChoice(c.choice);
            const bool ok = p.OK("2024", "5", "5");
            SCOPED_TRACE(testing::Message() << c.meteoDB << "/" << c.choice << "/" << answer);
            // The first No ends OK, so of two questions only one is then shown.
            const size_t asked = answer == Message::mrNo ? std::min<size_t>(c.asked, 1) : c.asked;
            EXPECT_EQ(sink.Shown().size(), asked);
            EXPECT_EQ(ok, c.asked == 0 || answer == Message::mrYes);
            // A refusal stores nothing.
            EXPECT_EQ(f.watt.calcYear == 2024 && f.watt.calcMonth != 1, ok && c.choice == 0);
        }
    }
    TRecordingSink sink;
    sink.Answer(Message::mrNo);
    Fixture f(kMonthlyTable);
    TCalcPeriod p(f.watt, f.setubi, false, true, {true, true});
    p.Show();
    p.SetChoice(2);
    EXPECT_FALSE(p.OK("2024", "", ""));
    // The text must contain real line breaks, not a backslash followed by the letter n.
    EXPECT_EQ(sink.Shown()[0].text.find("\\n"), std::string::npos);
    EXPECT_NE(sink.Shown()[0].text.find("\r\n\r\n"), std::string::npos);
}

TEST(CalcPeriod, ReadDataVariant) {
    Fixture f(kMonthlyTable);
    f.watt.useMeasuredFile = true;
    // The third argument selects this variant, which changes the captions and hides the second and
    // third choices.
    TCalcPeriod p(f.watt, f.setubi, true, true);
    p.Show();
    EXPECT_EQ(p.Caption(), "Read Data");
    EXPECT_EQ(p.ChoiceCaptions()[0], "Daily transition");
    EXPECT_FALSE(p.View().choiceVisible[1]);
    EXPECT_FALSE(p.View().choiceVisible[2]);
    EXPECT_FALSE(p.View().select365Visible);
    // A measured file on a monthly table: the year is asked for.
    EXPECT_TRUE(p.View().yearVisible);
}

TEST(YieldSettingsDialogs, WithoutInstalledDialogsNothingChanges) {
    Fixture f(kMonthlyTable);
    f.watt.calcMode = 1;
    // Installed dialogs stay set between calls, so both are cleared here, whatever ran before.
    YieldSettingsDialogs::SetCalcPeriodDialog(nullptr);
    YieldSettingsDialogs::SetPowerSettingsDialog(nullptr);
    EXPECT_EQ(YieldSettingsDialogs::ShowCalcPeriod(f.setubi, f.watt), Message::mrCancel);
    bool handed = false;
    EXPECT_EQ(YieldSettingsDialogs::ShowPowerSettings(false, f.setubi, f.watt,
                                                      [&](const Tsetubi&) { handed = true; }),
              Message::mrCancel);
    EXPECT_FALSE(handed);
    EXPECT_EQ(f.watt.calcMode, 1);
}

}  // namespace yield_calcperiod_test_file
