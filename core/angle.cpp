#include "core/angle.h"

#include <cmath>
#include <limits>

namespace Angle {

namespace {
constexpr long double kPiExtended = 3.141592653589793238462643383279502884L;
}

double NormalizeRadian(double x) {
    if (!std::isfinite(x)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    // Far from the origin a step of 2 pi no longer changes x: reduce first.
    if (std::fabs(x) > 1e6) {
        x = std::fmod(x, kTwoPi);
    }
    while (!(x >= 0)) {
        x += kTwoPi;
    }
    while (x >= kTwoPi) {
        x -= kTwoPi;
    }
    return x;
}

TRadian::TRadian(const TDegree& degrees)
    : value_(static_cast<double>(degrees.Value() * kPiExtended * (1.0L / 180.0L))) {}

}  // namespace Angle
