/*
 * Drives one graph control through its public calls and checks what lands in its model and its
 * view. Each fixture test starts from a created control with 19 fresh view items and a six-axis
 * plot that has no channels. Measured rows go in through SetDayRows or SetPowerData and come out
 * on the (axis, series) pairs that ChannelSeriesMap gives. The configure calls then turn the
 * plot's choices into used series, legend entries, colours, titles and positions. Create has to
 * come first: the last test shows the calls being refused without it.
 */
#include "graphs/graphctrlvsx.h"

#include "core/numformat.h"
#include "core/recordingcanvas.h"
#include "core/programstate.h"
#include "graphs/graphitemlegend.h"
#include "localisation/transstring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace graphs_graphctrlvsx_test_file {

namespace {

// Rows of one day every hour at hh:minute, channel c holding c + hour / 100.
std::vector<Tch_data> DayRows(int minute, int fromHour = 0, int toHour = 23) {
    std::vector<Tch_data> rows;
    // Both ends are included, so the defaults give 24 rows. The index of a row is its hour minus
    // fromHour, which the index checks below rely on.
    for (int h = fromHour; h <= toHour; ++h) {
        Tch_data row;
        row.chCount = kChannelCount;
        row.time = Ttime(2013, 8, 5, h, minute, 0);
        for (int c = 0; c < kChannelCount; ++c) {
            // The value names both its channel and its hour: 6.03 can only be channel 6 at hour 3,
            // so a mixed-up series or a shifted window shows at once.
            row.values[static_cast<std::size_t>(c)] = c + h / 100.0;
        }
        rows.push_back(row);
    }
    return rows;
}

// The 19 items of a power graph's settings: legends 0 to 2, texts after.
void AddPowerItems(Tgraph_view& view) {
    view.items.clear();
    for (int i = 0; i < 19; ++i) {
        if (i <= 2) {
            view.items.push_back(std::make_unique<Tgraph_item_legend>(&view));
        } else {
            view.items.push_back(std::make_unique<Tgraph_item_text>());
        }
        // Numbered texts let a test tell a title that was kept ("t4") from one that was cleared
        // ("").
        view.items.back()->SetText("t" + std::to_string(i));
        // 1000 is far from the positions the layout tests expect, so a side still at 1000 was not
        // moved.
        view.items.back()->SetRect(1000, 1000, 1001, 1001);
    }
}

Tgraph_item_legend& Legend(Tgraph_ctrl& ctrl, int item) {
    // The cast to a reference throws std::bad_cast for an item that is no legend, so a wrong index
    // among the items fails the test. Only items 0 to 2 qualify.
    return dynamic_cast<Tgraph_item_legend&>(*ctrl.View()->items[static_cast<std::size_t>(item)]);
}

std::string ItemText(Tgraph_ctrl& ctrl, int item) {
    // This is also called for item 2, a legend, so the legend class has to derive from
    // Tgraph_item_text or the cast throws.
    return dynamic_cast<Tgraph_item_text&>(*ctrl.View()->items[static_cast<std::size_t>(item)])
        .text;
}

// A plot whose axis k shows the channels, one entry each.
void UseChannels(Tgraph_plot& plot, int axis, const std::vector<int>& channels) {
    // Every entry of the axis is emptied first; otherwise a second call with fewer channels would
    // leave old ones behind. Other axes keep their channels.
    for (TjikuSeries& s : plot.axes[static_cast<std::size_t>(axis)].series) {
        s.channel = -1;
    }
    for (std::size_t i = 0; i < channels.size(); ++i) {
        // The index is not checked here, so the list must not be longer than the axis has series
        // entries.
        plot.axes[static_cast<std::size_t>(axis)].series[i].channel = channels[i];
        // Each channel gets its own colour, for example 0x106 for channel 6, so a test can follow
        // it into the view.
        plot.axes[static_cast<std::size_t>(axis)].series[i].color = 0x100 + channels[i];
    }
}

class GraphCtrlVsx : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        // A fatal failure here keeps the test body from running, which matters because the lines
        // below and the tests dereference View().
        ASSERT_TRUE(ctrl.Create());
        ctrl.SetViewType(0);
        AddPowerItems(*ctrl.View());
        for (Tjiku& axis : plot.axes) {
            // With both limits at 0 the plot fixes no range, and ScaleAxis takes it from the data.
            axis.max = 0;
            axis.min = 0;
            for (TjikuSeries& s : axis.series) {
                // -1 marks an entry without a channel. 0 would not do, since it is a real channel.
                s.channel = -1;
            }
        }
        plot.SetPlotKind(0);
        plot.is3D = 0;
    }
    void TearDown() override { ResetProgramState(); }

    Tgraph_ctrl_vsx ctrl;
    // Six axes, so 5 is the last valid plot axis index.
    Tgraph_plot plot{nullptr, 6};
    Tch labels;
};

