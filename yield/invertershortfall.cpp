#include "yield/invertershortfall.h"

#include "core/numformat.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "yield/channels.h"
#include "yield/reportcalculator.h"
#include "yield/watt.h"

#include <algorithm>

namespace {

// kWh of the AC energy channel of records, for one inverter, summed over the
// periods of the result's mode as its AC energy is: the channel's column of
// the result's rows, without the other channels.
double SumAcEnergy(const Twatt& watt, const std::vector<TDataEachTime>& records, int inverter) {
    Reportcalculator::TResultSource source;
    source.result = &records;
    source.labels = &watt.items;
    source.totalArea = watt.resultConditions.moduleArea;
    source.inverterAreas = &watt.resultConditions.inverterModuleAreas;
    source.calcMode = watt.GetResultCalcMode();
    std::vector<Reportcalculator::TChannelPeriod> rows;
    Reportcalculator::AggregateEnergyChannel(inverter, ChAcEnergy, rows, records, source.calcMode,
                                             source);
    double sum = 0.0;
    for (const Reportcalculator::TChannelPeriod& row : rows) {
        if (!row.missing) {
            sum += row.value;
        }
    }
    return sum;
}

// A record of the step's time, flag and inverters, every value 0.
TDataEachTime EmptyStepOf(const TDataEachTime& step) {
    TDataEachTime empty;
    empty.chCount = step.chCount;
    empty.time = step.time;
    empty.missing = step.missing;
    empty.SetInverterCount(step.InverterCount());
    return empty;
}

} // namespace

std::vector<TInverterShortfall> InverterShortfalls(const Twatt& watt) {
    if (!watt.useInverterModels || watt.results.empty()) {
        return {};
    }
    const int count =
        std::min(watt.results.front().InverterCount(), static_cast<int>(watt.inverters.size()));
    std::vector<TInverterShortfall> out(static_cast<std::size_t>(std::max(count, 0)));
    // The inverters as they run, once for all steps.
    std::vector<Tinv> running(watt.inverters.begin(),
                              watt.inverters.begin() + static_cast<std::ptrdiff_t>(out.size()));
    for (Tinv& inverter : running) {
        inverter.Running = true;
    }
    // Two sets of records carry the stopped and the limited power of each
    // step in their AC energy channel, summed as the result's own; each is
    // made when its first value comes. An inverter with no such step sums
    // zeros, to 0.
    std::vector<TDataEachTime> stopped;
    std::vector<TDataEachTime> limited;
    const auto made = [&watt](std::vector<TDataEachTime>& set) -> std::vector<TDataEachTime>& {
        if (set.empty()) {
            set.reserve(watt.results.size());
            for (const TDataEachTime& step : watt.results) {
                set.push_back(EmptyStepOf(step));
            }
        }
        return set;
    };
    std::vector<char> anyStopped(out.size(), 0);
    std::vector<char> anyLimited(out.size(), 0);
    for (std::size_t k = 0; k < watt.results.size(); ++k) {
        const TDataEachTime& step = watt.results[k];
        for (int i = 0; i < count; ++i) {
            const Tinv& inverter = running[static_cast<std::size_t>(i)];
            const double dc = step.GetValue(ChDcEnergy, i);
            if (!(dc > 0.0)) {
                continue;
            }
            const double ac = step.GetValue(ChAcBeforeControl, i);
            const double free = inverter.GetEfficiency(dc) * dc;
            if (!(ac > 0.0)) {
                made(stopped)[k].SetValue(ChAcEnergy, inverter.GetOutput(dc), i);
                anyStopped[static_cast<std::size_t>(i)] = 1;
            } else if (inverter.OutputLimit >= 0.0 && free > inverter.OutputLimit &&
                       ac >= inverter.OutputLimit) {
                made(limited)[k].SetValue(ChAcEnergy, free - ac, i);
                anyLimited[static_cast<std::size_t>(i)] = 1;
            }
        }
    }
    for (int i = 0; i < count; ++i) {
        const auto at = static_cast<std::size_t>(i);
        TInverterShortfall& s = out[at];
        s.stopped = anyStopped[at] ? SumAcEnergy(watt, stopped, i) : 0.0;
        s.limited = anyLimited[at] ? SumAcEnergy(watt, limited, i) : 0.0;
        s.delivered = SumAcEnergy(watt, watt.results, i);
    }
    return out;
}

bool IsSignificantShortfall(const TInverterShortfall& s) {
    const double lost = s.stopped + s.limited;
    return s.delivered > 0.0 ? lost > 0.01 * s.delivered : lost > 0.0;
}

std::string ShortfallText(int inverter, const TInverterShortfall& s) {
    const auto& t = Translation::TransString().GetVesmiraIni()->InverterShortfall;
    return Localisation::FormatText(t.Value, inverter + 1, FormatNumber(s.stopped, 1),
                                    FormatNumber(s.limited, 1));
}

std::vector<std::string> ShortfallLines(const std::vector<TInverterShortfall>& shortfalls) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < shortfalls.size(); ++i) {
        if (IsSignificantShortfall(shortfalls[i])) {
            lines.push_back(ShortfallText(static_cast<int>(i), shortfalls[i]));
        }
    }
    return lines;
}
