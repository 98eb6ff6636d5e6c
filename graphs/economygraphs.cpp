/*
 * Turns the economy tables into the three drawn charts by feeding channels of their rows to the
 * graph controller. Each draw function first runs EconomyBegin, which picks the view, loads the
 * chart's settings file and empties the controller; only then do series, plot look and drawing
 * follow. The recovery chart takes a longer path: the payback period decides its labels, the
 * labels decide how many months are plotted, and the money axis is scaled last from the series
 * already set. The tables are only read, so what a chart shows is held in the controller passed
 * in.
 */
#include "graphs/economygraphs.h"

#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "yield/coveredperiod.h"

#include <algorithm>

namespace {

int EconomyViewType(const Tgraph_plot& plot) {
    return plot.is3D != 0 ? GraphView3d : GraphViewKasane;
}

// Copies one channel from the first count rows, stopping early when the table is shorter, so a
// caller may ask for more rows than exist. A count of 0 gives an empty series.
std::vector<double> EconomyChannel(const std::vector<Tch_data>& rows, int channel,
                                   std::size_t count) {
    std::vector<double> values;
    values.reserve(count);
    for (std::size_t i = 0; i < count && i < rows.size(); ++i) {
        values.push_back(rows[i].values[static_cast<std::size_t>(channel)]);
    }
    return values;
}

void EconomyBegin(Tgraph_ctrl_vsx& ctrl, int viewType, const std::string& programFolder,
                  const char* file) {
    ctrl.SetViewType(viewType);
    ctrl.LoadSettingsFrom(programFolder + "/Env_data/" + file);
    ctrl.ClearSeries();
}

} // namespace

std::vector<std::string> RecoveryGraphLabels(int paybackMonths, int rows, int& years) {
    // Without an initial cost there is no period to stretch: all the rows.
    const int stretched = paybackMonths < 0 ? rows : static_cast<int>(paybackMonths * 1.5);
    // Caps the stretched period at the table's length. With 50 payback months and 1200 rows, 75
    // months are shown, limit is 6, the labels are 0, 5, 10 and the years text, and years becomes
    // 10.
    const int shown = std::min(stretched, std::max(rows, 0));
    const int limit = shown / 12;
    std::vector<std::string> labels;
    int value = 0;
    for (; value < limit; value += 5) {
        labels.push_back(Localisation::FormatText("%d", value));
    }
    // The loop stops at the first multiple of 5 not below limit, so this adds the closing label; a
    // limit of exactly 10 still ends at 10.
    labels.push_back(Localisation::FormatText("%d", value));
    labels.push_back(Translation::TransString().GetVesmiraIni()->EcoGraph.Years);
    years = value;
    return labels;
}

std::string RecoveryPayOffText(int paybackMonths) {
    const auto& t = Translation::TransString().GetVesmiraIni()->EcoGraph;
    // A project without costs has nothing to pay off: the graph says that
    // none were entered rather than a period.
    if (paybackMonths == kPaybackNeedsWholeYear) {
        return t.PayOffNeedsWholeYear;
    }
    if (paybackMonths < 0) {
        return t.NoCostsEntered;
    }
    if (paybackMonths <= 11) {
        return Localisation::FormatText(t.PayOffMonth_d, paybackMonths);
    }
    if (paybackMonths > 1199) {
        return t.PayOffMoreThan100;
    }
    // Covers 12 to 1199 months: 30 gives 2 years and 6 months, and 1199, the last value before the
    // text for more than 100 years, gives 99 and 11.
    return Localisation::FormatText(t.PayOffYearMonth_d_d, paybackMonths / 12, paybackMonths % 12);
}

