// The condition lines of the power report: what the printed page and the
// report window state above the table about the site, the inverter or the
// whole system, the calculation options and the correction factors, from the
// simulation information recorded with the result.

#include "reports/powerchohyo.h"

#include "localisation/transstring.h"
#include "reports/correctionfactorrows.h"
#include "reports/fixedtext.h"
#include "yield/invertershortfall.h"
#include "yield/watt.h"

namespace {
namespace powerconditions_detail {

// Returns a pointer into the summary's own list, valid only while that list is unchanged. An index
// outside it gives null, which the callers turn into empty maker and model texts.
const TSysInf::TPanelInfo* ConditionPanel(const TSysInf& info, int32_t index) {
    return index >= 0 && index < static_cast<int32_t>(info.panelInfos.size())
               ? &info.panelInfos[static_cast<size_t>(index)]
               : nullptr;
}

// "2x15" of the strings the wiring held, of inverter k or (k < 0) of the
// system; strings of unequal lengths as their counts of each ("3x10+1x1").
std::string ParallelSeriesText(const TSysInf::TSpec& spec, int k) {
    const std::string unequal = spec.UnequalStringsText(k);
    if (!unequal.empty()) {
        return unequal;
    }
    return std::to_string(spec.HeldParallelCount(k)) + "x" +
           std::to_string(spec.HeldSeriesCount(k));
}

} // namespace powerconditions_detail
} // namespace

TCalcCondition::TCalcCondition(std::string name, double value)
    : Name(std::move(name)), Value(FixedText(value, 3)) {}

// The order here is the order shown: four site lines, the inverter lines, three option lines, then
// a line for each significant shortfall. Without an engine only the "all inverters" line remains,
// because GetSystemConditions still returns it.
std::vector<TCalcCondition> TPowerChohyo::GetCalcConditions() const {
    std::vector<TCalcCondition> list = GetSiteConditions();
    for (std::vector<TCalcCondition> part :
         {GetInverterConditions(), GetOptionConditions(),
          GetShortfallConditions(watt_ ? watt_->selectedInverter : -1)}) {
        list.insert(list.end(), part.begin(), part.end());
    }
    return list;
}

// The values come from the summary recorded with the result, so they show the state at the last
// recording, not later edits to the document.
std::vector<TCalcCondition> TPowerChohyo::GetSiteConditions() const {
    if (!watt_) {
        return {};
    }
    const auto& ini = *Translation::TransString().GetVesmiraIni();
    const TSysInf& info = watt_->GetSysInf();
    std::string meteo = info.meteoName;
    // The note is appended without a separator, so any space before it has to be in the translated
    // text.
    if (info.param.useMeasuredFile) {
        meteo += ini.frm_chohyo.UseJissoku;
    }
    return {{ini.Report.Area, info.facilities.areaName},
            {ini.Report.Site, info.facilities.placeName},
            {ini.Report.MeteoData, meteo},
            {ini.Report.Inv_su, std::to_string(info.spec.inverterCount)}};
}

// An index that the result does not know is treated like -1, so a stale selection shows the whole
// system.
std::vector<TCalcCondition> TPowerChohyo::GetInverterConditions() const {
    if (!watt_ || KnownInverter(watt_->selectedInverter) < 0) {
        return GetSystemConditions();
    }
    return GetSingleInverterConditions();
}

std::vector<TCalcCondition> TPowerChohyo::GetSingleInverterConditions() const {
    namespace detail = powerconditions_detail;
    // Checked again although GetInverterConditions has done so, because this method can be called
    // directly. The lookups by ki below depend on it.
    const int k = watt_ ? KnownInverter(watt_->selectedInverter) : -1;
    if (k < 0) {
        return {};
    }
    const auto& report = Translation::TransString().GetVesmiraIni()->Report;
    const TSysInf& info = watt_->GetSysInf();
    const size_t ki = static_cast<size_t>(k);
    // The inverter's first module group: the smallest key of its map.
    const TSysInf::TPanelInfo* first = nullptr;
    // The module list may be shorter than the number of inverters, or empty for this one; maker
    // and model are then left empty.
    if (ki < info.inverterArrayModules.size() && !info.inverterArrayModules[ki].empty()) {
        first = detail::ConditionPanel(info, info.inverterArrayModules[ki].begin()->first);
    }
    const std::string maker = first ? first->makerModel.first : std::string();
    const std::string model = first ? first->makerModel.second : std::string();
    // Inverters count from 0 inside and from 1 on the page, so index 0 reads as number 1. Capacity
    // and efficiency are indexed without a bounds check and need an entry for each index
    // KnownInverter accepts.
    return {{report.Inverter, report.Inverter + std::to_string(k + 1)},
            {report.PvManufacturer, maker},
            {report.PvModel, model + "  " + GetModuleTypeSuffix()},
            {report.InvSystemCap, FixedText(info.spec.inverterCapacities[ki], 2) + "kW"},
            {report.ParaSeri, detail::ParallelSeriesText(info.spec, k)},
            {report.InvEff, FixedText(info.param.inverterEfficiencies[ki], 3)}};
}

