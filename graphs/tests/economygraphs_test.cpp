#include "graphs/economygraphs.h"

#include "core/programstate.h"
#include "core/recordingcanvas.h"
#include "graphs/plotdefaults.h"
#include "graphs/resultplots.h"
#include "localisation/transstring.h"
#include "yield/coveredperiod.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include <string>
#include <vector>

namespace graphs_economygraphs_test_file {

namespace {

std::vector<Tch_data> EconomyRows(int count) {
    std::vector<Tch_data> rows(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Tch_data& row = rows[static_cast<std::size_t>(i)];
        row.values[0] = 400.0 + i;
        row.values[1] = 1500.0;
        row.values[2] = 11.0 * i;
    }
    return rows;
}

class EconomyGraphs : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        ctrl.Create();
        tables.yearly = EconomyRows(12);
        tables.monthly = EconomyRows(240);
        tables.charges = EconomyRows(12);
    }
    void TearDown() override { ResetProgramState(); }
    const std::vector<double>& Series(int jiku, int kei) const {
        return *ctrl.Model()->GetKei(jiku, kei);
    }
    TRecordingCanvasBackend backend;
    TCanvas canvas{&backend};
    Tgraph_ctrl_vsx ctrl;
    TEconomyGraphTables tables;
    const std::string folder = VSM_SHARED_DATA_DIR;
    const TRect rect{0, 0, 800, 500};
};

TEST(EconomyGraphLabels, RecoveryYearsByFives) {
    ResetProgramState();
    int years = -1;
    EXPECT_EQ(RecoveryGraphLabels(67, 240, years),
              (std::vector<std::string>{"0", "5", "10", "Years"})); // D = 100
    EXPECT_EQ(years, 10);
    EXPECT_EQ(RecoveryGraphLabels(0, 240, years), (std::vector<std::string>{"0", "Years"}));
    EXPECT_EQ(years, 0);
    // D capped at the table's 60 rows: 5 years.
    EXPECT_EQ(RecoveryGraphLabels(120, 60, years), (std::vector<std::string>{"0", "5", "Years"}));
    EXPECT_EQ(years, 5);
}

TEST(EconomyGraphLabels, PayOffTexts) {
    ResetProgramState();
    EXPECT_EQ(RecoveryPayOffText(0), "Pay off period: 0 month(s)");
    EXPECT_EQ(RecoveryPayOffText(11), "Pay off period: 11 month(s)");
    EXPECT_EQ(RecoveryPayOffText(12), "Pay off period: 1 year(s) 0 month(s)");
    EXPECT_EQ(RecoveryPayOffText(1199), "Pay off period: 99 year(s) 11 month(s)");
    EXPECT_EQ(RecoveryPayOffText(1200), "more than 100 years");
    EXPECT_EQ(RecoveryPayOffText(-1), "No costs entered"); // nothing to pay off
}

TEST_F(EconomyGraphs, TheYearlyGraphPutsTheChargeReductionOnAxisOne) {
    Tgraph_plot plot(nullptr, 2);
    SetResultEconomyPlot(plot, kEconomyEnergyBalance);
    ASSERT_TRUE(DrawEcoYearlyGraph(ctrl, plot, tables, folder, canvas, rect));
    EXPECT_EQ(ctrl.ViewType(), GraphViewKasane);
    ASSERT_EQ(Series(0, 0).size(), 12u);
    EXPECT_DOUBLE_EQ(Series(0, 0)[3], 403.0);
    EXPECT_DOUBLE_EQ(Series(0, 1)[3], 1500.0);
    EXPECT_DOUBLE_EQ(Series(1, 0)[3], 33.0);
}

TEST_F(EconomyGraphs, TheRecoveryGraphShowsItsYearsAndPayOff) {
    Tgraph_plot plot(nullptr, 2);
    SetResultEconomyPlot(plot, kEconomyRecovery);
    plot.is3D = 1; // the recovery graph is always plain
    tables.paybackMonths = 67;
    ASSERT_TRUE(DrawRecoveryGraph(ctrl, plot, tables, folder, canvas, rect));
    EXPECT_EQ(ctrl.ViewType(), GraphViewPlain);
    ASSERT_EQ(Series(0, 0).size(), 120u);
    EXPECT_DOUBLE_EQ(Series(0, 1)[119], 11.0 * 119);
    EXPECT_TRUE(ctrl.Model()->GetXValues()->empty());
    EXPECT_EQ(ctrl.View()->x_jiku, (std::vector<std::string>{"0", "5", "10", "Years"}));
}

// The economy page's graph of a project without costs (no payback period, -1)
// says so where the period stands, never "0 month(s)".
TEST_F(EconomyGraphs, TheRecoveryGraphOfAProjectWithoutCostsSaysSo) {
    Tgraph_plot plot(nullptr, 2);
    SetResultEconomyPlot(plot, kEconomyRecovery);
    const auto drawn = [&](const std::string& text) {
        const auto texts = backend.Of(TCanvasCall::Text);
        return std::any_of(texts.begin(), texts.end(),
                           [&](const TCanvasCall& c) { return c.text == text; });
    };
    tables.paybackMonths = -1;
    ASSERT_TRUE(DrawRecoveryGraph(ctrl, plot, tables, folder, canvas, rect));
    EXPECT_TRUE(drawn("No costs entered"));
    EXPECT_FALSE(drawn("Pay off period: 0 month(s)"));
    backend.Clear();
    tables.paybackMonths = 67;
    ASSERT_TRUE(DrawRecoveryGraph(ctrl, plot, tables, folder, canvas, rect));
    EXPECT_TRUE(drawn("Pay off period: 5 year(s) 7 month(s)"));
    EXPECT_FALSE(drawn("No costs entered"));
}

