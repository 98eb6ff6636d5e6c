/*
 * Turns each inverter's voltage and load resistance pairs into I-V and P-V lines, adds the
 * operating point to the trails and widens the shared axes as values arrive. Lines and points are
 * replaced at each update, while trails and axis maxima carry over.
 */
#include "iv/liveivchart.h"

#include <algorithm>

namespace {

constexpr double kTiny = 1e-20;

} // namespace

TLiveIvChart::TLiveIvChart(unsigned inverterCount)
    : InverterCount(inverterCount), Series(inverterCount) {}

// With a maximum of 100, a value of 97 (99.91 with the margin) changes nothing, while 98 (100.94)
// sets it to 117.6.
void TLiveIvChart::Widen(double& axisMax, double value) {
    if (value * 1.03 > axisMax) {
        axisMax = value * 1.2;
    }
}

void TLiveIvChart::Update(const std::vector<TWatt_IV_data>& data) {
    const std::size_t n = std::min<std::size_t>(InverterCount, data.size());
    for (std::size_t i = 0; i < n; ++i) {
        const TWatt_IV_data& d = data[i];
        TLiveIvSeries& s = Series[i];
        s.IvLine.clear();
        s.PvLine.clear();
        s.IvPoint.clear();
        s.PvPoint.clear();
        // An entry without a curve leaves the inverter's lines and points empty but keeps its
        // trails.
        if (d.Voltages.empty()) {
            continue;
        }
        const std::size_t points = std::min(d.Voltages.size(), d.LoadResistances.size());
        for (std::size_t j = 0; j < points; ++j) {
            const double r = d.LoadResistances[j];
            // Written as a negation so that a NaN resistance is skipped too, along with zero and
            // negative ones.
            if (!(r >= kTiny)) {
                continue;
            }
            const double v = d.Voltages[j];
            // At 400 V over 50 ohms this gives 8 A, and 3.2 kW below.
            const double amps = v / r;
            Widen(VoltageMax, v);
            Widen(CurrentMax, amps);
            s.IvLine.push_back({v, amps});
            const double p = v * amps * 0.001;
            Widen(PowerMax, p);
            s.PvLine.push_back({v, p});
        }
        const double v = d.OperatingVoltage;
        Widen(VoltageMax, v);
        const double p = d.OperatingPower * 0.001;
        Widen(PowerMax, p);
        s.PvPoint.push_back({v, p});
        s.PvTrail.push_back({v, p});
        // Current is power over voltage, so at zero voltage the P-V point is kept and the I-V
        // point left out.
        if (v >= kTiny) {
            const double amps = p / v * 1000.0;
            Widen(CurrentMax, amps);
            s.IvPoint.push_back({v, amps});
            s.IvTrail.push_back({v, amps});
        }
    }
}
