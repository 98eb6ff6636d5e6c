/*
 * Draws the I-V, power and economy graphs for the result pages and for print. The Paint methods
 * stop when PaintSuppressed is set; otherwise they open an off-screen buffer and call the matching
 * Draw method, which works on any canvas and ignores that flag. The plots are fetched from the
 * open document through plots_, while the graph controller and the colour setting are shared by
 * the pages. Drawing can change the plots, so the print methods save them first and put them back
 * afterwards.
 */
#include "app/ui/resultpages.h"

#include "app/documentplots.h"
#include "core/colorsetting.h"
#include "document/kage.h"
#include "iv/iv.h"
#include "iv/ivgraph.h"
#include "reports/powerchohyo.h"

#include "core/programstate.h"
#include "economics/econo.h"
#include "localisation/transstring.h"
#include "core/ui/qtcanvas.h"
#include "graphs/powergraph.h"
#include "graphs/resultplots.h"
#include "yield/watt.h"

#include <QImage>
#include <QPainter>

#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace App {

namespace {

// A graph drawn into an off-screen buffer of the box, then onto the box.
template <typename TDraw> void ResultPaint(QWidget& box, TDraw draw) {
    const QRect client = box.rect();
    QImage buffer(client.size(), QImage::Format_RGB32);
    // A new QImage has undefined contents, so it is filled before anything is drawn.
    buffer.fill(Qt::white);
    {
        // The inner scope ends the painter on the buffer before the buffer is copied to the
        // screen. The backend and canvas are declared after the painter they depend on, so they
        // are destroyed before it.
        QPainter painter(&buffer);
        TQtCanvasBackend backend(&painter);
        TCanvas canvas(&backend);
        draw(canvas, TRect{0, 0, client.width(), client.height()});
    }
    // Qt allows a painter on a widget only during its paint event, so this helper and the Paint
    // methods that use it must be called from there.
    QPainter screen(&box);
    screen.drawImage(0, 0, buffer);
}

} // namespace

// The function is kept and called again at each use, so it must not be empty. The controller is
// created here, before any drawing can use it.
TResultPages::TResultPages(std::function<TDocumentPlots&()> plots) : plots_(std::move(plots)) {
    ctrl_.Create();
}

// The reference belongs to the current document's plots; callers should fetch it again after the
// document changes and not store it.
Tgraph_plot& TResultPages::IVPlot() { return plots_().IVPlot; }
Tgraph_plot& TResultPages::PowerDayPlot() { return plots_().PowerDayPlot; }
Tgraph_plot& TResultPages::PowerMonthPlot() { return plots_().PowerMonthPlot; }
Tgraph_plot& TResultPages::PowerYearPlot() { return plots_().PowerYearPlot; }
TGraphPlotEconomy& TResultPages::EcoYearlyPlot() { return plots_().EcoYearlyPlot; }
TGraphPlotEconomy& TResultPages::EcoRecoveryPlot() { return plots_().EcoRecoveryPlot; }
TGraphPlotEconomy& TResultPages::EcoChargePlot() { return plots_().EcoChargePlot; }
int TResultPages::PowerGraphKind() const { return plots_().PowerGraphKind; }

bool TResultPages::PaintIVPage(QWidget& box, const TIV& iv, const Tkage& document, int upper,
                               int lower) {
    if (PaintSuppressed) {
        return false;
    }
    ResultPaint(box, [&](TCanvas& canvas, const TRect& rect) {
        DrawIVGraph(canvas, rect, iv, document, upper, lower);
    });
    return true;
}

void TResultPages::DrawIVGraph(TCanvas& canvas, const TRect& rect, const TIV& iv,
                               const Tkage& document, int upper, int lower) {
    // Stands in while no colour setting has been given. Being static, it can be bound by reference
    // without a copy at each paint.
    static const TColorSetting kNoColors{};
    DrawIvPage(iv, document, IVPlot(), colors_ ? *colors_ : kNoColors, canvas, rect, upper,
               lower);
}

