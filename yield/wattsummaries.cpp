// What reports and result graphs read of the stored results: their weather
// source, the channels' extremes and the annual AC energy, and the channel
// texts of per-step tables.

#include "yield/reportcalculator.h"
#include "yield/watt.h"

#include "localisation/transstring.h"

#include <algorithm>

// Condenses the stored results into figures for reports and graphs, and supplies the names and
// units of channels. The four range and series searches all end in FindChannelExtremes, which
// reads single steps for the hour period and otherwise lets Reportcalculator aggregate the steps
// into rows first. GetAnnualAcEnergy uses the same kind of source description and sums one channel
// over its rows. Rows and steps marked missing are left out of all these figures. The channel
// texts come from the translation tables and do not depend on the results.
bool Twatt::UsesUserWeatherFile() const {
    return UsesMeasuredMeteo() || UsesHaspFile() || UsesJwaFile();
}

// The row works as a running extreme: its values are compared with and replaced, never initialised
// here. The caller must seed it, for example with very small numbers before a search for maxima,
// or pass it again to go on over a further range.
void Twatt::FindChannelExtremes(Tch& row, int periodCode,
                                std::vector<TDataEachTime>::const_iterator first,
                                std::vector<TDataEachTime>::const_iterator last, int inverter,
                                bool maxima) const {
    // Without stored results the row keeps its seed values, even if the given range holds steps.
    if (results.empty()) {
        return;
    }
    // Results without per-inverter areas are read through inverter 0.
    const int chosen = resultConditions.inverterModuleAreas.empty() ? 0 : inverter;
    // An equal value leaves the held one. With maxima set and 3.0 held, 2.5 and 3.0 change nothing
    // and 3.2 replaces it.
    auto take = [&row, maxima](int c, double v) {
        double& held = row.values[static_cast<std::size_t>(c)];
        if (maxima ? v > held : v < held) {
            held = v;
        }
    };
    if (periodCode == Reportcalculator::PeriodHour) {
        for (auto it = first; it != last; ++it) {
            // A step without weather data holds no value of its own.
            if (it->missing) {
                continue;
            }
            for (int c = 0; c < kChannelCount; ++c) {
                take(c, it->GetValue(c, chosen));
            }
        }
        return;
    }
    // The source holds pointers to members of this object, so it must not outlive the call or a
    // change to results.
    Reportcalculator::TResultSource source;
    source.result = &results;
    source.labels = &items;
    source.totalArea = resultConditions.moduleArea;
    source.inverterAreas = &resultConditions.inverterModuleAreas;
    source.calcMode = GetResultCalcMode();
    std::vector<Tch> rows;
    // The extremes are then those of whole periods, not of the single steps inside them.
    Reportcalculator::AggregatePeriods(chosen, rows, first, last, periodCode, source);
    for (const Tch& period : rows) {
        if (period.missing) {
            continue;
        }
        for (int c = 0; c < kChannelCount; ++c) {
            take(c, period.values[static_cast<std::size_t>(c)]);
        }
    }
}

void Twatt::FindChannelMaximaInRange(Tch& row, int periodCode,
                                     std::vector<TDataEachTime>::const_iterator first,
                                     std::vector<TDataEachTime>::const_iterator last,
                                     int inverter) const {
    FindChannelExtremes(row, periodCode, first, last, inverter, true);
}

void Twatt::FindChannelMinimaInRange(Tch& row, int periodCode,
                                     std::vector<TDataEachTime>::const_iterator first,
                                     std::vector<TDataEachTime>::const_iterator last,
                                     int inverter) const {
    FindChannelExtremes(row, periodCode, first, last, inverter, false);
}

void Twatt::FindChannelMaxima(Tch& row, int periodCode, const std::vector<TDataEachTime>& series,
                              int inverter) const {
    FindChannelExtremes(row, periodCode, series.begin(), series.end(), inverter, true);
}

void Twatt::FindChannelMinima(Tch& row, int periodCode, const std::vector<TDataEachTime>& series,
                              int inverter) const {
    FindChannelExtremes(row, periodCode, series.begin(), series.end(), inverter, false);
}