TEST_F(GraphCtrlVsx, TheChannelMap) {
    // Row c holds the axis and the series of channel c: channel 6 is {0, 1}, the second series of
    // axis 0.
    const int expected[12][2] = {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {0, 0},
                                 {0, 1}, {2, 0}, {3, 0}, {4, 0}, {4, 1}, {5, 0}};
    for (int c = 0; c < 12; ++c) {
        // Neither -1 is a valid result, so an output that was not written fails the comparison.
        int a = -1;
        int s = -1;
        ASSERT_TRUE(ChannelSeriesMap(c, a, s));
        EXPECT_EQ(a, expected[c][0]);
        EXPECT_EQ(s, expected[c][1]);
    }
    int a = 0;
    int s = 0;
    // 12 is the first channel past the table. 45 has no place in the map either, although it has a
    // legend text below.
    EXPECT_FALSE(ChannelSeriesMap(12, a, s));
    EXPECT_FALSE(ChannelSeriesMap(45, a, s));
    EXPECT_EQ(ChannelLegendText(5, true), "PV Power");
    EXPECT_EQ(ChannelLegendText(5, false), "PV Energy");
    EXPECT_EQ(ChannelLegendText(0, true), "Direct Irr");
    EXPECT_EQ(ChannelLegendText(45, true), "制御率");
}

TEST_F(GraphCtrlVsx, HalfHourRowsStartHalfAnHourEarly) {
    const std::vector<Tch_data> rows = DayRows(30);
    // Index 4 is 4:30, already past the hour, so the search steps back one row to 3:30 and the
    // curve begins before the left edge.
    EXPECT_EQ(FindFirstRowAtHour(rows, 4), 3u);
    EXPECT_EQ(FindLastRowAtHour(rows, 20), 20u);
    ASSERT_EQ(ctrl.SetDayRows(rows, labels, GetNullLineProducer()), 1);
    const std::vector<double>& x = *ctrl.Model()->GetXValues();
    ASSERT_EQ(x.size(), 18u); // 3:30 to 20:30
    // x is the time after 4:00 divided by 16 hours: 3:30 gives -0.5 / 16 = -0.03125, and 20:30
    // gives 16.5 / 16, just past 1.
    EXPECT_DOUBLE_EQ(x[0], -0.03125);
    EXPECT_DOUBLE_EQ(x[17], 16.5 / 16);
    // Channel 6 (AC) on (0, 1), channel 0 on (1, 0).
    EXPECT_DOUBLE_EQ(ctrl.Model()->GetKei(0, 1)->at(0), 6.03);
    // Entry 17 is the row of hour 20, where channel 0 holds 0 + 20 / 100.
    EXPECT_DOUBLE_EQ(ctrl.Model()->GetKei(1, 0)->at(17), 0.20);
    EXPECT_TRUE(ctrl.Model()->GetKei(7, 0)->empty()); // the null producer
    EXPECT_TRUE(ctrl.Model()->IsKeiUsed(7, 0));
}

TEST_F(GraphCtrlVsx, DayWindowsOnTheFullHourAndWithoutTheEvening) {
    std::vector<Tch_data> rows = DayRows(0);
    // The row at 4:00 meets the hour exactly, so there is no step back and x runs from 0 to 1.
    EXPECT_EQ(FindFirstRowAtHour(rows, 4), 4u);
    ASSERT_EQ(ctrl.SetDayRows(rows, labels, GetNullLineProducer()), 1);
    EXPECT_DOUBLE_EQ(ctrl.Model()->GetXValues()->front(), 0.0);
    EXPECT_DOUBLE_EQ(ctrl.Model()->GetXValues()->back(), 1.0);
    // No row at 20: the window runs to the last row.
    rows = DayRows(10, 5, 18);
    EXPECT_EQ(FindFirstRowAtHour(rows, 4), 0u);
    EXPECT_EQ(FindLastRowAtHour(rows, 20), rows.size() - 1);
    // The very first row at 4:10: nothing earlier to step back to.
    rows = DayRows(10, 4, 6);
    EXPECT_EQ(FindFirstRowAtHour(rows, 4), 0u);
    // A night that ends before 4:00: nothing after the first row.
    rows = DayRows(0, 0, 2);
    // Three rows exist, yet the result is 0 and not the last index 2, unlike the day from 5 to 18
    // above.
    EXPECT_EQ(FindLastRowAtHour(rows, 20), 0u);
    // Without rows the call reports 0, where a filled day reports 1.
    EXPECT_EQ(ctrl.SetDayRows({}, labels, GetNullLineProducer()), 0);
}

