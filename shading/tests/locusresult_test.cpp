/*
 * Checks the text shown for reflection results: tab captions for each period mode, the rows of the
 * impact table, and the legend's lines and height. The functions tested take plain values and
 * return strings, arrays or numbers, so no window or document is needed. The table is padded with
 * blank rows to 30, and a failed calculation must stay distinguishable from a day without impact.
 */
#include "shading/locusresult.h"

#include <gtest/gtest.h>

namespace shading_locusresult_test_file {

namespace {

using namespace Shadow;

TEST(LocusResult, TabCaptionsByPeriodMode) {
    // Only the caption of mode 3 shows this date, with month and day padded by a space to two
    // places. An index or mode outside the known ones gives an empty caption.
    const TCalcTime day{Ttime(2020, 3, 5, 9, 0, 0), Ttime(2020, 3, 5, 15, 0, 0), 30};
    struct TCase {
        int mode;
        int index;
        std::string caption;
    };
    for (const TCase& c : std::vector<TCase>{{0, 0, "春分"},
                                             {0, 1, "夏至"},
                                             {0, 2, "秋分"},
                                             {0, 3, "冬至"},
                                             {0, 4, ""},
                                             {1, 0, "1月"},
                                             {1, 11, "12月"},
                                             {2, 2, "3"},
                                             {3, 0, " 3月 5日"},
                                             {4, 0, ""},
                                             {-1, 0, ""}}) {
        EXPECT_EQ(LocusTabCaption(c.mode, c.index, day), c.caption) << c.mode << " " << c.index;
    }
}

TEST(LocusResult, ImpactRowsHoldEveryResultInThirtyRowsAtLeast) {
    TReflectionDay empty;
    auto rows = ImpactRows(empty);
    ASSERT_EQ(rows.size(), 30u);
    EXPECT_EQ(rows[0], (std::array<std::string, 4>{"影響領域無し", "---", "---", "---"}));
    EXPECT_EQ(rows[1], (std::array<std::string, 4>{}));

    TReflectionDay many;
    // One result more than the 30-row minimum, so a table of fixed size would lose the last.
    // Ending at minute k makes each row recognisable.
    for (int k = 0; k < 31; ++k) {
        many.Results.push_back({"t" + std::to_string(k), Ttime(2020, 3, 21, 4, 0, 0),
                                Ttime(2020, 3, 21, 4, k, 0), k});
    }
    rows = ImpactRows(many);
    ASSERT_EQ(rows.size(), 31u);
    EXPECT_EQ(rows[0], (std::array<std::string, 4>{"t0", "04:00", "04:00", "0"}));
    EXPECT_EQ(rows[29], (std::array<std::string, 4>{"t29", "04:00", "04:29", "29"}));
    EXPECT_EQ(rows[30], (std::array<std::string, 4>{"t30", "04:00", "04:30", "30"}));
    // Not calculated, its row first, then every result.
    many.Calculated = false;
    rows = ImpactRows(many);
    // The notice takes a row of its own, so 31 results give 32 rows and the last result moves to
    // index 31.
    ASSERT_EQ(rows.size(), 32u);
    EXPECT_EQ(rows[0][0], "反射光を計算できませんでした");
    EXPECT_EQ(rows[31], (std::array<std::string, 4>{"t30", "04:00", "04:30", "30"}));

    // A day not calculated: said first, never as no impact.
    TReflectionDay failed;
    failed.Calculated = false;
    rows = ImpactRows(failed);
    ASSERT_EQ(rows.size(), 30u);
    EXPECT_EQ(rows[0],
              (std::array<std::string, 4>{"反射光を計算できませんでした", "---", "---", "---"}));
    EXPECT_EQ(rows[1], (std::array<std::string, 4>{}));
}

TEST(LocusResult, LegendLinesAndHeight) {
    // The argument is minutes since midnight: 545 is 9 * 60 + 5. The hour is padded with a space
    // here, but with a zero in FormatHourMinute.
    EXPECT_EQ(LocusLegendLine(545), "----  9:05");
    EXPECT_EQ(LocusLegendLine(0), "----  0:00");
    EXPECT_EQ(LocusLegendLine(1439), "---- 23:59");
    // Both heights fit 14 per line plus 8: 13 * 14 + 8 = 190, and 8 with no lines.
    EXPECT_EQ(LocusLegendHeight(13), 190);
    EXPECT_EQ(LocusLegendHeight(0), 8);
    EXPECT_EQ(FormatHourMinute(4, 0), "04:00");
}

} // namespace

}  // namespace shading_locusresult_test_file
