/*
 * Checks what Tgraph draws by running it on a recording canvas and comparing the captured calls
 * with pixel positions worked out beforehand. Draw comes first: it sets the plot rectangle and the
 * scales, and the series tests then put points into a slot and call DrawSeries. Points in a slot
 * count from the plot's corner, recorded ones from the canvas, 59 and 29 pixels apart at the
 * default layout. Clearing the recording between the two calls keeps axis lines out of the counts.
 * Tests of a numeric X axis set xSource to 0; those of a time axis leave it alone.
 */
#include "core/palette.h"
#include "graphs/chartmodel.h"
#include "graphs/tests/charttesthelp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace graphs_chartdraw_test_file {

namespace {

using Kind = TCanvasCall::TKind;

// Labels of the drawing without the unit captions.
std::vector<std::string> Labels(const TChartTestCanvas& c) {
    std::vector<std::string> out;
    for (const std::string& t : c.Texts()) {
        if (!t.empty() && t[0] != '[') {
            out.push_back(t);
        }
    }
    return out;
}

// The width 440 is 499 - 59 and the height 310 is 339 - 29; the scales expected in later tests are
// built on the 440. The second Draw reuses the chart with its corner moved by 100 and 50, and all
// four edges must move with it.
TEST(ChartDrawTest, DesignSizePutsThePlotAtItsLayoutRectangle) {
    TChartTestCanvas c;
    Tgraph chart(nullptr, 1);
    chart.xSource = 0;
    chart.Draw(c.canvas, 0, 0, 639, 399, false);
    EXPECT_EQ(chart.plotRectPx, (std::array<int32_t, 4>{59, 29, 499, 339}));
    EXPECT_EQ(chart.plotWidth, 440);
    EXPECT_EQ(chart.plotHeight, 310);
    // The plot background, filled in the plot colour.
    bool filled = false;
    for (const TCanvasCall& r : c.backend.Of(Kind::Rectangle)) {
        if (r.rect == TRect{59, 29, 499, 339} && r.brush.Color == chart.plotColor) {
            filled = true;
        }
    }
    EXPECT_TRUE(filled);
    // Offset targets keep the same layout from their corner.
    TChartTestCanvas d(800, 600);
    chart.Draw(d.canvas, 100, 50, 739, 449, false);
    EXPECT_EQ(chart.plotRectPx, (std::array<int32_t, 4>{159, 79, 599, 389}));
}

TEST(ChartDrawTest, EmptyValueRangeIsDrawnAsTen) {
    TChartTestCanvas c;
    Tgraph chart(nullptr, 1);
    chart.xSource = 0;
    UseSlot(chart, 0, 0, 1);
    chart.axes[0].min = 0.0;
    chart.axes[0].max = 0.0;
    chart.Draw(c.canvas, 0, 0, 639, 399, false);
    const std::vector<std::string> labels = Labels(c);
    EXPECT_NE(std::find(labels.begin(), labels.end(), "10"), labels.end());
    EXPECT_EQ(std::find(labels.begin(), labels.end(), "12"), labels.end());
    // The ten is used for labels, offset and scale only, and the axis keeps the 0 it was given. An
    // empty X range is treated differently: there Draw writes the widened end back into the chart.
    EXPECT_EQ(chart.axes[0].max, 0.0);
    // The scale maps 10 to the top row.
    EXPECT_NEAR(chart.axes[0].offset + chart.axes[0].scale * 10.0, 0.0, 1e-9);
}

TEST(ChartDrawTest, ExponentCaptionShowsTheDigitsOfTheFirstValuePastTheTicks) {
    TChartTestCanvas c;
    Tgraph chart(nullptr, 1);
    chart.xSource = 0;
    UseSlot(chart, 0, 0, 1);
    chart.axes[0].min = 700.0;
    chart.axes[0].max = 1500.0;
    chart.axes[0].expLabels = 1;
    chart.Draw(c.canvas, 0, 0, 639, 399, false);
    // "[x10 %*s]" with a gap of two for the two exponent digits.
    ASSERT_EQ(c.TextCalls("[x10   ]").size(), 1u);
    // 700 is 7.0e+02 and 1500 is 1.5e+03, so "03" shows that the exponent is not taken from the
    // lower end of the axis. It is a text of its own, drawn at the height of the caption.
    ASSERT_EQ(c.TextCalls("03").size(), 1u);
    const TCanvasCall caption = c.TextCalls("[x10   ]")[0];
    EXPECT_EQ(c.TextCalls("03")[0].points[0].y, caption.points[0].y);
    EXPECT_LT(caption.points[0].y, chart.plotRectPx[1]);
    EXPECT_EQ(c.TextCalls("+1.5").size(), 1u);
}

TEST(ChartDrawTest, NumericXAxisLabelsAndGrid) {
    TChartTestCanvas c;
    Tgraph chart(nullptr, 1);
    chart.xSource = 0;
    chart.xMin = 0.0f;
    chart.xMax = 50.0f;
    chart.Draw(c.canvas, 0, 0, 639, 399, false);
    const std::vector<std::string> labels = Labels(c);
    const std::vector<std::string> expected = {"0",  "5",  "10", "15", "20", "25",
                                               "30", "35", "40", "45", "50"};
    // Steps of 5 over a range of 50 give eleven labels, both ends included. The scale is 440 / 50
    // = 8.8 pixels a unit.
    EXPECT_EQ(labels, expected);
    EXPECT_NEAR(chart.xOffset, 0.0, 1e-9);
    EXPECT_NEAR(chart.xScale * 50.0, 440.0, 1e-6);
    // An empty X range is widened by one.
    chart.xMin = chart.xMax = 3.0f;
    chart.Draw(c.canvas, 0, 0, 639, 399, false);
    EXPECT_FLOAT_EQ(chart.xMax, 4.0f);
}

struct TTimeAxisCase {
    const char* name;
    Ttime start;
    Ttime end;
    std::vector<std::string> first;
    const char* caption;
};

// The step grows with the range: every second hour for a day, every second day for 30 days, every
// third month for some 43 months. Ranges that begin on a first of the month carry no label at
// their start, so April begins with "3" and 2020 with "4", while the hours do begin with "0".
TEST(ChartDrawTest, TimeAxisLabelsTheFinestLevelWithRoom) {
    const TTimeAxisCase cases[] = {
        {"one day",
         Ttime(2024, 3, 5, 0, 0, 0),
         Ttime(2024, 3, 6, 0, 0, 0),
         {"0", "2", "4", "6", "8", "10", "12", "14", "16", "18", "20", "22", "0"},
         "[Hour]"},
        {"30 days",
         Ttime(2024, 4, 1, 0, 0, 0),
         Ttime(2024, 5, 1, 0, 0, 0),
         {"3", "5", "7", "9", "11"},
         "[Day]"},
        {"months by three",
         Ttime(2020, 1, 1, 0, 0, 0),
         Ttime(2023, 8, 12, 0, 0, 0),
         {"4", "7", "10", "1", "4"},
         "[Month]"},
    };
    for (const TTimeAxisCase& tc : cases) {
        TChartTestCanvas c;
        Tgraph chart(nullptr, 1);
        chart.timeStart = tc.start;
        chart.timeEnd = tc.end;
        chart.Draw(c.canvas, 0, 0, 639, 399, false);
        std::vector<std::string> labels = Labels(c);
        // Only the one-day list is compared whole, which also checks its closing "0", the midnight
        // at the right edge. A list that is too short is left as it is, because resize would pad
        // it with empty strings.
        if (labels.size() > tc.first.size() && std::string(tc.name) != "one day") {
            labels.resize(tc.first.size());
        }
        EXPECT_EQ(labels, tc.first) << tc.name;
        EXPECT_EQ(c.TextCalls(tc.caption).size(), 1u) << tc.name;
    }
}

// Elapsed days count from zero, so 30 of them read 0, 2, 4, 6 where the same span on the calendar
// reads 3, 5, 7.
TEST(ChartDrawTest, ElapsedTimeCountsDaysAndSkipsMonths) {
    TChartTestCanvas c;
    Tgraph chart(nullptr, 1);
    chart.elapsedMode = 1;
    chart.elapsedEnd.SetTotalSeconds(30 * 86400);
    chart.Draw(c.canvas, 0, 0, 639, 399, false);
    std::vector<std::string> labels = Labels(c);
    ASSERT_GE(labels.size(), 4u);
    labels.resize(4);
    EXPECT_EQ(labels, (std::vector<std::string>{"0", "2", "4", "6"}));
    EXPECT_EQ(c.TextCalls("[Day]").size(), 1u);
    EXPECT_TRUE(c.TextCalls("[Month]").empty());
    EXPECT_EQ(chart.viewEnd.IsDuration, 1);
    // An empty range is widened by a minute.
    chart.elapsedEnd.SetTotalSeconds(0);
    chart.Draw(c.canvas, 0, 0, 639, 399, false);
    EXPECT_EQ(chart.viewEnd.GetTotalSeconds(), 60);
    EXPECT_DOUBLE_EQ(chart.xScale, 440.0 / 60.0);
}

// Where a time axis ends or wraps: the labels of the labelled level, each with
// its x, and the full-height grid lines of the coarser levels. A tick's x is
// 59 + 440 * (tick - start) / (end - start), truncated.
struct TTimeEdgeCase {
    const char* name;
    bool elapsed;
    Ttime start;
    Ttime end;
    // The x is the left end of the text, which is the tick less 4 pixels a character. 11 January
    // lies 10 of 166 days in: 440 * 10 / 166 = 26.5, the tick is at 59 + 26 = 85 and "11" starts
    // at 77.
    std::vector<std::pair<std::string, int>> labels;
    // Lines land on the nearest pixel. In the March to June case 1 May is 61 of 92 days in, 291.74
    // pixels: its label is placed from 350, its line stands at 351.
    std::vector<int> gridLines; // x of the dotted full-height lines, in order
};

// The product is computed as an int, which at 32 bits holds up to 24,855 days; the cases go up to
// 400.
Ttime ElapsedDays(int days) {
    Ttime t;
    t.IsDuration = 1;
    t.SetTotalSeconds(days * 86400);
    return t;
}

// With a step s and a start on day d, the first day tick is s * ((d - 2) / s + 1) + 1 in integer
// division. For the 1st, (1 - 2) / 5 is 0 and the result is the 6th, or the 11th with a step of
// ten. That is why a start on the 1st has no label of its own.
TEST(ChartDrawTest, TimeAxisTicksAtMonthEndsAndPastAYear) {
    const TTimeEdgeCase cases[] = {
        // Days by ten from the 11th; the 31st moves on to the 1st, the 31st of
        // February rolls into 2 March. Month lines stop before the end's month:
        // none on 1 June although the range runs to the 15th.
        {"ends mid-month",
         false,
         Ttime(2024, 1, 1, 0, 0, 0),
         Ttime(2024, 6, 15, 0, 0, 0),
         {{"11", 77}, {"21", 104}, {"1", 137}, {"11", 159}, {"21", 186}, {"2", 216},
          {"12", 239}, {"22", 265}, {"1", 296}, {"11", 318}, {"21", 345}, {"1", 375},
          {"11", 398}, {"21", 424}, {"1", 457}, {"11", 480}},
         {141, 218, 300, 380}},
        // Days by five; the end itself is a tick and is labelled at the plot's
        // right edge, but draws no line there.
        {"ends on a month's first day",
         false,
         Ttime(2024, 3, 1, 0, 0, 0),
         Ttime(2024, 6, 1, 0, 0, 0),
         {{"6", 78}, {"11", 98}, {"16", 122}, {"21", 146}, {"26", 170}, {"1", 203},
          {"6", 227}, {"11", 247}, {"16", 271}, {"21", 294}, {"26", 318}, {"1", 346},
          {"6", 370}, {"11", 390}, {"16", 414}, {"21", 438}, {"26", 462}, {"1", 495}},
         {207, 351}},
        // A start on a tick's day is the first tick: 5 * ((16 - 2) / 5 + 1) + 1.
        {"starts on a tick's day mid-month, ends on the first",
         false,
         Ttime(2023, 11, 16, 0, 0, 0),
         Ttime(2024, 2, 1, 0, 0, 0),
         {{"16", 51}, {"21", 79}, {"26", 108}, {"1", 140}, {"6", 169}, {"11", 193},
          {"16", 222}, {"21", 251}, {"26", 279}, {"1", 317}, {"6", 346}, {"11", 371},
          {"16", 399}, {"21", 428}, {"26", 456}, {"1", 495}},
         {145, 322}},
        // Day 364 is the last of year 0; day 365 is day 0 of year 1, where the
        // year level draws its line.
        {"elapsed days past a year by one",
         true,
         ElapsedDays(355),
         ElapsedDays(375),
         {{"355", 47}, {"356", 69}, {"357", 91}, {"358", 113}, {"359", 135}, {"360", 157},
          {"361", 179}, {"362", 201}, {"363", 223}, {"364", 245}, {"0", 275}, {"1", 297},
          {"2", 319}, {"3", 341}, {"4", 363}, {"5", 385}, {"6", 407}, {"7", 429},
          {"8", 451}, {"9", 473}, {"10", 491}},
         {81, 103, 125, 147, 169, 191, 213, 235, 257, 279, 301, 323, 345, 367, 389, 411, 433,
          455, 477, 279}},
        // Days by twenty: 360 is followed by day 0 of year 1 (365 elapsed days),
        // not by 380.
        {"elapsed days past a year by twenty",
         true,
         ElapsedDays(0),
         ElapsedDays(400),
         {{"0", 55}, {"20", 73}, {"40", 95}, {"60", 117}, {"80", 139}, {"100", 157},
          {"120", 179}, {"140", 201}, {"160", 223}, {"180", 245}, {"200", 267}, {"220", 288},
          {"240", 311}, {"260", 333}, {"280", 355}, {"300", 377}, {"320", 399}, {"340", 421},
          {"360", 443}, {"0", 456}, {"20", 474}},
         {461}},
    };
    for (const TTimeEdgeCase& tc : cases) {
        TChartTestCanvas c;
        Tgraph chart(nullptr, 1);
        chart.elapsedMode = tc.elapsed ? 1 : 0;
        if (tc.elapsed) {
            chart.elapsedStart = tc.start;
            chart.elapsedEnd = tc.end;
        } else {
            chart.timeStart = tc.start;
            chart.timeEnd = tc.end;
        }
        chart.Draw(c.canvas, 0, 0, 639, 399, false);
        std::vector<std::pair<std::string, int>> labels;
        for (const TCanvasCall& t : c.backend.Of(Kind::Text)) {
            // Row 339 is the plot's bottom edge, so this keeps the texts under the plot and drops
            // those beside or above it.
            if (!t.text.empty() && t.text[0] != '[' && t.points[0].y > 339) {
                labels.emplace_back(t.text, t.points[0].x);
            }
        }
        std::vector<int> grid;
        for (const TCanvasCall& l : c.backend.Of(Kind::Line)) {
            const TPoint a = l.points[0];
            const TPoint b = l.points[1];
            // Row 338 is the last one a line reaches. The strict limits on x leave out both side
            // edges, so a tick on an edge can appear among the labels but not among the lines.
            if (a.x == b.x && a.y == 29 && b.y == 338 && a.x > 59 && a.x < 499) {
                grid.push_back(a.x);
            }
        }
        EXPECT_EQ(labels, tc.labels) << tc.name;
        // Order and repeats count. Past a year by one, the day lines come first, 22 pixels apart,
        // and the year line follows on day 365: 59 + 440 * 10 / 20 = 279, which is therefore
        // listed twice.
        EXPECT_EQ(grid, tc.gridLines) << tc.name;
    }
}

// The year level's step at its limit of 12 design pixels a year: tens up to
// it, fives above. The plot rectangle spans the whole chart, 639 pixels, so a
// pixel is a design pixel: from 1970 to 20 March 2023 06:00 (1,679,292,000 s)
// is exactly 12 pixels a year, to 14 February 2019 just under 13 and to 20
// January 2028 just over 11. The labels (years from the start, with the unit)
// and the dotted full-height lines of the years.
struct TYearStepCase {
    const char* name;
    int32_t span; // s
    std::vector<std::string> labels;
    std::vector<int> gridLines;
};

// Ten years from 1970 are 3652 days or 315,532,800 s. At the limit that makes 639 * 315532800 /
// 1679292000 = 120.07 pixels, so the first line is at 120. With slightly more room the step is
// five years, 1826 days, and the first line is at 65.
TEST(ChartDrawTest, YearStepAtTwelvePixelsAYear) {
    const std::string y = "\xE5\xB9\xB4"; // 年
    const TYearStepCase cases[] = {
        {"12 px a year", 1679292000,
         {"0" + y, "10" + y, "20" + y, "30" + y, "40" + y, "50" + y},
         {120, 240, 360, 480, 600}},
        {"just under 13 px a year", 1550115693,
         {"0" + y, "5" + y, "10" + y, "15" + y, "20" + y, "25" + y, "30" + y, "35" + y, "40" + y,
          "45" + y},
         {65, 130, 195, 260, 325, 390, 455, 520, 585}},
        {"just over 11 px a year", 1831954909,
         {"0" + y, "10" + y, "20" + y, "30" + y, "40" + y, "50" + y},
         {110, 220, 330, 440, 550}},
    };
    for (const TYearStepCase& tc : cases) {
        TChartTestCanvas c;
        Tgraph chart(nullptr, 1);
        chart.plotRect = {0, 30, 640, 340};
        chart.timeStart = Ttime(1970, 1, 1, 0, 0, 0);
        chart.timeEnd.SetTotalSeconds(tc.span);
        chart.Draw(c.canvas, 0, 0, 639, 399, false);
        ASSERT_EQ(chart.plotWidth, 639);
        // The span is handed to the end as total seconds, so it equals the length of the range
        // only while the start counts as second 0. The pixel figures rest on this and on the width
        // of 639.
        ASSERT_EQ(chart.timeStart.GetTotalSeconds(), 0);
        std::vector<int> grid;
        for (const TCanvasCall& l : c.backend.Of(Kind::Line)) {
            const TPoint a = l.points[0];
            const TPoint b = l.points[1];
            if (a.x == b.x && a.y == 29 && b.y == 338 && l.pen.Style != psSolid) {
                grid.push_back(a.x);
            }
        }
        EXPECT_EQ(Labels(c), tc.labels) << tc.name;
        EXPECT_EQ(grid, tc.gridLines) << tc.name;
    }
}

TEST(ChartDrawTest, OneDayTicksAndLabelPlaces) {
    TChartTestCanvas c;
    Tgraph chart(nullptr, 1);
    chart.timeStart = Ttime(2024, 3, 5, 0, 0, 0);
    chart.timeEnd = Ttime(2024, 3, 6, 0, 0, 0);
    chart.Draw(c.canvas, 0, 0, 639, 399, false);
    // Labels centred on their ticks: "12" at midday, 16 pixels wide.
    const auto twelve = c.TextCalls("12");
    ASSERT_EQ(twelve.size(), 1u);
    EXPECT_EQ(twelve[0].points[0].x, 59 + 220 - 8);
    // Dotted hour lines run full height; solid minute ticks are short.
    int fullHeight = 0;
    int shortTicks = 0;
    for (const TCanvasCall& l : c.backend.Of(Kind::Line)) {
        const TPoint a = l.points[0];
        const TPoint b = l.points[1];
        // Ticks are cut at the plot's last row.
        if (a.x != b.x || b.y != 338 || a.x <= 59 || a.x >= 499) {
            continue;
        }
        // Style and height must agree: a short dotted line or a full-height solid one goes into
        // neither count.
        if (a.y == 29 && l.pen.Style != psSolid) {
            ++fullHeight;
        } else if (a.y > 300 && l.pen.Style == psSolid) {
            ++shortTicks;
        }
    }
    // Eleven is the number of even hours from 2 to 22; midnight at either end falls on a side edge
    // and is filtered out above. The scale is in pixels a second.
    EXPECT_EQ(fullHeight, 11);
    EXPECT_EQ(shortTicks, 23);
    EXPECT_DOUBLE_EQ(chart.xScale, 440.0 / 86400.0);
}

// A solid segment makes two line calls, first the shadow and then the line itself. Two DrawSeries
// calls on the first canvas therefore record four, and index 3 is the last coloured line. Its
// first point is the current one, 30 and 40 from the plot's corner, not the previous one.
TEST(ChartDrawTest, TwoChartsOnTwoCanvasesKeepTheirOwnOrigins) {
    TChartTestCanvas c1;
    TChartTestCanvas c2(1000, 1000);
    Tgraph a(nullptr, 1);
    Tgraph b(nullptr, 1);
    a.xSource = b.xSource = 0;
    b.plotRect = {100, 100, 600, 300};
    UseSlot(a, 0, 0, 1);
    UseSlot(b, 0, 0, 1);
    a.Draw(c1.canvas, 0, 0, 639, 399, false);
    b.Draw(c2.canvas, 200, 300, 839, 699, false);
    for (Tgraph* g : {&a, &b}) {
        TjikuSeries& s = g->axes[0].series[0];
        s.prevX = 10.0f;
        s.prevY = 20.0f;
        s.curX = 30.0f;
        s.curY = 40.0f;
    }
    c1.backend.Clear();
    c2.backend.Clear();
    // Interleaved: the second canvas's drawing in between leaves the first's origin alone.
    a.DrawSeries(c1.canvas, 0);
    b.DrawSeries(c2.canvas, 0);
    a.DrawSeries(c1.canvas, 0);
    const auto l1 = c1.backend.Of(Kind::Line);
    const auto l2 = c2.backend.Of(Kind::Line);
    ASSERT_EQ(l1.size(), 4u);
    ASSERT_EQ(l2.size(), 2u);
    EXPECT_EQ(l1[3].points[0].x, 59 + 30);
    EXPECT_EQ(l1[3].points[0].y, 29 + 40);
    EXPECT_EQ(l2[1].points[0].x, b.plotRectPx[0] + 30);
    EXPECT_EQ(l2[1].points[0].y, b.plotRectPx[1] + 40);
    // Design x 100 becomes 99 in a target 639 pixels wide (100 * 639 / 640 = 99.8, truncated), and
    // the target's left side is added.
    EXPECT_EQ(b.plotRectPx[0], 200 + 99);
    // The canvases draw on their own surfaces again.
    EXPECT_EQ(c1.canvas.Handle(), &c1.backend);
}

// The mapping mode tells screen from page. The segment runs to x 600 in a plot 440 wide: under
// MM_TEXT it ends at 498, the last column before the right edge, and under MM_LOMETRIC it goes on
// to 59 + 600 = 659.
TEST(ChartDrawTest, LinesAreClippedToThePlotOnScreenButNotOnPages) {
    for (int mode : {MM_TEXT, MM_LOMETRIC}) {
        TChartTestCanvas c(639, 399, mode);
        Tgraph chart(nullptr, 1);
        chart.xSource = 0;
        UseSlot(chart, 0, 0, 1);
        chart.Draw(c.canvas, 0, 0, 639, 399, false);
        TjikuSeries& s = chart.axes[0].series[0];
        s.prevX = 100.0f;
        s.prevY = 100.0f;
        s.curX = 600.0f;
        s.curY = 100.0f;
        c.backend.Clear();
        chart.DrawSeries(c.canvas, 0);
        const auto lines = c.backend.Of(Kind::Line);
        ASSERT_EQ(lines.size(), 2u) << mode;
        const int right = std::max(lines[1].points[0].x, lines[1].points[1].x);
        if (mode == MM_TEXT) {
            EXPECT_EQ(right, 498);
        } else {
            EXPECT_EQ(right, 59 + 600);
        }
    }
}

// The pattern 0x00FF has eight bits on and eight off, is walked one bit a column and stays in the
// slot between calls. From 10 to 41, both included, are 32 columns or two full rounds: 10 to 17
// and 26 to 33 are drawn, the others stay empty.
TEST(ChartDrawTest, DashedLinesWalkTheirPatternAcrossSegments) {
    TChartTestCanvas c;
    Tgraph chart(nullptr, 1);
    chart.xSource = 0;
    UseSlot(chart, 0, 0, 1);
    chart.Draw(c.canvas, 0, 0, 639, 399, false);
    TjikuSeries& s = chart.axes[0].series[0];
    s.lineStyle = 3;
    s.width = 3;
    s.dashPattern = ChartDashPattern(3);
    s.prevX = 10.0f;
    s.prevY = 100.0f;
    s.curX = 41.0f;
    s.curY = 100.0f;
    c.backend.Clear();
    chart.DrawSeries(c.canvas, 0);
    std::map<int, std::set<int>> columns;
    for (const TCanvasCall& p : c.backend.Of(Kind::Pixel)) {
        columns[p.points[0].x - 59].insert(p.points[0].y - 29);
    }
    std::set<int> expected;
    for (int x = 10; x <= 41; ++x) {
        if ((x - 10) % 16 < 8) {
            expected.insert(x);
            EXPECT_EQ(columns[x], (std::set<int>{99, 100, 101})) << x;
        }
    }
    std::set<int> drawn;
    for (const auto& [x, ys] : columns) {
        drawn.insert(x);
    }
    EXPECT_EQ(drawn, expected);
    // 32 columns walked: the pattern is back where it started, and carries on.
    EXPECT_EQ(static_cast<uint16_t>(s.dashPattern), 0x00FF);
    // Column 41 was the last blank one of the segment before. It is walked again as the first of
    // this one, so 41 to 45 all fall into the drawn half: five columns of three rows.
    s.prevX = 41.0f;
    s.curX = 45.0f;
    c.backend.Clear();
    chart.DrawSeries(c.canvas, 0);
    EXPECT_EQ(c.backend.Count(Kind::Pixel), 5u * 3u);
}

// A height of 10 against a width of 2 makes the walk go row by row. It covers rows 100 to 91 and
// leaves out the end at 90, unlike the flat segment, which includes its last column. With all
// pattern bits set there are no gaps, so a missing row can only be the end.
TEST(ChartDrawTest, SteepDashedSegmentStopsBeforeItsEnd) {
    TChartTestCanvas c;
    Tgraph chart(nullptr, 1);
    chart.xSource = 0;
    UseSlot(chart, 0, 0, 1);
    chart.Draw(c.canvas, 0, 0, 639, 399, false);
    TjikuSeries& s = chart.axes[0].series[0];
    s.lineStyle = 1;
    s.dashPattern = 0xFFFF;
    s.prevX = 10.0f;
    s.prevY = 100.0f;
    s.curX = 12.0f;
    s.curY = 90.0f;
    c.backend.Clear();
    chart.DrawSeries(c.canvas, 0);
    std::set<int> rows;
    for (const TCanvasCall& p : c.backend.Of(Kind::Pixel)) {
        rows.insert(p.points[0].y - 29);
    }
    EXPECT_EQ(rows.size(), 10u);
    EXPECT_EQ(*rows.rbegin(), 100);
    EXPECT_EQ(*rows.begin(), 91);
}

// Two equal points draw nothing, not even a dot. Once curX is 80 there are two calls: a black
// shadow one pixel to the right, hence 59 + 81, and the line in the slot's colour after it. The
// width of 40 is cut down, which gives the shadow a pen of 11.
TEST(ChartDrawTest, SolidLinesWithShadowAndWidthCap) {
    TChartTestCanvas c;
    Tgraph chart(nullptr, 1);
    chart.xSource = 0;
    UseSlot(chart, 0, 0, 1);
    chart.Draw(c.canvas, 0, 0, 639, 399, false);
    TjikuSeries& s = chart.axes[0].series[0];
    s.width = 40;
    s.prevX = s.curX = 50.0f;
    s.prevY = s.curY = 60.0f;
    c.backend.Clear();
    chart.DrawSeries(c.canvas, 0);
    EXPECT_EQ(c.backend.Count(Kind::Line), 0u);
    s.curX = 80.0f;
    chart.DrawSeries(c.canvas, 0);
    const auto lines = c.backend.Of(Kind::Line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].pen.Color, clBlack);
    EXPECT_EQ(lines[0].pen.Width, 11);
    EXPECT_EQ(lines[0].points[0].x, 59 + 81);
    EXPECT_EQ(lines[1].pen.Color, s.color);
}

