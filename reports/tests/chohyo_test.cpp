// The report table base: cell texts, the column summaries under the power
// rules and the plain ones, and the column edits.

#include "reports/chohyo.h"
#include "reports/reportsummary.h"
#include "reporttesthelp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace reports_chohyo_test_file {

namespace {

// One report column filled with values, and the four summary texts expected of it. maxRow counts
// from 0 within values; plainSummary 0 selects the power rules and 1 the plain ones.
struct SummaryCase {
    const char* name;
    int item;
    std::vector<std::string> values;
    int32_t plainSummary;
    std::string max;
    int maxRow;
    std::string mean;
    std::string sum;
};

// The same values give different summaries under the two rule sets. For item 41 with -5 and 3, the
// power rules keep the sign and count both: sum -2, mean -2 / 2 = -1, maximum -5 in row 0 by
// magnitude. The plain rules drop the negative value: sum 3, mean 3 / 1 = 3, maximum 3 in row 1.
// For item 11 under the power rules, -300 is no physical temperature and is left out, so mean and
// sum both come from the 20 alone.
TEST(TchohyoSummaries, PowerAndPlainRules) {
    const std::vector<SummaryCase> cases = {
        // Corrections: the signed value of the largest magnitude, every value counts.
        {"correction power", 41, {"-5", "3"}, 0, "-5", 0, "-1", "-2"},
        {"correction plain", 41, {"-5", "3"}, 1, "3", 1, "3", "3"},
        // All "---": the conversion of the first text, not "---".
        {"correction without values", 39, {"---", "---"}, 0, "0", 0, "0", "0"},
        {"correction without values plain", 39, {"---", "---"}, 1, "---", 0, "0", "0"},
        // Temperatures: every physical temperature under the power rules.
        {"temperature power", 10, {"-10", "20"}, 0, "20", 1, "5", "10"},
        {"temperature plain", 11, {"-10", "20"}, 1, "20", 1, "20", "20"},
        {"temperature below absolute zero", 11, {"-300", "20"}, 0, "20", 1, "20", "20"},
        // Other items: sums of positive values, means above -1.
        {"plain item", 5, {"-0.5", "0", "3"}, 0, "3", 2, "1", "3"},
    };
    for (const SummaryCase& c : cases) {
        Tchohyo report;
        std::vector<Tchoitem> items = EmptyItems(45);
        SetItem(items, c.item, c.values);
        // The label column sits at 0, so the column under test is column 1. It shows 0 decimals,
        // and kind 7 asks for maximum, mean and sum together.
        MakeReport(report, static_cast<int>(c.values.size()), items, {Column(c.item, 0, 7)});
        report.plainSummary = c.plainSummary;
        EXPECT_EQ(report.GetMaxText(1), c.max) << c.name;
        EXPECT_EQ(report.GetMaxRow(1), c.maxRow) << c.name;
        EXPECT_EQ(report.GetMeanText(1, {}, 0.0), c.mean) << c.name;
        EXPECT_EQ(report.GetSumText(1), c.sum) << c.name;
    }
}

// With 24 values the mean divides by the count of positive ones: (6 + 2) / 2 = 4.0. One value more
// and the zeros count too.
TEST(TchohyoSummaries, ADayOfHourlyRowsMeansItsPositiveValues) {
    std::vector<std::string> day(24, "0");
    day[12] = "6";
    day[13] = "2";
    Tchohyo report;
    std::vector<Tchoitem> items = EmptyItems(8);
    SetItem(items, 7, day);
    MakeReport(report, 24, items, {Column(7, 1, 2)});
    EXPECT_EQ(report.GetMeanText(1, {}, 0.0), "4.0");
    day.push_back("0");
    // Just the item's values change here, not the row count given to MakeReport, so the choice of
    // divisor follows the number of values the item holds.
    SetItem(report.items, 7, day);
    EXPECT_EQ(report.GetMeanText(1, {}, 0.0), "0.3"); // 8 / 25
}

// One row of irradiation and the areas it falls on. inverter is the index into areas, counted from
// 0, and -1 stands for the whole system with totalArea.
struct RatioCase {
    const char* name;
    std::string irradiation;
    int inverter;
    std::vector<double> areas;
    double totalArea;
    std::string efficiency;
};

// Under the power rules these two means are computed from other items of the report, not from the
// column's own values. Efficiency is PV energy / (irradiation x area): 5 / (10 x 2) = 25.00 % for
// the whole system, 5 / (10 x 2.5) = 20.00 % for inverter 1. The coefficient is 3 / 10 = 30.0 %.
// Where a divisor is missing, zero or too small, the text is a formatted zero, not an empty one.
TEST(TchohyoSummaries, EfficiencyAndCoefficientMeans) {
    const std::vector<RatioCase> cases = {
        {"whole system", "10", -1, {}, 2.0, "25.00"},
        {"one inverter", "10", 1, {4.0, 2.5}, 6.5, "20.00"},
        {"irradiation below 0.005", "0.004", -1, {}, 2.0, "0.00"},
        {"total area 0", "10", -1, {5.0}, 0.0, "0.00"},
        {"inverter without area", "10", 0, {0.0, 5.0}, 5.0, "0.00"},
        {"inverter without an area entry", "10", 3, {5.0}, 5.0, "0.00"},
    };
    for (const RatioCase& c : cases) {
        Tchohyo report;
        std::vector<Tchoitem> items = EmptyItems(18);
        SetItem(items, ReportItem::kIrradiation, {c.irradiation});
        SetItem(items, ReportItem::kPvEnergy, {"5"});
        SetItem(items, ReportItem::kSpecificAcEnergy, {"3"});
        // The 99 in both ratio items is a marker: it may appear under the plain rules but not
        // under the power rules, where it would show that the column's own value was read.
        SetItem(items, ReportItem::kPvEfficiency, {"99"});
        SetItem(items, ReportItem::kSystemCoefficient, {"99"});
        MakeReport(report, 1, items,
                   {Column(ReportItem::kPvEfficiency, 2, 2),
                    Column(ReportItem::kSystemCoefficient, 1, 2)});
        report.inverterIndex = c.inverter;
        EXPECT_EQ(report.GetMeanText(1, c.areas, c.totalArea), c.efficiency) << c.name;
        // The coefficient never reads the areas.
        EXPECT_EQ(report.GetMeanText(2, c.areas, c.totalArea),
                  c.irradiation == "10" ? "30.0" : "0.0")
            << c.name;
        // Plain rules: the items' own means.
        report.plainSummary = 1;
        // Switching plainSummary on the same report is enough, since the summary is worked out at
        // the call and not kept from the earlier one.
        EXPECT_EQ(report.GetMeanText(1, c.areas, c.totalArea), "99.00") << c.name;
    }
}

TEST(TchohyoSummaries, PrintShowsTheEfficiencyMeanAsZero) {
    Tchohyo report;
    std::vector<Tchoitem> items = EmptyItems(13);
    SetItem(items, ReportItem::kIrradiation, {"10"});
    SetItem(items, ReportItem::kPvEnergy, {"5"});
    SetItem(items, ReportItem::kPvEfficiency, {"25"});
    MakeReport(report, 1, items, {Column(ReportItem::kPvEfficiency, 2, 2)});
    TCanvas canvas; // no surface: the table is built all the same
    report.Print(canvas, {0, 0, 639, 400});
    // The row is written as the one data row plus 4. The 0.00 is the same text GetMeanText gives
    // for a total area of 0, and neither the item's own 25 nor a ratio of the energies appears.
    EXPECT_EQ(report.printedTable.Cols[1].Cells[1 + 4].Text, "0.00");
}

TEST(TchohyoSummaries, OutsideTheTableOrNotAskedForIsEmpty) {
    Tchohyo report;
    std::vector<Tchoitem> items = EmptyItems(3);
    SetItem(items, 2, {"1"});
    // Kind 1 asks for the maximum alone, so mean and sum of column 1 are empty although it has a
    // value. Column 2 names a negative item and column 3 an item beyond the three that exist.
    MakeReport(report, 1, items, {Column(2, 0, 1), Column(-100, 0, 7), Column(9, 0, 7)});
    EXPECT_EQ(report.GetMeanText(1, {}, 0.0), "");
    EXPECT_EQ(report.GetSumText(1), "");
    EXPECT_EQ(report.GetMaxText(1), "1");
    // 4 lies past the last column and -1 before the first. Texts come back empty and the row as
    // -1, so a caller can tell this from a maximum in row 0.
    for (int column : {2, 3, 4, -1}) {
        EXPECT_EQ(report.GetMaxText(column), "") << column;
        EXPECT_EQ(report.GetMaxRow(column), -1) << column;
        EXPECT_EQ(report.GetMeanText(column, {}, 0.0), "") << column;
        EXPECT_EQ(report.GetSumText(column), "") << column;
    }
}

// GetCellText takes the column first, then the row. A number is rounded to the column's decimals
// (1.26 gives 1.3), "---" passes through, and a text that is no number becomes 0.0.
TEST(TchohyoCells, LabelsVerbatimNumbersRounded) {
    Tchohyo report;
    std::vector<Tchoitem> items = EmptyItems(3);
    SetItem(items, 1, {"1.26", "---", "x"});
    // The last argument marks the item as text, which keeps the leading zeros of 007 in a column
    // that has one decimal.
    SetItem(items, 2, {"007", "1.5"}, true);
    MakeReport(report, 3, items, {Column(1, 1, 0), Column(2, 1, 0)});
    report.items[0].SetValues({"2024", "01/02", "3.14159"});
    EXPECT_EQ(report.GetCellText(0, 0), "2024");
    EXPECT_EQ(report.GetCellText(0, 2), "3.14159");
    EXPECT_EQ(report.GetCellText(1, 0), "1.3");
    EXPECT_EQ(report.GetCellText(1, 1), "---");
    EXPECT_EQ(report.GetCellText(1, 2), "0.0");
    EXPECT_EQ(report.GetCellText(2, 0), "007");
    EXPECT_EQ(report.GetCellText(2, 2), ""); // past the item's values
    EXPECT_EQ(report.GetCellText(3, 0), "");
    EXPECT_EQ(report.GetCellText(1, -1), "");
}

TEST(TchohyoCells, EveryCellTextIsOneProgressStep) {
    Tchohyo report;
    MakeReport(report, 2, EmptyItems(1), {});
    int steps = 0;
    report.OnProgressStep = [&steps] { ++steps; };
    report.GetCellText(0, 0);
    report.GetCellText(0, 1);
    // Column and row 5 do not exist here, yet the call still counts. The number of steps therefore
    // equals the number of calls, whatever they return.
    report.GetCellText(5, 5);
    EXPECT_EQ(steps, 3);
}

TEST(TchohyoColumns, SetColumnEditsOrAppendsOne) {
    Tchohyo report;
    for (int i = 0; i < 3; ++i) {
        report.SetColumn(i, i, "t" + std::to_string(i), "u", 1, 3, true);
    }
    ASSERT_EQ(report.GetColumnCount(), 3);
    // SetColumn has no argument for this name, so editing a column must leave it as it was, while
    // an appended column starts with an empty one.
    report.columns[1].SetInstName("keep");

    report.SetColumn(5, 9, "new", "kWh", 2, 7, true);
    EXPECT_EQ(report.GetColumnCount(), 4); // a fourth column, not a sixth
    EXPECT_EQ(report.GetColumnTitle(3), "new");
    EXPECT_EQ(report.columns[3].GetInstName(), "");

    report.SetColumn(1, 4, "edited", "W", 0, 1, true);
    EXPECT_EQ(report.columns[1].GetItemNo(), 4);
    EXPECT_EQ(report.columns[1].GetInstName(), "keep");

    report.SetColumn(-1, 4, "no", "no", 0, 0, true);
    EXPECT_EQ(report.GetColumnCount(), 4);

    // A column set as not in use is removed and the later ones move down: "edited" comes to 0,
    // "t2" to 1 and "new" to 2.
    report.SetColumn(0, 0, "gone", "", 0, 0, false);
    EXPECT_EQ(report.GetColumnCount(), 3);
    EXPECT_EQ(report.GetColumnTitle(0), "edited");

    int32_t item = 0, decimals = 0, kind = 0;
    std::string title, unit;
    bool inUse = false;
    EXPECT_TRUE(report.GetColumn(2, item, title, unit, decimals, kind, inUse));
    EXPECT_EQ(item, 9);
    EXPECT_EQ(title, "new");
    EXPECT_EQ(unit, "kWh");
    EXPECT_EQ(decimals, 2);
    EXPECT_EQ(kind, 7);
    EXPECT_TRUE(inUse);
    // A refused GetColumn leaves its output arguments as they were; the 77 would show a write.
    item = 77;
    EXPECT_FALSE(report.GetColumn(3, item, title, unit, decimals, kind, inUse));
    EXPECT_EQ(item, 77);
    EXPECT_EQ(report.GetColumnDecimals(3), 0);
}

// PutColumn stores the whole setting first and then drops it if it is not in use. An index past
// the end therefore leaves the count as it was, while a valid index loses the column that stood
// there.
TEST(TchohyoColumns, PutColumnOfAnUnusedSettingRemovesItAtOnce) {
    Tchohyo report;
    report.PutColumn(0, Column(1, 0, 0, "a"));
    report.PutColumn(1, Column(2, 0, 0, "b"));
    TFieldConfig unused = Column(3, 0, 0, "c");
    unused.SetInUse(false);

    report.PutColumn(7, unused); // appended, then removed
    EXPECT_EQ(report.GetColumnCount(), 2);
    report.PutColumn(0, unused); // replaced, then removed
    EXPECT_EQ(report.GetColumnCount(), 1);
    EXPECT_EQ(report.GetColumnTitle(0), "b");
    report.PutColumn(-1, Column(4, 0, 0, "d"));
    EXPECT_EQ(report.GetColumnCount(), 1);

    TFieldConfig copy;
    EXPECT_TRUE(report.CopyColumn(0, copy));
    EXPECT_EQ(copy, report.columns[0]);
    EXPECT_FALSE(report.CopyColumn(1, copy));

    report.SetColumnUnit(0, "m2");
    // Unlike SetColumn, setting a unit past the end appends nothing.
    report.SetColumnUnit(4, "x");
    EXPECT_EQ(report.GetColumnUnit(0), "m2");
    EXPECT_EQ(report.GetColumnCount(), 1);
}

} // namespace

}  // namespace reports_chohyo_test_file
