/*
 * Turns the conditions of a simulation into a list of number, caption and value, reading the power
 * settings, the document and the circuit without changing them. BuildConditionRows walks the
 * condition numbers and asks ConditionCaption and ConditionValue for the two texts. The condition
 * number is the shared key: the caption table, the value switch and the ranges in
 * ConditionDialogOf must agree on it. Captions and most worded values come from the current
 * translation texts, so rows built before a language change keep the old wording.
 */
#include "reports/conditionslist.h"

#include "core/numformat.h"
#include "document/kage.h"
#include "iv/iv.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "model/setubi.h"
#include "reports/simulationinformation.h"
#include "weather/meteodb.h"
#include "yield/watt.h"

#include <algorithm>

namespace {
namespace conditionslist_detail {

// The circuit as the cells' wiring holds it: per inverter the modules of each
// string with a wired cell, with the configured counts beside them.
TSysInf::TSpec HeldCircuit(const TIV& iv) {
    // The lengths come from the cells themselves: a module counts as wired when its ArrayIndex is
    // 0 or more. Strings with 8, 8 and 0 wired modules give the lengths {8, 8}.
    TSysInf::TSpec spec;
    spec.inverterCount = iv.InverterCount;
    spec.parallelCount = iv.StringCount;
    spec.seriesCount = iv.SeriesCount;
    for (const TivInv& inverter : iv.Syst.Inverters) {
        std::vector<int32_t> strings;
        for (const TivStr& string : inverter.Strings) {
            const auto wired = std::count_if(string.Modules.begin(), string.Modules.end(),
                                             [](const Tivmodule& m) { return m.ArrayIndex >= 0; });
            if (wired > 0) {
                strings.push_back(static_cast<int32_t>(wired));
            }
        }
        // An inverter without wired strings still adds its empty list, which keeps one entry per
        // inverter and shows up as a 0 in the joined text.
        spec.stringLengths.push_back(std::move(strings));
    }
    return spec;
}

// The strings each inverter holds, one count while all hold as many, else
// each inverter's ("2/1"); the configured count while none are wired.
std::string HeldStringsPerInverter(const TSysInf::TSpec& spec) {
    // Each inverter is compared with the first one by number of strings, not by their lengths.
    // Lists {8, 8} and {8} give "2/1"; {8, 8} and {6, 6} give plain "2".
    std::string each;
    bool alike = true;
    bool wired = false;
    for (const std::vector<int32_t>& held : spec.stringLengths) {
        alike = alike && held.size() == spec.stringLengths.front().size();
        wired = wired || !held.empty();
        each += (each.empty() ? "" : "/") + std::to_string(held.size());
    }
    // This also covers a circuit without inverters, where front() below would have no element to
    // return.
    if (!wired) {
        return std::to_string(spec.parallelCount);
    }
    return alike ? std::to_string(spec.stringLengths.front().size()) : each;
}

} // namespace conditionslist_detail
} // namespace