// The limits of a log axis are exponents, so -1 to 3 spans 0.1 to 1000. The 10 is a first point
// with nothing to join, and 0 has no logarithm: SetSeriesPoint returns false for it and leaves the
// last valid point in place, so neither draws a line.
TEST(ChartDrawTest, LogAxisValueZeroDrawsNothing) {
    TChartTestCanvas c;
    Tgraph chart(nullptr, 1);
    chart.xSource = 0;
    chart.xMin = 0.0f;
    chart.xMax = 10.0f;
    UseSlot(chart, 0, 0, 1);
    chart.axes[0].yLog = 1;
    chart.axes[0].min = -1.0;
    chart.axes[0].max = 3.0;
    chart.Draw(c.canvas, 0, 0, 639, 399, false);
    chart.PrepareBars();
    c.backend.Clear();
    for (double y : {10.0, 0.0}) {
        EXPECT_EQ(chart.SetSeriesPoint(0, 0, 5.0, y), y > 0);
        chart.DrawSeries(c.canvas, 0);
    }
    EXPECT_EQ(c.backend.Count(Kind::Line), 0u);
    EXPECT_EQ(c.backend.Count(Kind::Pixel), 0u);
    // The next positive value joins the last valid one.
    EXPECT_TRUE(chart.SetSeriesPoint(0, 0, 8.0, 100.0));
    chart.DrawSeries(c.canvas, 0);
    EXPECT_EQ(c.backend.Count(Kind::Line), 2u);
}

