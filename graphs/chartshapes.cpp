/*
 * Turns real coordinates into bounded integers and approximates rounded rectangles by point lists,
 * as plain functions without shared state.
 */
#include "graphs/chartshapes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

int ChartTrunc(double value) {
    // NaN alone differs from itself; clamp would let it through to an undefined cast.
    if (!(value == value)) {
        return 0;
    }
    constexpr double kLow = std::numeric_limits<int>::min();
    constexpr double kHigh = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(value, kLow, kHigh));
}

std::vector<TPoint> RoundedRectPoints(int l, int t, int r, int b, int corner) {
    // Half the corner size, limited to half the side, so opposite corners meet at most.
    const double rx = std::min(corner / 2.0, (static_cast<double>(r) - l) / 2.0);
    const double ry = std::min(corner / 2.0, (static_cast<double>(b) - t) / 2.0);
    const double cx[4] = {r - rx, l + rx, l + rx, r - rx};
    const double cy[4] = {t + ry, t + ry, b - ry, b - ry};
    constexpr int kStepsPerCorner = 6;
    std::vector<TPoint> pts;
    for (int c = 0; c < 4; ++c) {
        for (int i = 0; i <= kStepsPerCorner; ++i) {
            // Corner c covers quarter turn c with both ends included, giving 28 points.
            const double a = (c + static_cast<double>(i) / kStepsPerCorner) * std::numbers::pi / 2;
            pts.push_back({static_cast<int32_t>(std::lround(cx[c] + rx * std::cos(a))),
                           static_cast<int32_t>(std::lround(cy[c] - ry * std::sin(a)))});
        }
    }
    return pts;
}
