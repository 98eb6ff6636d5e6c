/*
 * Builds the text record of the simulation summary from the document, the power result and the
 * economic result. Small formatters turn angles, amounts, payback months and name lists into
 * display text in the current language. SimulationInformationText puts their results into named
 * elements in a fixed order, and MakeSimulationInformationXml wraps the finished text as a report
 * object. Flags travel beside their values as "1" or "0".
 */
#include "reports/simulationinformation.h"

#include "core/numformat.h"
#include "document/kage.h"
#include "economics/econo.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "model/setubi.h"
#include "reports/informationxml.h"
#include "yield/watt.h"

#include <algorithm>
#include <cmath>

namespace Report {

std::string SystemStringsText(const TSysInf::TSpec& spec) {
    const auto& common = Translation::Texts().Common;
    // A non-empty text here means the strings differ, so one parallel and series pair could not
    // describe them; the text then takes the place of both counts.
    const std::string unequal = spec.UnequalStringsText(-1);
    if (!unequal.empty()) {
        return Localisation::FormatText(common.InverterStrings_d_s, spec.inverterCount, unequal);
    }
    return Localisation::FormatText(common.InverterParallelSeries_d_d_d, spec.inverterCount,
                                    spec.HeldParallelCount(-1), spec.HeldSeriesCount(-1));
}

namespace {
namespace siminfo_detail {

// The intermediate text read back and grouped; the intermediate text itself
// when it does not read back.
std::string Grouped(const std::string& rounded, int decimals) {
    // Rounding is already done in the text, so grouping cannot round differently: 1234.567 becomes
    // 1234.57 first and gets its separators afterwards.
    try {
        return FormatNumber(ParseNumber(rounded), decimals);
    } catch (const EConvertError&) {
        return rounded;
    }
}

std::string Flag(bool value) {
    return value ? "1" : "0";
}

} // namespace siminfo_detail
} // namespace

// Drops the sign, which the callers express by the hemisphere text. Minutes are rounded to tenths:
// 35.68 leaves 0.68 * 600 = 408 tenths, shown as 35 degrees and 40.8 minutes.
std::string SummaryDegreesMinutes(double angle) {
    const double a = std::fabs(angle);
    const int degrees = static_cast<int>(std::floor(a));
    const double minutes = std::floor((a - std::floor(a)) * 60.0 * 10.0 + 0.5) * 0.1;
    return Localisation::FormatText(Translation::Texts().Zuzi_Print.IdoKdo, degrees,
                                    FormatFixed(minutes, 1));
}

std::string SummaryLatitudeText(double latitude) {
    const auto& common = Translation::Texts().Common;
    return (latitude > 0 ? common.NL : common.SL) + SummaryDegreesMinutes(latitude);
}

std::string SummaryLongitudeText(double longitude) {
    const auto& common = Translation::Texts().Common;
    return (longitude > 0 ? common.EL : common.WL) + SummaryDegreesMinutes(longitude);
}

std::string GroupedWholeNumber(double value) {
    return siminfo_detail::Grouped(FormatFixed(value, 0), 0);
}

std::string GroupedTwoDecimals(double value) {
    return siminfo_detail::Grouped(FormatFixed(value, 2), 2);
}

std::string PaybackPeriodText(int months) {
    const auto& ini = Translation::Texts();
    // Tested ahead of the negative check so that this special value keeps its own message even if
    // it is a negative number.
    if (months == kPaybackNeedsWholeYear) {
        return ini.EcoGraph.NeedsWholeYear;
    }
    if (months < 0) {
        return ini.EcoGraph.NoCostsEntered;
    }
    const int m = months;
    // 125 months read as 10 years 5 months and 1199 as 99 years 11 months; from 1200 on the fixed
    // text is used.
    if (m / 12 < 100) {
        return Localisation::FormatText(ini.Common.YearsMonths_d_d, m / 12, m % 12);
    }
    return ini.EcoGraph.PayOffMoreThan100;
}

// Shows the first name and adds the "etc." text once if any later name differs from it. Repeats of
// the first add nothing, so A, A, B gives A with the addition.
std::string FirstWithEtc(const std::vector<std::string>& names) {
    if (names.empty()) {
        return {};
    }
    std::string text = names.front();
    for (std::size_t i = 1; i < names.size(); ++i) {
        if (names[i] != names.front()) {
            text += Translation::Texts().Report.Etc;
            break;
        }
    }
    return text;
}

std::string SimulationInformationText(const Tkage& document, const Twatt& watt,
                                      const TEcono& econo) {
    namespace detail = siminfo_detail;
    using detail::Flag;
    const auto& ini = Translation::Texts();
    const Tsetubi& site = document.GetSetubi();
    const TSysInf& info = watt.GetSysInf();

    // Makers and models are collected in panel order, so the first panel type supplies the name
    // that FirstWithEtc shows.
    std::vector<std::string> makers;
    std::vector<std::string> models;
    for (const TSysInf::TPanelInfo& panel : info.panelInfos) {
        makers.push_back(panel.makerModel.first);
        models.push_back(panel.makerModel.second);
    }
    const bool showModel = document.SummaryFlags[3];

    const double generation = watt.GetAnnualAcEnergy();
    const double load = econo.GetAnnualLoad();
    // Adds up values[2] over all rows of the charge series; the sum stays unrounded until it is
    // formatted for TotalCostdown.
    double saving = 0.0;
    for (const Tch& row : econo.ChargeSeries) {
        saving += row.values[2];
    }

    // Texts that users or data supply go through XmlEscaped, since a "<" or "&" in a title would
    // otherwise break the record.
    TInformationXml lines("TotalPrint");
    lines.Element("PrintTitle", XmlEscaped(document.PrintTitle));
    lines.Element("ido", SummaryLatitudeText(site.siteLatitude));
    lines.Element("kdo", SummaryLongitudeText(site.siteLongitude));
    lines.Element("PlaceName", XmlEscaped(site.GetPlaceName()));
    lines.Element("Country", XmlEscaped("(" + site.areaName + ")"));
    lines.Element("PrintAddr", XmlEscaped(document.PrintAddress));
    lines.Element("SystemWattFlag", Flag(document.SummaryFlags[0]));
    lines.Element("SystemWatt", GroupedTwoDecimals(info.spec.capacity) + "kW");
    lines.Element("SeriParaFlag", Flag(document.SummaryFlags[1]));
    lines.Element("SeriPara", XmlEscaped(SystemStringsText(info.spec)));
    lines.Element("ManufactureFlag", Flag(document.SummaryFlags[2]));
    lines.Element("ModelFlag", Flag(showModel));
    lines.Element("Manufacture", XmlEscaped(FirstWithEtc(makers)));
    // The element is written even when the model is not shown, but empty. The manufacturer's name,
    // by contrast, is written whatever its flag says.
    lines.Element("Model", showModel ? XmlEscaped(FirstWithEtc(models)) : std::string());
    lines.Element("FreeTitle", XmlEscaped(document.FreeTitle));
    lines.Element("FreeText", XmlEscaped(document.FreeWords));
    // Figures of a run of less than a year are those of its records: every
    // row made from them names their period.
    const std::string period = econo.PeriodNotice();
    // An empty notice leaves the text as it is; otherwise a figure reads like "500 kWh (notice)".
    // The unit must already be in the text, because the period goes last.
    const auto named = [&](std::string text) {
        return period.empty() ? text : text + " (" + period + ")";
    };
    lines.Element("TotalPower", XmlEscaped(named(GroupedWholeNumber(generation) + " kWh")));
    lines.Element("TotalLoadFlag", Flag(econo.TotalLoadFlag));
    lines.Element("TotalLoad", XmlEscaped(named(GroupedWholeNumber(load) + " kWh")));
    lines.Element("CostDownFlag", Flag(econo.CostDownFlag));
    // Adding 0.5 before floor rounds halves upwards: 2.5 gives 3 and -2.5 gives -2.
    lines.Element("TotalCostdown",
                  XmlEscaped(named(FormatNumber(std::floor(saving + 0.5), 0) +
                                   econo.GetCurrency(1).CurrencyName)));
    lines.Element("CostReturnFlag", Flag(econo.CostReturnFlag));
    lines.Element("CostReturn", PaybackPeriodText(econo.PaybackMonths));
    lines.Element("TotalOil", XmlEscaped(named(GroupedWholeNumber(generation * econo.CrudeOilFactor) +
                                               " " + ini.Unit.L)));
    // The unit carries sub markup that escaping would turn into plain characters, so the text goes
    // into a CDATA block. That is why the period is appended here by hand and not through named
    // and XmlEscaped.
    lines.Element("TotalCo2", "<![CDATA[" + GroupedWholeNumber(generation * econo.Co2Factor) +
                                  " kg-CO<sub>2</sub>" +
                                  (period.empty() ? std::string() : " (" + period + ")") +
                                  "]]>");
    // The three notes follow whether or not the flag is set, so it is up to the reader of the
    // record to heed it.
    lines.Element("NoteFlag", Flag(econo.NoteFlag));
    lines.Element("Note1", XmlEscaped(econo.Notes[0]));
    lines.Element("Note2", XmlEscaped(econo.Notes[1]));
    lines.Element("Note3", XmlEscaped(econo.Notes[2]));
    return lines.Text();
}

// Keeps text and wrapping apart, so the plain text can be had without building a report object.
ReportObject MakeSimulationInformationXml(const Tkage& document, const Twatt& watt,
                                          const TEcono& econo) {
    return InformationRecord(SimulationInformationText(document, watt, econo));
}

} // namespace Report
