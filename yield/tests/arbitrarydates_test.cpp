/*
 * Builds a TArbitraryDateSetting on a Twatt and compares its DayLists with lists written out by
 * hand. AddMonths fills watt.results with two steps a day, a test may clear entries of
 * monthSelected, and Build then gathers the days month by month. The setting works on the watt
 * passed by address, so results and selection must be in place before Build is called.
 */
#include "yield/arbitrarydates.h"

#include "yield/channels.h"
#include "yield/watt.h"

#include <gtest/gtest.h>

namespace yield_arbitrarydates_test_file {

namespace {

// Steps at 06:00 and 12:00 of every day of the months given, in 2023.
void AddMonths(Twatt& watt, std::initializer_list<int> months) {
    for (const int month : months) {
        const int days = Ttime::DaysInMonth(2023, month);
        for (int day = 1; day <= days; ++day) {
            for (const int hour : {6, 12}) {
                TDataEachTime step;
                step.chCount = kChannelCount;
                step.time = Ttime(2023, month, day, hour, 0, 0);
                watt.results.push_back(step);
            }
        }
    }
}

// The month number comes first, so the list has days + 1 entries: MonthList(4, 30) is 4, 1, 2 and
// so on up to 30.
std::vector<int32_t> MonthList(int month, int days) {
    std::vector<int32_t> list{month};
    for (int d = 1; d <= days; ++d) {
        list.push_back(d);
    }
    return list;
}

TEST(ArbitraryDates, OneListPerSelectedMonthMonthFirst) {
    Twatt watt;
    AddMonths(watt, {3, 4});
    TArbitraryDateSetting dates(&watt, 0);
    dates.Build();
    ASSERT_EQ(dates.DayLists.size(), 2u);
    EXPECT_EQ(dates.DayLists[0], MonthList(3, 31)); // two steps a day give the day once
    EXPECT_EQ(dates.DayLists[1], MonthList(4, 30));
}

TEST(ArbitraryDates, UnselectedMonthsAreSkipped) {
    Twatt watt;
    AddMonths(watt, {5, 6, 7});
    // monthSelected counts from 0 while the lists hold months counted from 1.
    watt.monthSelected[5] = false; // June
    TArbitraryDateSetting dates(&watt, 0);
    dates.Build();
    ASSERT_EQ(dates.DayLists.size(), 2u);
    EXPECT_EQ(dates.DayLists[0], MonthList(5, 31));
    EXPECT_EQ(dates.DayLists[1], MonthList(7, 31));
}

TEST(ArbitraryDates, NothingToListGivesOneEmptyList) {
    Twatt watt;
    TArbitraryDateSetting none(&watt, 0);
    none.Build();
    // The expected value has size one and holds an empty list; it is not an empty DayLists.
    EXPECT_EQ(none.DayLists, std::vector<std::vector<int32_t>>{{}});

    AddMonths(watt, {8});
    watt.monthSelected[7] = false;
    TArbitraryDateSetting unselected(&watt, 0);
    unselected.Build();
    EXPECT_EQ(unselected.DayLists, std::vector<std::vector<int32_t>>{{}});

    // August is selected again, so the second constructor argument, 1 instead of 0, is what leaves
    // DayLists with no list at all.
    watt.monthSelected[7] = true;
    TArbitraryDateSetting otherKind(&watt, 1);
    otherKind.Build();
    EXPECT_TRUE(otherKind.DayLists.empty());
}

} // namespace

}  // namespace yield_arbitrarydates_test_file
