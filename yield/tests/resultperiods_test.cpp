/*
 * Checks how a calendar selection is turned into a half-open range of result steps, and how the
 * days with the most and least AC energy are found. The range tests share one small set of hourly
 * records, so expected positions can be counted by hand. The selection test shows that report and
 * graph read separate selections over the same results. The day search looks at the selected
 * months only and leaves its outputs alone when it finds nothing.
 */
#include "yield/watt.h"

#include <gtest/gtest.h>

namespace yield_resultperiods_test_file {

namespace {

TDataEachTime Step(const Ttime& time, int inverters = 1) {
    TDataEachTime record;
    record.chCount = kChannelCount;
    record.time = time;
    record.SetInverterCount(inverters);
    return record;
}

// Hourly steps from 30 January to 2 February 1970 and one step of 1971.
std::vector<TDataEachTime> AroundFebruary() {
    // Each day takes 24 positions: 30 January starts at 0, 31 January at 24, 1 February at 48 and
    // 2 February at 72. The 1971 step is at 96, and the end is 97.
    std::vector<TDataEachTime> results;
    for (const auto& [month, day] : {std::pair{1, 30}, {1, 31}, {2, 1}, {2, 2}}) {
        for (int hour = 0; hour < 24; ++hour) {
            results.push_back(Step(Ttime(1970, month, day, hour, 0, 0)));
        }
    }
    results.push_back(Step(Ttime(1971, 1, 1, 0, 0, 0)));
    return results;
}

std::pair<long, long> Positions(const std::vector<TDataEachTime>& results,
                                const Twatt::TResultRange& range) {
    // Both iterators must come from the same vector as results, otherwise the subtraction is
    // undefined.
    return {range.first - results.begin(), range.second - results.begin()};
}

TEST(ResultPeriodsTest, RangeOfADayMonthOrYear) {
    const std::vector<TDataEachTime> results = AroundFebruary();
    struct Case {
        const char* name;
        int kind, month, day;
        long first, last;
    };
    // A day without steps gives an empty range where it would be inserted, so 5 March is 96,
    // before the 1971 step. An unknown kind gives the end, 97. The year kinds stop at 96 because
    // 1971 is left out.
    const Case cases[] = {
        {"day 31 of a 31-day month ends before the next month", 0, 1, 31, 24, 48},
        {"first day of a month", 0, 2, 1, 48, 72},
        {"a day without results", 0, 3, 5, 96, 96},
        {"a month", 1, 1, 17, 0, 48},
        {"the next month", 1, 2, 31, 48, 96},
        {"kind 2 is the year whatever month and day say", 2, 7, 9, 0, 96},
        {"kind 3 too", 3, 12, 1, 0, 96},
        {"an unknown kind is empty", 7, 1, 1, 97, 97},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Positions(results, Twatt::FindResultRange(results, c.kind, c.month, c.day)),
                  std::make_pair(c.first, c.last))
            << c.name;
    }
    const std::vector<TDataEachTime> none;
    const auto empty = Twatt::FindResultRange(none, 0, 1, 1);
    EXPECT_TRUE(empty.first == none.end() && empty.second == none.end());
}

TEST(ResultPeriodsTest, SelectionsChooseTheirRange) {
    Twatt watt;
    watt.results = AroundFebruary();
    watt.reportSelection.periodKind = 0;
    watt.reportSelection.month = 2;
    watt.reportSelection.day = 2;
    watt.pageSelection.periodKind = 1;
    // No day is set, since a month range ignores it.
    watt.pageSelection.month = 1;
    EXPECT_EQ(Positions(watt.results, watt.GetReportPeriodRange()), std::make_pair(72L, 96L));
    EXPECT_EQ(Positions(watt.results, watt.GetGraphPeriodRange()), std::make_pair(0L, 48L));
}

// One step at noon per day with the given AC energy of each of two inverters.
void AddDay(Twatt& watt, int month, int day, double first, double second) {
    TDataEachTime step = Step(Ttime(1970, month, day, 12, 0, 0), 2);
    step.SetValue(ChAcEnergy, first, 0);
    step.SetValue(ChAcEnergy, second, 1);
    watt.results.push_back(step);
}

TEST(ResultPeriodsTest, ExtremeDaysOfTheSelectedMonths) {
    Twatt watt;
    watt.monthSelected.fill(false);
    // The array counts months from 0, while the days found are reported with months from 1.
    watt.monthSelected[0] = watt.monthSelected[2] = true; // January, March
    AddDay(watt, 1, 3, 2.0, 1.0);
    AddDay(watt, 1, 4, 1.0, 4.0);  // largest whole-system day
    AddDay(watt, 2, 1, 9.0, 9.0);  // February is not selected
    AddDay(watt, 3, 2, 0.5, 0.5);  // smallest whole-system day
    AddDay(watt, 3, 3, 4.0, 1.0);  // equal to 4 January: the earlier stays
    AddDay(watt, 3, 4, 0.25, 0.75); // equal to 2 March: the earlier stays

    int32_t maxMonth = 0, maxDay = 0, minMonth = 0, minDay = 0;
    // The system totals are 3, 5, 1, 5 and 1 for the selected days. February's 18 would win if its
    // month were not skipped.
    ASSERT_TRUE(watt.FindMaxMinDays(maxMonth, maxDay, minMonth, minDay, -1));
    EXPECT_EQ(std::make_pair(maxMonth, maxDay), std::make_pair(1, 4));
    EXPECT_EQ(std::make_pair(minMonth, minDay), std::make_pair(3, 2));

    // Inverter 0 alone has 2, 1, 0.5, 4 and 0.25, so both extremes move to other days.
    ASSERT_TRUE(watt.FindMaxMinDays(maxMonth, maxDay, minMonth, minDay, 0));
    EXPECT_EQ(std::make_pair(maxMonth, maxDay), std::make_pair(3, 3));
    EXPECT_EQ(std::make_pair(minMonth, minDay), std::make_pair(3, 4));
}

TEST(ResultPeriodsTest, NoQualifyingDayLeavesTheOutputs) {
    Twatt watt;
    // Distinct start values show that a failed search writes none of the four outputs, first
    // without results and then with results in an unselected month only.
    int32_t maxMonth = 7, maxDay = 8, minMonth = 9, minDay = 10;
    EXPECT_FALSE(watt.FindMaxMinDays(maxMonth, maxDay, minMonth, minDay, -1));
    watt.monthSelected.fill(false);
    watt.monthSelected[4] = true; // May, while only February has results
    AddDay(watt, 2, 1, 1.0, 1.0);
    EXPECT_FALSE(watt.FindMaxMinDays(maxMonth, maxDay, minMonth, minDay, -1));
    EXPECT_EQ(maxMonth, 7);
    EXPECT_EQ(maxDay, 8);
    EXPECT_EQ(minMonth, 9);
    EXPECT_EQ(minDay, 10);
}

} // namespace

}  // namespace yield_resultperiods_test_file
