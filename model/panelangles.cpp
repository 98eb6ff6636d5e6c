/*
 * Folds angles into one period or up to a limit and converts between degrees and roof pitch. The
 * degree, radian and surface-angle functions rest on one closed-form fold; the others step by
 * turns and use fmod for far-off values. Nothing keeps state between calls.
 */
#include "model/panelangles.h"
#include "core/angle.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace {

using Angle::kPi;
using Angle::kDegree;
// Beyond this many turns the step-by-step folding gives way to fmod.
constexpr double kLoopTurns = 64.0 * 360.0;

// Folding into [0, 180] by half turns.
double FoldHalfTurns(double x) {
    if (!std::isfinite(x)) {
        return x;
    }
    if (std::fabs(x) > kLoopTurns) {
        x = std::fmod(x, 180.0);
    }
    while (x < 0.0) {
        x += 180.0;
    }
    while (x > 180.0) {
        x -= 180.0;
    }
    return x;
}

} // namespace

double NormalizeAngle(double a, int mode, double p) {
    double r = a - p * std::trunc(a / p);
    const double e = p / 360000.0;
    if (mode == 0) {
        // Without this snap, -0.0005 degrees would become 359.9995 instead of 0.
        if (std::fabs(r) < e) {
            r = 0.0;
        }
        if (r < 0.0) {
            r += p;
        }
    } else if (mode == 1) {
        // -180 turns into 180, while 180.0005 stays, so a result may exceed p / 2 by up to e.
        if (r <= -p / 2.0 + e) {
            r += p;
        } else if (r > p / 2.0 + e) {
            r -= p;
        }
    }
    return r;
}

double NormalizeDegrees(double a, int mode) {
    return NormalizeAngle(a, mode, 360.0);
}

double NormalizeRadians(double a, int mode) {
    return NormalizeAngle(a, mode, 2.0 * kPi);
}

double DegreesToPitch(double degrees) {
    // Folding first makes -90 and 270 count as vertical too.
    if (std::fabs(FoldHalfTurns(degrees) - 90.0) < 0.0004) {
        return std::numeric_limits<double>::infinity();
    }
    return std::tan(degrees * kDegree) * 10.0;
}

double PitchToDegrees(double pitch) {
    if (pitch == std::numeric_limits<double>::infinity()) {
        return 90.0;
    }
    const double folded = FoldHalfTurns(std::atan2(pitch, 10.0) / kDegree);
    // The 0.0001 keeps a 45 computed as 44.9999999 from dropping to 44.99.
    return std::floor(folded * 100.0 + 0.0001) * 0.01;
}

std::pair<double, double> MakeSurfaceAngles(double direction, double tilt) {
    return {NormalizeDegrees(tilt, 0) * kDegree, NormalizeDegrees(-direction, 1) * kDegree};
}

double FoldDownBelow(double x, double limit) {
    if (!(x > limit)) {
        return x;
    }
    if (x - limit > kLoopTurns) {
        // With limit 180, x = 36190 leaves r = 10 and gives -170, as the loop would; an infinite x
        // gives NaN instead of looping forever.
        const double r = std::fmod(x - limit, 360.0);
        return r == 0.0 ? limit : limit - 360.0 + r;
    }
    while (x > limit) {
        x -= 360.0;
    }
    return x;
}

double FoldUpTo(double x, double limit) {
    if (!(x < limit)) {
        return x;
    }
    if (limit - x > kLoopTurns) {
        const double r = std::fmod(limit - x, 360.0);
        return r == 0.0 ? limit : limit + 360.0 - r;
    }
    while (x < limit) {
        x += 360.0;
    }
    return x;
}
