// The wiring's string counts into the I-V system. Only the tree's plain
// fields are used here, so this library needs no more of iv/ than its header
// (the I-V calculation builds wiring models of its own).

#include "electrical/wiringcontrol.h"
#include "iv/ivsystem.h"

#include <algorithm>

void TwiringControl::UpdateSystemCounts(TivSyst& system) const {
    for (TivInv& inv : system.Inverters) {
        inv.StringCount = 0;
        inv.SeriesCount = 0;
    }
    const int inverters = std::min(GetInverterCount(), static_cast<int>(system.Inverters.size()));
    for (int i = 0; i < inverters; ++i) {
        TivInv& inv = system.Inverters[static_cast<std::size_t>(i)];
        for (int s = 0; s < GetInverterStringCount(i); ++s) {
            const int wired = GetWiredModuleCount(i, s);
            if (wired > 0) {
                ++inv.StringCount;
                inv.SeriesCount = std::max(inv.SeriesCount, wired);
            }
        }
    }
}
