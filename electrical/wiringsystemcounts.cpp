// Only the tree's plain fields are used here, so this library needs no more
// of iv/ than its header.

#include "electrical/wiringsystemcounts.h"

#include "iv/ivsystem.h"
#include "model/wiringcontrol.h"

#include <algorithm>

void UpdateSystemCounts(const TwiringControl& wiring, TivSyst& system) {
    for (TivInv& inv : system.Inverters) {
        inv.StringCount = 0;
        inv.SeriesCount = 0;
    }
    const int inverters = std::min(wiring.GetInverterCount(), static_cast<int>(system.Inverters.size()));
    for (int i = 0; i < inverters; ++i) {
        TivInv& inv = system.Inverters[static_cast<std::size_t>(i)];
        for (int s = 0; s < wiring.GetInverterStringCount(i); ++s) {
            const int wired = wiring.GetWiredModuleCount(i, s);
            if (wired > 0) {
                ++inv.StringCount;
                inv.SeriesCount = std::max(inv.SeriesCount, wired);
            }
        }
    }
}
