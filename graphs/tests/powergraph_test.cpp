/*
 * Draws the day, month and year power graphs from made-up hourly results and checks the chart
 * model and view that the drawing leaves behind. Tests fill watt, choose a period in its
 * pageSelection and call Draw(), which returns 0, 1 or 2 for the kind drawn; Series() then gives
 * the plotted values. Periods with too few results are padded with GraphFillerValue. Other tests
 * cover label splitting, the texts under the chart, the position of axis labels and the printed
 * page.
 */
#include "graphs/powergraph.h"

#include "core/numformat.h"
#include "core/programstate.h"
#include "core/recordingcanvas.h"
#include "graphs/plotdefaults.h"
#include "graphs/resultplots.h"
#include "graphs/graphitem.h"
#include "localisation/transstring.h"
#include "platform/locale.h"
#include "yield/watt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace graphs_powergraph_test_file {

namespace {

// A month of hourly records from the 1st: PV and AC power by day.
void PowerMonth(Twatt& watt, int month, int days, int year = 2013) {
    // Clearing first lets a test call this again in a loop without piling up records.
    watt.results.clear();
    for (int d = 1; d <= days; ++d) {
        for (int h = 0; h < 24; ++h) {
            TDataEachTime record;
            record.chCount = kChannelCount;
            record.SetInverterCount(1);
            record.time = Ttime(year, month, d, h, 0, 0);
            // Zero outside 6:00 to 18:00 and highest at noon, where the angle is 7/14 of pi and s
            // is 1. The thirteen nonzero values of a day add up to about 8.9, so channel 5 totals
            // about 32 kWh.
            const double s = h > 5 && h < 19 ? std::sin((h - 5) / 14.0 * 3.14159) : 0.0;
            record.SetValue(0, 0.8 * s, 0);
            record.SetValue(5, 3.6 * s, 0);
            record.SetValue(6, 3.4 * s, 0);
            watt.results.push_back(record);
        }
    }
}

class PowerGraph : public ::testing::Test {
protected:
    void SetUp() override {
        // Settings left by an earlier test in the same process must not reach this one; TearDown()
        // does the same for the next.
        ResetProgramState();
        ctrl.Create();
        // Holds the addresses of the members, so what a test changes in day, month or year
        // afterwards takes effect in the next Draw().
        plots = {&day, &month, &year};
        SetResultPowerPlot(day, kPowerPlotDay);
        SetResultPowerPlot(month, kPowerPlotMonth);
        SetResultPowerPlot(year, kPowerPlotYear);
    }
    void TearDown() override { ResetProgramState(); }
    int Draw() {
        // The recorded canvas calls are dropped on return; callers look at ctrl, which outlives
        // the drawing.
        TRecordingCanvasBackend backend;
        TCanvas canvas(&backend);
        return DrawPowerGraph(ctrl, plots, watt, VSM_SHARED_DATA_DIR, canvas,
                              TRect{0, 0, 800, 500});
    }
    // The reference leads into ctrl's model, so call Draw() first and fetch the series again after
    // another drawing.
    const std::vector<double>& Series(int jiku, int kei) const {
        return *ctrl.Model()->GetKei(jiku, kei);
    }