TEST_F(GraphCtrlVsx, PowerDataFillsAndPads) {
    std::vector<Tch> rows(2);
    // Channel 5 belongs on (0, 0), which is where the values are looked up below.
    rows[0].values[5] = 1.5;
    rows[1].values[5] = 2.5;
    class TLine : public IGraphLineProducer {
    public:
        // 33 points differ from the four values of the other series, which shows that the line
        // keeps its own length.
        void Produce(std::vector<double>& out) override { out.assign(33, 100.0); }
    } line;
    ASSERT_EQ(ctrl.SetPowerData(rows, 4, line, false), 1);
    // Two rows for a count of four: the missing places are filled with 1e-10, not with 0.
    EXPECT_EQ(*ctrl.Model()->GetKei(0, 0), (std::vector<double>{1.5, 2.5, 1e-10, 1e-10}));
    EXPECT_EQ(ctrl.Model()->GetKei(7, 0)->size(), 33u);
    // Unlike SetDayRows, this call supplies no x values.
    EXPECT_TRUE(ctrl.Model()->GetXValues()->empty());
    // A February of 27 rows padded to 28 days.
    ctrl.ClearSeries();
    ctrl.SetPowerData(std::vector<Tch>(27), 27, GetNullLineProducer(), false);
    ASSERT_TRUE(ctrl.PadSeries(28 - 27));
    EXPECT_EQ(ctrl.Model()->GetKei(0, 0)->size(), 28u);
    EXPECT_EQ(ctrl.Model()->GetKei(0, 0)->back(), GraphFillerValue);
    // Padding also reaches a series that had no data: (6, 4) was empty, receives the one added
    // value and counts as used from then on.
    EXPECT_EQ(ctrl.Model()->GetKei(6, 4)->size(), 1u);
    EXPECT_TRUE(ctrl.Model()->IsKeiUsed(6, 4));
}

TEST_F(GraphCtrlVsx, ScaleAxisTable) {
    // The data go to series (0, 0) of the model, plotMin and plotMax to plot axis 2; the last
    // three are the expected scale of view axis 0.
    struct TCase {
        std::vector<double> data;
        double plotMin;
        double plotMax;
        double min;
        double max;
        double step;
    };
    // Limits of 0 and 0 take the scale from the data: 0 to 3.6 becomes 0 to 4 in steps of 1. An
    // upper limit of 0.01 has the same result. Limits such as 0 to 150 or -10 to 10 are taken over
    // unchanged, even though 150 is no multiple of its step 20.
    const TCase cases[] = {
        {{0, 3.6}, 0, 0, 0, 4, 1},       {{}, 0, 0, 0, 0.02, 0.01},
        {{-3.6, 3.6}, 0, 0, -4.5, 4, 2}, {{0, 3.6}, 0, 0.01, 0, 4, 1},
        {{0, 3.6}, 0, 150, 0, 150, 20},  {{0, 3.6}, -10, 10, -10, 10, 5},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.plotMax);
        // Needed so that the row without data does not see the series of the row before it.
        ctrl.ClearSeries();
        if (!c.data.empty()) {
            ctrl.SetSeries(0, 0, c.data);
        }
        plot.axes[2].min = c.plotMin;
        plot.axes[2].max = c.plotMax;
        // The first argument picks the plot axis that supplies the limits, the second the view
        // axis that receives the scale.
        ASSERT_TRUE(ctrl.ScaleAxis(2, 0, plot));
        const Tgraph_view::t_y_jiku& axis = ctrl.View()->y_jiku[0];
        EXPECT_DOUBLE_EQ(axis.min, c.min);
        EXPECT_DOUBLE_EQ(axis.max, c.max);
        EXPECT_DOUBLE_EQ(axis.haba, c.step);
    }
    EXPECT_FALSE(ctrl.ScaleAxis(6, 0, plot));
}