// Gives five lines, or six when all inverters share one efficiency. A single figure would be
// untrue for differing inverters, so that line is then left out.
std::vector<TCalcCondition> TPowerChohyo::GetSystemConditions() const {
    namespace detail = powerconditions_detail;
    const auto& report = Translation::TransString().GetVesmiraIni()->Report;
    std::vector<TCalcCondition> list{{report.Inverter, report.AllInverter}};
    if (!watt_) {
        return list;
    }
    const TSysInf& info = watt_->GetSysInf();
    // Without arrays the maker and model are empty rather than read from
    // nowhere.
    const TSysInf::TPanelInfo* first = detail::ConditionPanel(info, 0);
    list.push_back({report.PvManufacturer, first ? first->makerModel.first : std::string()});
    list.push_back({report.PvModel, (first ? first->makerModel.second : std::string()) + "  " +
                                        GetModuleTypeSuffix()});
    list.push_back({report.SystemCap, FixedText(info.spec.capacity, 2) + "kW"});
    // The -1 asks for the strings of the whole system instead of one inverter.
    list.push_back({report.ParaSeri, detail::ParallelSeriesText(info.spec, -1)});
    if (info.uniformInverterEfficiency) {
        list.push_back({report.InvEff, FixedText(info.param.inverterEfficiency, 3)});
    }
    return list;
}

std::vector<TCalcCondition> TPowerChohyo::GetOptionConditions() const {
    if (!watt_) {
        return {};
    }
    const auto& report = Translation::TransString().GetVesmiraIni()->Report;
    const TSysInf& info = watt_->GetSysInf();
    auto onOff = [&](bool on) { return on ? report.With : report.Without; };
    // This is a copy of the translated word, so appending the anneal note does not alter the
    // shared text. The note depends on annealEffect alone.
    std::string temperature = onOff(info.param.tempCharacteristic);
    if (info.annealEffect) {
        temperature += "  " + report.Anneal0;
    }
    // The wind-data flag of the result, the one the report window shows.
    return {{report.Shadow, onOff(info.param.shadowLinked != 0)},
            {report.TempChr, temperature},
            {report.WindData, onOff(info.param.windDataUse)}};
}

// Shortfalls are worked out for all inverters and then filtered, so the position i stays the
// inverter's index in the text. With inverter 1 selected only entry 1 can appear; with -1 each
// significant entry does.
std::vector<TCalcCondition> TPowerChohyo::GetShortfallConditions(int inverter) const {
    if (!watt_) {
        return {};
    }
    const auto& caption = Translation::TransString().GetVesmiraIni()->InverterShortfall.Caption;
    const int selected = KnownInverter(inverter);
    const std::vector<TInverterShortfall> shortfalls = InverterShortfalls(*watt_);
    std::vector<TCalcCondition> list;
    for (int i = 0; i < static_cast<int>(shortfalls.size()); ++i) {
        const TInverterShortfall& s = shortfalls[static_cast<std::size_t>(i)];
        if ((selected < 0 || selected == i) && IsSignificantShortfall(s)) {
            list.push_back({caption, ShortfallText(i, s)});
        }
    }
    return list;
}

std::vector<TCalcCondition> TPowerChohyo::GetCorrectionFactors() const {
    if (!watt_) {
        return {};
    }
    const TLossFactor& factors = watt_->GetSysInf().param.lossFactors;
    // This is the mode of the calculation, not the period chosen for the report: a year's result
    // viewed for one month still shows annual values.
    const int mode = watt_->GetResultCalcMode();
    const int month = watt_->reportSelection.month;
    std::vector<TCalcCondition> list;
    for (const TCorrectionFactorRow& r : CorrectionFactorRows(factors)) {
        if (r.factor.annual || mode == 2 || mode == 3) {
            // Passing a number selects the constructor that formats it with three decimals.
            list.emplace_back(r.annualName, r.factor.GetAnnualMean());
        } else {
            list.emplace_back(r.meanName, r.factor.Get(month));
        }
    }
    return list;
}

// Counts changes along the list, not distinct types: arrays of types A, A, B, A give 3. The order
// of the groups therefore matters. Any scope other than -1 means the selected inverter; the value
// itself is not used as an index.
int TPowerChohyo::CountModuleTypes(int scope) const {
    if (!watt_) {
        return 0;
    }
    const TSysInf& info = watt_->GetSysInf();
    std::vector<int32_t> groups;
    if (scope == -1) {
        for (int32_t i = 0; i < static_cast<int32_t>(info.panelInfos.size()); ++i) {
            groups.push_back(i);
        }
    } else {
        const int k = watt_->selectedInverter;
        if (k >= 0 && k < static_cast<int>(info.inverterArrayModules.size())) {
            // The map is walked in ascending key order, and the keys are indices into panelInfos.
            for (const auto& [array, modules] : info.inverterArrayModules[static_cast<size_t>(k)]) {
                groups.push_back(array);
            }
        }
    }
    // Both start empty, so the first array with a maker or model counts as a change and gives 1.
    // Leading arrays with neither are not counted.
    std::string maker;
    std::string model;
    int count = 0;
    for (int32_t index : groups) {
        const TSysInf::TPanelInfo* panel = powerconditions_detail::ConditionPanel(info, index);
        const std::string thisMaker = panel ? panel->makerModel.first : std::string();
        const std::string thisModel = panel ? panel->makerModel.second : std::string();
        // A new maker counts once even if the model differs too, and the model is stored with it
        // so that the next array is compared with the right pair.
        if (thisMaker != maker) {
            ++count;
            maker = thisMaker;
            model = thisModel;
        } else if (thisModel != model) {
            ++count;
            model = thisModel;
        }
    }
    return count;
}

// The 0 only means "not all arrays"; it does not stand for inverter 0. A count of zero, as without
// an engine or arrays, also passes, so no suffix is shown then.
bool TPowerChohyo::HasOneModuleType() const {
    const int scope = watt_ && watt_->selectedInverter != -1 ? 0 : -1;
    return CountModuleTypes(scope) <= 1;
}

// Follows the engine's selected inverter, so the same arrays can give a suffix for the whole
// system and none for a single inverter.
std::string TPowerChohyo::GetModuleTypeSuffix() const {
    return HasOneModuleType() ? std::string()
                              : Translation::TransString().GetVesmiraIni()->Report.Etc;
}
