#include "app/ui/resultpages.h"

#include "core/programstate.h"
#include "economics/econo.h"
#include "localisation/transstring.h"
#include "core/ui/qtcanvas.h"
#include "graphs/powergraph.h"
#include "graphs/resultplots.h"
#include "yield/watt.h"

#include <QImage>
#include <QPainter>

namespace App {

namespace {

// The day plot has eight value axes, the month and year plots six.
constexpr int kDayPlotAxes = 8;
constexpr int kPeriodPlotAxes = 6;
constexpr int kEconomyPlotAxes = 2;

// A graph drawn into an off-screen buffer of the box, then onto the box.
template <typename TDraw> void ResultPaint(QWidget& box, TDraw draw) {
    const QRect client = box.rect();
    QImage buffer(client.size(), QImage::Format_RGB32);
    buffer.fill(Qt::white);
    {
        QPainter painter(&buffer);
        TQtCanvasBackend backend(&painter);
        TCanvas canvas(&backend);
        draw(canvas, TRect{0, 0, client.width(), client.height()});
    }
    QPainter screen(&box);
    screen.drawImage(0, 0, buffer);
}

std::vector<Tch_data> DataRows(const std::vector<Tch>& rows) {
    return std::vector<Tch_data>(rows.begin(), rows.end());
}

} // namespace

bool EconomyGraphTablesOf(const TEcono& econo, TEconomyGraphTables& tables) {
    if (econo.MonthlySeries.empty() || econo.CostRecoverySeries.empty() ||
        econo.ChargeSeries.empty()) {
        return false;
    }
    tables.yearly = DataRows(econo.MonthlySeries);
    tables.monthly = DataRows(econo.CostRecoverySeries);
    tables.charges = DataRows(econo.ChargeSeries);
    tables.paybackMonths = econo.PaybackMonths;
    tables.moneyUnit = econo.MonthlySeries.front().units[2];
    // Money from the flat built-in prices says so on every money axis.
    if (econo.BuiltInPrices) {
        const std::string& notice =
            Translation::TransString().GetVesmiraIni()->EcoGraph.BuiltInPrices;
        tables.moneyUnit = tables.moneyUnit.empty() ? notice : tables.moneyUnit + ", " + notice;
    }
    return true;
}

TResultPages::TResultPages()
    : day_(nullptr, kDayPlotAxes), month_(nullptr, kPeriodPlotAxes),
      year_(nullptr, kPeriodPlotAxes), ecoYearly_(nullptr, 0, false, kEconomyPlotAxes),
      ecoRecovery_(nullptr, 0, false, kEconomyPlotAxes),
      ecoCharge_(nullptr, 0, false, kEconomyPlotAxes) {
    ctrl_.Create();
    SetResultPowerPlot(day_, kPowerPlotDay);
    SetResultPowerPlot(month_, kPowerPlotMonth);
    SetResultPowerPlot(year_, kPowerPlotYear);
    SetResultEconomyPlot(ecoYearly_, kEconomyEnergyBalance);
    SetResultEconomyPlot(ecoRecovery_, kEconomyRecovery);
    SetResultEconomyPlot(ecoCharge_, kEconomyCharge);
}

int TResultPages::PaintPowerPage(QWidget& box, Twatt& watt) {
    int kind = 0;
    PreparePowerGraphPlot(watt, {&day_, &month_, &year_});
    ResultPaint(box, [&](TCanvas& canvas, const TRect& rect) {
        kind = DrawPowerGraph(ctrl_, {&day_, &month_, &year_}, watt, ProgramFolder(), canvas, rect);
    });
    return kind;
}

Tgraph_plot& TResultPages::PowerPlotOf(const Twatt& watt) {
    const int kind = PowerGraphKindOf(watt.pageSelection.periodKind);
    Tgraph_plot& plot = kind == 1 ? month_ : kind == 2 ? year_ : day_;
    plot.SetPlotKind(kind);
    return plot;
}

bool TResultPages::PaintEconomyPage(QWidget& box, int which, const TEconomyGraphTables& tables) {
    bool drawn = false;
    ResultPaint(box, [&](TCanvas& canvas, const TRect& rect) {
        const std::string& folder = ProgramFolder();
        if (!tables.moneyUnit.empty()) {
            for (TGraphPlotEconomy* plot : {&ecoYearly_, &ecoRecovery_, &ecoCharge_}) {
                plot->dataRow.units[2] = tables.moneyUnit;
            }
        }
        if (which == kEconomyEnergyBalance) {
            drawn = DrawEcoYearlyGraph(ctrl_, ecoYearly_, tables, folder, canvas, rect);
        } else if (which == kEconomyRecovery) {
            drawn = DrawRecoveryGraph(ctrl_, ecoRecovery_, tables, folder, canvas, rect);
        } else {
            drawn = DrawChargeGraph(ctrl_, ecoCharge_, tables, folder, canvas, rect);
        }
    });
    return drawn;
}

} // namespace App