// curY counts from the plot's top, so h - 40 and h - 30 stand for bars 40 and 30 high. With
// barLayout 3 the second begins where the first ends and reaches h - 70. A width of 10 around x
// 100 gives the sides 95 and 105.
TEST(ChartDrawTest, StackedBarsSitOnEachOther) {
    TChartTestCanvas c;
    Tgraph chart(nullptr, 1);
    chart.xSource = 0;
    UseSlot(chart, 0, 0, 1, 1);
    UseSlot(chart, 0, 1, 2, 1);
    chart.barLayout = 3;
    chart.Draw(c.canvas, 0, 0, 639, 399, false);
    const int h = chart.plotHeight;
    for (int j = 0; j < 2; ++j) {
        TjikuSeries& s = chart.axes[0].series[static_cast<size_t>(j)];
        s.barWidth = 10.0f;
        s.curX = 100.0f;
        s.curY = static_cast<float>(h - (j == 0 ? 40 : 30));
    }
    c.backend.Clear();
    chart.DrawSeries(c.canvas, 1);
    const auto bars = c.backend.Of(Kind::Rectangle);
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0].rect, (TRect{59 + 95, 29 + h - 40, 59 + 105, 29 + h}));
    EXPECT_EQ(bars[1].rect, (TRect{59 + 95, 29 + h - 70, 59 + 105, 29 + h - 40}));
    // Each slot's hatch; the canvas brush is solid again afterwards.
    EXPECT_EQ(bars[0].brush.Style, bsSolid);
    EXPECT_EQ(bars[1].brush.Style, HatchToBrushStyle(1));
    EXPECT_EQ(c.canvas.Brush.Style, bsSolid);
}

