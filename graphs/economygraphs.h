#pragma once
// The three graphs of the main window's economy pages, built through the
// power-graph controller in the order view type, settings file, clear, data,
// plot look and texts, draw, from the economy engine's tables: the yearly
// energy balance (Env_data/eco.ksk), the cost recovery (recov.ksk, always the
// plain view) and the electricity charges (charge.ksk). An empty table gives
// empty series.

#include "core/canvas.h"
#include "core/rect.h"
#include "graphs/graphctrlvsx.h"
#include "graphs/plotchart.h"
#include "yield/resultrow.h"

#include <array>
#include <string>
#include <vector>

// What the graphs read of the economy engine: its first (yearly), second
// (monthly) and third (charges) tables as result rows, and the payback period.
struct TEconomyGraphTables {
    std::vector<Tch_data> yearly;  // channels 0 generation, 1 load, 2 charge reduction
    std::vector<Tch_data> monthly; // channels 1 cost, 2 cumulative savings
    std::vector<Tch_data> charges; // channels 0 selling, 1 purchase, 2 reduced charge
    int paybackMonths = 0;
    // Each graph's money unit (yearly, recovery, charges), in the money scale
    // its table was built with and naming the prices; "" when the caller's
    // plot carries it.
    std::array<std::string, 3> moneyUnits;
};

// The recovery graph's x labels for a payback of months over a table of
// rows: "%d" of 0, 5, 10, ... below D / 12, then of the first multiple of 5
// not below it (the shown years Y), then "Years"; D = months x 1.5 truncated,
// at most rows (all rows for a negative period: no initial cost). years
// receives Y.
std::vector<std::string> RecoveryGraphLabels(int paybackMonths, int rows, int& years);
// The pay-off text of item 3; "No costs entered" for a negative period (no
// initial cost).
std::string RecoveryPayOffText(int paybackMonths);

// The cost-recovery graph's money axis (view axis 0) over the series the
// controller holds. With costs (a period of 0 or more) the plot's range, or
// the values' own when it has none. A project without costs (a negative
// period) has no range of its own: the plot's is what the graph last had or
// its layout's default, so the axis takes the values' own, and is the one
// value 0 when they are all 0. The economy page and the summary print both
// draw it so.
bool ScaleRecoveryMoneyAxis(Tgraph_ctrl_vsx& ctrl, const Tgraph_plot& plot, int paybackMonths);

bool DrawEcoYearlyGraph(Tgraph_ctrl_vsx& ctrl, const Tgraph_plot& plot,
                        const TEconomyGraphTables& tables, const std::string& programFolder,
                        TCanvas& canvas, const TRect& rect);
bool DrawRecoveryGraph(Tgraph_ctrl_vsx& ctrl, const Tgraph_plot& plot,
                       const TEconomyGraphTables& tables, const std::string& programFolder,
                       TCanvas& canvas, const TRect& rect);
bool DrawChargeGraph(Tgraph_ctrl_vsx& ctrl, const Tgraph_plot& plot,
                     const TEconomyGraphTables& tables, const std::string& programFolder,
                     TCanvas& canvas, const TRect& rect);
