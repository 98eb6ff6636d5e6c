#pragma once
// The two tolerances with which the whole system compares doubles: coordinates
// in metres within 0.0004 (coarse), lengths, products, slopes and plane tests
// within 4e-9 (fine). Both comparisons are strict.

#include <bit>
#include <cmath>
#include <cstdint>

constexpr double kCoarseTolerance = 0.0004;
constexpr double kFineTolerance = 4e-9;

// Marker of "no point" and of the slope of a vertical segment.
constexpr double kNoPointValue = 3.2e38;

inline bool IsEqualCoarse(double a, double b) {
    return std::fabs(a - b) < kCoarseTolerance;
}
inline bool IsEqualFine(double a, double b) {
    return std::fabs(a - b) < kFineTolerance;
}
// The very same double, bit for bit (tells 0 from -0, and a NaN equals itself):
// the test of a value kept for reuse.
inline bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// v lies between the bounds b and c (in either order) with the tolerance to spare
// on both sides; a range narrower than twice the tolerance contains nothing.
inline bool IsStrictlyBetweenCoarse(double v, double b, double c) {
    if (b >= c) {
        return v - c >= kCoarseTolerance && b - v >= kCoarseTolerance;
    }
    return v - b >= kCoarseTolerance && c - v >= kCoarseTolerance;
}

inline bool IsStrictlyBetweenFine(double v, double b, double c) {
    if (b >= c) {
        return v - c >= kFineTolerance && b - v >= kFineTolerance;
    }
    return v - b >= kFineTolerance && c - v >= kFineTolerance;
}
