/*
 * Turns a yield result into a day, month or year graph. The displayed period kind selects one of
 * the caller's plots; a day takes the single result steps, a month or year takes rows aggregated
 * from them, and the controller receives these along with settings, labels and texts.
 * BuildPowerGraph does this for both the screen and the printed page, which differ in colours and
 * layout, while the summary's year graph has its own sequence. Only PreparePowerGraphPlot fits
 * value ranges here, so it has to run before drawing where automatic ranges are wanted.
 */
#include "graphs/powergraph.h"

#include "graphs/wattgraphsettings.h"
#include "localisation/transstring.h"
#include "yield/coveredperiod.h"
#include "yield/reportcalculator.h"
#include "yield/resultrows.h"
#include "yield/watt.h"

namespace {

// These values are also the plot kinds handed to SetPlotKind and the indexes into graphAutoRange,
// so they cannot be renumbered on their own.
constexpr int kPowerDay = 0;
constexpr int kPowerMonth = 1;
constexpr int kPowerYear = 2;

// The weather kinds whose data are hourly.
bool PowerHourlyKind(int kind) {
    return kind == 2 || kind == 3 || kind == 4 || kind == 10;
}

int PowerViewType(const Tgraph_plot& plot) {
    return plot.is3D != 0 ? GraphView3d : GraphViewKasane;
}

// The source holds pointers into watt rather than copies, so it may be used only while watt lives
// and its results stay in place.
Reportcalculator::TResultSource PowerSource(const Twatt& watt) {
    Reportcalculator::TResultSource source;
    source.result = &watt.results;
    source.labels = &watt.items;
    source.totalArea = watt.totalModuleArea;
    source.inverterAreas = &watt.inverterModuleAreas;
    source.calcMode = watt.GetResultCalcMode();
    return source;
}

} // namespace

// Every value other than 1, 2 and 3, negative ones included, falls to the day, so the result is
// always a valid index from 0 to 2.
int PowerGraphKindOf(int displayKind) {
    if (displayKind == 1) {
        return kPowerMonth;
    }
    return displayKind == 2 || displayKind == 3 ? kPowerYear : kPowerDay;
}

int TWattLineSource::GraphMonth() const {
    return watt_.pageSelection.month;
}

int TWattLineSource::GraphDay() const {
    return watt_.pageSelection.day;
}

// Looks up in two steps, from the date to the id of the pattern applied that day and from the id
// to the pattern. The pairs are copied out, so the caller's list does not depend on the control's
// data.
std::vector<TControlPair> TWattLineSource::ControlPairs(const Ttime& date) const {
    const PowerControl::TOutputPowerControl& control = watt_.GetOutputPowerControl();
    const PowerControl::TPattern pattern =
        control.GetAppliedPatternById(control.GetAppliedPatternIdOfDay(date));
    return std::vector<TControlPair>(pattern.begin(), pattern.end());
}

