// The printed table on the recording canvas, whose fixed text metrics (a
// character is half the font height wide) make the layout exact: the setup
// metrics, the fitting up and down, the cell alignment and what the drawing
// leaves on the canvas.

#include "core/numformat.h"
#include "core/programstate.h"
#include "core/recordingcanvas.h"
#include "reports/printedtable.h"
#include "reporttesthelp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace reports_printedtabledraw_test_file {

namespace {

struct TestCanvas {
    TRecordingCanvasBackend backend;
    TCanvas canvas;
    TestCanvas() { canvas.SetHandle(&backend); }

    std::vector<TCanvasCall> TextsOf(const std::string& text) const {
        std::vector<TCanvasCall> out;
        for (const TCanvasCall& c : backend.Of(TCanvasCall::Text)) {
            if (c.text == text) {
                out.push_back(c);
            }
        }
        return out;
    }
};

// Column 0 the labels "r0".., column 1 item 1 with the values, title "E",
// unit "kWh", two decimals, all summaries.
void BuildTable(TPrintedChohyo& table, const std::vector<std::string>& values) {
    std::vector<Tchoitem> items = EmptyItems(2);
    SetItem(items, 1, values);
    Tchohyo report;
    MakeReport(report, static_cast<int>(values.size()), items, {Column(1, 2, 7, "E", "kWh")});
    table.Build(report.items, report.columns, report.columnCount, report.rowCount, 0, 0.0, {}, -1,
                false);
}

// Twelve rows of columns items 1 .. count, each the same values.
void BuildWideTable(TPrintedChohyo& table, int count) {
    std::vector<Tchoitem> items = EmptyItems(count + 1);
    std::vector<TFieldConfig> columns;
    for (int k = 1; k <= count; ++k) {
        SetItem(items, k, std::vector<std::string>(12, "1234.5"));
        columns.push_back(Column(k, 2, 7, "Item " + std::to_string(k), "kWh"));
    }
    Tchohyo report;
    MakeReport(report, 12, items, columns);
    table.Build(report.items, report.columns, report.columnCount, report.rowCount, 0, 0.0, {}, -1,
                false);
}

struct SetupCase {
    int width;
    bool printer;
    int fontHeight, penWidth, padX, padY, rowHeight;
};

TEST(PrintedChohyoSetup, MetricsFollowTheAreaWidth) {
    const SetupCase cases[] = {
        {639, false, -12, 1, 6, 1, 17},   {639, true, -12, 1, 6, 1, 16},
        {1278, false, -24, 2, 12, 2, 34}, {1278, true, -24, 2, 12, 2, 32},
        {300, false, -5, 0, 2, 1, 10},    {6390, true, -120, 10, 60, 12, 168},
    };
    ResetProgramState();
    ProgramState().FontNameAlt = "Report Face";
    for (const SetupCase& c : cases) {
        TestCanvas t;
        TPrintedChohyo table;
        table.ColWidths = {5};
        const TRect area{20, 30, 20 + c.width, 900};
        if (c.printer) {
            table.SetupPrinter(t.canvas, area);
            EXPECT_EQ(table.Printer, &t.canvas);
        } else {
            table.SetupCanvas(t.canvas, area);
        }
        EXPECT_DOUBLE_EQ(table.Scale, c.width / 639.0);
        EXPECT_EQ(t.canvas.Font.Height(), c.fontHeight) << c.width;
        EXPECT_EQ(t.canvas.Font.Log.lfFaceName, "Report Face");
        EXPECT_EQ(t.canvas.Pen.Width, c.penWidth) << c.width;
        EXPECT_EQ(table.PadX, c.padX) << c.width;
        EXPECT_EQ(table.PadY, c.padY) << c.width;
        EXPECT_EQ(table.RowHeight, c.rowHeight) << c.width << " " << c.printer;
        EXPECT_EQ(table.CursorX, 20);
        EXPECT_EQ(table.CursorY, 30);
        EXPECT_TRUE(table.ColWidths.empty());
    }
    ResetProgramState();
}

TEST(PrintedChohyoFit, ANarrowTableIsWidenedToTheAreaWidth) {
    TestCanvas t;
    TPrintedChohyo table;
    const TRect area{0, 0, 639, 2000};
    table.SetupCanvas(t.canvas, area);
    BuildTable(table, {"1.5"});
    // At the setup's font (6 per character, PadX 6) the widest texts are
    // "terms of Max" (84) and "1.50" (36): s = 639 / 120.
    const int offset = table.FitToArea(t.canvas, area);
    EXPECT_EQ(t.canvas.Font.Height(), -63);
    EXPECT_EQ(table.ColWidths, (std::vector<int>{447, 191}));
    EXPECT_EQ(table.RowHeight, 90);
    EXPECT_EQ(table.PadX, 31);
    EXPECT_EQ(table.PadY, 5);
    EXPECT_EQ(offset, 0);
    EXPECT_EQ(table.ColRanges, (std::vector<std::pair<int, int>>{{0, 1}}));
    EXPECT_EQ(table.RowRanges, (std::vector<std::pair<int, int>>{{0, 6}}));
}

TEST(PrintedChohyoFit, ATallTableIsShrunkToTheHeightAndCentred) {
    TestCanvas t;
    TPrintedChohyo table;
    const TRect area{0, 0, 639, 300};
    table.SetupCanvas(t.canvas, area);
    BuildTable(table, std::vector<std::string>(50, "0.1"));
    // 56 rows of 17 into 300: s = 300 / 952.
    const int offset = table.FitToArea(t.canvas, area);
    EXPECT_EQ(t.canvas.Font.Height(), -3);
    EXPECT_EQ(table.ColWidths, (std::vector<int>{26, 11}));
    EXPECT_EQ(table.RowHeight, 5);
    EXPECT_EQ(table.PadX, 1);
    EXPECT_EQ(table.PadY, 0); // the text then touches the row's top border
    EXPECT_EQ(offset, 300);   // (639 - 120 s) / 2
}

TEST(PrintedChohyoDraw, AlignmentOfTextAndNumberCells) {
    std::vector<Tchoitem> items = EmptyItems(3);
    SetItem(items, 0, {"5", "---"});       // a numeric label column
    SetItem(items, 1, {"abc", "7"}, true); // a text column
    SetItem(items, 2, {"---", "1234.5"});
    std::vector<TFieldConfig> columns = {Column(0, 0, 0, "L"), Column(1, 0, 0, "T"),
                                         Column(2, 2, 0, "N")};
    TPrintedChohyo table;
    TestCanvas t;
    table.SetupCanvas(t.canvas, {0, 0, 639, 400}); // font -12: 6 per character, PadX 6, PadY 1
    table.Build(items, columns, 3, 2, 0, 0.0, {}, -1, false);
    table.ColWidths = {100, 100, 100};
    SetThousandSeparatorChar(',');
    table.DrawCells(t.canvas, 0, table.RowCount - 1, 0, 2, 10);
    ResetThousandSeparatorChar();

    const auto x = [&t](const std::string& text) {
        const std::vector<TCanvasCall> calls = t.TextsOf(text);
        return calls.empty() ? -1 : calls[0].points[0].x;
    };
    const auto y = [&t](const std::string& text) {
        const std::vector<TCanvasCall> calls = t.TextsOf(text);
        return calls.empty() ? -1 : calls[0].points[0].y;
    };
    EXPECT_EQ(x("L"), 10 + 6);                                // column 0 text: left
    EXPECT_EQ(x("5"), 10 + 100 - 12);                         // column 0 number: right
    EXPECT_EQ(y("5"), 2 * 17 + 1);                            // row 2, PadY below its top
    EXPECT_EQ(t.TextsOf("---").size(), 2u);                   // column 0's and column 2's
    EXPECT_EQ(t.TextsOf("---")[0].points[0].x, 10 + 6);       // column 0: left, as text
    EXPECT_EQ(t.TextsOf("---")[1].points[0].x, 310 - 18 - 6); // elsewhere: right
    EXPECT_EQ(x("T"), 210 - 6 - 6); // headings right aligned outside column 0
    EXPECT_EQ(x("abc"), 210 - 18 - 6);
    EXPECT_EQ(x("1,234.50"), 310 - 48 - 6); // a number with the program's separators
}

TEST(PrintedChohyoDraw, MeasuredAndDisplayedTexts) {
    SetThousandSeparatorChar(',');
    TPrintedChohyoCell dash;
    dash.Text = "---";
    dash.Decimals = 2;
    EXPECT_EQ(TPrintedChohyo::DisplayText(dash), "---");
    EXPECT_EQ(TPrintedChohyo::MeasuredText(dash), "0.00");
    TPrintedChohyoCell year;
    year.Text = "2024";
    year.IsText = true;
    year.Decimals = 0;
    EXPECT_EQ(TPrintedChohyo::DisplayText(year), "2024");
    EXPECT_EQ(TPrintedChohyo::MeasuredText(year), "2,024");
    TPrintedChohyoCell label;
    label.Text = "01/02 10:00";
    label.IsText = true;
    EXPECT_EQ(TPrintedChohyo::MeasuredText(label), "01/02 10:00");
    TPrintedChohyoCell number;
    number.Text = "12345.678";
    number.Decimals = 1;
    EXPECT_EQ(TPrintedChohyo::DisplayText(number), "12,345.7");
    ResetThousandSeparatorChar();
}

TEST(PrintedChohyoDraw, BordersOfHeadingDataAndSummaryCells) {
    TestCanvas t;
    TPrintedChohyo table;
    table.SetupCanvas(t.canvas, {0, 0, 639, 400});
    BuildTable(table, {"1", "2"});
    table.ColWidths = {50, 40};
    table.DrawCells(t.canvas, 0, table.RowCount - 1, 1, 1, 0);
    // Column 1 alone: 2 boxed headings, 2 data rows with two rules, 4 boxed summaries.
    EXPECT_EQ(t.backend.Count(TCanvasCall::Line), 2u * 4 + 2u * 2 + 4u * 4);
    for (const TCanvasCall& line : t.backend.Of(TCanvasCall::Line)) {
        EXPECT_EQ(line.pen.Style, psSolid);
        EXPECT_EQ(line.pen.Color, clBlack);
        for (const TPoint& p : line.points) {
            EXPECT_GE(p.x, 0);
            EXPECT_LE(p.x, 40);
        }
    }
}

TEST(PrintedChohyoDraw, DrawCellsPutsThePenBrushAndCursorBack) {
    TestCanvas t;
    TPrintedChohyo table;
    table.SetupCanvas(t.canvas, {5, 7, 639, 400});
    BuildTable(table, {"1"});
    table.FitToArea(t.canvas, {5, 7, 639, 400});
    t.canvas.Pen.Style = psDot;
    t.canvas.Pen.Color = clRed;
    t.canvas.Brush.Style = bsCross;
    t.canvas.Brush.Color = clBlue;
    table.DrawCells(t.canvas, 0, table.RowCount - 1, 0, 1, 3);
    EXPECT_EQ(t.canvas.Pen.Style, psDot);
    EXPECT_EQ(t.canvas.Pen.Color, clRed);
    EXPECT_EQ(t.canvas.Brush.Style, bsCross);
    EXPECT_EQ(t.canvas.Brush.Color, clBlue);
    EXPECT_EQ(table.CursorX, 5);
    EXPECT_EQ(table.CursorY, 7);
    for (const TCanvasCall& text : t.backend.Of(TCanvasCall::Text)) {
        EXPECT_EQ(text.brush.Style, bsClear);
    }
}

TEST(PrintedChohyoDraw, DrawOnRestoresTheMetricsPrintOutKeepsThem) {
    const TRect area{0, 0, 1278, 3000};
    TestCanvas screen;
    TPrintedChohyo onScreen;
    onScreen.SetupCanvas(screen.canvas, area);
    BuildTable(onScreen, {"1.5"});
    onScreen.DrawOn(screen.canvas, area);
    EXPECT_EQ(screen.canvas.Font.Height(), -24);
    EXPECT_EQ(onScreen.RowHeight, 34);
    EXPECT_EQ(onScreen.PadX, 12);
    EXPECT_EQ(onScreen.PadY, 2);
    EXPECT_EQ(onScreen.ColWidths.size(), 2u); // the widths stay scaled
    EXPECT_GT(screen.backend.Count(TCanvasCall::Text), 0u);
    // Drawn at the fitted size: larger than the setup's.
    EXPECT_LT(screen.backend.Of(TCanvasCall::Text)[0].font.Height(), -24);

    TestCanvas page;
    TPrintedChohyo printed;
    printed.SetupPrinter(page.canvas, area);
    BuildTable(printed, {"1.5"});
    printed.PrintOut(area);
    EXPECT_LT(page.canvas.Font.Height(), -24);
    EXPECT_GT(printed.RowHeight, 32);
    EXPECT_GT(page.backend.Count(TCanvasCall::Line), 0u);
}

TEST(PrintedChohyoDraw, ColumnBandsOfAboutEqualWidthEachLedByTheFirstColumn) {
    using TBands = std::vector<std::pair<int, int>>;
    const struct {
        std::vector<int> widths;
        int bands;
        TBands expected;
    } cases[] = {
        {{50, 10, 10, 10, 10}, 1, {{1, 4}}},
        {{50, 10, 10, 10, 10}, 2, {{1, 2}, {3, 4}}},
        {{50, 30, 10, 10, 10}, 2, {{1, 1}, {2, 4}}},
        {{50, 10, 10, 10}, 3, {{1, 1}, {2, 2}, {3, 3}}},
        {{50, 10, 10}, 4, {{1, 1}, {2, 2}}}, // never an empty band
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PrintedChohyoBands(c.widths, c.bands), c.expected) << c.bands;
    }
}