// An axis of data that are all zero shows every label once.
TEST_F(GraphCtrlVsx, AnAllZeroAxisRepeatsNoLabel) {
    ctrl.ClearSeries();
    ctrl.SetSeries(0, 0, {0.0, 0.0, 0.0});
    ASSERT_TRUE(ctrl.ScaleAxis(2, 0, plot));
    // Declared before the canvas, which draws into it through a pointer, so it is destroyed after
    // the canvas.
    TRecordingCanvasBackend backend;
    TCanvas canvas(&backend);
    ASSERT_TRUE(ctrl.View()->DrawYAxes(canvas));
    std::vector<std::string> labels;
    for (const TCanvasCall& call : backend.Of(TCanvasCall::Text)) {
        // Only texts that begin with 0 or a minus sign are collected; other drawn texts stay out
        // of the comparison.
        if (!call.text.empty() && (call.text[0] == '0' || call.text[0] == '-')) {
            labels.push_back(call.text);
        }
    }
    // With fewer than two labels the check for repeats would pass without proving anything.
    ASSERT_GE(labels.size(), 2u);
    std::vector<std::string> sorted = labels;
    // adjacent_find compares neighbours only, so equal labels have to be brought together first.
    // The unsorted list is kept for the failure message.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end())
        << ::testing::PrintToString(labels);
}

TEST_F(GraphCtrlVsx, LegendsSplitAboveFiveSeries) {
    UseChannels(plot, 0, {5, 6});
    UseChannels(plot, 1, {0, 1, 2, 3});
    ctrl.SetDayRows(DayRows(0), labels, GetNullLineProducer());
    ASSERT_TRUE(ctrl.ConfigurePowerGraph(plot, false));
    // Six channels are split three and three in plot order: 5, 6 and 0 go to legend 0, and 1, 2
    // and 3 to legend 1.
    ASSERT_EQ(Legend(ctrl, 0).rei.size(), 3u);
    ASSERT_EQ(Legend(ctrl, 1).rei.size(), 3u);
    EXPECT_EQ(Legend(ctrl, 0).rei[0].text, "PV Power");
    // The first entry of the second legend is channel 1, which the map puts on axis 1, series 1.
    EXPECT_EQ(Legend(ctrl, 1).rei[0].jiku, 1);
    EXPECT_EQ(Legend(ctrl, 1).rei[0].kei, 1);
    EXPECT_EQ(ctrl.View()->y_jiku[0].keiretsu[1].sen_color, 0x106u);
    // Channel 4 belongs on (1, 4) and was not chosen, so that series is switched off.
    EXPECT_FALSE(ctrl.Model()->IsKeiUsed(1, 4));
    EXPECT_TRUE(ctrl.Model()->IsKeiUsed(1, 3));

    // Five: all in legend 1. A month plot's channel 45 counts when the rate is
    // shown, but gets no series.
    UseChannels(plot, 1, {0, 1, 2});
    plot.SetPlotKind(1);
    ASSERT_TRUE(ctrl.ConfigurePowerGraph(plot, false));
    EXPECT_TRUE(Legend(ctrl, 0).rei.empty());
    EXPECT_EQ(Legend(ctrl, 1).rei.size(), 5u);
    EXPECT_EQ(Legend(ctrl, 1).rei[0].text, "PV Energy");
    UseChannels(plot, 2, {45});
    ASSERT_TRUE(ctrl.ConfigurePowerGraph(plot, true));
    // Six channels count, so the split happens, but 45 adds no entry on a month plot: three
    // entries here and only two in the other legend.
    EXPECT_EQ(Legend(ctrl, 0).rei.size(), 3u);
    EXPECT_EQ(Legend(ctrl, 1).rei.size(), 2u);
    EXPECT_FALSE(ctrl.Model()->IsKeiUsed(7, 0));
}

TEST_F(GraphCtrlVsx, TheControlRateOnADayGraph) {
    UseChannels(plot, 0, {6, 45});
    ASSERT_TRUE(ctrl.ConfigurePowerGraph(plot, true));
    EXPECT_TRUE(ctrl.Model()->IsKeiUsed(7, 0));
    EXPECT_EQ(Legend(ctrl, 1).rei.back().text, "制御率");
    EXPECT_EQ(ctrl.View()->y_jiku[7].keiretsu[0].sen_pattern, 2);
    EXPECT_EQ(ctrl.View()->y_jiku[7].keiretsu[0].sen_width, 2);
    // Configuring again without the rate has to undo what the first call switched on.
    ASSERT_TRUE(ctrl.ConfigurePowerGraph(plot, false));
    EXPECT_FALSE(ctrl.Model()->IsKeiUsed(7, 0));
    EXPECT_EQ(ItemText(ctrl, 18), ""); // axis 7 unused: its title goes
}

