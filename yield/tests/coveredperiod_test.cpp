#include "yield/coveredperiod.h"

#include "core/programstate.h"
#include "platform/locale.h"
#include "yield/watt.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace yield_coveredperiod_test_file {

namespace {

// Records every ten minutes from the first step to the last, both given.
void FillRecords(Twatt& watt, const Ttime& first, const Ttime& last) {
    watt.results.clear();
    for (int t = first.GetTotalSeconds(); t <= last.GetTotalSeconds(); t += 600) {
        TDataEachTime step;
        step.time = Ttime(t);
        watt.results.push_back(step);
    }
}

TEST(CoveredPeriod, ARunStoppedMidwayIsToldFromItsRecords) {
    struct TCase {
        const char* name;
        int mode; // 0 a day, 1 a month, 2 twelve days, 3 the year
        Ttime first;
        Ttime last;
        bool cut;
    };
    const TCase cases[] = {
        {"a whole day", 0, Ttime(1970, 8, 5, 0, 0, 0), Ttime(1970, 8, 5, 23, 50, 0), false},
        {"a day stopped at noon", 0, Ttime(1970, 8, 5, 0, 0, 0), Ttime(1970, 8, 5, 11, 50, 0),
         true},
        {"a whole February", 1, Ttime(1970, 2, 1, 0, 0, 0), Ttime(1970, 2, 28, 23, 50, 0), false},
        {"February stopped on the 27th", 1, Ttime(1970, 2, 1, 0, 0, 0),
         Ttime(1970, 2, 27, 23, 50, 0), true},
        {"a whole year", 3, Ttime(1970, 1, 1, 0, 0, 0), Ttime(1970, 12, 31, 23, 50, 0), false},
        {"a year stopped in July", 3, Ttime(1970, 1, 1, 0, 0, 0), Ttime(1970, 7, 14, 15, 0, 0),
         true},
        {"a year stopped at its last step", 3, Ttime(1970, 1, 1, 0, 0, 0),
         Ttime(1970, 12, 31, 23, 40, 0), true},
        {"a day's data hours", 0, Ttime(1970, 6, 1, 10, 0, 0), Ttime(1970, 6, 1, 12, 0, 0),
         false},
        {"a year's data hours stopped in March", 3, Ttime(1970, 1, 1, 6, 0, 0),
         Ttime(1970, 3, 2, 18, 0, 0), true},
        {"twelve days to December's", 2, Ttime(1970, 1, 17, 0, 0, 0),
         Ttime(1970, 12, Ttime(1970, 12, 1, 0, 0, 0).GetRepresentativeDay(), 23, 50, 0), false},
        {"twelve days stopped in May", 2, Ttime(1970, 1, 17, 0, 0, 0),
         Ttime(1970, 5, 15, 23, 50, 0), true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        Twatt watt;
        watt.resultConditions.param.calcMode = c.mode;
        FillRecords(watt, c.first, c.last);
        const TCoveredPeriod period = CoveredPeriod(watt);
        EXPECT_EQ(period.cut, c.cut);
        EXPECT_EQ(period.first.GetTotalSeconds(), c.first.GetTotalSeconds());
        EXPECT_EQ(period.last.GetTotalSeconds(), c.last.GetTotalSeconds());
        EXPECT_EQ(CutPeriodText(watt).empty(), !c.cut);
    }
    // No records, or records that are no series, tell nothing.
    Twatt empty;
    EXPECT_FALSE(CoveredPeriod(empty).cut);
    empty.results.resize(3);
    EXPECT_FALSE(CoveredPeriod(empty).cut);
}

// A run of selected months keeps a zero record at midnight of each day of the
// months it passes over, to the year's end.
void AppendSkippedDays(Twatt& watt, const Ttime& from, const Ttime& to) {
    for (int t = from.GetTotalSeconds(); t <= to.GetTotalSeconds(); t += 86400) {
        TDataEachTime step;
        step.time = Ttime(t);
        watt.results.push_back(step);
    }
}

TEST(CoveredPeriod, ARunOfSelectedMonthsEndsAtItsLastSelectedMonth) {
    struct TCase {
        const char* name;
        std::array<bool, 12> months;
        Ttime last;          // the last ten-minute record
        Ttime skippedFrom;   // zero records from here to the year's end, or none
        bool cut;
    };
    const std::array<bool, 12> janToMar{true, true, true};
    std::array<bool, 12> janAndMay{};
    janAndMay[0] = janAndMay[4] = true;
    const Ttime none(1970, 1, 1, 0, 0, 0);
    const TCase cases[] = {
        {"January to March run to its end", janToMar, Ttime(1970, 3, 31, 23, 50, 0),
         Ttime(1970, 4, 1, 0, 0, 0), false},
        {"January to March cancelled in February", janToMar, Ttime(1970, 2, 10, 11, 50, 0), none,
         true},
        {"January to March cancelled on March 31st", janToMar, Ttime(1970, 3, 31, 12, 0, 0), none,
         true},
        {"January and May run to the end", janAndMay, Ttime(1970, 1, 31, 23, 50, 0), none, false},
        {"January and May cancelled between them", janAndMay, Ttime(1970, 1, 31, 23, 50, 0),
         none, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        Twatt watt;
        watt.calcMode = 3;
        watt.monthSelected = c.months;
        watt.RecordRunMonths();
        watt.monthSelected.fill(true); // the selection changed after the run
        watt.resultConditions.param.calcMode = 3;
        FillRecords(watt, Ttime(1970, 1, 1, 0, 0, 0), c.last);
        if (c.skippedFrom.GetTotalSeconds() != none.GetTotalSeconds()) {
            AppendSkippedDays(watt, c.skippedFrom, Ttime(1970, 12, 31, 0, 0, 0));
        }
        if (c.months[4] && !c.cut) {
            // February to April passed over, May run whole, then the rest.
            AppendSkippedDays(watt, Ttime(1970, 2, 1, 0, 0, 0), Ttime(1970, 4, 30, 0, 0, 0));
            for (int t = Ttime(1970, 5, 1, 0, 0, 0).GetTotalSeconds();
                 t <= Ttime(1970, 5, 31, 23, 50, 0).GetTotalSeconds(); t += 600) {
                TDataEachTime step;
                step.time = Ttime(t);
                watt.results.push_back(step);
            }
            AppendSkippedDays(watt, Ttime(1970, 6, 1, 0, 0, 0), Ttime(1970, 12, 31, 0, 0, 0));
        } else if (c.months[4]) {
            AppendSkippedDays(watt, Ttime(1970, 2, 1, 0, 0, 0), Ttime(1970, 3, 20, 0, 0, 0));
        }
        EXPECT_EQ(CoveredPeriod(watt).cut, c.cut);
        EXPECT_EQ(CutPeriodText(watt).empty(), !c.cut);
    }
    // March alone, a step an hour after a zero record a day in January and
    // February: the step is the hour's, so the run stopped at 3/31 22:00 is
    // cut and covers 30 days and 23 hours of March, and one to 23:00 is the
    // whole of March. Neither ran February or April, and neither is a year.
    for (const int lastHour : {22, 23}) {
        SCOPED_TRACE(lastHour);
        Twatt watt;
        watt.calcMode = 3;
        watt.monthSelected.fill(false);
        watt.monthSelected[2] = true;
        watt.RecordRunMonths();
        watt.resultConditions.param.calcMode = 3;
        watt.results.clear();
        AppendSkippedDays(watt, Ttime(1970, 1, 1, 0, 0, 0), Ttime(1970, 2, 28, 0, 0, 0));
        for (int t = Ttime(1970, 3, 1, 0, 0, 0).GetTotalSeconds();
             t <= Ttime(1970, 3, 31, lastHour, 0, 0).GetTotalSeconds(); t += 3600) {
            TDataEachTime step;
            step.time = Ttime(t);
            watt.results.push_back(step);
        }
        const TCoveredPeriod period = CoveredPeriod(watt);
        EXPECT_EQ(period.step, 3600);
        EXPECT_EQ(period.cut, lastHour == 22);
        EXPECT_EQ(CoveredShareOfMonth(period, 2), 0.0);
        EXPECT_NEAR(CoveredShareOfMonth(period, 3), lastHour == 22 ? (31.0 * 24 - 1) / (31 * 24) : 1.0,
                    1e-12);
        EXPECT_EQ(CoveredShareOfMonth(period, 4), 0.0);
        EXPECT_FALSE(CoversWholeYear(period));
    }
}

TEST(CoveredPeriod, TheTextNamesTheFirstAndTheLastRecord) {
    ResetProgramState();
    Twatt watt;
    watt.resultConditions.param.calcMode = 3;
    FillRecords(watt, Ttime(1970, 1, 1, 0, 0, 0), Ttime(1970, 7, 14, 15, 0, 0));
    EXPECT_EQ(CutPeriodText(watt),
              "記録は  1/ 1 00:00～ 7/14 15:00 の分だけです(計算は中断されました)");
}

} // namespace

} // namespace yield_coveredperiod_test_file
