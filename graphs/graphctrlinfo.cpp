// The information texts of the power graphs (items 9 to 17 of their settings).

#include "graphs/graphctrlvsx.h"

#include "core/numformat.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "yield/coveredperiod.h"
#include "yield/watt.h"

namespace {

constexpr int kInfoTitle = 9;
constexpr int kInfoSubtitle = 10;
constexpr int kInfoLocation = 11;
constexpr int kInfoCapacity = 12;
constexpr int kInfoControlState = 13;
constexpr int kInfoEfficiency = 14;
constexpr int kInfoInverter = 15;
constexpr int kInfoControlledCapacity = 16;
constexpr int kInfoDayDate = 17;

// Weather-database kinds whose days are given by month and day only.
constexpr int kInfoTmy3 = 9;
constexpr int kInfoUserHourly = 13;

// The whole text a decimal number (blanks around it allowed).
bool InfoNumber(const std::string& text, double& value) {
    // Whatever follows the number may be blanks or tabs, nothing else: "12.50 " is accepted,
    // "12.50x" is not.
    const std::size_t used = ReadNumberPrefix(text, value);
    if (used == 0) {
        return false;
    }
    for (std::size_t i = used; i < text.size(); ++i) {
        if (text[i] != ' ' && text[i] != '\t') {
            return false;
        }
    }
    return true;
}

// "0.00", then regrouped with the thousands separators; the first text when
// it does not read back.
std::string InfoCapacityText(double kw) {
    // Rounding happens in this first step, so 1234.567 becomes "1234.57" and the grouping works on
    // 1234.57.
    const std::string plain = FormatFixed(kw, 2);
    double back = 0.0;
    return InfoNumber(plain, back) ? FormatNumber(back, 2) : plain;
}

// Gives 0 for an index outside the list, including -1 and any index into an empty list. A list
// shorter than the number of inverters thus shows a zero value instead of failing.
double InfoAt(const std::vector<double>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[index] : 0.0;
}

} // namespace

