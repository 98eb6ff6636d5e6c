/*
 * Drives the input side of output control without any window: calendar grid, capacity column,
 * pattern editor, the repeating of a pattern over a year, and the check whether a result can be
 * reflected. In the grids the data rows count from 1, and in the calendar row 0 holds the weekday
 * names. Editing a cell takes two steps, RememberCell and then storing or validating, so that
 * refused text can give way to the remembered one. Scheduled days are kept under keys of the year
 * 2016, whatever year the repetition is worked out for, and an absent capacity or rate is -1.
 */
#include "yield/calendarlayout.h"
#include "yield/capacityinput.h"
#include "yield/controlschedule.h"
#include "yield/patterneditor.h"

#include "core/palette.h"

#include <gtest/gtest.h>

#include <ctime>
#include <set>
#include <string>
#include <vector>

namespace yield_outputcontrolinput_test_file {

using namespace PowerControl;

// The start of the week counts from 1 for Monday to 7 for Sunday. The calendar is returned without
// a change handler, so a handler a test installs afterwards does not see these two setup calls.
CalendarLayout Calendar(int year, int month, int day, int start) {
    CalendarLayout c;
    c.SetStartOfWeek(start);
    c.SetCalendarDate(year, month, day);
    return c;
}

// 1 June 2016 is a Wednesday, three columns after Sunday. Day d therefore sits at index d + 2,
// counted from the first cell below the names: the 30th gives 32, which is 4 * 7 + 4, hence column
// 4 and row 4 + 1 = 5. Cells before the 1st and after the 30th are blank.
TEST(CalendarLayout, June2016WithSundayFirst) {
    CalendarLayout c = Calendar(2016, 6, 15, 7);
    int col = 0;
    int row = 0;
    c.CellOfDay(1, col, row);
    EXPECT_EQ(col, 3);
    EXPECT_EQ(row, 1);
    c.CellOfDay(30, col, row);
    EXPECT_EQ(col, 4);
    EXPECT_EQ(row, 5);
    EXPECT_EQ(c.GetCellText(0, 0), "Sun");
    EXPECT_EQ(c.GetCellText(3, 0), "Wed");
    EXPECT_EQ(c.GetCellText(3, 1), "1");
    EXPECT_EQ(c.GetCellText(2, 1), "");
    EXPECT_EQ(c.GetCellText(5, 5), "");
    // The current cell follows the selected day by the same sum: the 15th gives index 17 = 2 * 7 +
    // 3, so column 3 and row 2 + 1.
    EXPECT_EQ(c.CurrentColumn(), 3);
    EXPECT_EQ(c.CurrentRow(), 3);
}

// The two extremes of the leading blanks: none when the month starts on the first weekday, six
// when it starts on the last. An offset wrong by a whole week would put the 1st on row 2 or on the
// row of names.
TEST(CalendarLayout, FirstDayOnColumnZeroAndOnTheDayBefore) {
    // May 2016 starts on a Sunday, October 2016 on a Saturday.
    int col = 0;
    int row = 0;
    Calendar(2016, 5, 1, 7).CellOfDay(1, col, row);
    EXPECT_EQ(col, 0);
    EXPECT_EQ(row, 1);
    Calendar(2016, 10, 1, 7).CellOfDay(1, col, row);
    EXPECT_EQ(col, 6);
    EXPECT_EQ(row, 1);
    // Monday first: 1 Feb 2016 is a Monday.
    Calendar(2016, 2, 1, 1).CellOfDay(1, col, row);
    EXPECT_EQ(col, 0);
}

// Three checks together pin the grid down: a day seen twice fails the insert, a day in the wrong
// column fails against the weekday, and a day left out makes the set smaller than the month. All
// seven week starts are run because the offset depends on both the month and the start.
TEST(CalendarLayout, EveryMonthPlacesItsDaysOnceOnTheirWeekday) {
    for (int start = 1; start <= 7; ++start) {
        for (int year = 1970; year <= 2037; ++year) {
            for (int month = 1; month <= 12; ++month) {
                CalendarLayout c = Calendar(year, month, 1, start);
                std::set<int> seen;
                // Six rows of days are needed: a 31-day month that starts in the last column takes
                // 6 + 31 = 37 cells, more than five weeks hold.
                for (int row = 1; row < 7; ++row) {
                    for (int col = 0; col < 7; ++col) {
                        const int day = c.DayAt(col, row);
                        if (day == 0) {
                            continue;
                        }
                        ASSERT_TRUE(seen.insert(day).second) << year << "-" << month;
                        // The weekday against the C library's calendar.
                        std::tm tm{};
                        tm.tm_year = year - 1900;
                        tm.tm_mon = month - 1;
                        tm.tm_mday = day;
                        tm.tm_hour = 12;
                        // Called for its side effect: timegm fills in tm_wday from the date
                        // fields. It reads them as UTC, so the time zone of the machine cannot
                        // move the day.
                        timegm(&tm);
                        // tm_wday is 0 for Sunday. With start 7 column 0 gives 7 % 7 = 0, and with
                        // start 1 it gives 1, a Monday.
                        ASSERT_EQ(((start + col) % 7), tm.tm_wday)
                            << year << "-" << month << "-" << day;
                    }
                }
                ASSERT_EQ(static_cast<int>(seen.size()), CalendarLayout::DaysPerMonth(year, month));
            }
        }
    }
}

// A month or year step keeps the day where the target month has it and otherwise falls back to
// that month's last day, so 31 January becomes 29 February in 2016 and 28 February in 2015. Going
// back from January also takes the year down.
TEST(CalendarLayout, MonthAndYearChangesKeepARealDate) {
    CalendarLayout c = Calendar(2016, 1, 31, 7);
    int changes = 0;
    c.OnChange = [&] { ++changes; };
    c.ChangeMonth(1);
    EXPECT_EQ(c.GetDateElement(CalendarLayout::Month), 2);
    EXPECT_EQ(c.GetDateElement(CalendarLayout::Day), 29);
    c = Calendar(2015, 1, 31, 7);
    c.NextMonth();
    EXPECT_EQ(c.GetDateElement(CalendarLayout::Day), 28);
    c = Calendar(2016, 1, 15, 7);
    c.PrevMonth();
    EXPECT_EQ(c.GetDateElement(CalendarLayout::Year), 2015);
    EXPECT_EQ(c.GetDateElement(CalendarLayout::Month), 12);
    EXPECT_EQ(c.GetDateElement(CalendarLayout::Day), 15);

    // Setting a month the day does not exist in clamps it.
    c = Calendar(2016, 1, 31, 7);
    c.SetDateElement(CalendarLayout::Month, 2);
    EXPECT_EQ(c.GetDateElement(CalendarLayout::Day), 29);
    // The clamped date must be a real one, which StoreCalendarDate confirms by accepting it.
    EXPECT_TRUE(c.StoreCalendarDate());
    c = Calendar(2016, 2, 29, 7);
    c.NextYear();
    EXPECT_EQ(c.GetDateElement(CalendarLayout::Year), 2017);
    EXPECT_EQ(c.GetDateElement(CalendarLayout::Day), 28);

    // Refused values change nothing and fire nothing.
    c = Calendar(2016, 4, 10, 7);
    changes = 0;
    c.OnChange = [&] { ++changes; };
    // April has 30 days, so both 31 and 0 are refused rather than clamped: a day set directly is
    // treated differently from a day left over by a change of month. Setting the 10th again is
    // valid but changes nothing, so it does not fire either.
    c.SetDateElement(CalendarLayout::Month, 13);
    c.SetDateElement(CalendarLayout::Day, 31);
    c.SetDateElement(CalendarLayout::Day, 0);
    c.SetDateElement(CalendarLayout::Day, 10);
    EXPECT_EQ(changes, 0);
    // The number 4 names none of the date's elements, and asking for it gives -1 instead of a part
    // of the date.
    EXPECT_EQ(c.GetDateElement(4), -1);
    c.SetDateElement(CalendarLayout::Day, 11);
    EXPECT_EQ(changes, 1);
}

TEST(CalendarLayout, CellSizesClicksAndLeapYears) {
    CalendarLayout c = Calendar(2016, 6, 15, 7);
    // The third argument is the width of the lines between cells. Seven columns have six lines
    // between them, so (706 - 6) / 7 = 100, and seven rows give (356 - 6) / 7 = 50.
    c.Resize(706, 356, 1);
    EXPECT_EQ(c.ColumnWidth(), 100);
    EXPECT_EQ(c.RowHeight(), 50);
    int col = 0;
    int row = 0;
    // With the lines counted in, cells repeat every 101 by 51 pixels: 350 falls in column 3 and 60
    // in row 1, the cell of 1 June. The date changes to that day through SelectCell followed by
    // Click.
    ASSERT_TRUE(c.MouseToCell(350, 60, col, row));
    EXPECT_EQ(col, 3);
    EXPECT_EQ(row, 1);
    ASSERT_TRUE(c.SelectCell(col, row));
    c.Click();
    EXPECT_EQ(c.GetDateElement(CalendarLayout::Day), 1);
    EXPECT_FALSE(c.MouseToCell(800, 10, col, row));
    c.ReadOnly = true;
    EXPECT_FALSE(c.SelectCell(4, 2));

    EXPECT_TRUE(CalendarLayout::IsLeapYear(2000));
    EXPECT_FALSE(CalendarLayout::IsLeapYear(1900));
    EXPECT_EQ(Calendar(2015, 2, 1, 7).DaysThisMonth(), 28);
    EXPECT_EQ(Calendar(2016, 2, 1, 7).GetCellText(1, 5), "29");
    c = Calendar(2016, 6, 15, 7);
    // A start outside 1 to 7 becomes 1, Monday; the previous start of 7 is not kept.
    c.SetStartOfWeek(9);
    EXPECT_EQ(c.StartOfWeek(), 1);
}

// Covers the way from numbers to cell text and back. A negative capacity is shown as an empty
// cell, and an empty cell is collected as -1, so an unset inverter survives both directions, while
// a typed 0 stays a real value.
TEST(UserCapacityInput, ShowsChecksAndCollects) {
    TUserCapacityInput input;
    input.FillGrid({5.0, -1.0, 4.5});
    EXPECT_EQ(input.Cell(1), "5.00");
    EXPECT_EQ(input.Cell(2), "");
    EXPECT_EQ(input.Cell(3), "4.50");
    struct Case {
        const char* typed;
        const char* kept;
    };
    // Accepted text is rewritten with two decimals, and refused text gives way to the "4.50" the
    // cell held before. The upper bound itself is allowed: 1000000 passes and 1000000.01 does not.
    // Empty text is accepted and clears the cell.
    for (const Case& k :
         {Case{"12.345", "12.35"}, Case{"12.344", "12.34"}, Case{"1000000", "1000000.00"},
          Case{"1000000.01", "4.50"}, Case{"abc", "4.50"}, Case{"", ""}, Case{"0", "0.00"}}) {
        input.FillGrid({5.0, -1.0, 4.5});
        // The text to fall back on is taken here, so this has to come before SetCell; afterwards
        // it would pick up the typed text.
        input.RememberCell(3);
        input.SetCell(3, k.typed);
        input.ValidateCell();
        EXPECT_EQ(input.Cell(3), k.kept) << k.typed;
    }

    input.FillGrid({});
    EXPECT_EQ(input.LastFilledRow(), 0);
    EXPECT_FALSE(input.HasGap());
    EXPECT_TRUE(input.CollectCapacities().empty());
    input.SetCell(1, "3.00");
    input.SetCell(3, "7.25");
    // Rows 1 and 3 are filled and row 2 is empty. The list reaches to the last filled row, so it
    // has three entries with -1 in the middle, and trailing empty rows add nothing.
    EXPECT_EQ(input.LastFilledRow(), 3);
    EXPECT_TRUE(input.HasGap());
    EXPECT_EQ(input.CollectCapacities(), (std::vector<double>{3.0, -1.0, 7.25}));
}

// The list's first entry is the none pattern, which the combo box does not offer. The editor
// therefore needs at least one more to show, and it adds pattern 1 itself, both at the start and
// after the last one is deleted.
TEST(ControlPatternEditor, AnEmptyListGetsPatternOne) {
    TPattern none;
    none.Color = kNonePatternColor;
    TControlPatternEditor editor(0, {none});
    ASSERT_EQ(editor.Patterns().size(), 2u);
    EXPECT_EQ(editor.ShownPattern().Id, 1);
    EXPECT_EQ(editor.ShownPattern().Color, SeriesColorLight(1));
    EXPECT_EQ(editor.ComboIndex(), 0);
    // One heading row and 48 half hours. Row r starts at (r - 1) * 30 minutes, so row 28 is 27 *
    // 30 = 810 minutes, or 13:30.
    EXPECT_EQ(editor.RowCount(), 49);
    EXPECT_EQ(editor.Label(1), "0:00\xEF\xBD\x9E");
    EXPECT_EQ(editor.Label(28), "13:30\xEF\xBD\x9E");
    EXPECT_EQ(editor.Rate(1), "100");
    // A rate is shown just on the rows where the pattern has a point. The 100 set at 0:00 still
    // holds at 0:30, but that row stays empty.
    EXPECT_EQ(editor.Rate(2), "");
    // Deleting the only pattern brings a new pattern 1 at once.
    editor.DeletePattern();
    ASSERT_EQ(editor.Patterns().size(), 2u);
    EXPECT_EQ(editor.ShownPattern().Id, 1);
}

// The entry at index 0 stands for the none pattern, so the given ids begin at index 1. When ids
// are missing, index and id differ: for {1, 2, 4}, id 4 is at index 3.
std::vector<TPattern> PatternsWithIds(std::initializer_list<int> ids) {
    std::vector<TPattern> list(1);
    for (int id : ids) {
        TPattern p;
        p.Id = id;
        p.Color = SeriesColorLight(id);
        list.push_back(p);
    }
    return list;
}

// A new pattern takes the lowest free id and its place in id order, so 3 goes between 2 and 4 at
// combo index 2. Deleting shows the pattern before the deleted one; with none before it, as for id
// 1, the next one is shown.
TEST(ControlPatternEditor, AddFillsTheFirstGapAndDeleteShowsThePrevious) {
    TControlPatternEditor editor(3, PatternsWithIds({1, 2, 4}));
    EXPECT_EQ(editor.ShownPattern().Id, 4);
    ASSERT_TRUE(editor.AddPattern());
    EXPECT_EQ(editor.ComboIds(), (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(editor.ComboIndex(), 2);
    EXPECT_EQ(editor.ShownPattern().Id, 3);
    editor.DeletePattern();
    EXPECT_EQ(editor.ComboIds(), (std::vector<int32_t>{1, 2, 4}));
    EXPECT_EQ(editor.ShownPattern().Id, 2);
    editor.SelectComboIndex(0);
    editor.DeletePattern();
    EXPECT_EQ(editor.ShownPattern().Id, 2);

    std::vector<TPattern> full(1);
    for (int id = 1; id <= kMaxPatterns; ++id) {
        TPattern p;
        p.Id = id;
        full.push_back(p);
    }
    TControlPatternEditor crowded(0, full);
    // With the ids 1 to kMaxPatterns in use there is no gap to fill, so adding is refused and the
    // list keeps its length.
    EXPECT_FALSE(crowded.AddPattern());
    EXPECT_EQ(crowded.Patterns().size(), full.size());
}

TEST(ControlPatternEditor, RatesAreStoredRefusedOrRemoved) {
    TControlPatternEditor editor(1, PatternsWithIds({1}));
    // Row 25 starts at 24 * 30 = 720 minutes, which is 12:00.
    const int noon = 25;
    editor.RememberCell(noon);
    EXPECT_TRUE(editor.StoreCell(noon, "0"));
    EXPECT_EQ(editor.Rate(noon), "0");
    // GetRate looks for a point at exactly this time, while GetRateAt gives the rate in force. The
    // 0 from noon therefore also holds at 15:00, where there is no point.
    EXPECT_EQ(editor.ShownPattern().GetRate(PatternTimeOf(12, 0)), 0.0);
    EXPECT_EQ(editor.ShownPattern().GetRateAt(PatternTimeOf(15, 0)), 0.0);

    editor.RememberCell(noon);
    EXPECT_FALSE(editor.StoreCell(noon, "150"));
    EXPECT_EQ(editor.Rate(noon), "0");
    EXPECT_FALSE(editor.StoreCell(noon, "x"));
    // The points at 0:00 and 12:00 are still the only two, so the refused entries added none.
    EXPECT_EQ(editor.ShownPattern().GetPointCount(), 2);

    // Row 1 keeps its point; another row's empty text removes its point.
    editor.RememberCell(1);
    EXPECT_FALSE(editor.StoreCell(1, ""));
    EXPECT_EQ(editor.Rate(1), "100");
    editor.RememberCell(noon);
    EXPECT_TRUE(editor.StoreCell(noon, ""));
    EXPECT_EQ(editor.ShownPattern().GetRate(PatternTimeOf(12, 0)), -1.0);
}

// The collapsed grid has one row for each point and one for the heading, 1 + 3 = 4. The rows with
// a half-hour time come first, which puts 9:30 on row 2 although 6:15 is earlier. Row and point
// index therefore do not match, and an edit has to go through the row's time.
TEST(ControlPatternEditor, CollapsedGridShowsHalfHourPointsOnly) {
    std::vector<TPattern> list = PatternsWithIds({1});
    list[1].SetRate(PatternTimeOf(6, 15), 40.0);
    list[1].SetRate(PatternTimeOf(9, 30), 37.5);
    TControlPatternEditor editor(1, list);
    editor.SetExpanded(false);
    ASSERT_EQ(editor.RowCount(), 4);
    EXPECT_EQ(editor.Label(1), "0:00\xEF\xBD\x9E");
    EXPECT_EQ(editor.Label(2), "9:30\xEF\xBD\x9E");
    EXPECT_EQ(editor.Rate(2), "37.5");
    // The row the 6:15 point counts for has no time and takes no entry.
    EXPECT_FALSE(editor.IsRowEditable(3));
    EXPECT_FALSE(editor.StoreCell(3, "50"));
    Ttime time;
    ASSERT_TRUE(editor.RowTime(2, time));
    EXPECT_EQ(time.GetTotalSeconds(), PatternTimeOf(9, 30).GetTotalSeconds());
    editor.RememberCell(2);
    EXPECT_TRUE(editor.StoreCell(2, "60"));
    EXPECT_EQ(editor.ShownPattern().GetRate(PatternTimeOf(9, 30)), 60.0);
    // The edit of row 2 must reach the 9:30 point by its time and leave the 6:15 point, which no
    // row shows, as it was.
    EXPECT_EQ(editor.ShownPattern().GetRate(PatternTimeOf(6, 15)), 40.0);
    // Expanded, the 6:15 point has no row either.
    editor.SetExpanded(true);
    for (int row = 1; row < editor.RowCount(); ++row) {
        EXPECT_NE(editor.Label(row), "6:15\xEF\xBD\x9E");
    }
}

// The 2016 keys of the days scheduled with the id.
std::vector<std::pair<int, int>> DaysWith(const TOutputPowerControl& control, int32_t id) {
    std::vector<std::pair<int, int>> days;
    // The pairs keep the order in which the schedule is walked. The checks on the first and last
    // day in the weekly test rely on that being date order.
    for (const auto& [day, scheduled] : control.Model.GetSchedule()) {
        if (scheduled == id) {
            days.emplace_back(day.GetMonth(), day.GetDay());
        }
    }
    return days;
}

TEST(RepeatPattern, WeeklyFromAWednesdaySetsEveryWednesdayOfTheYear) {
    TOutputPowerControl control;
    // 2025-06-11 is a Wednesday; the selected day itself is left alone.
    const int written =
        RepeatPatternInYear(control, Ttime(2016, 6, 11, 0, 0, 0), 2025, RepeatWeekly,
                            Ttime(2025, 1, 1, 0, 0, 0), Ttime(2025, 12, 31, 0, 0, 0), 3);
    const auto days = DaysWith(control, 3);
    // 2025 begins and ends on a Wednesday: 53 of them, less the selected one.
    EXPECT_EQ(written, 52);
    ASSERT_EQ(days.size(), 52u);
    for (const auto& [month, day] : days) {
        // The keys carry the year 2016, in which these dates fall on other weekdays, so the
        // weekday is worked out with 2025, the year of the repetition.
        std::tm tm{};
        tm.tm_year = 2025 - 1900;
        tm.tm_mon = month - 1;
        tm.tm_mday = day;
        tm.tm_hour = 12;
        timegm(&tm);
        EXPECT_EQ(tm.tm_wday, 3) << month << "-" << day;
        EXPECT_FALSE(month == 6 && day == 11);
    }
    EXPECT_EQ(days.front(), std::make_pair(1, 1));
    EXPECT_EQ(days.back(), std::make_pair(12, 31));
}

// The repetition writes only to dates that exist in the given year, leaves out the selected day
// and counts what it wrote.
TEST(RepeatPattern, MonthlyDailyAndBounds) {
    // Monthly from the 31st: only the months with a 31st.
    TOutputPowerControl control;
    RepeatPatternInYear(control, Ttime(2016, 1, 31, 0, 0, 0), 2023, RepeatMonthly,
                        Ttime(2023, 1, 1, 0, 0, 0), Ttime(2023, 12, 31, 0, 0, 0), 2);
    std::vector<int> months;
    for (const auto& [month, day] : DaysWith(control, 2)) {
        EXPECT_EQ(day, 31);
        months.push_back(month);
    }
    // January has a 31st too, but it is the selected day and so is not written.
    EXPECT_EQ(months, (std::vector<int>{3, 5, 7, 8, 10, 12}));

    // Daily within a range, both ends included, "none" written as an explicit 0.
    TOutputPowerControl daily;
    // 5 to 12 March are eight days; without the selected 10th, seven are written. Id 0 makes
    // entries of its own here, so the schedule grows to seven instead of staying empty.
    EXPECT_EQ(RepeatPatternInYear(daily, Ttime(2016, 3, 10, 0, 0, 0), 2024, RepeatDaily,
                                  Ttime(2024, 3, 5, 0, 0, 0), Ttime(2024, 3, 12, 0, 0, 0), 0),
              7);
    EXPECT_EQ(daily.Model.GetSchedule().size(), 7u);
    EXPECT_EQ(daily.Model.GetSchedule().count(Ttime(2016, 3, 10, 0, 0, 0)), 0u);
    EXPECT_EQ(daily.Model.GetSchedule().count(Ttime(2016, 3, 5, 0, 0, 0)), 1u);
    EXPECT_EQ(daily.Model.GetSchedule().count(Ttime(2016, 3, 12, 0, 0, 0)), 1u);

    // 29 February in a year without it, and a year a Ttime cannot hold, write nothing.
    TOutputPowerControl none;
    EXPECT_EQ(RepeatPatternInYear(none, Ttime(2016, 2, 29, 0, 0, 0), 2023, RepeatDaily,
                                  Ttime(2023, 1, 1, 0, 0, 0), Ttime(2023, 12, 31, 0, 0, 0), 1),
              0);
    EXPECT_EQ(RepeatPatternInYear(none, Ttime(2016, 5, 1, 0, 0, 0), 2050, RepeatDaily,
                                  Ttime(2023, 1, 1, 0, 0, 0), Ttime(2023, 12, 31, 0, 0, 0), 1),
              0);
    EXPECT_TRUE(none.Model.GetSchedule().empty());
    // The last calendar year runs to its end without leaving the clock's range.
    EXPECT_GT(RepeatPatternInYear(none, Ttime(2016, 12, 1, 0, 0, 0), kLastCalendarYear, RepeatDaily,
                                  Ttime(kLastCalendarYear, 12, 1, 0, 0, 0),
                                  Ttime(kLastCalendarYear, 12, 31, 0, 0, 0), 1),
              0);
}

// The checks stop at the first failure, so each step below repairs just the one reported before it
// and uncovers the next. The last call shows the order again: a setup that is otherwise fine is
// still turned down when the flag is true.
TEST(ReflectCheck, RunsInOrderAndOnlyTwoWithControlOff) {
    TOutputPowerControl control;
    EXPECT_EQ(CheckReflect(control, true), ReflectNotCalculated);
    EXPECT_EQ(CheckReflect(control, false), ReflectOldData);
    control.Capacity.InverterCount = 1;
    control.Capacity.PvCapacities = {5.0};
    control.SetTarget(TargetInverter);
    // Off: the target is not looked at.
    EXPECT_EQ(CheckReflect(control, false), ReflectPossible);
    control.Enabled = true;
    EXPECT_EQ(CheckReflect(control, false), ReflectPcsSetting);
    control.SetTarget(TargetUser);
    EXPECT_EQ(CheckReflect(control, false), ReflectUserSetting);
    // 0.2 against a PV capacity of 5.0 is 4 percent, too far apart to accept; 4.0 is 80 percent
    // and passes.
    control.SetUserCapacities({0.2});
    EXPECT_EQ(CheckReflect(control, false), ReflectCapacityGap);
    control.SetUserCapacities({4.0});
    EXPECT_EQ(CheckReflect(control, false), ReflectPossible);
    control.SetTarget(TargetPv);
    EXPECT_EQ(CheckReflect(control, true), ReflectNotCalculated);
}

} // namespace yield_outputcontrolinput_test_file