namespace {

// The document's plots of the tags as their sections write them, read back
// when the scope ends: a print draws with them in its own frame and white,
// and a print is no edit of the project.
class TPrintedPlots {
public:
    // Tags for which the plots give no section are skipped and are therefore not restored later.
    TPrintedPlots(TDocumentPlots& plots, std::initializer_list<int32_t> tags) : plots_(plots) {
        for (const int32_t tag : tags) {
            if (std::optional<TCarriedSection> section = plots.PlotSection(tag)) {
                kept_.push_back(std::move(*section));
            }
        }
    }
    // Restoring in the destructor also covers a drawing that leaves by an exception.
    ~TPrintedPlots() {
        for (const TCarriedSection& section : kept_) {
            plots_.ReadSection(section);
        }
    }
    TPrintedPlots(const TPrintedPlots&) = delete;
    TPrintedPlots& operator=(const TPrintedPlots&) = delete;

private:
    TDocumentPlots& plots_;
    std::vector<TCarriedSection> kept_;
};

constexpr int32_t kIvPlotTag = 8;
constexpr int32_t kPowerDayPlotTag = 9;
constexpr int32_t kPowerMonthPlotTag = 10;
constexpr int32_t kPowerYearPlotTag = 11;
constexpr int32_t kSecondDayPlotTag = 24;

} // namespace

void TResultPages::DrawIVPrintGraph(TCanvas& canvas, const TRect& rect, const TIV& iv,
                                    const Tkage& document, int upper, int lower) {
    // A copy, because both backgrounds are turned white for paper and the screen's colours must
    // not change.
    TColorSetting colors = colors_ ? *colors_ : TColorSetting{};
    colors.GraphBack = clWhite;
    colors.Graph = clWhite;
    // Must be a named object declared before the drawing: a temporary would restore the plots
    // before they are drawn with.
    const TPrintedPlots kept(plots_(), {kIvPlotTag});
    // The chart in its print form, its legend placed in it as on the page.
    DrawIvPage(iv, document, IVPlot(), colors, canvas, rect, upper, lower, true, true);
}

int TResultPages::PaintPowerPage(QWidget& box, Twatt& watt) {
    if (PaintSuppressed) {
        // Nothing is drawn while suppressed, so the answer is the kind recorded by the last
        // drawing.
        return plots_().PowerGraphKind;
    }
    int kind = 0;
    ResultPaint(box, [&](TCanvas& canvas, const TRect& rect) {
        kind = DrawPowerGraph(canvas, rect, watt);
    });
    return kind;
}

int TResultPages::DrawPowerGraph(TCanvas& canvas, const TRect& rect, Twatt& watt) {
    TDocumentPlots& plots = plots_();
    const TPowerGraphPlots power{&plots.PowerDayPlot, &plots.PowerMonthPlot, &plots.PowerYearPlot};
    // The plots are prepared from the results before each drawing, which changes the document's
    // plots; printing therefore goes through the methods that restore them.
    PreparePowerGraphPlot(watt, power);
    // The leading :: selects the free function; without it the name would find this member. The
    // kind stored is the one the function reports as drawn, not the one selected in watt.
    plots.PowerGraphKind = ::DrawPowerGraph(ctrl_, power, watt, ProgramFolder(), canvas, rect);
    return plots.PowerGraphKind;
}

int TResultPages::DrawPowerPrintGraph(TCanvas& canvas, const TRect& rect, Twatt& watt) {
    TDocumentPlots& plots = plots_();
    const TPrintedPlots kept(plots, {kPowerDayPlotTag, kPowerMonthPlotTag, kPowerYearPlotTag,
                                     kSecondDayPlotTag});
    // DrawPowerGraph overwrites the recorded kind, so it is kept apart from the sections. If the
    // page shows a month (1) and the print draws a day (0), the caller gets 0 and the record
    // returns to 1.
    const int shown = plots.PowerGraphKind;
    const int kind = DrawPowerGraph(canvas, rect, watt);
    plots.PowerGraphKind = shown;
    return kind;
}

