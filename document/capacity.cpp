/*
 * Counts the placed module cells of PV arrays and derives capacity and module area from those
 * counts. The per-array counts share one loop, which applies the placement test before the
 * caller's own condition; the totals add its results over the array list. Nothing is cached, so a
 * result reflects the cells as they are at the call.
 */
#include "document/capacity.h"

#include "core/decimaltext.h"
#include "model/panel.h"

#include <algorithm>
#include <charconv>

namespace Capacity {

bool IsPlaced(const Tmodule& cell) {
    return !cell.Excluded && cell.StringPosition >= 0 && cell.StringIndex >= 0;
}

namespace {
template <class Pred> int CountCells(const Tpanel& panel, Pred pred) {
    int n = 0;
    // Capped at kMaxModules, so a larger module count never leads to a cell index beyond it.
    const int count = std::min(panel.GetModuleCount(), Tpanel::kMaxModules);
    for (int i = 0; i < count; ++i) {
        if (IsPlaced(panel.Cell(i)) && pred(panel.Cell(i))) {
            ++n;
        }
    }
    return n;
}
double Rated(const TRatedPower& ratedPower, const Tpanel& panel) {
    // An empty callback gives 0 W, and so a capacity of 0, where calling it would throw.
    return ratedPower ? ratedPower(panel) : 0.0;
}
} // namespace

int CountPlaced(const Tpanel& panel) {
    return CountCells(panel, [](const Tmodule&) { return true; });
}

int CountPlacedOf(const Tpanel& panel, int inverter) {
    return CountCells(panel, [inverter](const Tmodule& c) { return c.CircuitIndex == inverter; });
}

double GetSystemCapacity(const TPanels& panels, const TRatedPower& ratedPower) {
    double sum = 0.0;
    for (const Tpanel* p : panels) {
        // W to kW: 20 placed modules rated at 300 W add 300 * 20 * 0.001 = 6 kW.
        sum += Rated(ratedPower, *p) * static_cast<double>(CountPlaced(*p)) * 0.001;
    }
    return sum;
}

double GetSystemCapacityOf(const TPanels& panels, const TRatedPower& ratedPower, int inverter) {
    double sum = 0.0;
    for (const Tpanel* p : panels) {
        sum += Rated(ratedPower, *p) * static_cast<double>(CountPlacedOf(*p, inverter)) * 0.001;
    }
    return sum;
}

int GetPlacedModuleCount(const TPanels& panels) {
    int n = 0;
    for (const Tpanel* p : panels) {
        n += CountPlaced(*p);
    }
    return n;
}

double GetModuleArea(const TPanels& panels) {
    double sum = 0.0;
    for (const Tpanel* p : panels) {
        sum += p->ModuleWidth * p->ModuleHeight * CountPlaced(*p);
    }
    return sum;
}

std::string FormatCapacityText(double kilowatts) {
    // The general text first (15 significant digits, whatever the locale),
    // then two decimals within the accepted range.
    char general[64];
    // At 15 significant digits the text fits the 64 characters, so the error code is not looked
    // at.
    const auto written =
        std::to_chars(general, general + sizeof general, kilowatts, std::chars_format::general, 15);
    return NormalizeDecimalText(std::string(general, written.ptr), 0.0, 2);
}

} // namespace Capacity