namespace Report {

// The caption follows the weather database, since databases divide their sites differently; a
// number not listed takes the default caption.
std::string RegionCaption(int meteoDB) {
    const auto& t = Translation::Texts().ConditionsListForm;
    switch (meteoDB) {
    case 2:
    case 3:
        return t.Tihou;
    case 5:
    case 7:
    case 8:
    case 13:
        return t.Country;
    case 9:
        return t.State;
    default:
        return t.Kenmei;
    }
}

std::string ConditionCaption(int condition, int meteoDB) {
    const auto& t = Translation::Texts().ConditionsListForm;
    // The position in the table is the condition number, so a new condition needs its caption at
    // the matching place. Entry 1 is null because its caption depends on the database.
    const std::string* captions[kConditionCount] = {
        &t.Caption0,  nullptr,      &t.Caption2,  &t.Caption3,  &t.Caption4,  &t.Caption5,
        &t.Caption6,  &t.Caption7,  &t.Caption8,  &t.Caption9,  &t.Caption10, &t.Caption11,
        &t.Caption12, &t.Caption13, &t.Caption14, &t.Caption15, &t.Caption16, &t.Caption17,
        &t.Caption18, &t.Caption19, &t.Caption20};
    // Must come before the table is read: entry 1 would be a null dereference.
    if (condition == 1) {
        return RegionCaption(meteoDB);
    }
    if (condition < 0 || condition >= kConditionCount) {
        return {};
    }
    return *captions[condition];
}

// An unknown number gives an empty text, which leaves the row in the list with a blank value.
std::string PvTempFormulaText(int formula) {
    const auto& w = Translation::Texts().Watt;
    switch (formula) {
    case 0:
        return w.PV_TempFomula_Simple;
    case 1:
        return w.PV_TempFomula_Jis;
    case 2:
        return w.PV_TempFomula_Sandia;
    default:
        return {};
    }
}

std::string PvInstallModeText(int installMode) {
    const auto& w = Translation::Texts().Watt;
    switch (installMode) {
    case 0:
        return w.PV_InstallMode_Open;
    case 1:
        return w.PV_InstallMode_Close;
    case 2:
        return w.PV_InstallMode_TheOthers;
    case 3:
        return w.PV_InstallMode_OnRoof;
    case 4:
        return w.PV_InstallMode_BuiltIn;
    case 5:
        return w.PV_InstallMode_InsulatedBack;
    default:
        return {};
    }
}

// The basis is tested first because a pattern applies only when it is not 0; ConditionValue passes
// ShadeMode, whose 0 it words as the centre point.
std::string ShadowPatternText(int basis, int pattern) {
    if (basis == 0) {
        return "---";
    }
    const auto& z = Translation::Texts().Zuzi_Handan_frm;
    switch (pattern) {
    case 0:
        return z.Proportion;
    case 1:
        return z.Pattern1;
    case 2:
        return z.Pattern2;
    case 3:
        return z.Pattern3;
    case 4:
        return z.Pattern4;
    case 5:
        return z.UserSetting1;
    case 6:
        return z.UserSetting2;
    default:
        return {};
    }
}

std::string OutputControlText(bool enabled) {
    const auto& o = Translation::Texts().OutputPowerControl;
    return enabled ? o.Valid : o.Invalid;
}

std::string ConditionValue(int condition, const Twatt& watt, const Tkage& document, const TIV& iv) {
    const auto& t = Translation::Texts().ConditionsListForm;
    const Tsetubi& site = document.GetSetubi();
    // Fetched ahead of the switch for cases 15 and 16; a case label may not jump past an
    // initialised local, which is also why case 9 has its own braces.
    const PvTemprature::TPvTempSelection selection = watt.GetPvTempSelection(false, false);
    switch (condition) {
    case 0:
        return Meteo::GetMeteoDBName(site.meteoDB);
    case 1:
        return site.areaName;
    case 2:
        return site.placeName;
    case 3:
        return SummaryLatitudeText(site.siteLatitude);
    case 4:
        return SummaryLongitudeText(site.siteLongitude);
    case 5:
        return std::to_string(iv.CircuitModuleCount);
    case 6:
        return Localisation::FormatText(t.Capacity_s, FormatFixed(iv.SystemCapacity, 2));
    case 7:
        return std::to_string(iv.InverterCount);
    case 8:
        return conditionslist_detail::HeldStringsPerInverter(conditionslist_detail::HeldCircuit(iv));
    case 9: {
        // Strings of unequal lengths as the count of each length.
        const TSysInf::TSpec held = conditionslist_detail::HeldCircuit(iv);
        // An empty text means there are no unequal lengths to list, and the single series count is
        // shown instead.
        const std::string unequal = held.UnequalStringsText(-1);
        return unequal.empty() ? std::to_string(held.HeldSeriesCount(-1)) : unequal;
    }
    case 10:
        return watt.useInverterModels ? t.CustomSetting : t.NormalSetting;
    case 11:
        // The fixed efficiency has no part in the result while inverter models are used, so dashes
        // replace it.
        return watt.useInverterModels ? "---" : FormatFixed(watt.fixedInverterEfficiency, 3);
    case 12:
        return iv.UseTemperature != 0 ? t.TempCharaON : t.TempCharaOFF;
    case 13:
        return watt.shadowLinked != 0 ? t.ShadowEffectON : t.ShadowEffectOFF;
    case 14:
        return Localisation::FormatText(t.Interval_d, watt.intervalMinutes);
    case 15:
        return PvTempFormulaText(selection.formulaKind);
    case 16:
        return PvInstallModeText(selection.installMode);
    case 17:
        return OutputControlText(watt.IsOutputControlEnabled());
    case 18:
        return document.ShadeMode != 0 ? t.Area : t.CenterPoint;
    case 19:
        return ShadowPatternText(document.ShadeMode, document.ShadeCurveKind);
    case 20:
        return Localisation::FormatText(t.ShadowDensity_d, iv.ShadeDensity);
    default:
        return {};
    }
}

std::vector<TConditionRow> BuildConditionRows(const Twatt& watt, const Tkage& document,
                                              const TIV& iv, const std::string& locale) {
    std::vector<TConditionRow> rows;
    const int meteoDB = document.GetSetubi().meteoDB;
    for (int n = 0; n < kConditionCount; ++n) {
        // The row is left out, not blanked, so later rows move up by one. Each row therefore
        // carries n, and a list position must not be taken for a condition number.
        if (n == kOutputControlCondition && locale != "JPN") {
            continue;
        }
        rows.push_back({n, ConditionCaption(n, meteoDB), ConditionValue(n, watt, document, iv)});
    }
    return rows;
}

TConditionDialog ConditionDialogOf(int condition) {
    // The tests run upwards and each relies on the ones before: 13 fails the first three and lands
    // in the power settings. Negative numbers fall to the site dialog, numbers above 17 to the
    // shadow dialog.
    if (condition <= 4) {
        return TConditionDialog::Site;
    }
    if (condition <= 11) {
        return TConditionDialog::Circuit;
    }
    if (condition == 12) {
        return TConditionDialog::Parameters;
    }
    if (condition <= 16) {
        return TConditionDialog::PowerSettings;
    }
    if (condition == 17) {
        return TConditionDialog::OutputControl;
    }
    return TConditionDialog::Shadow;
}

int ConditionsListHeight(int rows, int rowHeight, int lineWidth) {
    // Room for one line more than the rows passed in, plus 4 extra. With 20 rows, a row height of
    // 18 and a line width of 1 the result is 19 * 21 + 4 = 403.
    return (rowHeight + lineWidth) * (rows + 1) + 4;
}

} // namespace Report