TEST(PrintedChohyoDraw, AWideTableOnATallPagePrintsInBandsOfLargerType) {
    const TRect area{0, 0, 1000, 3000};
    TestCanvas page;
    TPrintedChohyo printed;
    printed.SetupPrinter(page.canvas, area);
    BuildWideTable(printed, 16);
    TestCanvas strip;
    TPrintedChohyo one;
    one.SetupPrinter(strip.canvas, area);
    BuildWideTable(one, 16);
    const int oneStrip = one.FitToArea(strip.canvas, area) >= 0 ? strip.canvas.Font.Height() : 0;
    printed.PrintOut(area);
    ASSERT_GT(printed.ColRanges.size(), 1u);
    EXPECT_LT(page.canvas.Font.Height(), oneStrip); // larger than in one strip
    // Every band starts with column 0's cells, one band below the other, all
    // inside the area.
    int lowest = 0;
    for (const TCanvasCall& text : page.backend.Of(TCanvasCall::Text)) {
        lowest = std::max(lowest, text.points[0].y - printed.PadY + printed.RowHeight);
        EXPECT_LE(text.points[0].x, area.right);
    }
    EXPECT_LE(lowest, area.bottom);
    EXPECT_GT(lowest, area.bottom / 2);
}

// A table too wide for a landscape page, in one band: its columns' padding
// gives way (to no less than a quarter) before its type does, so the type
// is larger than the whole padding leaves it, every cell's text stays inside
// its column and the table inside the page.
TEST(PrintedChohyoDraw, AWideTableGivesUpItsPaddingBeforeItsType) {
    const TRect area{0, 0, 1400, 600};
    TestCanvas page;
    TPrintedChohyo printed;
    printed.SetupPrinter(page.canvas, area);
    BuildWideTable(printed, 14);
    const int padX = printed.PadX;
    // The type the whole padding would leave: the area's width over the
    // natural widths (each text and its padding), as the fit measures them.
    double natural = 0.0;
    for (int c = 0; c < printed.ColCount; ++c) {
        int widest = 0;
        for (const TPrintedChohyoCell& cell : printed.Cols[static_cast<std::size_t>(c)].Cells) {
            widest = std::max(widest,
                              page.canvas.TextWidth(TPrintedChohyo::MeasuredText(cell)) + 2 * padX);
        }
        natural += widest;
    }
    const int setUp = std::abs(page.canvas.Font.Height());
    const double whole = (area.right - area.left) / natural;
    ASSERT_LT(whole, 1.0); // too wide as set up
    printed.PrintOut(area);
    ASSERT_EQ(printed.ColRanges.size(), 1u);
    const int type = std::abs(page.canvas.Font.Height());
    EXPECT_GT(type, static_cast<int>(setUp * whole) + 1);
    EXPECT_LT(printed.PadX, static_cast<int>(padX * type / static_cast<double>(setUp)));
    EXPECT_GE(printed.PadX, static_cast<int>(padX * type / static_cast<double>(setUp) / 4.0) - 1);
    int right = 0;
    for (const int width : printed.ColWidths) {
        right += width;
    }
    EXPECT_LE(right, area.right - area.left);
    for (const TCanvasCall& text : page.backend.Of(TCanvasCall::Text)) {
        EXPECT_GE(text.points[0].x, area.left);
        EXPECT_LE(text.points[0].x + page.backend.TextExtent(text.font, text.text).cx, area.right);
    }
}

