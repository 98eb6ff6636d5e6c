#pragma once
// The main window's result pages: the I-V page's chart, and through the graph
// controller the power page's graph (day, month or year of the displayed period) painted into its
// paint box through an off-screen buffer, rebuilt from the results at every
// paint. While a yield run is open the power page shows the run's live day
// graph instead. The economy pages draw the yearly, cost-recovery and charge
// graphs from the economy engine's tables while there are any.

#include "app/economygraphtables.h"
#include "graphs/economygraphs.h"
#include "graphs/graphctrlvsx.h"
#include "graphs/plotchart.h"

#include <QWidget>

#include <functional>

class TPowerChohyo;
class Twatt;
class TColorSetting;
class TEcono;
class TIV;
class Tkage;

namespace App {

class TDocumentPlots;

class TResultPages {
public:
    // The plots are the open document's, which a new or read document replaces.
    explicit TResultPages(std::function<TDocumentPlots&()> plots);

    void SetColorSetting(const TColorSetting* colors) {
        colors_ = colors;
        ctrl_.SetColorSetting(colors);
    }
    // While set no result page paints (printing, demonstration steps, batch commands).
    bool PaintSuppressed = false;
    // The I-V chart of the upper and lower answer (lower -1: one) over the
    // box's client rectangle; false when it painted nothing.
    bool PaintIVPage(QWidget& box, const TIV& iv, const Tkage& document, int upper, int lower);
    // The power graph over the box's client rectangle (its automatic range
    // first, when set); the kind drawn.
    int PaintPowerPage(QWidget& box, Twatt& watt);
    // The same drawings onto a canvas (printed pages and the report
    // library's pictures), drawn also while painting is suppressed.
    int DrawPowerGraph(TCanvas& canvas, const TRect& rect, Twatt& watt);
    void DrawIVGraph(TCanvas& canvas, const TRect& rect, const TIV& iv, const Tkage& document,
                     int upper, int lower);
    // The power graph for a print (the report library's pictures): drawn as
    // the page draws it, the plots and the kind shown left as they were, as
    // a print is no edit of the project.
    int DrawPowerPrintGraph(TCanvas& canvas, const TRect& rect, Twatt& watt);
    // The printed I-V chart: its print form on white backgrounds, the legend
    // left to the page.
    void DrawIVPrintGraph(TCanvas& canvas, const TRect& rect, const TIV& iv,
                          const Tkage& document, int upper, int lower);
    bool DrawEconomyGraph(TCanvas& canvas, const TRect& rect, int which,
                          const TEconomyGraphTables& tables);
    // 0 day, 1 month, 2 year: the kind the power page showed last.
    int PowerGraphKind() const;
    // The printed power page on a page's printable rectangle: the power
    // graph (its automatic range first, when set) with the report's table
    // below it; the graph's rectangle.
    TRect DrawPowerPrintPage(TCanvas& canvas, const TRect& page, Twatt& watt,
                             TPowerChohyo& report);
    // The plot of the displayed kind, which the graph settings dialog edits.
    Tgraph_plot& PowerPlotOf(const Twatt& watt);
    // One economy graph (kEconomyEnergyBalance, kEconomyRecovery,
    // kEconomyCharge) over the box's client rectangle.
    bool PaintEconomyPage(QWidget& box, int which, const TEconomyGraphTables& tables);

    Tgraph_ctrl_vsx& Controller() { return ctrl_; }
    Tgraph_plot& IVPlot();
    Tgraph_plot& PowerDayPlot();
    Tgraph_plot& PowerMonthPlot();
    Tgraph_plot& PowerYearPlot();
    TGraphPlotEconomy& EcoYearlyPlot();
    TGraphPlotEconomy& EcoRecoveryPlot();
    TGraphPlotEconomy& EcoChargePlot();

private:
    Tgraph_ctrl_vsx ctrl_;
    std::function<TDocumentPlots&()> plots_;
    const TColorSetting* colors_ = nullptr;
};

} // namespace App