// periodKind 0 is a day, 1 a month and any other value a year. inverter is counted from 0, with -1
// for the whole system. isMetpv and databaseKind matter just for the texts of an ordinary day. The
// result is false without a view and otherwise true, whatever the single SetItemText calls answer.
bool Tgraph_ctrl_vsx::SetPowerInfoTexts(const Twatt& results, int periodKind, bool isMetpv,
                                        int databaseKind, int inverter) {
    if (!view_) {
        return false;
    }
    using Localisation::FormatText;
    const auto& ini = *Translation::TransString().GetVesmiraIni();
    const TSysInf& info = results.GetSysInf();
    const TResultViewSelection& shown = results.pageSelection;
    // Such results belong to a real year, so their titles name it; the others give month and day,
    // the month, or no date.
    const bool dated = results.UsesMeasuredMeteo() || results.UsesHaspFile();

    std::string title;
    std::string subtitle;
    if (periodKind == 0) {
        // Without results there is no day to name: the title stays empty and the subtitle is the
        // general one.
        if (results.results.empty()) {
            subtitle = ini.Watt.DailyTransition;
        } else if (shown.dayKind != 0) {
            // For the day of highest or lowest output the title names the period it was picked
            // from, and its date goes into an item of its own. dayKind 1 is the maximum, any other
            // non-zero value the minimum.
            title = results.GetResultCalcMode() == 1 ? ini.Watt.MonthWatt : ini.Watt.YearWatt;
            subtitle = shown.dayKind == 1 ? ini.Watt.MaxDay : ini.Watt.MinDay;
            SetItemText(
                kInfoDayDate,
                dated ? FormatText(ini.Common.YearMonDay_d_d_d, shown.year, shown.month, shown.day)
                      : FormatText(ini.Common.MonDay_d_d, shown.month, shown.day));
        } else {
            // The texts are set in steps and the last match wins: first mean or fine day, then the
            // plain daily text for certain weather sources, then the date with its year. A dated
            // result from one of those sources therefore shows the year.
            title = FormatText(ini.Common.MonDay_d_d, shown.month, shown.day);
            subtitle = info.param.averageDayPattern == 1 ? ini.Watt.MeanDay : ini.Watt.FineDay;
            if (results.UsesNedoData() || isMetpv || databaseKind == kInfoTmy3 ||
                databaseKind == kInfoUserHourly) {
                title = FormatText(ini.Common.MonDay_d_d, shown.month, shown.day);
                subtitle = ini.Watt.DailyTransition;
            }
            if (dated) {
                title = FormatText(ini.Common.YearMonDay_d_d_d, shown.year, shown.month, shown.day);
                subtitle = ini.Watt.DailyTransition;
            }
        }
    } else if (periodKind == 1) {
        title = dated ? FormatText(ini.Common.YearMon_d_d, shown.year, shown.month)
                      : FormatText(ini.graph.Month1, shown.month);
        subtitle = ini.Watt.MonthlyTransition;
    } else if (dated) {
        title = FormatText(ini.Common.Year_d, shown.year);
        subtitle = ini.Watt.AnnualTransition;
    } else {
        // The subtitle stays empty here, so a period text added below stands alone, without the
        // two blanks that otherwise separate it.
        title = ini.Watt.AnnualTransition;
    }
    const std::string cut = ViewPeriodText(results, periodKind != 0 && periodKind != 1);
    if (!cut.empty()) {
        subtitle += subtitle.empty() ? cut : "  " + cut;
    }
    SetItemText(kInfoTitle, title);
    SetItemText(kInfoSubtitle, subtitle);
    // The subtitle, with a stopped run's period, starts after the title
    // however long that is, and stays within the graph.
    view_->SetItemFollows(kInfoSubtitle, kInfoTitle);

    SetItemText(kInfoLocation, FormatText(ini.WattGraph.Location_s, info.facilities.placeName));

    // An inverter without an entry in the list shows a capacity of 0.00.
    const double capacity =
        inverter == -1 ? info.spec.capacity : InfoAt(info.spec.inverterCapacities, inverter);
    SetItemText(kInfoCapacity, FormatText(ini.WattGraph.Capacity_f, InfoCapacityText(capacity)));

    std::string efficiency;
    // The cases go from general to particular: no inverters give dashes; efficiencies from the
    // models are shown per inverter, and for the whole system just when they are uniform, where
    // the first one stands for the rest; otherwise the single entered value applies to every
    // choice.
    if (results.inverters.empty()) {
        efficiency = "---";
    } else if (info.inverterEfficiencyFromModels) {
        if (inverter == -1) {
            efficiency =
                info.uniformInverterEfficiency
                    ? FormatText(ini.WattGraph.INVEfficiency_f,
                                 FormatFixed(InfoAt(info.param.inverterEfficiencies, 0), 3))
                    : std::string("---");
        } else {
            efficiency =
                FormatText(ini.WattGraph.INVEfficiency_f,
                           FormatFixed(InfoAt(info.param.inverterEfficiencies, inverter), 3));
        }
    } else {
        efficiency = FormatText(ini.WattGraph.INVEfficiency_f,
                                FormatFixed(info.param.inverterEfficiency, 3));
    }
    SetItemText(kInfoEfficiency, efficiency);

    // The index counts from 0 but the text from 1, so inverter 0 is shown as number 1.
    SetItemText(kInfoInverter,
                ini.WattGraph.SelectedInverterTitle +
                    (inverter == -1 ? ini.WattGraph.AllInverter
                                    : FormatText(ini.WattGraph.SelectedInverter, inverter + 1)));

    // Both texts stay empty when the results do not report output control. They are still written
    // below, which removes what an earlier call left there.
    std::string state;
    std::string controlled;
    if (results.ReportsOutputControl()) {
        if (results.IsOutputControlApplied()) {
            state = ini.WattGraph.OutputPowerControlOn;
            controlled = FormatText(ini.WattGraph.TargetCapacity,
                                    results.FormatControlledCapacity(inverter));
        } else {
            state = ini.WattGraph.OutputPowerControlOff;
            controlled = ini.WattGraph.InvalidCapacity;
        }
    }
    SetItemText(kInfoControlState, state);
    SetItemText(kInfoControlledCapacity, controlled);
    return true;
}
