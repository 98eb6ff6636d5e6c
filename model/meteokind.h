#pragma once
// Weather-database kinds and the capability table through which the rest of
// the system asks what a kind can do. Names, station files and data-file lists
// of the kinds belong to the weather subsystem, which builds on this header.

#include <cstdint>

namespace Meteo {

// Held in a 32-bit signed integer; valid kinds are 0 to 13.
using EMeteoDB = int32_t;

// Categories of IsInCategory:
//   0 station tables of monthly means       1 hourly databases
//   2 (no kind)                             3 Japanese sources
//   4 overseas and user station tables      5 kinds chosen by station
//   6 valid kind                            7 TMY3
// Inline: the yield run asks these several times a step.
inline bool IsMeteoDB(EMeteoDB kind, int32_t value) {
    return kind == value;
}
bool IsInCategory(EMeteoDB kind, int32_t category);
bool IsNotInCategory(EMeteoDB kind, int32_t category);

} // namespace Meteo