    Tgraph_ctrl_vsx ctrl;
    Tgraph_plot day{nullptr, 3};
    Tgraph_plot month{nullptr, 3};
    Tgraph_plot year{nullptr, 3};
    TPowerGraphPlots plots;
    Twatt watt;
};

// 2 and 3 both lead to the year graph, and 7, which stands for no kind, falls back to the day
// graph.
TEST(PowerGraphKinds, FollowTheDisplayedKind) {
    EXPECT_EQ(PowerGraphKindOf(0), 0);
    EXPECT_EQ(PowerGraphKindOf(1), 1);
    EXPECT_EQ(PowerGraphKindOf(2), 2);
    EXPECT_EQ(PowerGraphKindOf(3), 2);
    EXPECT_EQ(PowerGraphKindOf(7), 0);
}

// A comma closes a label, so text after the last comma is dropped and "a,b,rest" gives two labels.
// Empty labels count, which keeps 5 at index 4 and 30 at index 29.
TEST(PowerGraphKinds, MonthLabelsEndAtEveryComma) {
    const std::vector<std::string> labels =
        SplitGraphLabels("1,,,,5,,,,,10,,,,,15,,,,,20,,,,,25,,,,,30,,(日),");
    ASSERT_EQ(labels.size(), 32u);
    EXPECT_EQ(labels[0], "1");
    EXPECT_EQ(labels[4], "5");
    EXPECT_EQ(labels[29], "30");
    EXPECT_EQ(labels[30], "");
    EXPECT_EQ(labels[31], "(日)");
    EXPECT_EQ(SplitGraphLabels("a,b,rest").size(), 2u);
}

// The day count comes back through the last argument. February gets 29 days only in a leap year
// with the flag true; 2012 without the flag and 2013 with it both give 28. August has 31 days plus
// one closing label, 32 in all.
TEST(PowerGraphKinds, MonthLabelsByTheMonthsDays) {
    ResetProgramState();
    int days = 0;
    MonthGraphLabels(2, 2012, true, days);
    EXPECT_EQ(days, 29);
    MonthGraphLabels(2, 2012, false, days);
    EXPECT_EQ(days, 28);
    MonthGraphLabels(2, 2013, true, days);
    EXPECT_EQ(days, 28);
    MonthGraphLabels(9, 2013, false, days);
    EXPECT_EQ(days, 30);
    const std::string& august = MonthGraphLabels(8, 2013, false, days);
    EXPECT_EQ(days, 31);
    EXPECT_EQ(SplitGraphLabels(august).size(), 32u);
}

// With no records the layout is still read and the view built; the series stays empty.
TEST_F(PowerGraph, WithoutResultsTheDayGraphHasItsTextsAndNoData) {
    EXPECT_EQ(Draw(), 0);
    EXPECT_EQ(ctrl.ViewType(), GraphViewKasane);
    EXPECT_EQ(day.GetPlotKind(), 0);
    EXPECT_TRUE(Series(0, 0).empty());
    ASSERT_NE(ctrl.View(), nullptr);
    EXPECT_EQ(ctrl.View()->items.size(), 19u); // watt_day.ksk was read
}

TEST_F(PowerGraph, TheDisplayedDayFromFourToTwenty) {
    // Three days are stored, so a count of 17 rows also shows that the other two days were left
    // out.
    PowerMonth(watt, 8, 3);
    watt.pageSelection.periodKind = 0;
    watt.pageSelection.month = 8;
    watt.pageSelection.day = 2;
    day.is3D = 1;
    EXPECT_EQ(Draw(), 0);
    EXPECT_EQ(ctrl.ViewType(), GraphView3d);
    // 4:00 to 20:00 of the 2nd: 17 hourly rows, noon's PV power at its place.
    ASSERT_EQ(Series(0, 0).size(), 17u);
    // Index 8 is 12:00, eight hours after the first row at 4:00.
    EXPECT_NEAR(Series(0, 0)[8], 3.6 * std::sin(7 / 14.0 * 3.14159), 1e-9);
    EXPECT_DOUBLE_EQ(ctrl.Model()->GetXValues()->front(), 0.0);
}

// The texts under the chart name the inverter it draws, the period bar's
// choice, whatever the report's choice is; the yearly graph of the summary
// print draws the whole system and says so.
TEST_F(PowerGraph, TheTextsNameTheInverterTheChartDraws) {
    // The expected texts are English with a decimal point, so the test sets its own locale and
    // separator and keeps the previous locale to put back at the end.
    const std::string locale = Platform::ActiveLocale();
    Platform::SetActiveLocale("USA");
    SetThousandSeparatorChar(',');
    PowerMonth(watt, 8, 3);
    // Gives the two inverters PV power in the ratio 1 to 2 and stores the sum at index -1, the
    // whole system. The noon value thus tells which was drawn: 3.6 for the first, 7.2 for the
    // second, 10.8 for all.
    for (TDataEachTime& record : watt.results) {
        const double pv = record.GetValue(5, 0);
        record.SetInverterCount(2);
        record.SetValue(5, 3.0 * pv, -1);
        record.SetValue(5, pv, 0);
        record.SetValue(5, 2.0 * pv, 1);
    }
    watt.inverters.resize(2);
    watt.resultConditions.spec.capacity = 9.5;
    // 4.0 + 5.5 = 9.5, three different numbers, so the capacity text shows which one was chosen.
    watt.resultConditions.spec.inverterCapacities = {4.0, 5.5};
    watt.pageSelection.periodKind = 0;
    watt.pageSelection.month = 8;
    watt.pageSelection.day = 2;
    // Looks the item up in the current view at each call, so it can be used again after a redraw.
    // The indices are places in the view's item list, 15 for the inverter and 12 for the capacity.
    // The cast to a reference throws if the item there is not a text.
    const auto text = [this](int item) {
        return dynamic_cast<Tgraph_item_text&>(*ctrl.View()->items[static_cast<std::size_t>(item)])
            .text;
    };
    struct Case {
        int periodBar;
        int report;
        double noonFactor; // of the first inverter's PV power
        const char* inverter;
        const char* capacity;
    };
    // The two choices differ in both cases, so a chart that followed the report's would fail.
    // Inverters count from 0 and -1 means all of them, hence 1 in the period bar gives Inverter2.
    for (const Case& c : {Case{1, -1, 2.0, "Inverter:Inverter2", "Capacity:5.50 kW"},
                          Case{-1, 0, 3.0, "Inverter:All of Inverter", "Capacity:9.50 kW"}}) {
        SCOPED_TRACE(c.inverter);
        watt.pageSelection.inverter = c.periodBar;
        watt.selectedInverter = c.report;
        EXPECT_EQ(Draw(), 0);
        ASSERT_EQ(Series(0, 0).size(), 17u);
        EXPECT_NEAR(Series(0, 0)[8], c.noonFactor * 3.6 * std::sin(7 / 14.0 * 3.14159), 1e-9);
        EXPECT_EQ(text(15), c.inverter);
        EXPECT_EQ(text(12), c.capacity);
    }
    // Picks the second inverter for the report, so that the whole-system texts below show that
    // this choice is not followed.
    watt.selectedInverter = 1;
    watt.resultConditions.param.calcMode = 1;
    TRecordingCanvasBackend backend;
    TCanvas canvas(&backend);
    DrawYearlyPowerGraph(ctrl, year, watt, VSM_SHARED_DATA_DIR, canvas, TRect{0, 0, 800, 500});
    EXPECT_EQ(text(15), "Inverter:All of Inverter");
    EXPECT_EQ(text(12), "Capacity:9.50 kW");
    ResetThousandSeparatorChar();
    Platform::SetActiveLocale(locale);
}

TEST_F(PowerGraph, AMonthIsPaddedToItsDays) {
    // Only 20 of September's 30 days have results; padding the rest keeps the series as long as
    // the axis. The 31 labels are one for each day and the closing one.
    PowerMonth(watt, 9, 20);
    watt.pageSelection.periodKind = 1;
    watt.pageSelection.month = 9;
    EXPECT_EQ(Draw(), 1);
    EXPECT_EQ(month.GetPlotKind(), 1);
    const std::vector<double>& pv = Series(0, 0);
    ASSERT_EQ(pv.size(), 30u);
    EXPECT_GT(pv[0], 10.0); // a day's kWh
    EXPECT_DOUBLE_EQ(pv[29], GraphFillerValue);
    EXPECT_EQ(ctrl.View()->x_jiku.size(), 31u);
}

TEST_F(PowerGraph, AYearIsPaddedToTwelveMonths) {
    // March is the only month with results and stands at index 0, not 2: values are packed from
    // the front and the padding follows.
    PowerMonth(watt, 3, 2);
    watt.resultConditions.param.calcMode = 3;
    watt.pageSelection.periodKind = 3;
    EXPECT_EQ(Draw(), 2);
    const std::vector<double>& pv = Series(0, 0);
    ASSERT_EQ(pv.size(), 12u);
    EXPECT_GT(pv[0], 20.0);
    EXPECT_DOUBLE_EQ(pv[1], GraphFillerValue);
}

// The day and the year graph with the temperatures on the outermost left
// axis: every text stays inside the drawing, that axis's labels too.
TEST_F(PowerGraph, TheTemperatureAxisLabelsStayInsideTheDrawing) {
    // The looks of a new document, the temperatures on their own axis.
    SetDefaultPowerPlot(day, 0);
    // Replaces the looks that SetUp() gave this plot; the month plot is not drawn here and keeps
    // its own.
    SetDefaultPowerPlot(year, 2);
    PowerMonth(watt, 8, 3);
    for (TDataEachTime& record : watt.results) {
        record.SetValue(9, 45.0, 0);
        record.SetValue(10, 28.0, 0);
    }
    watt.resultConditions.param.calcMode = 3;
    for (const int periodKind : {0, 3}) {
        SCOPED_TRACE(periodKind);
        watt.pageSelection.periodKind = periodKind;
        watt.pageSelection.month = 8;
        watt.pageSelection.day = 2;
        TRecordingCanvasBackend backend;
        TCanvas canvas(&backend);
        DrawPowerGraph(ctrl, plots, watt, VSM_SHARED_DATA_DIR, canvas, TRect{0, 0, 800, 500});
        // If axis 4 were unused there would be no temperature labels, and the limit below would
        // say nothing about them.
        ASSERT_TRUE(ctrl.Model()->IsJikuUsed(4));
        // Starts at the right edge of the 800 wide drawing and moves down to the leftmost text
        // position.
        int left = 800;
        for (const TCanvasCall& text : backend.Of(TCanvasCall::Text)) {
            left = std::min(left, text.points[0].x);
        }
        EXPECT_GE(left, 0);
    }
}

// February of a leap year: 28 day slots with typical-year weather, 29 with
// a dated (JWA) weather file.
TEST_F(PowerGraph, ALeapFebruaryHasItsTwentyNinthDayOnlyWithDatedWeather) {
    const auto& texts = Translation::TransString().GetVesmiraIni()->MainForm;
    struct TCase {
        const char* name;
        bool jwa;
        std::size_t slots;
        const std::string& labels;
    };
    for (const TCase& c : {TCase{"typical year", false, 28, texts.MntGrpJiku0},
                           TCase{"dated weather", true, 29, texts.MntGrpJiku3}}) {
        SCOPED_TRACE(c.name);
        // Only 20 days are recorded, so the last slot is filler in both cases, whether it is the
        // 28th or the 29th.
        PowerMonth(watt, 2, 20, 2012);
        watt.calcYear = 2012;
        watt.resultConditions.param.useJwaFile = c.jwa;
        watt.pageSelection.periodKind = 1;
        watt.pageSelection.month = 2;
        EXPECT_EQ(Draw(), 1);
        EXPECT_EQ(Series(0, 0).size(), c.slots);
        EXPECT_DOUBLE_EQ(Series(0, 0).back(), GraphFillerValue);
        EXPECT_EQ(ctrl.View()->x_jiku.size(), SplitGraphLabels(c.labels).size());
    }
}

// Twelve representative days (one day of each month) give the year graph,
// a point for every month.
TEST_F(PowerGraph, TwelveRepresentativeDaysGiveTheYearGraph) {
    watt.results.clear();
    // The 15th alone stands for its month. Since every month has such a day, no slot may hold
    // filler.
    for (int m = 1; m <= 12; ++m) {
        for (int h = 0; h < 24; ++h) {
            TDataEachTime record;
            record.chCount = kChannelCount;
            record.SetInverterCount(1);
            record.time = Ttime(2013, m, 15, h, 0, 0);
            const double s = h > 5 && h < 19 ? std::sin((h - 5) / 14.0 * 3.14159) : 0.0;
            record.SetValue(0, 0.8 * s, 0);
            record.SetValue(5, 3.6 * s, 0);
            record.SetValue(6, 3.4 * s, 0);
            watt.results.push_back(record);
        }
    }
    watt.resultConditions.param.calcMode = 2;
    watt.pageSelection.periodKind = 2;
    EXPECT_EQ(Draw(), 2);
    EXPECT_EQ(year.GetPlotKind(), 2);
    const std::vector<double>& pv = Series(0, 0);
    ASSERT_EQ(pv.size(), 12u);
    for (double value : pv) {
        EXPECT_GT(value, 0.0);
        EXPECT_NE(value, GraphFillerValue);
    }
}

// The printed page: in portrait the graph spans the printable width, in
// landscape its left 40 %; 0.75 of its width high; the table fills the rest
// below it. The plot prints framed on white.
TEST_F(PowerGraph, ThePrintedPageInBothOrientations) {
    struct TCase {
        const char* name;
        TRect page;
        TRect graph;
    };
    // Portrait: the page is 4800 wide, so the graph is 4800 by 3600 and ends at 200 + 3600 = 3800.
    // Landscape: 40 % of 6801 is 2720 without the fraction and 0.75 of that is 2040, which gives
    // the right edge 100 + 2720 = 2820 and the bottom 200 + 2040 = 2240.
    const TCase cases[] = {
        {"portrait", {100, 200, 4900, 6900}, {100, 200, 4900, 3800}},
        {"landscape", {100, 200, 6901, 4900}, {100, 200, 2820, 2240}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        PowerMonth(watt, 8, 3);
        watt.pageSelection.periodKind = 1;
        watt.pageSelection.month = 8;
        // Set again in each round, because printing leaves its own frame and colours in the plot.
        // The day plot gets the same frame style and must keep it, as it is not the one printed.
        month.frameStyle = 3;
        month.plotColor = 0x00FFFF;
        day.frameStyle = 3;
        TRecordingCanvasBackend backend;
        TCanvas canvas(&backend);
        // A green pen beforehand, so that black inside the callback shows that the pen was set
        // before the table is drawn.
        canvas.Pen.Color = 0x00FF00;
        TRect table;
        TColor pen = 0;
        const TRect graph = DrawPowerPrintPage(ctrl, plots, watt, VSM_SHARED_DATA_DIR, canvas,
                                               c.page, [&](TCanvas& drawn, const TRect& rect) {
                                                   table = rect;
                                                   pen = drawn.Pen.Color;
                                               });
        EXPECT_EQ(graph, c.graph);
        // The table takes the full page width in landscape too, not just the space under the
        // graph.
        EXPECT_EQ(table, (TRect{c.page.left, c.graph.bottom, c.page.right, c.page.bottom}));
        EXPECT_EQ(pen, clBlack);
        EXPECT_EQ(month.frameStyle, 1);
        EXPECT_EQ(month.fillColor, 0xFFFFFFu);
        EXPECT_EQ(month.plotColor, 0xFFFFFFu);
        EXPECT_EQ(day.frameStyle, 3);
        // The graph was drawn into its rectangle, on white also where the
        // graph colours of the screen are others.
        EXPECT_EQ(ctrl.View()->x_jiku.size(), 32u);
        EXPECT_EQ(ctrl.View()->back_color, 0xFFFFFFu);
        EXPECT_EQ(ctrl.View()->waku_haikei_color, 0xFFFFFFu);
    }
    // The screen's graph stays in its colours.
    Draw();
    EXPECT_NE(ctrl.View()->waku_haikei_color, 0xFFFFFFu);
}

} // namespace

}  // namespace graphs_powergraph_test_file