TEST(ChartDrawTest, BarsClampAtTheLeftEdgeAndBackRowsComeFirst) {
    TChartTestCanvas c;
    Tgraph chart(nullptr, 2);
    chart.xSource = 0;
    UseSlot(chart, 0, 0, 1, 1);
    chart.Draw(c.canvas, 0, 0, 639, 399, false);
    TjikuSeries& s = chart.axes[0].series[0];
    s.barWidth = 10.0f;
    s.curX = 0.0f;
    s.curY = 100.0f;
    c.backend.Clear();
    chart.DrawSeries(c.canvas, 1);
    ASSERT_EQ(c.backend.Count(Kind::Rectangle), 1u);
    // Centred on x 0 the bar would run from -5 to 5. Its left side is held at the plot's edge, so
    // only 5 pixels of width remain.
    EXPECT_EQ(c.backend.Of(Kind::Rectangle)[0].rect.left, 59);
    EXPECT_EQ(c.backend.Of(Kind::Rectangle)[0].rect.right, 59 + 5);

    // 3D depth rows: the last slot of the last axis is drawn first.
    chart.is3D = 1;
    chart.barLayout = 2;
    chart.azimuth = 0.0f;
    chart.elevation = 0.0f;
    UseSlot(chart, 1, 4, 2, 1);
    chart.axes[0].series[0].color = 0x0000AA;
    chart.axes[1].series[4].color = 0x00BB00;
    for (TjikuSeries* bar : {&chart.axes[0].series[0], &chart.axes[1].series[4]}) {
        bar->barWidth = 10.0f;
        bar->curX = 50.0f;
        bar->curY = 100.0f;
        bar->y = 5.0;
    }
    c.backend.Clear();
    chart.DrawSeries(c.canvas, 1);
    // Polygons painted later cover earlier ones, so the row at the back has to go first. The two
    // base colours differ, which lets the first and the last face tell which bar they belong to.
    const auto faces = c.backend.Of(Kind::Polygon);
    ASSERT_FALSE(faces.empty());
    EXPECT_EQ(faces.front().brush.Color, DarkenColor64(0x00BB00));
    EXPECT_EQ(faces.back().brush.Color, LightenColor64(0x0000AA));
}

