/*
 * Checks which days and clock times MakeCalcDays makes of a document's period settings. Days
 * flattens each result to plain numbers, so a whole list can be compared at once. The fixture
 * gives one document whose model day, simulation times and step all differ, which shows from where
 * each value is taken.
 */
#include "shading/calctime.h"

#include "document/kage.h"

#include <gtest/gtest.h>

namespace shading_calctime_test_file {

namespace {

using Shadow::MakeCalcDays;

struct TDay {
    int month, day, h0, m0, h1, m1, interval;
    bool operator==(const TDay&) const = default;
};

std::vector<TDay> Days(const Tkage& document) {
    std::vector<TDay> out;
    for (const auto& d : MakeCalcDays(document)) {
        // TDay holds one month and day only, so start and end must fall on the same date for the
        // comparison to be complete.
        EXPECT_EQ(d.Start.GetMonth(), d.End.GetMonth());
        EXPECT_EQ(d.Start.GetDay(), d.End.GetDay());
        out.push_back({d.Start.GetMonth(), d.Start.GetDay(), d.Start.GetHour(),
                       d.Start.GetMinute(), d.End.GetHour(), d.End.GetMinute(), d.Interval});
    }
    return out;
}

class CalcDays : public ::testing::Test {
protected:
    void SetUp() override {
        // The model day is 9 May at noon, while the simulation times lie on 31 January. The
        // expected lists hold neither noon nor that date, so only the clock times of SimStart and
        // SimEnd are used.
        document.SetTime(Ttime(2021, 5, 9, 12, 0, 0));
        document.SimStart = Ttime(2021, 1, 31, 8, 30, 0);
        document.SimEnd = Ttime(2021, 1, 31, 16, 0, 0);
        document.SimStep = 20;
    }
    void AddPattern(int month, int day, int h0, int m0, int h1, int m1, int interval) {
        document.PeriodStarts.push_back(Ttime(2021, month, day, h0, m0, 0));
        document.PeriodEnds.push_back(Ttime(2021, month, day, h1, m1, 0));
        document.PeriodSteps.push_back(interval);
    }
    Tkage document;
};

TEST_F(CalcDays, SeasonsMonthsAndTheModelDay) {
    document.PeriodMode = 0;
    EXPECT_EQ(Days(document), (std::vector<TDay>{{3, 21, 8, 30, 16, 0, 20},
                                                 {6, 21, 8, 30, 16, 0, 20},
                                                 {9, 23, 8, 30, 16, 0, 20},
                                                 {12, 22, 8, 30, 16, 0, 20}}));
    document.PeriodMode = 1;
    const auto months = Days(document);
    ASSERT_EQ(months.size(), 12u);
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(months[m - 1], (TDay{m, 15, 8, 30, 16, 0, 20}));
    }
    document.PeriodMode = 3;
    EXPECT_EQ(Days(document), (std::vector<TDay>{{5, 9, 8, 30, 16, 0, 20}}));
    document.PeriodMode = 7;
    EXPECT_TRUE(Days(document).empty());
}

TEST_F(CalcDays, PatternsInOrderWithoutTheDaysThatCannotRun) {
    document.PeriodMode = 2;
    EXPECT_TRUE(Days(document).empty());
    // December is added before March and stays first: the patterns are not sorted by date. The two
    // with steps of 0 and -5 are dropped.
    AddPattern(12, 1, 9, 0, 15, 0, 30);
    AddPattern(3, 5, 10, 0, 11, 0, 0);
    AddPattern(3, 5, 10, 0, 11, 0, -5);
    AddPattern(3, 21, 7, 15, 17, 45, 180);
    EXPECT_EQ(Days(document),
              (std::vector<TDay>{{12, 1, 9, 0, 15, 0, 30}, {3, 21, 7, 15, 17, 45, 180}}));
}

} // namespace

}  // namespace shading_calctime_test_file