TEST(PrintedChohyoDraw, PrintOutWithoutAPrinterDrawsNothing) {
    TPrintedChohyo table;
    BuildTable(table, {"1"});
    table.PrintOut({0, 0, 100, 100});
    EXPECT_TRUE(table.ColWidths.empty());
}

// Property: whatever the table and the area, the fitted grid stays inside
// the area and fills its width or its height; the scale has the closed form
// min(W / total, H / (row height x rows)).
TEST(PrintedChohyoFit, AFittedTableNeverExceedsItsArea) {
    std::mt19937 random(93);
    std::uniform_int_distribution<int> size(20, 3000);
    std::uniform_int_distribution<int> columns(1, 7);
    std::uniform_int_distribution<int> rows(0, 80);
    std::uniform_real_distribution<double> value(-5000.0, 50000.0);
    for (int run = 0; run < 300; ++run) {
        const int n = rows(random);
        std::vector<Tchoitem> items = EmptyItems(8);
        std::vector<TFieldConfig> settings;
        const int columnCount = columns(random);
        for (int c = 1; c < columnCount; ++c) {
            std::vector<std::string> values;
            for (int r = 0; r < n; ++r) {
                values.push_back(r % 11 == 3 ? "---" : FormatReportValue(value(random), c % 3));
            }
            SetItem(items, c, values);
            settings.push_back(Column(c, c % 3, c % 8));
        }
        Tchohyo report;
        MakeReport(report, n, items, settings);
        const int left = size(random) % 200;
        const int top = size(random) % 200;
        const TRect area{left, top, left + size(random), top + size(random)};
        const int w = area.right - area.left;
        const int h = area.bottom - area.top;

        TestCanvas t;
        TPrintedChohyo table;
        table.SetupCanvas(t.canvas, area);
        table.Build(report.items, report.columns, report.columnCount, n, 0, 0.0, {}, -1, false);
        const int rowHeight0 = table.RowHeight;
        const int font0 = t.canvas.Font.Height();
        // The columns measured independently at the setup's font.
        const int charWidth = std::max(1, std::abs(font0) / 2);
        double total = 0.0;
        for (const TPrintedChohyoCol& col : table.Cols) {
            size_t widest = 0;
            for (const TPrintedChohyoCell& cell : col.Cells) {
                widest = std::max(widest, TPrintedChohyo::MeasuredText(cell).size());
            }
            total += static_cast<double>(widest) * charWidth + 2 * table.PadX;
        }
        const double s =
            std::min(w / total, h / (static_cast<double>(rowHeight0) * table.RowCount));

        table.DrawOn(t.canvas, area);
        const int rowHeight = static_cast<int>(rowHeight0 * s);
        int widths = 0;
        for (int width : table.ColWidths) {
            widths += width;
        }
        ASSERT_LE(widths, w) << run;
        ASSERT_LE(rowHeight * table.RowCount, h) << run;
        // Filled to within the truncation of each column or row.
        ASSERT_TRUE(widths >= w - columnCount - 1 ||
                    rowHeight * table.RowCount >= h - table.RowCount - 1)
            << run;
        for (const TCanvasCall& line : t.backend.Of(TCanvasCall::Line)) {
            for (const TPoint& p : line.points) {
                ASSERT_GE(p.x, area.left) << run;
                ASSERT_LE(p.x, area.right) << run;
                ASSERT_GE(p.y, area.top) << run;
                ASSERT_LE(p.y, area.bottom) << run;
            }
        }
        const std::vector<TCanvasCall> texts = t.backend.Of(TCanvasCall::Text);
        ASSERT_FALSE(texts.empty());
        EXPECT_NEAR(texts[0].font.Height(), font0 * s, 1.0) << run;
    }
}

} // namespace

} // namespace reports_printedtabledraw_test_file