TEST(ChartDrawTest, ValueTextsAndMarkers) {
    TChartTestCanvas c;
    Tgraph chart(nullptr, 1);
    chart.xSource = 0;
    UseSlot(chart, 0, 0, 1);
    chart.Draw(c.canvas, 0, 0, 639, 399, false);
    TjikuSeries& s = chart.axes[0].series[0];
    s.showValue = 1;
    s.y = 12.345;
    s.curX = 40.0f;
    s.curY = 70.0f;
    c.backend.Clear();
    chart.DrawSeries(c.canvas, 5);
    const auto texts = c.TextCalls("12.3");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].points[0].x, 59 + 40);
    EXPECT_EQ(texts[0].points[0].y, 29 + 50);
    EXPECT_EQ(texts[0].font.Color, s.color);

    c.backend.Clear();
    // These lines undo the plot's mapping, giving the data values that belong to column 100 and
    // row 80. The value scale is negative, because larger values lie on smaller rows; fabs makes
    // the step one downwards from max.
    const double midX = chart.xMin + 100.0 / chart.xScale;
    const double midY = chart.axes[0].max - 80.0 / std::fabs(chart.axes[0].scale);
    chart.DrawMarker(c.canvas, 0, midX, midY);
    const auto marks = c.backend.Of(Kind::Ellipse);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].brush.Color, PaletteColor(1));
    EXPECT_NEAR((marks[0].rect.left + marks[0].rect.right) / 2.0, 59 + 100, 1.0);
    EXPECT_NEAR((marks[0].rect.top + marks[0].rect.bottom) / 2.0, 29 + 80, 1.0);
    // A marker off the plot is cut away on screen.
    c.backend.Clear();
    chart.DrawMarker(c.canvas, 0, chart.xMin - 1000.0, chart.axes[0].max);
    EXPECT_EQ(c.backend.Count(Kind::Ellipse) + c.backend.Count(Kind::Polygon), 0u);
}