TRect TResultPages::DrawPowerPrintPage(TCanvas& canvas, const TRect& page, Twatt& watt,
                                       TPowerChohyo& report) {
    TDocumentPlots& plots = plots_();
    const TPrintedPlots kept(plots, {kPowerDayPlotTag, kPowerMonthPlotTag, kPowerYearPlotTag,
                                         kSecondDayPlotTag});
    const TPowerGraphPlots power{&plots.PowerDayPlot, &plots.PowerMonthPlot, &plots.PowerYearPlot};
    PreparePowerGraphPlot(watt, power);
    plots.PowerGraphKind = PowerGraphKindOf(watt.pageSelection.periodKind);
    // The report's table is drawn from inside this call, on the rectangle passed to the callback,
    // so the caller need not draw it. The report is borrowed by reference for the duration of the
    // call.
    return ::DrawPowerPrintPage(ctrl_, power, watt, ProgramFolder(), canvas, page,
                                [&report](TCanvas& table, const TRect& rect) {
                                    report.DrawOnCanvas(table, rect);
                                });
}

// Chooses by the period selected in watt, not by the kind drawn last: 1 gives the month plot, 2
// the year plot and other values the day plot. The kind is also written into the plot, so this
// call is not a pure lookup.
Tgraph_plot& TResultPages::PowerPlotOf(const Twatt& watt) {
    const int kind = PowerGraphKindOf(watt.pageSelection.periodKind);
    TDocumentPlots& plots = plots_();
    Tgraph_plot& plot = kind == 1   ? plots.PowerMonthPlot
                        : kind == 2 ? plots.PowerYearPlot
                                    : plots.PowerDayPlot;
    plot.SetPlotKind(kind);
    return plot;
}

// False means that painting was suppressed or that the drawing itself reported false.
bool TResultPages::PaintEconomyPage(QWidget& box, int which, const TEconomyGraphTables& tables) {
    bool drawn = false;
    if (PaintSuppressed) {
        return drawn;
    }
    ResultPaint(box, [&](TCanvas& canvas, const TRect& rect) {
        drawn = DrawEconomyGraph(canvas, rect, which, tables);
    });
    return drawn;
}

bool TResultPages::DrawEconomyGraph(TCanvas& canvas, const TRect& rect, int which,
                                    const TEconomyGraphTables& tables) {
    TDocumentPlots& plots = plots_();
    const std::string& folder = ProgramFolder();
    // The order must match the indices of tables.moneyUnits, which may hold at most three entries
    // because the loop below has no other bound.
    TGraphPlotEconomy* const economyPlots[] = {&plots.EcoYearlyPlot, &plots.EcoRecoveryPlot,
                                               &plots.EcoChargePlot};
    for (std::size_t k = 0; k < tables.moneyUnits.size(); ++k) {
        // An empty unit leaves the plot's present text. Units go to all the plots, whichever graph
        // is asked for: a text in moneyUnits[1] reaches the recovery plot even when the charge
        // graph is drawn.
        if (!tables.moneyUnits[k].empty()) {
            economyPlots[k]->dataRow.units[2] = tables.moneyUnits[k];
        }
    }
    if (which == kEconomyEnergyBalance) {
        return DrawEcoYearlyGraph(ctrl_, plots.EcoYearlyPlot, tables, folder, canvas, rect);
    }
    if (which == kEconomyRecovery) {
        return DrawRecoveryGraph(ctrl_, plots.EcoRecoveryPlot, tables, folder, canvas, rect);
    }
    // Values of which other than the two tested above end here, so an unknown one draws the charge
    // graph and is not rejected.
    return DrawChargeGraph(ctrl_, plots.EcoChargePlot, tables, folder, canvas, rect);
}

} // namespace App
