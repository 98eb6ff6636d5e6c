// Report items and column settings: the formatting of report numbers, the
// recorded maximum and the sums and means over a threshold.

#include "reports/reportitem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace reports_reportitem_test_file {

namespace {

// Checks the number formatting, the per-item statistics and the column settings that reports are
// built from, each on literal values. SetValues takes the texts of one item and records the
// maximum with its index; the sums and means then count only values above a threshold, 0 unless
// the call gives another. The number kEmptyValue stands for a missing value and reads "---" when
// formatted.
TEST(FormatReportValue, RoundsHalfAwayFromZeroAndMarksTheEmptyValue) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // 2.5 to "3" rules out rounding half to even. 1.005 is stored slightly below its decimal
    // value, so rounding the stored bits alone would give "1.00".
    const Case cases[] = {
        {-3.3e38, 2, "---"},
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {1.005, 2, "1.01"},
        {1234.5, 1, "1234.5"},
        {0.0, 3, "0.000"},
        {-3.3e38 * 1.0000001, 0, nullptr},
    };
    for (const Case& c : cases) {
        if (c.text) {
            EXPECT_EQ(FormatReportValue(c.value, c.decimals), c.text) << c.value;
        } else {
            // Only the exact empty-value number reads "---".
            EXPECT_NE(FormatReportValue(c.value, c.decimals), "---");
        }
    }
}

TEST(FormatReportValue, HasNoLengthLimit) {
    const std::string big = FormatReportValue(-1.0e300, 2);
    // Sign, 301 digits of 1e300, then the point and two decimals; a fixed-size buffer would cut
    // this short.
    EXPECT_EQ(big.size(), 1u + 301u + 3u);
    EXPECT_EQ(big.substr(0, 2), "-1");
    EXPECT_EQ(big.substr(big.size() - 3), ".00");
}

// Text after the number is ignored, text without one counts as 0, and the empty-value number still
// turns into "---".
TEST(FormatReportText, FormatsTheLeadingNumber) {
    EXPECT_EQ(FormatReportText("abc", 1), "0.0");
    EXPECT_EQ(FormatReportText("12.345kWh", 2), "12.35");
    EXPECT_EQ(FormatReportText("-3.3e38", 1), "---");
    EXPECT_EQ(FormatReportText("", 0), "0");
}

TEST(Tchoitem, RecordsTheFirstLargestValue) {
    Tchoitem item;
    item.SetValues({"---", "5", "7", "7", "-2"});
    EXPECT_EQ(item.GetMax(), 7.0);
    // The 7 at index 2 wins over the equal one at index 3, so a tie reports the earliest row.
    EXPECT_EQ(item.GetMaxIndex(), 2);
    EXPECT_EQ(item.GetCount(), 5);
    EXPECT_EQ(item.GetText(0), "---");
    // An index just past either end gives an empty text, so callers can ask for rows the item
    // lacks.
    EXPECT_EQ(item.GetText(5), "");
    EXPECT_EQ(item.GetText(-1), "");

    // A second SetValues must replace the old maximum of 7. With nothing to count, the mean is 0
    // instead of a division by zero.
    item.SetValues({"---", "---"});
    EXPECT_EQ(item.GetMax(), kEmptyValue);
    EXPECT_EQ(item.GetMaxIndex(), 0);
    EXPECT_EQ(item.GetSum(), 0.0);
    EXPECT_EQ(item.GetMean(), 0.0);
}

TEST(Tchoitem, SumsAndMeansAboveTheThreshold) {
    Tchoitem item;
    item.SetValues({"1.5", "-3", "---", "0"});
    EXPECT_DOUBLE_EQ(item.GetSum(), 1.5);
    EXPECT_DOUBLE_EQ(item.GetMean(), 1.5);
    EXPECT_DOUBLE_EQ(item.GetMeanAbove(-1.0), 0.75); // "0" counts, "-3" does not
    // -3 now counts too: 1.5 - 3 + 0 = -1.5, while "---" still stays out.
    EXPECT_DOUBLE_EQ(item.GetSumAbove(-5.0), -1.5);
    // The call's threshold does not stay.
    EXPECT_DOUBLE_EQ(item.GetSum(), 1.5);
}

TEST(Tchoitem, TheMeanCountsByThousandths) {
    Tchoitem item;
    item.SetValues({"0.0004", "2"});
    EXPECT_DOUBLE_EQ(item.GetSum(), 2.0004);
    EXPECT_DOUBLE_EQ(item.GetMean(), 2.0004); // one counting value
}

TEST(Tchoitem, LargeValuesStillCountForTheMean) {
    // A big plant's monthly energy in kWh: thousandths beyond 32 bits.
    Tchoitem item;
    // 3000000 is 3000000000 thousandths, above the signed 32-bit limit of 2147483647; an overflow
    // would drop values from the count.
    item.SetValues({"3000000", "5000000"});
    EXPECT_DOUBLE_EQ(item.GetMean(), 4000000.0);
}

TEST(Tchoitem, ClearEmptiesEverything) {
    Tchoitem item;
    item.SetValues({"4"});
    item.SetText(true);
    item.Clear();
    EXPECT_EQ(item.GetCount(), 0);
    // A cleared item has maximum 0, unlike an item whose values are all "---", which has
    // kEmptyValue.
    EXPECT_EQ(item.GetMax(), 0.0);
    EXPECT_FALSE(item.IsText());
}

TEST(TFieldConfig, ResetGivesTheDefaultsAndKeepsTheInstantaneousName) {
    TFieldConfig setting;
    EXPECT_EQ(setting.GetItemNo(), -100);
    EXPECT_EQ(setting.GetDecimals(), 0);
    EXPECT_EQ(setting.GetSummaryKind(), 0);
    EXPECT_TRUE(setting.IsInUse());
    EXPECT_EQ(setting.GetInstName(), "");

    // Every field is moved off its default first, so a field that Reset forgets shows up below.
    setting.SetItemNo(3);
    setting.SetDecimals(2);
    setting.SetSummaryKind(7);
    setting.SetTitle("t");
    setting.SetUnit("u");
    setting.SetInUse(false);
    setting.SetInstName("dcw");
    setting.Reset();
    EXPECT_EQ(setting.GetItemNo(), -100);
    EXPECT_EQ(setting.GetDecimals(), 0);
    EXPECT_EQ(setting.GetSummaryKind(), 0);
    EXPECT_EQ(setting.GetTitle(), "");
    EXPECT_EQ(setting.GetUnit(), "");
    EXPECT_TRUE(setting.IsInUse());
    EXPECT_EQ(setting.GetInstName(), "dcw");
}

// The kinds are a list, not bit flags: 3 is the sum alone and 4 is maximum with mean. Only 7 asks
// for all three; 0 and the out-of-range 8 ask for none.
TEST(SummaryKinds, SayWhichSummariesTheyAskFor) {
    const bool table[9][3] = {{false, false, false}, {true, false, false}, {false, true, false},
                              {false, false, true},  {true, true, false},  {true, false, true},
                              {false, true, true},   {true, true, true},   {false, false, false}};
    for (int kind = 0; kind <= 8; ++kind) {
        EXPECT_EQ(SummaryHasMax(kind), table[kind][0]) << kind;
        EXPECT_EQ(SummaryHasMean(kind), table[kind][1]) << kind;
        EXPECT_EQ(SummaryHasSum(kind), table[kind][2]) << kind;
    }
    EXPECT_FALSE(SummaryHasMax(-1));
}

} // namespace

}  // namespace reports_reportitem_test_file