std::vector<std::string> SplitGraphLabels(const std::string& text) {
    std::vector<std::string> labels;
    std::size_t start = 0;
    // "1,2," gives the labels 1 and 2, and "1,2" gives only 1. Two commas in a row give an empty
    // label, which keeps the later labels at their places; a text without a comma gives none.
    for (std::size_t comma = text.find(','); comma != std::string::npos;
         comma = text.find(',', start)) {
        labels.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return labels;
}

const std::string& MonthGraphLabels(int month, int year, bool actualYear, int& days) {
    const auto& t = Translation::TransString().GetVesmiraIni()->MainForm;
    if (month == 2) {
        // 2000 counts as a leap year, 1900 does not.
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        if (leap && actualYear) {
            days = 29;
            return t.MntGrpJiku3;
        }
        days = 28;
        return t.MntGrpJiku0;
    }
    if (month == 4 || month == 6 || month == 9 || month == 11) {
        days = 30;
        return t.MntGrpJiku1;
    }
    // A month outside 1 to 12 also ends up here, with 31 days.
    days = 31;
    return t.MntGrpJiku2;
}

Tgraph_plot& PreparePowerGraphPlot(Twatt& watt, const TPowerGraphPlots& plots) {
    const int kind = PowerGraphKindOf(watt.pageSelection.periodKind);
    Tgraph_plot& plot = kind == kPowerDay     ? *plots.day
                        : kind == kPowerMonth ? *plots.month
                                              : *plots.year;
    plot.SetPlotKind(kind);
    // The plot already has its kind when the ranges are fitted. This step is why watt is taken
    // non-const, unlike in the drawing functions.
    if (watt.graphAutoRange[static_cast<std::size_t>(kind)]) {
        AutoAdjustPowerPlot(watt, plot);
    }
    return plot;
}

namespace {

// The months of a year's rows that the run did not cover (a run of some
// months passes over the others with empty records): nothing of them is
// drawn, neither output nor weather, which would read 0 degrees and no sun.
void LeaveOutMonthsNotRun(std::vector<Tch>& rows, const Twatt& watt) {
    const TCoveredPeriod period = CoveredPeriod(watt);
    if (CoversWholeYear(period)) {
        return;
    }
    for (Tch& row : rows) {
        // A month covered only in part has a share above 0 and keeps its values. Blanked rows stay
        // in the list, so the row count used for padding is unchanged and the later months do not
        // move up. The negated test also blanks a share that is not a number.
        if (!(CoveredShareOfMonth(period, row.time.GetMonth()) > 0.0)) {
            row.values.fill(GraphFillerValue);
        }
    }
}

// The graph of the displayed kind built in the controller, ready to draw;
// the kind.
int BuildPowerGraph(Tgraph_ctrl_vsx& ctrl, const TPowerGraphPlots& plots, const Twatt& watt,
                    const std::string& programFolder) {
    const int kind = PowerGraphKindOf(watt.pageSelection.periodKind);
    const bool hasSteps = !watt.results.empty();
    // The first step stands for the whole result; without steps there is no front() to ask. Below
    // two inverters the page's selection is ignored and inverter 0 is taken, so a selection left
    // from a larger system has no effect.
    const int inverters = hasSteps ? watt.results.front().InverterCount() : 0;
    const int inverter = inverters < 2 ? 0 : watt.pageSelection.inverter;
    const int weatherKind = watt.GetSysInf().facilities.meteoDB;
    const bool hourly = PowerHourlyKind(weatherKind);
    const std::string folder = programFolder + "/Env_data/";
    if (kind == kPowerDay) {
        Tgraph_plot& plot = *plots.day;
        plot.SetPlotKind(0);
        ctrl.SetViewType(PowerViewType(plot));
        ctrl.LoadSettingsFrom(folder + "watt_day.ksk");
        // Without steps no rows are set below, so this is what removes the data of an earlier
        // graph from a reused controller.
        ctrl.ClearSeries();
        if (hasSteps) {
            const Twatt::TResultRange range = watt.GetGraphPeriodRange();
            std::vector<Tch_data> rows;
            ExtractChDataRows(rows, range.first, range.second, inverter);
            Tch channels;
            FillChFromItemData(channels, watt.items, inverter);
            TWattLineSource source(watt);
            TGraphLineProducer producer(&source);
            // rows, channels, source and producer end with this block, before the caller draws, so
            // the controller must take what it needs from them during this call.
            ctrl.SetDayRows(rows, channels, producer);
        }
        ctrl.ConfigurePowerGraph(plot, watt.IsOutputControlInEffect());
        ctrl.SetPowerInfoTexts(watt, watt.pageSelection.periodKind, hourly, weatherKind,
                               watt.pageSelection.inverter);
    } else {
        Tgraph_plot& plot = kind == kPowerMonth ? *plots.month : *plots.year;
        plot.SetPlotKind(kind);
        std::vector<Tch> rows;
        if (hasSteps) {
            const Twatt::TResultRange range = watt.GetGraphPeriodRange();
            // A year by its calculation mode: representative days or months.
            const int period = kind == kPowerMonth ? Reportcalculator::PeriodDay
                               : watt.GetResultCalcMode() == 2
                                   ? Reportcalculator::PeriodRepresentativeMonth
                                   : Reportcalculator::PeriodMonth;
            Reportcalculator::AggregatePeriods(inverter, rows, range.first, range.second, period,
                                               PowerSource(watt));
            // The rows of a month graph are days of the displayed month and are not filtered by
            // coverage.
            if (kind == kPowerYear) {
                LeaveOutMonthsNotRun(rows, watt);
            }
        }
        ctrl.SetViewType(PowerViewType(plot));
        ctrl.LoadSettingsFrom(folder + (kind == kPowerMonth ? "watt_month.ksk" : "watt_year.ksk"));
        ctrl.ClearSeries();
        ctrl.SetPowerData(rows, static_cast<int>(rows.size()), GetNullLineProducer(), false);
        const int count = static_cast<int>(rows.size());
        if (kind == kPowerMonth) {
            int days = 31;
            const bool actualYear =
                watt.UsesMeasuredMeteo() || watt.UsesHaspFile() || watt.UsesJwaFile();
            const std::string& labels =
                MonthGraphLabels(watt.pageSelection.month, watt.calcYear, actualYear, days);
            // days is set by MonthGraphLabels, so the labels must be fetched first. For April with
            // 10 rows, 20 empty places are added and the axis still spans all 30 days.
            ctrl.PadSeries(days - count);
            ctrl.SetXLabels(SplitGraphLabels(labels));
        } else {
            // Nine monthly rows get three empty places, to keep the axis at twelve.
            ctrl.PadSeries(12 - count);
        }
        ctrl.ConfigurePowerGraph(plot, false);
        // The second argument changes its meaning with the graph: a month passes the displayed
        // period kind, a year the calculation mode.
        ctrl.SetPowerInfoTexts(
            watt, kind == kPowerMonth ? watt.pageSelection.periodKind : watt.GetResultCalcMode(),
            hourly, weatherKind, watt.pageSelection.inverter);
    }
    return kind;
}

} // namespace

int DrawPowerGraph(Tgraph_ctrl_vsx& ctrl, const TPowerGraphPlots& plots, const Twatt& watt,
                   const std::string& programFolder, TCanvas& canvas, const TRect& rect) {
    const int kind = BuildPowerGraph(ctrl, plots, watt, programFolder);
    ctrl.Draw(canvas, rect.left, rect.top, rect.right, rect.bottom);
    return kind;
}

TRect DrawPowerPrintPage(Tgraph_ctrl_vsx& ctrl, const TPowerGraphPlots& plots, const Twatt& watt,
                         const std::string& programFolder, TCanvas& canvas, const TRect& page,
                         const std::function<void(TCanvas&, const TRect&)>& drawTable) {
    const int kind = PowerGraphKindOf(watt.pageSelection.periodKind);
    Tgraph_plot& plot = kind == kPowerDay     ? *plots.day
                        : kind == kPowerMonth ? *plots.month
                                              : *plots.year;
    // The look is written into the caller's plot before the build, which reads it, and it remains
    // there after the page is done.
    plot.frameStyle = 1;
    plot.fillColor = 0xFFFFFF;
    plot.plotColor = 0xFFFFFF;
    const int32_t width = page.right - page.left;
    // A page of 2000 by 2800 gives a graph of 2000 by 1500; turned to 2800 by 2000 it gives 1120
    // by 840. A square page counts as landscape.
    const bool portrait = width < page.bottom - page.top;
    TRect graph;
    graph.left = page.left;
    graph.top = page.top;
    graph.right = portrait ? page.right : page.left + static_cast<int32_t>(0.4 * width);
    graph.bottom = page.top + static_cast<int32_t>(0.75 * (graph.right - page.left));
    BuildPowerGraph(ctrl, plots, watt, programFolder);
    // The graph colours of the screen would override the plot's white.
    if (Tgraph_view* view = ctrl.View()) {
        view->SetBackColor(plot.fillColor);
        view->SetFrameFillColor(plot.plotColor);
    }
    ctrl.Draw(canvas, graph.left, graph.top, graph.right, graph.bottom);
    canvas.Pen.Color = clBlack;
    if (drawTable) {
        // The table takes the full page width in landscape too, not just the width of the graph.
        // An empty drawTable leaves the page with the graph alone.
        drawTable(canvas, TRect{page.left, graph.bottom, page.right, page.bottom});
    }
    return graph;
}

void DrawYearlyPowerGraph(Tgraph_ctrl_vsx& ctrl, Tgraph_plot& yearPlot, const Twatt& watt,
                          const std::string& programFolder, TCanvas& canvas, const TRect& rect) {
    std::vector<Tch> rows;
    // -1 asks for the whole system. The choice rests on the system's list of inverter capacities,
    // not on the result rows, and the same number goes to the info texts below.
    const int inverter = watt.GetSysInf().spec.inverterCapacities.empty() ? 0 : -1;
    if (!watt.results.empty()) {
        Reportcalculator::AggregateResultOwnPeriod(inverter, rows, watt.results, PowerSource(watt));
        // Below mode 2 the rows are left as aggregated, whereas BuildPowerGraph applies the
        // coverage filter to every year graph.
        if (watt.GetResultCalcMode() >= 2) {
            LeaveOutMonthsNotRun(rows, watt);
        }
    }
    ctrl.SetViewType(PowerViewType(yearPlot));
    ctrl.LoadSettingsFrom(programFolder + "/Env_data/watt_year.ksk");
    ctrl.ClearSeries();
    TWattLineSource source(watt);
    TGraphLineProducer producer(&source);
    const int count = static_cast<int>(rows.size());
    ctrl.SetPowerData(rows, count, producer, false);
    ctrl.PadSeries(12 - count);
    ctrl.ConfigurePowerGraph(yearPlot, false);
    const int weatherKind = watt.GetSysInf().facilities.meteoDB;
    ctrl.SetPowerInfoTexts(watt, watt.GetResultCalcMode(), PowerHourlyKind(weatherKind),
                           weatherKind, inverter);
    // Set last, after the settings file and the plot look have been applied, so that neither can
    // replace the white.
    ctrl.SetViewColourWhite();
    ctrl.Draw(canvas, rect.left, rect.top, rect.right, rect.bottom);
}
