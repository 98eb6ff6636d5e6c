#pragma once
// One day of a shadow locus run.

#include "core/ttime.h"

#include <cstdint>

namespace Shadow {

// Start and End carry the day and the times of the first and last instant,
// Interval the minutes between two instants (0 or less: the day is skipped by
// the run, still counted by its pre-checks).
struct TCalcTime {
    Ttime Start;
    Ttime End;
    int Interval = 0;
};

} // namespace Shadow
