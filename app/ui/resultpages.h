#pragma once
// The main window's result pages that the graph controller draws: the power
// page's graph (day, month or year of the displayed period) painted into its
// paint box through an off-screen buffer, rebuilt from the results at every
// paint. While a yield run is open the power page shows the run's live day
// graph instead. The economy pages draw the yearly, cost-recovery and charge
// graphs from the economy engine's tables while there are any.

#include "graphs/economygraphs.h"
#include "graphs/graphctrlvsx.h"
#include "graphs/plotchart.h"

#include <QWidget>

class Twatt;
class TColorSetting;
class TEcono;

namespace App {

// The economy engine's series as the economy graphs read them; false (and
// tables left as they are) while it holds none.
bool EconomyGraphTablesOf(const TEcono& econo, TEconomyGraphTables& tables);

class TResultPages {
public:
    TResultPages();

    void SetColorSetting(const TColorSetting* colors) { ctrl_.SetColorSetting(colors); }
    // The power graph over the box's client rectangle (its automatic range
    // first, when set); the kind drawn.
    int PaintPowerPage(QWidget& box, Twatt& watt);
    // The plot of the displayed kind, which the graph settings dialog edits.
    Tgraph_plot& PowerPlotOf(const Twatt& watt);
    // One economy graph (kEconomyEnergyBalance, kEconomyRecovery,
    // kEconomyCharge) over the box's client rectangle.
    bool PaintEconomyPage(QWidget& box, int which, const TEconomyGraphTables& tables);

    Tgraph_ctrl_vsx& Controller() { return ctrl_; }
    Tgraph_plot& PowerDayPlot() { return day_; }
    Tgraph_plot& PowerMonthPlot() { return month_; }
    Tgraph_plot& PowerYearPlot() { return year_; }
    TGraphPlotEconomy& EcoYearlyPlot() { return ecoYearly_; }
    TGraphPlotEconomy& EcoRecoveryPlot() { return ecoRecovery_; }
    TGraphPlotEconomy& EcoChargePlot() { return ecoCharge_; }

private:
    Tgraph_ctrl_vsx ctrl_;
    Tgraph_plot day_;
    Tgraph_plot month_;
    Tgraph_plot year_;
    TGraphPlotEconomy ecoYearly_;
    TGraphPlotEconomy ecoRecovery_;
    TGraphPlotEconomy ecoCharge_;
};

} // namespace App
