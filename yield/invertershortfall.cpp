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
// periods of the result's mode as its AC energy is.
double SumAcEnergy(const Twatt& watt, const std::vector<TDataEachTime>& records, int inverter) {
    Reportcalculator::TResultSource source;
    source.result = &records;
    source.labels = &watt.items;
    source.totalArea = watt.resultConditions.moduleArea;
    source.inverterAreas = &watt.resultConditions.inverterModuleAreas;
    source.calcMode = watt.GetResultCalcMode();
    std::vector<Tch_data> rows;
    Reportcalculator::AggregateResult(inverter, rows, records, source.calcMode, source);
    double sum = 0.0;
    for (const Tch_data& row : rows) {
        if (!row.missing) {
            sum += row.values[ChAcEnergy];
        }
    }
    return sum;
}

} // namespace

std::vector<TInverterShortfall> InverterShortfalls(const Twatt& watt) {
    if (!watt.useInverterModels || watt.results.empty()) {
        return {};
    }
    const int count =
        std::min(watt.results.front().InverterCount(), static_cast<int>(watt.inverters.size()));
    std::vector<TInverterShortfall> out(static_cast<std::size_t>(std::max(count, 0)));
    // Two copies of the records carry the stopped and the limited power of
    // each step in their AC energy channel, summed as the result's own.
    std::vector<TDataEachTime> stopped = watt.results;
    std::vector<TDataEachTime> limited = watt.results;
    for (std::size_t k = 0; k < watt.results.size(); ++k) {
        const TDataEachTime& step = watt.results[k];
        stopped[k].ClearValues();
        limited[k].ClearValues();
        for (int i = 0; i < count; ++i) {
            Tinv inverter = watt.inverters[static_cast<std::size_t>(i)];
            inverter.Running = true;
            const double dc = step.GetValue(ChDcEnergy, i);
            if (!(dc > 0.0)) {
                continue;
            }
            const double ac = step.GetValue(ChAcBeforeControl, i);
            const double free = inverter.GetEfficiency(dc) * dc;
            if (!(ac > 0.0)) {
                stopped[k].SetValue(ChAcEnergy, inverter.GetOutput(dc), i);
            } else if (inverter.OutputLimit >= 0.0 && free > inverter.OutputLimit &&
                       ac >= inverter.OutputLimit) {
                limited[k].SetValue(ChAcEnergy, free - ac, i);
            }
        }
    }
    for (int i = 0; i < count; ++i) {
        TInverterShortfall& s = out[static_cast<std::size_t>(i)];
        s.stopped = SumAcEnergy(watt, stopped, i);
        s.limited = SumAcEnergy(watt, limited, i);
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