double Twatt::GetAnnualAcEnergy() const {
    // Modes 2 and 3 are the ones that run over the selected months of a year; for a single day or
    // month there is no annual figure, and 0.0 is returned.
    if (calcMode != 2 && calcMode != 3) {
        return 0.0;
    }
    Reportcalculator::TResultSource source;
    source.result = &results;
    source.labels = &items;
    source.totalArea = resultConditions.moduleArea;
    source.inverterAreas = &resultConditions.inverterModuleAreas;
    source.calcMode = calcMode;
    std::vector<Tch_data> rows;
    // Passes -1 where an inverter index would stand, and the whole of results rather than a range.
    Reportcalculator::AggregateResult(-1, rows, results, calcMode, source);
    double sum = 0.0;
    for (const Tch_data& row : rows) {
        if (!row.missing) {
            // Channel 6 is the one whose text InstantaneousText takes from acw.
            sum += row.values[6];
        }
    }
    return sum;
}

namespace {

// Holds its own copies of the texts, so the result stays valid after the translation tables
// change.
struct TInstantaneousText {
    std::string name;
    std::string unit;
};

// Channels whose meaning differs between a step and a period take the instantaneous texts (n, u);
// the others, such as 7 to 11 and 16, share the general ones (cn, cu).
TInstantaneousText InstantaneousText(int channel) {
    const auto& ini = *Translation::TransString().GetVesmiraIni();
    const auto& n = ini.InstantaneousChName;
    const auto& u = ini.InstantaneousChUnit;
    const auto& cn = ini.ChName;
    const auto& cu = ini.ChUnit;
    switch (channel) {
    case 0: return {n.cnisha, u.cnisha};
    case 1: return {n.knisha, u.knisha};
    case 2: return {n.hnisha, u.hnisha};
    case 3: return {n.snisha, u.snisha};
    case 4: return {n.jnisha, u.jnisha};
    case 5: return {n.dcw, u.dcw};
    case 6: return {n.acw, u.acw};
    case 7: return {cn.dcv, cu.dcv};
    case 8: return {cn.dci, cu.dci};
    case 9: return {cn.tpv, cu.tpv};
    case 10: return {cn.tair, cu.tair};
    case 11: return {cn.koritu, cu.koritu};
    case 12: return {n.dcwp, u.dcwp};
    case 13: return {n.acwp, u.acwp};
    case 14: return {n.ncnisha, u.ncnisha};
    case 15: return {n.hsnisha, u.hsnisha};
    case 16: return {cn.sysksu, cu.sysksu};
    // Seven channels share one name, so a table showing several of them cannot tell them apart by
    // this text; the unit is fixed and not translated.
    case 17: case 18: case 19: case 20: case 21: case 22: case 23:
        return {cn.WindSpeed, "m/s"};
    case 37: return {n.jisw, u.jisw};
    case 38: return {n.IrradiationCorrectionByYearlyVariation, u.IrradiationCorrectionByYearlyVariation};
    case 39: return {n.IrradiationCorrectionByOtherInclined, u.IrradiationCorrectionByOtherInclined};
    case 40: return {n.EnergyCorrectionByIrrEffect, u.EnergyCorrectionByIrrEffect};
    case 41: return {n.EnergyCorrectionByOtherDc, u.EnergyCorrectionByOtherDc};
    case 42: return {n.EnergyCorrectionByOtherAc, u.EnergyCorrectionByOtherAc};
    case 44: return {n.PowerControlCutback, u.PowerControlCutback};
    // Channels 24 to 36, 43 and numbers outside the table give an empty name and unit.
    default: return {};
    }
}

} // namespace

// The item data is not used: the text follows from the channel number alone.
std::string GetInstantaneousChannelName(const TItemData&, int channel) {
    return InstantaneousText(channel).name;
}

std::string GetInstantaneousChannelUnit(const TItemData&, int channel) {
    return InstantaneousText(channel).unit;
}
