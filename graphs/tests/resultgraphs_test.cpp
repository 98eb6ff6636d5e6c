/*
 * Loads .ksk settings files from the shared Env_data folder into graph views and checks the kinds
 * of their items, then fills plots through SetResultPowerPlot and SetResultEconomyPlot. The
 * drawing test works in a fixed order: settings file, cleared series, day rows, configuration from
 * the plot, and last a draw on a recording canvas. Both tests reset the program state first, so
 * neither depends on what the other left behind.
 */
#include "graphs/graphctrlvsx.h"
#include "graphs/graphitemlegend.h"
#include "graphs/resultplots.h"

#include "core/programstate.h"
#include "core/recordingcanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace graphs_resultgraphs_test_file {

namespace {

std::string EnvData(const std::string& name) {
    return std::string(VSM_SHARED_DATA_DIR) + "/Env_data/" + name;
}

// A clear day of hourly rows: PV and AC power, irradiation.
std::vector<Tch_data> ClearDay() {
    std::vector<Tch_data> rows;
    for (int h = 0; h < 24; ++h) {
        Tch_data row;
        row.chCount = kChannelCount;
        row.time = Ttime(2013, 8, 5, h, 0, 0);
        // Half a sine wave from 5:00 to 19:00: the 14 hours map to 0 to pi, so h = 12 gives s = 1
        // and the peaks 3.6 and 3.4, and night hours stay at zero.
        const double s = h >= 5 && h <= 19 ? std::sin((h - 5) / 14.0 * 3.14159) : 0.0;
        row.values[0] = 0.6 * s;
        row.values[1] = 0.9 * s;
        row.values[5] = 3.6 * s;
        row.values[6] = 3.4 * s;
        rows.push_back(row);
    }
    return rows;
}

TEST(ResultGraphs, TheSettingsFilesGiveTheItemsTheirRoles) {
    ResetProgramState();
    for (const char* name :
         {"watt_day.ksk", "watt_month.ksk", "watt_year.ksk", "watt_day_tikuji.ksk"}) {
        SCOPED_TRACE(name);
        Tgraph_model model;
        Tgraph_view view(&model);
        ASSERT_TRUE(view.LoadFile(EnvData(name)));
        ASSERT_EQ(view.items.size(), 19u);
        for (int i = 0; i < 19; ++i) {
            EXPECT_EQ(view.items[i]->item_kind, i <= 1 ? "LEGEND" : "TEXT") << i;
        }
        EXPECT_EQ(view.y_jiku[7].x, 580);
    }
    const std::pair<const char*, int> economy[] = {
        {"eco.ksk", 2}, {"recov.ksk", 1}, {"charge.ksk", 1}};
    for (const auto& [name, legend] : economy) {
        SCOPED_TRACE(name);
        Tgraph_model model;
        Tgraph_view view(&model);
        ASSERT_TRUE(view.LoadFile(EnvData(name)));
        ASSERT_GE(view.items.size(), 4u);
        for (std::size_t i = 0; i < view.items.size(); ++i) {
            // Exactly one item is the legend, and its index depends on the file: 2 in eco.ksk, 1
            // in the other two.
            EXPECT_EQ(view.items[i]->item_kind, static_cast<int>(i) == legend ? "LEGEND" : "TEXT");
        }
    }
}

TEST(ResultGraphs, ADayGraphFromTheDefaultPlot) {
    ResetProgramState();
    Tgraph_plot plot(nullptr, 1);
    SetResultPowerPlot(plot, kPowerPlotDay);
    EXPECT_EQ(plot.axisCount, 3);
    EXPECT_EQ(plot.titles.size(), 5u);
    Tgraph_ctrl_vsx ctrl;
    ctrl.Create();
    ctrl.SetViewType(2);
    ASSERT_TRUE(ctrl.LoadSettingsFrom(EnvData("watt_day.ksk")));
    ctrl.ClearSeries();
    Tch labels;
    ASSERT_EQ(ctrl.SetDayRows(ClearDay(), labels, GetNullLineProducer()), 1);
    ASSERT_TRUE(ctrl.ConfigurePowerGraph(plot, false));
    const Tgraph_view& v = *ctrl.View();
    // PV and AC power, total and direct irradiation: all in the main legend.
    const auto& legend = dynamic_cast<const Tgraph_item_legend&>(*v.items[1]);
    ASSERT_EQ(legend.rei.size(), 4u);
    EXPECT_EQ(legend.rei[0].text, "PV Power");
    EXPECT_EQ(legend.rei[2].text, "Total Irr");
    // Axes 0 and 1 in use: the frame from 60 to 580.
    EXPECT_EQ(v.waku_rect.left, 60);
    EXPECT_EQ(v.waku_rect.right, 580);
    // The highest power of the day, 3.6 at noon, is rounded up to 4.
    EXPECT_DOUBLE_EQ(v.y_jiku[0].max, 4.0);
    TRecordingCanvasBackend backend;
    TCanvas canvas(&backend);
    EXPECT_TRUE(ctrl.Draw(canvas, 0, 0, 800, 500));
    EXPECT_GT(backend.Count(TCanvasCall::Rectangle), 20u);

    // The month and year plots name their series as totals; the economy plots.
    Tgraph_plot month(nullptr, 3);
    SetResultPowerPlot(month, kPowerPlotMonth);
    EXPECT_EQ(month.GetPlotKind(), 1);
    Tgraph_plot eco(nullptr, 6);
    SetResultEconomyPlot(eco, kEconomyEnergyBalance);
    EXPECT_EQ(eco.axes[1].series[0].channel, 2);
    EXPECT_EQ(eco.axes[2].series[0].channel, -1);
    // The same plot is filled a second time, and the new channels must replace the old ones: axis
    // 1 goes from channel 2 to -1.
    SetResultEconomyPlot(eco, kEconomyRecovery);
    EXPECT_EQ(eco.axes[0].series[1].channel, 2);
    EXPECT_EQ(eco.axes[1].series[0].channel, -1);
}

} // namespace

}  // namespace graphs_resultgraphs_test_file