bool ScaleRecoveryMoneyAxis(Tgraph_ctrl_vsx& ctrl, const Tgraph_plot& plot, int paybackMonths) {
    // Costs were entered: a cut run's graph keeps the plot's range too.
    if (paybackMonths >= 0 || paybackMonths == kPaybackNeedsWholeYear) {
        return ctrl.ScaleAxis(0, 0, plot);
    }
    Tgraph_model* model = ctrl.Model();
    Tgraph_view* view = ctrl.View();
    if (!model || !view) {
        return false;
    }
    // Nothing paid and nothing saved: the one value 0 rather than a made-up
    // range of money.
    if (!(model->GetMaxValue(0) > 0.0) && !(model->GetMinValue(0) < 0.0)) {
        return view->SetAxisRange(0, 0.0, 0.0, 0.0);
    }
    return ctrl.ScaleAxisTo(0, 0.0, 0.0);
}

bool DrawEcoYearlyGraph(Tgraph_ctrl_vsx& ctrl, const Tgraph_plot& plot,
                        const TEconomyGraphTables& tables, const std::string& programFolder,
                        TCanvas& canvas, const TRect& rect) {
    EconomyBegin(ctrl, EconomyViewType(plot), programFolder, "eco.ksk");
    const std::size_t n = tables.yearly.size();
    ctrl.SetSeries(0, 0, EconomyChannel(tables.yearly, 0, n));
    ctrl.SetSeries(0, 1, EconomyChannel(tables.yearly, 1, n));
    // The charge reduction gets a first index of its own, apart from the generation and load pair,
    // because it is money and they are energy.
    ctrl.SetSeries(1, 0, EconomyChannel(tables.yearly, 2, n));
    ctrl.ConfigureEnergyBalanceGraph(plot);
    return ctrl.Draw(canvas, rect.left, rect.top, rect.right, rect.bottom);
}

bool DrawRecoveryGraph(Tgraph_ctrl_vsx& ctrl, const Tgraph_plot& plot,
                       const TEconomyGraphTables& tables, const std::string& programFolder,
                       TCanvas& canvas, const TRect& rect) {
    EconomyBegin(ctrl, GraphViewPlain, programFolder, "recov.ksk");
    const int months = tables.paybackMonths;
    int years = 0;
    ctrl.SetXLabels(RecoveryGraphLabels(months, static_cast<int>(tables.monthly.size()), years));
    // The years are rounded up to a multiple of 5, so n can exceed the table: 80 payback months
    // over 100 rows show 100 months, giving 10 years and n = 120, and EconomyChannel then returns
    // just the 100 rows there are.
    const std::size_t n = static_cast<std::size_t>(12 * years);
    ctrl.SetSeries(0, 0, EconomyChannel(tables.monthly, 1, n));
    // Savings of part of a year repeated are no year's: the graph that says
    // a whole year's run is needed draws the costs alone.
    ctrl.SetSeries(0, 1, EconomyChannel(tables.monthly, 2, months == kPaybackNeedsWholeYear ? 0 : n));
    ctrl.ClearXValues();
    ctrl.SetItemText(3, RecoveryPayOffText(months));
    ctrl.ConfigureRecoveryGraph(plot);
    ScaleRecoveryMoneyAxis(ctrl, plot, months);
    return ctrl.Draw(canvas, rect.left, rect.top, rect.right, rect.bottom);
}

bool DrawChargeGraph(Tgraph_ctrl_vsx& ctrl, const Tgraph_plot& plot,
                     const TEconomyGraphTables& tables, const std::string& programFolder,
                     TCanvas& canvas, const TRect& rect) {
    EconomyBegin(ctrl, EconomyViewType(plot), programFolder, "charge.ksk");
    const std::size_t n = tables.charges.size();
    // Sold, bought and saved charges are all money, so the three series share first index 0.
    ctrl.SetSeries(0, 0, EconomyChannel(tables.charges, 0, n));
    ctrl.SetSeries(0, 1, EconomyChannel(tables.charges, 1, n));
    ctrl.SetSeries(0, 2, EconomyChannel(tables.charges, 2, n));
    ctrl.ConfigureChargeGraph(plot);
    return ctrl.Draw(canvas, rect.left, rect.top, rect.right, rect.bottom);
}
