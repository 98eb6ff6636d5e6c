// The printed table's grid: its rows and borders, and its summary rows set
// against the report's own summary texts for the same columns.

#include "localisation/transstring.h"
#include "reports/chohyo.h"
#include "reports/printedtable.h"
#include "reports/reportsummary.h"
#include "reporttesthelp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace reports_printedtable_test_file {

namespace {

// Builds small reports from literal values, runs them through TPrintedChohyo::Build and checks the
// resulting cells; nothing is drawn. MakeReport must come before Build, which reads the report's
// items, columns and counts. In every built column, cells 0 and 1 are the title and unit, then
// comes one cell per data row, then four summary cells: maximum, its time, mean and sum. So the
// first summary sits at 2 + row count, and column 0 holds the labels. The expected summaries
// depend on the item number, the plain flag, the area and Build's last argument.
struct Summaries {
    std::string max, time, mean, sum;
    // EXPECT_EQ needs this; the default compares all four texts, so one differing summary fails
    // the case.
    bool operator==(const Summaries&) const = default;
};

// Lets a failed EXPECT_EQ print the four texts in readable form.
std::ostream& operator<<(std::ostream& out, const Summaries& s) {
    return out << "{" << s.max << ", " << s.time << ", " << s.mean << ", " << s.sum << "}";
}

// One column of the shared report. The two expected sets are kept apart because they differ on
// purpose: for -5 and 3, item 41's report shows the smallest value, -5, and the mean (-5 + 3) / 2
// = -1, while the printed rows take only the 3.
struct CompareCase {
    const char* name;
    int item;
    std::vector<std::string> values;
    Summaries report;  // the report's own texts (CSV file, report window)
    Summaries printed; // the printed table's summary rows
};

TEST(PrintedChohyoBuild, PrintedSummariesAgainstTheReportsOwn) {
    const std::vector<CompareCase> cases = {
        {"correction", 41, {"-5", "3"}, {"-5", "r0", "-1", "-2"}, {"3", "r1", "3", "3"}},
        {"temperature", 10, {"-10", "20"}, {"20", "r1", "5", "10"}, {"20", "r1", "5", "20"}},
        {"wind without hourly data",
         24,
         {"2", "4"},
         {"4", "r1", "3", "6"},
         {"4", "---", "---", "---"}},
        {"efficiency", 12, {"20", "30"}, {"30", "r1", "25", "50"}, {"30", "r1", "25", "50"}},
        {"plain item", 5, {"1", "3"}, {"3", "r1", "2", "4"}, {"3", "r1", "2", "4"}},
    };
    // Slot 0 is the label column, so the count has to exceed the highest item number used, 41.
    std::vector<Tchoitem> items = EmptyItems(45);
    std::vector<TFieldConfig> columns;
    for (const CompareCase& c : cases) {
        SetItem(items, c.item, c.values);
        columns.push_back(Column(c.item, 0, 7));
    }
    // Not columns of their own: they feed the efficiency's ratio, 5 / (10 * 2.0) = 25 %, which
    // equals the plain mean of 20 and 30.
    SetItem(items, ReportItem::kIrradiation, {"4", "6"});
    SetItem(items, ReportItem::kPvEnergy, {"2", "3"});
    Tchohyo report;
    MakeReport(report, 2, items, columns);
    const double area = 2.0;

    TPrintedChohyo printed;
    // The final false says there is no hourly wind data, which is why the wind case expects "---"
    // for everything but its maximum.
    printed.Build(report.items, report.columns, report.columnCount, report.rowCount,
                  report.plainSummary, area, {}, -1, false);
    for (size_t i = 0; i < cases.size(); ++i) {
        // Report columns start at 1 for the configured items, so case i is column i + 1.
        const int column = static_cast<int>(i) + 1;
        // The report gives the row of its maximum; the label in column 0 of that row is the text
        // to set against the printed time cell.
        const int row = report.GetMaxRow(column);
        const Summaries own{report.GetMaxText(column), report.GetCellText(0, row),
                            report.GetMeanText(column, {}, area), report.GetSumText(column)};
        const std::vector<TPrintedChohyoCell>& cells =
            printed.Cols[static_cast<size_t>(column)].Cells;
        // Two headings and two data rows come first, so the summaries are cells 4 to 7.
        const Summaries drawn{cells[4].Text, cells[5].Text, cells[6].Text, cells[7].Text};
        EXPECT_EQ(own, cases[i].report) << cases[i].name;
        EXPECT_EQ(drawn, cases[i].printed) << cases[i].name;
    }
}

// Same wind values as in the comparison, but Build's last argument is true, so time, mean and sum
// are filled in. The column's one decimal gives "3.0" and "6.0".
TEST(PrintedChohyoBuild, WindSummariesWithHourlyData) {
    std::vector<Tchoitem> items = EmptyItems(25);
    SetItem(items, ReportItem::kWindSpeed, {"2", "4"});
    Tchohyo report;
    MakeReport(report, 2, items, {Column(ReportItem::kWindSpeed, 1, 7)});
    TPrintedChohyo printed;
    printed.Build(report.items, report.columns, 2, 2, 0, 0.0, {}, -1, true);
    const std::vector<TPrintedChohyoCell>& cells = printed.Cols[1].Cells;
    EXPECT_EQ(cells[4].Text, "4.0");
    EXPECT_EQ(cells[5].Text, "r1");
    EXPECT_EQ(cells[6].Text, "3.0");
    EXPECT_EQ(cells[7].Text, "6.0");
}

TEST(PrintedChohyoBuild, RowsBordersAndKinds) {
    std::vector<Tchoitem> items = EmptyItems(3);
    SetItem(items, 1, {"1.5", "---", "2.5"});
    // Row 0 has a value, rows 1 and 2 have none; the missing ones must become empty text cells,
    // not zeros.
    SetItem(items, 2, {"7"}); // shorter than the row count
    Tchohyo report;
    // Column 3 has the unset item number -100 and column 4 an item past the three that exist; both
    // must build without reading an item.
    MakeReport(report, 3, items,
               {Column(1, 2, 0, "Energy", "kWh"), Column(2, 1, 3), Column(-100, 0, 7, "None"),
                Column(8, 0, 7)});
    TPrintedChohyo printed;
    printed.Build(report.items, report.columns, report.columnCount, report.rowCount, 0, 0.0, {}, -1,
                  false);
    ASSERT_EQ(printed.ColCount, 5);
    // 2 headings + 3 data rows + 4 summaries. Each column needs the full 9 cells, as the checks
    // below index them directly.
    ASSERT_EQ(printed.RowCount, 9);
    for (const TPrintedChohyoCol& col : printed.Cols) {
        ASSERT_EQ(col.Cells.size(), 9u);
    }
    const auto boxed = [](const TPrintedChohyoCell& c) {
        return c.LineTop && c.LineBottom && c.LineLeft && c.LineRight;
    };
    // The labels are compared with the loaded translation, so the test holds in any language.
    const auto& texts = Translation::TransString().GetVesmiraIni()->Report;
    const std::vector<TPrintedChohyoCell>& labels = printed.Cols[0].Cells;
    EXPECT_EQ(labels[5].Text, texts.MaxValue);
    EXPECT_EQ(labels[6].Text, texts.MaxTime);
    EXPECT_EQ(labels[7].Text, texts.MeanValue);
    EXPECT_EQ(labels[8].Text, texts.SumValue);
    EXPECT_TRUE(labels[5].IsText);

    const std::vector<TPrintedChohyoCell>& energy = printed.Cols[1].Cells;
    EXPECT_EQ(energy[0].Text, "Energy");
    EXPECT_EQ(energy[1].Text, "kWh");
    for (int r : {0, 1}) {
        EXPECT_TRUE(energy[r].IsText);
        // Headings carry 0 decimals although the column is set to 2; only its data cells take the
        // column's setting.
        EXPECT_EQ(energy[r].Decimals, 0);
        EXPECT_TRUE(boxed(energy[r]));
    }
    // Data rows have side rules only, so the block has no lines between its rows. The "---" in row
    // 3 keeps the number settings like its neighbours.
    for (int r : {2, 3, 4}) {
        EXPECT_FALSE(energy[r].LineTop || energy[r].LineBottom) << r;
        EXPECT_TRUE(energy[r].LineLeft && energy[r].LineRight) << r;
        EXPECT_FALSE(energy[r].IsText) << r;
        EXPECT_EQ(energy[r].Decimals, 2) << r;
    }
    EXPECT_EQ(energy[3].Text, "---");
    // Kind 0: empty, boxed summary cells.
    for (int r = 5; r <= 8; ++r) {
        EXPECT_EQ(energy[r].Text, "") << r;
        EXPECT_TRUE(energy[r].IsText) << r;
        EXPECT_TRUE(boxed(energy[r])) << r;
    }

    const std::vector<TPrintedChohyoCell>& shortItem = printed.Cols[2].Cells;
    // The cell keeps the item's raw text "7"; the column's one decimal shows only in the sum,
    // "7.0".
    EXPECT_EQ(shortItem[2].Text, "7");
    EXPECT_EQ(shortItem[3].Text, "");
    EXPECT_TRUE(shortItem[3].IsText);
    EXPECT_EQ(shortItem[8].Text, "7.0");

    // Kind 7 asks for every summary, yet without an item all cells below the headings stay blank
    // text.
    for (int column : {3, 4}) {
        const std::vector<TPrintedChohyoCell>& none =
            printed.Cols[static_cast<size_t>(column)].Cells;
        for (int r = 2; r <= 8; ++r) {
            EXPECT_EQ(none[r].Text, "") << column << " " << r;
            EXPECT_TRUE(none[r].IsText) << column << " " << r;
        }
    }
    EXPECT_EQ(printed.Cols[3].Cells[0].Text, "None");
}

// With no data rows the summaries move up to cells 2 to 5, giving 2 + 0 + 4 = 6 rows.
TEST(PrintedChohyoBuild, NoDataRowsStillGiveHeadingsAndSummaries) {
    std::vector<Tchoitem> items = EmptyItems(2);
    SetItem(items, 1, {});
    Tchohyo report;
    MakeReport(report, 0, items, {Column(1, 1, 7)});
    TPrintedChohyo printed;
    printed.Build(report.items, report.columns, report.columnCount, 0, 0, 0.0, {}, -1, false);
    EXPECT_EQ(printed.RowCount, 6);
    const std::vector<TPrintedChohyoCell>& cells = printed.Cols[1].Cells;
    EXPECT_EQ(cells[2].Text, "---"); // the empty-value maximum
    EXPECT_EQ(cells[3].Text, "");    // no row holds it
    EXPECT_TRUE(cells[3].IsText);
    EXPECT_EQ(cells[4].Text, "0.0");
    EXPECT_EQ(cells[5].Text, "0.0");
}

// Build's plain flag picks how the mean cell is worked out. With 0 the efficiency is 10 / (20 *
// 2.0) = 25 % and the coefficient 6 / 20 = 30 %, both from the sums of other items; with 1 they
// are the means of their own values, 13 and 80. The temperature mean is 5 with -10 counted and 20
// without it.
TEST(PrintedChohyoBuild, PlainSummariesFollowTheGeneralMeans) {
    std::vector<Tchoitem> items = EmptyItems(18);
    SetItem(items, ReportItem::kIrradiation, {"10", "10"});
    SetItem(items, ReportItem::kPvEnergy, {"5", "5"});
    SetItem(items, ReportItem::kSpecificAcEnergy, {"3", "3"});
    SetItem(items, ReportItem::kPvTemperature, {"-10", "20"});
    SetItem(items, ReportItem::kPvEfficiency, {"12", "14"});
    SetItem(items, ReportItem::kSystemCoefficient, {"70", "90"});
    Tchohyo report;
    MakeReport(report, 2, items,
               {Column(ReportItem::kPvTemperature, 0, 2), Column(ReportItem::kPvEfficiency, 0, 2),
                Column(ReportItem::kSystemCoefficient, 0, 2)});
    const std::vector<std::vector<std::string>> expected = {
        {"5", "25", "30"},  // power rules: physical temperatures, the two ratios
        {"20", "13", "80"}, // plain: means above -1
    };
    // The flag also indexes the expected rows. Cell 6 is the mean: 2 headings, 2 data rows, then
    // maximum and time.
    for (int32_t plain : {0, 1}) {
        TPrintedChohyo printed;
        printed.Build(report.items, report.columns, 4, 2, plain, 2.0, {}, -1, false);
        for (int c = 1; c <= 3; ++c) {
            EXPECT_EQ(printed.Cols[static_cast<size_t>(c)].Cells[6].Text,
                      expected[static_cast<size_t>(plain)][static_cast<size_t>(c - 1)])
                << plain << " " << c;
        }
    }
}

} // namespace

}  // namespace reports_printedtable_test_file