TEST_F(GraphCtrlVsx, LayoutByTheAxesInUse) {
    UseChannels(plot, 0, {5});
    ASSERT_TRUE(ctrl.ConfigurePowerGraph(plot, false));
    const Tgraph_view& v = *ctrl.View();
    // Axes 4 and 2 unused, 0 used: frame left 60, item 4 at 20.
    EXPECT_EQ(v.waku_rect.left, 60);
    EXPECT_EQ(v.items[4]->item_rect.left, 20);
    EXPECT_EQ(ItemText(ctrl, 2), "");
    EXPECT_EQ(ItemText(ctrl, 3), "");
    EXPECT_EQ(ItemText(ctrl, 4), "t4");
    // Every right axis unused: frame right 580, their titles gone.
    EXPECT_EQ(v.waku_rect.right, 580);
    for (int item : {5, 6, 7, 8, 18}) {
        EXPECT_EQ(ItemText(ctrl, item), "") << item;
    }
    EXPECT_EQ(v.waku_rect.top, 30); // other edges as they were
    EXPECT_EQ(v.items[4]->item_rect.top, 1000);

    // Everything in use: the settings' outer positions stay, the others step in.
    UseChannels(plot, 0, {5, 7, 9});
    UseChannels(plot, 1, {0, 8, 11});
    UseChannels(plot, 2, {45});
    // The first layout cleared texts and moved items, so a new set is needed. The reference v
    // stays valid because only the items are replaced.
    AddPowerItems(*ctrl.View());
    ASSERT_TRUE(ctrl.ConfigurePowerGraph(plot, true));
    // Axes stand 60 apart: 120 and 180 on the left, 400, 460 and 520 on the right. A title begins
    // 40 left of a left axis (120 - 40 = 80) and 30 right of a right one (520 + 30 = 550).
    EXPECT_EQ(v.y_jiku[2].x, 120);
    EXPECT_EQ(v.items[3]->item_rect.left, 80);
    EXPECT_EQ(v.waku_rect.left, 180);
    EXPECT_EQ(v.items[4]->item_rect.left, 140);
    EXPECT_EQ(v.y_jiku[5].x, 520);
    EXPECT_EQ(v.items[8]->item_rect.left, 550);
    EXPECT_EQ(v.y_jiku[3].x, 460);
    EXPECT_EQ(v.items[7]->item_rect.left, 490);
    EXPECT_EQ(v.waku_rect.right, 400);
    EXPECT_EQ(v.items[5]->item_rect.left, 430);
    EXPECT_EQ(v.items[6]->item_rect.left, 430);
    EXPECT_EQ(ItemText(ctrl, 18), "t18");
}

TEST_F(GraphCtrlVsx, ColoursAndAngles) {
    TColorSetting colors;
    // Six different values, so two swapped colours cannot go unnoticed.
    colors.GraphBack = 1;
    colors.Graph = 2;
    colors.GraphFrame = 3;
    colors.GraphAuxLine = 4;
    colors.GraphScale = 5;
    colors.GraphAxisTitle = 6;
    ctrl.SetColorSetting(&colors);
    plot.is3D = 1;
    plot.azimuth = 0.5F;
    plot.elevation = 0.25F;
    ASSERT_TRUE(ctrl.ConfigurePowerGraph(plot, false));
    const Tgraph_view& v = *ctrl.View();
    EXPECT_EQ(v.back_color, 1u);
    EXPECT_EQ(v.waku_haikei_color, 2u);
    EXPECT_EQ(v.waku_sen_color, 3u);
    // Axis 1 takes the auxiliary line colour, while axis 0 takes the scale colour.
    EXPECT_EQ(v.y_jiku[1].sen_color, 4u);
    EXPECT_EQ(v.y_jiku[0].sen_color, 5u);
    EXPECT_EQ(v.y_jiku[7].title_color, 6u);
    EXPECT_EQ(v.memori_x_sen_color, 4u);
    EXPECT_DOUBLE_EQ(v.view_rotation, 0.5);
    EXPECT_DOUBLE_EQ(v.view_tilt, 0.25);
    ctrl.SetPrintBackground();
    EXPECT_EQ(v.back_color, 0xFFFFFFu);
}