// Draw has to run again once is3D is set, and its calls are cleared so that the three lines are
// those of DrawFrontEdges alone. Without 3D not a single call of any kind may be recorded.
TEST(ChartDrawTest, FrontEdgesOnlyIn3D) {
    TChartTestCanvas c;
    Tgraph chart(nullptr, 1);
    chart.xSource = 0;
    chart.Draw(c.canvas, 0, 0, 639, 399, false);
    c.backend.Clear();
    chart.DrawFrontEdges(c.canvas);
    EXPECT_TRUE(c.backend.calls.empty());
    chart.is3D = 1;
    chart.Draw(c.canvas, 0, 0, 639, 399, false);
    c.backend.Clear();
    chart.DrawFrontEdges(c.canvas);
    EXPECT_EQ(c.backend.Count(Kind::Line), 3u);
}

TEST(ChartDrawTest, PrintFrameAndDegenerateTargets) {
    TChartTestCanvas c;
    Tgraph chart(nullptr, 1);
    chart.xSource = 0;
    chart.Draw(c.canvas, 0, 0, 639, 399, true);
    const auto rects = c.backend.Of(Kind::Rectangle);
    ASSERT_FALSE(rects.empty());
    EXPECT_EQ(rects[0].pen.Width, 3);
    EXPECT_EQ(rects[0].brush.Color, clWhite);
    // A target without size draws without dividing by it.
    TChartTestCanvas d;
    chart.Draw(d.canvas, 10, 10, 10, 10, false);
    // The chart was drawn at full size just before, so the zeros show that the old 440 is replaced
    // and not left standing.
    EXPECT_EQ(chart.right, 0);
    EXPECT_EQ(chart.plotWidth, 0);
}

} // namespace

}  // namespace graphs_chartdraw_test_file