// The money axis of the cost-recovery graph of a project without costs (no
// payback period, -1). The plot keeps the range it was given (the document's
// default of 0 to 3,000,000) which is no figure of the project: the axis
// shows the values drawn over the graph's hundred years, and the one value 0
// when nothing was paid and nothing saved. With costs the plot's range holds.
TEST_F(EconomyGraphs, TheRecoveryGraphOfAProjectWithoutCostsShowsItsOwnMoney) {
    // The largest number among the texts drawn left of the plot (the money
    // labels; the years stand below it).
    const auto largestMoneyLabel = [&] {
        double largest = -1.0;
        for (const TCanvasCall& c : backend.Of(TCanvasCall::Text)) {
            std::string digits;
            for (const char ch : c.text) {
                if (ch != ',') {
                    digits.push_back(ch);
                }
            }
            const bool number =
                !digits.empty() && std::all_of(digits.begin(), digits.end(), [](char ch) {
                    return std::isdigit(static_cast<unsigned char>(ch)) || ch == '.';
                });
            if (number && !c.points.empty() && c.points[0].x < ctrl.View()->XPx(ctrl.View()->waku_rect.left)) {
                largest = std::max(largest, std::stod(digits));
            }
        }
        return largest;
    };
    struct TCase {
        const char* name;
        int paybackMonths;
        double savingsPerMonth; // cost 0 throughout; with costs 1,500
        double axisMax;         // the view's money axis
        double largestLabel;
        int years;
    };
    const TCase cases[] = {
        {"nothing paid, nothing saved", -1, 0.0, 0.0, 0.0, 100},
        {"savings without costs", -1, 11.0, 14000.0, 14000.0, 100},
        {"with costs", 67, 11.0, 3000000.0, 3000000.0, 10},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TGraphPlotEconomy plot(nullptr, 1, true, 8);
        SetDefaultEconomyPlot(plot, 1);
        ASSERT_DOUBLE_EQ(plot.axes[0].max, 3000000.0);
        tables.monthly = EconomyRows(1201);
        for (std::size_t i = 0; i < tables.monthly.size(); ++i) {
            tables.monthly[i].values[1] = c.paybackMonths < 0 ? 0.0 : 1500.0;
            tables.monthly[i].values[2] = c.savingsPerMonth * static_cast<double>(i);
        }
        tables.paybackMonths = c.paybackMonths;
        backend.Clear();
        ASSERT_TRUE(DrawRecoveryGraph(ctrl, plot, tables, folder, canvas, rect));
        EXPECT_DOUBLE_EQ(ctrl.View()->y_jiku[0].min, 0.0);
        EXPECT_DOUBLE_EQ(ctrl.View()->y_jiku[0].max, c.axisMax);
        EXPECT_DOUBLE_EQ(largestMoneyLabel(), c.largestLabel);
        ASSERT_GE(ctrl.View()->x_jiku.size(), 2u);
        EXPECT_EQ(ctrl.View()->x_jiku[ctrl.View()->x_jiku.size() - 2], std::to_string(c.years));
    }
}

// A run of less than a year has no payback period: its graph says that a
// whole year's run is needed and draws the costs of the hundred years, but no
// savings of its part of a year repeated that could cross them.
TEST_F(EconomyGraphs, TheRecoveryGraphThatNeedsAWholeYearDrawsNoSavings) {
    Tgraph_plot plot(nullptr, 2);
    SetResultEconomyPlot(plot, kEconomyRecovery);
    tables.monthly = EconomyRows(1201);
    for (std::size_t i = 0; i < tables.monthly.size(); ++i) {
        tables.monthly[i].values[1] = 1500.0;
        tables.monthly[i].values[2] = 11.0 * static_cast<double>(i);
    }
    tables.paybackMonths = kPaybackNeedsWholeYear;
    ASSERT_TRUE(DrawRecoveryGraph(ctrl, plot, tables, folder, canvas, rect));
    const auto texts = backend.Of(TCanvasCall::Text);
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const TCanvasCall& c) {
        return c.text == Translation::TransString().GetVesmiraIni()->EcoGraph.PayOffNeedsWholeYear;
    }));
    EXPECT_EQ(Series(0, 0).size(), 1200u);
    EXPECT_DOUBLE_EQ(Series(0, 0)[1199], 1500.0);
    EXPECT_TRUE(Series(0, 1).empty());
}

TEST_F(EconomyGraphs, AnEmptyRecoveryTable) {
    Tgraph_plot plot(nullptr, 2);
    SetResultEconomyPlot(plot, kEconomyRecovery);
    tables.monthly.clear();
    tables.paybackMonths = 0;
    ASSERT_TRUE(DrawRecoveryGraph(ctrl, plot, tables, folder, canvas, rect));
    EXPECT_TRUE(Series(0, 0).empty());
    EXPECT_EQ(ctrl.View()->x_jiku, (std::vector<std::string>{"0", "Years"}));
}

TEST_F(EconomyGraphs, TheChargeGraphKeepsItsThreeSeriesOnAxisZero) {
    Tgraph_plot plot(nullptr, 2);
    SetResultEconomyPlot(plot, kEconomyCharge);
    plot.is3D = 1;
    ASSERT_TRUE(DrawChargeGraph(ctrl, plot, tables, folder, canvas, rect));
    EXPECT_EQ(ctrl.ViewType(), GraphView3d);
    ASSERT_EQ(Series(0, 2).size(), 12u);
    EXPECT_DOUBLE_EQ(Series(0, 2)[11], 121.0);
}

} // namespace

}  // namespace graphs_economygraphs_test_file
