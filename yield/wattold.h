#pragma once
// Rules shared by the readers of the older forms of the yield settings.

#include <cstdint>

class Twatt;

namespace WattOld {

// The old combined run mode: 0 → (0, 1), 1 → (1, 1), 2 → (1, 0), 3 → (1, 2)
// as (shadowLinked, displayMode); any other code is kept in shadowLinked.
void ApplyRunMode(Twatt& watt, int32_t code);
// Three annual simple-formula coefficients: the project's free install mode.
void ApplySimpleCoefficients(Twatt& watt, double b1, double b2, double b3);

} // namespace WattOld
