#include "app/tests/appfixture.h"
#include "app/ui/tests/samplewindow.h"
#include "app/documentplots.h"
#include "app/economygraphtables.h"
#include "graphs/chartmodel.h"
#include "economics/econo.h"
#include "graphs/economygraphs.h"
#include "graphs/plotchart.h"
#include "platform/locale.h"
#include "yield/watt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app_ui_economyaxes_test_file {

namespace {

using namespace AppTest;

// Every value of a table that a plot's axis shows lies within the axis' range:
// a bar above its axis is cut without a word. Nor is the range more than
// twice the largest value the axis shows (of all its series: the bill with
// and without the PV system share an axis).
void ExpectValuesWithinAxes(const TGraphPlotEconomy& plot, const std::vector<Tch_data>& rows) {
    ASSERT_FALSE(rows.empty());
    int shown = 0;
    for (std::size_t a = 0; a < plot.axes.size(); ++a) {
        const Tjiku& axis = plot.axes[a];
        double axisMost = 0.0;
        for (const TjikuSeries& slot : axis.series) {
            if (slot.channel < 0 || slot.channel > 2) {
                continue;
            }
            ++shown;
            double most = 0.0;
            for (const Tch_data& row : rows) {
                most = std::max(most, row.values[static_cast<std::size_t>(slot.channel)]);
            }
            SCOPED_TRACE("axis " + std::to_string(a) + " channel " +
                         std::to_string(slot.channel));
            EXPECT_LE(axis.min, 0.0);
            EXPECT_GE(axis.max, most);
            axisMost = std::max(axisMost, most);
        }
        // Not a range of a thousand times the data either.
        if (axisMost > 1.0) {
            SCOPED_TRACE("axis " + std::to_string(a));
            EXPECT_LE(axis.max, 2.0 * axisMost);
        }
    }
    EXPECT_GT(shown, 0);
}

// The year's run of each sample, as the program core runs it (the guide's
// pictures, the batch mode): the economy graphs take ranges that hold their
// months, not the ranges the project was saved with.
TEST_F(TAppFixture, TheEconomyGraphsOfEachSampleHoldTheirMonthsAfterAYearRun) {
    Platform::SetActiveLocale("USA");
    for (const char* sample : {"house", "plant", "roofhouse"}) {
        SCOPED_TRACE(sample);
        TSampleWindow opened(sample);
        App::TApplicationCore& core = opened.core;
        ASSERT_TRUE(core.IsDocumentOpen());
        ASSERT_TRUE(opened.modulesLoaded);
        auto* display = opened.RunDisplay();
        ASSERT_NE(display, nullptr);
        core.GetWatt().calcMode = 3;
        core.GetWatt().monthSelected.fill(true);
        ASSERT_TRUE(core.CalculateYield(display));
        display->Close();
        TEconomyGraphTables tables;
        ASSERT_TRUE(App::EconomyGraphTablesOf(core.GetEcono(), tables));
        {
            SCOPED_TRACE("annual graph");
            ExpectValuesWithinAxes(core.GetPlots().EcoYearlyPlot, tables.yearly);
        }
        {
            SCOPED_TRACE("electricity bill graph");
            ExpectValuesWithinAxes(core.GetPlots().EcoChargePlot, tables.charges);
        }
    }
}

void ExpectEconomyGraphsHoldTheirTables(App::TApplicationCore& core) {
    TEconomyGraphTables tables;
    ASSERT_TRUE(App::EconomyGraphTablesOf(core.GetEcono(), tables));
    {
        SCOPED_TRACE("annual graph");
        ExpectValuesWithinAxes(core.GetPlots().EcoYearlyPlot, tables.yearly);
    }
    {
        SCOPED_TRACE("electricity bill graph");
        ExpectValuesWithinAxes(core.GetPlots().EcoChargePlot, tables.charges);
    }
}

// A project saved with economy graph ranges that do not hold its months (a
// run without the window, an older program): opening it runs the economy on
// its yield result, and the graphs take ranges that hold the months, in the
// window and in batch mode, which has none.
TEST_F(TAppFixture, TheEconomyGraphsHoldTheirMonthsWhenAProjectIsOpened) {
    Platform::SetActiveLocale("USA");
    const std::string path = Work("roofhouse.vsm");
    {
        TSampleWindow opened("roofhouse");
        App::TApplicationCore& core = opened.core;
        ASSERT_TRUE(opened.modulesLoaded);
        auto* display = opened.RunDisplay();
        ASSERT_NE(display, nullptr);
        // June's days are enough for a result and its economy.
        core.GetWatt().calcMode = 3;
        core.GetWatt().monthSelected.fill(false);
        core.GetWatt().monthSelected[5] = true;
        ASSERT_TRUE(core.CalculateYield(display));
        display->Close();
        App::TDocumentPlots& plots = core.GetPlots();
        for (TGraphPlotEconomy* plot : {&plots.EcoYearlyPlot, &plots.EcoChargePlot}) {
            for (Tjiku& axis : plot->axes) {
                axis.min = 0.0;
                axis.max = 1.0;
            }
        }
        core.SetDocumentPath(path);
        ASSERT_TRUE(core.SaveDocument());
    }
    {
        SCOPED_TRACE("batch mode");
        App::TApplicationCore core(App::TApplicationCore::TOptions{{"vesmira"}, true});
        core.FitEconomyGraphsWithoutWindow();
        core.FinishInitialising();
        ASSERT_TRUE(core.OpenDocumentFile(path));
        ASSERT_FALSE(core.GetWatt().results.empty());
        ExpectEconomyGraphsHoldTheirTables(core);
    }
    {
        SCOPED_TRACE("window");
        TSampleWindow opened("house");
        ASSERT_TRUE(opened.core.OpenDocumentFile(path));
        ASSERT_FALSE(opened.core.GetWatt().results.empty());
        ExpectEconomyGraphsHoldTheirTables(opened.core);
    }
}

} // namespace

} // namespace app_ui_economyaxes_test_file