TEST_F(GraphCtrlVsx, EconomyGraphs) {
    const auto& names = Translation::TransString().GetVesmiraIni()->ChName;
    // Recovery: series 0 is no entry of its table, series 1 the cost.
    UseChannels(plot, 0, {0, 1});
    plot.dataRow.units[2] = "1,000 ";
    ASSERT_TRUE(ctrl.ConfigureRecoveryGraph(plot));
    ASSERT_EQ(Legend(ctrl, 1).rei.size(), 1u);
    EXPECT_EQ(Legend(ctrl, 1).rei[0].text, names.Cost);
    EXPECT_TRUE(ctrl.Model()->IsKeiUsed(0, 0));
    EXPECT_FALSE(ctrl.Model()->IsKeiUsed(0, 1));
    // The unit keeps its own trailing space and the title adds another, hence two spaces before
    // the bracket.
    EXPECT_EQ(ctrl.View()->y_jiku[0].title, names.Cost + " ( 1,000  )");

    // Energy balance on one plot axis: series 2 lands on view axis 1, whose
    // title stays (the money axis 1 is not among the plot's axes).
    Tgraph_plot one(nullptr, 1);
    one.axes[0].series[0].channel = 2;
    one.axes[0].series[0].color = 0x77;
    one.dataRow.units[2] = "";
    ctrl.View()->SetAxisTitle(1, "from file");
    ASSERT_TRUE(ctrl.ConfigureEnergyBalanceGraph(one));
    EXPECT_TRUE(ctrl.Model()->IsKeiUsed(1, 0));
    EXPECT_EQ(Legend(ctrl, 2).rei.size(), 1u);
    EXPECT_EQ(ctrl.View()->y_jiku[1].title, "from file");
    EXPECT_EQ(ctrl.View()->y_jiku[1].keiretsu[0].bou_color, 0x77u);
    // With the money axis among them: the title with an empty unit.
    Tgraph_plot two(nullptr, 2);
    two.dataRow.units[2] = "";
    ASSERT_TRUE(ctrl.ConfigureEnergyBalanceGraph(two));
    // An empty unit leaves bare brackets, without the inner spaces of the recovery title.
    EXPECT_EQ(ctrl.View()->y_jiku[1].title, "電　気　料　金 ()");

    // 3D angles: the charge graph takes them, the recovery graph does not.
    plot.is3D = 1;
    plot.azimuth = 0.7F;
    plot.elevation = 0.2F;
    // A known starting value, so that angles left alone can be told from angles that were set.
    ctrl.View()->SetViewAngles(0.1, 0.1);
    ASSERT_TRUE(ctrl.ConfigureRecoveryGraph(plot));
    EXPECT_DOUBLE_EQ(ctrl.View()->view_rotation, 0.1);
    ASSERT_TRUE(ctrl.ConfigureChargeGraph(plot));
    // 0.7F widened to double is not the double 0.7, so the expected value has to pass through
    // float as well.
    EXPECT_DOUBLE_EQ(ctrl.View()->view_rotation, static_cast<double>(0.7F));
    EXPECT_DOUBLE_EQ(ctrl.View()->view_tilt, static_cast<double>(0.2F));
}

TEST(GraphCtrlVsxUncreated, EveryOperationGivesFalse) {
    // Create is not called here, so there is no view or model to work on.
    Tgraph_ctrl_vsx ctrl;
    Tgraph_plot plot(nullptr, 1);
    TCanvas canvas;
    Tch labels;
    EXPECT_EQ(ctrl.SetPowerData({}, 3, GetNullLineProducer(), false), 0);
    EXPECT_EQ(ctrl.SetDayRows(DayRows(0), labels, GetNullLineProducer()), 0);
    EXPECT_FALSE(ctrl.DrawSeries(canvas));
    EXPECT_FALSE(ctrl.ConfigurePowerGraph(plot, true));
    EXPECT_FALSE(ctrl.PadSeries(2));
    EXPECT_FALSE(ctrl.ScaleAxis(0, 0, plot));
    EXPECT_FALSE(ctrl.ConfigureRecoveryGraph(plot));
    // Nothing is returned to compare; the test only needs the call to come back.
    ctrl.SetPrintBackground();
}

} // namespace

}  // namespace graphs_graphctrlvsx_test_file
