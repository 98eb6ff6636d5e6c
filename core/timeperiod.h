#pragma once
// A period given by two date-time values; its users assign the members directly.

#include "core/ttime.h"

#include <cstdint>

struct TTimePeriod {
    Ttime start;
    Ttime end;
    int32_t stepCount = 0; // time steps computed in the period
    int32_t reserved = 1;  // interpreted by the period's users only
};
