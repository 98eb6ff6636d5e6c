/*
 * Builds the curves from a few defined points and reads a factor off a curve. Curve marks every
 * point it is not given as undefined, and ShadeToFactor bridges those gaps by searching outwards
 * for the nearest defined neighbours.
 */
#include "document/shadecurve.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace {

TShadeCurve Curve(std::initializer_list<std::pair<int, int32_t>> points) {
    TShadeCurve curve;
    curve.fill(-1);
    for (const auto& [index, value] : points) {
        curve[static_cast<std::size_t>(index)] = value;
    }
    return curve;
}

int32_t At(const TShadeCurve& curve, int i) {
    return curve[static_cast<std::size_t>(i)];
}

} // namespace

namespace ShadeCurves {

TShadeCurve Default() {
    return Curve({{0, 0}, {1, 100}, {100, 100}});
}

TShadeCurve FirstPreset() {
    return Curve({{0, 0}, {25, 50}, {50, 50}, {75, 100}, {100, 100}});
}

TShadeCurve SecondPreset() {
    return Curve({{0, 0}, {17, 33}, {33, 33}, {50, 67}, {67, 67}, {83, 100}, {100, 100}});
}

} // namespace ShadeCurves

double ShadeToFactor(const TShadeCurve& curve, double percent) {
    // The clamp keeps both indices within 0..100; not-a-number is caught first because clamp would
    // let it through.
    double x = std::isnan(percent) ? 0.0 : std::clamp(percent, 0.0, 100.0);
    const int i0 = static_cast<int>(std::floor(x));
    const int i1 = static_cast<int>(std::ceil(x));
    int i = i0;
    for (int k = i0; k >= 0; --k) {
        if (At(curve, k) >= 0) {
            i = k;
            break;
        }
    }
    int j = i1;
    for (int k = i1; k <= 100; ++k) {
        if (At(curve, k) >= 0) {
            j = k;
            break;
        }
    }
    double f;
    // Equal indices mean a single point, and the division by j - i below would be by zero.
    if (i == j) {
        f = At(curve, i) * 0.01;
    } else {
        // On the first preset 10 % lies between the points 0 and 25, which gives 0 + 50 * 0.01 *
        // 10 / 25 = 0.2.
        f = At(curve, i) * 0.01 + (At(curve, j) - At(curve, i)) * 0.01 * (x - i) / (j - i);
    }
    return std::clamp(f, 0.0, 1.0);
}
