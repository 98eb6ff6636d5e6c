#pragma once
// The built-in looks of the power and economy plots, from which the default
// plot files of the program folder (Env_data\Watt0.ksk to Watt2.ksk and
// Cost0.ksk to Cost2.ksk) are written; the I-V look is iv/ivgraph.h's.
//
// Power plots by kind: 0 the values of one day (eight axes: power, total and
// horizontal irradiance, PV and outside temperature as lines), 1 the days of
// one month and 2 the months of a year (six axes, energies as bars). Economy
// plots by kind: 0 the yearly energy balance (generated and load energy as
// bars, the charge reduction as a line), 1 the cost recovery (cost and
// cumulative savings), 2 the electricity charges (selling, purchase and
// reduced charge as bars). Axis titles come from the program string table;
// the money axes' titles are left empty, since the economy graphs title them
// with the money unit when they draw.

#include "graphs/plotchart.h"

#include <string>

// Kinds 0 to 2; another kind leaves the plot as it is.
void SetDefaultPowerPlot(Tgraph_plot& plot, int kind);
void SetDefaultEconomyPlot(Tgraph_plot& plot, int kind);

// Reads a default plot file of the program folder into a new document's
// plot (false when it cannot be read, the plot as it was). An axis title that
// is a built-in one as the file was written ("AC Energy [kWh]") reads in the
// current language's words; a title the user saved stays as it is.
bool LoadDefaultPlotFile(Tgraph_plot& plot, const std::string& fileName);
