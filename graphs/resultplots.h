#pragma once
// The looks the result graphs have while no graph-plot file is loaded: which
// channels (or economy series) each plot axis shows in which colour, with
// ranges taken from the data. The graph controller reads them to decide the
// shown series, legends, colours and ranges. (The looks new documents start
// with, and the default plot files, are graphs/plotdefaults.h's.)

#include "graphs/plotchart.h"

// Period kinds of the power plots.
constexpr int kPowerPlotDay = 0;
constexpr int kPowerPlotMonth = 1;
constexpr int kPowerPlotYear = 2;

// The power graph: PV and AC energy or power on plot axis 0, total and direct
// irradiation on axis 1, the output-control rate on axis 2 (day graphs show it
// while output control applies). The plot needs 3 axes at least; a smaller
// one is given them.
void SetResultPowerPlot(Tgraph_plot& plot, int periodKind);

// The economy graphs by their series numbers: the energy balance (generation,
// load on axis 0, the charge reduction on axis 1), the cost recovery (cost and
// cumulative savings) and the charges (selling, purchase and reduced charge).
enum TEconomyPlot : int { kEconomyEnergyBalance, kEconomyRecovery, kEconomyCharge };
void SetResultEconomyPlot(Tgraph_plot& plot, TEconomyPlot which);
