#pragma once
// Angles in degrees and radians, and the reduction of a radian angle into one turn.

namespace Angle {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kDegree = kPi / 180.0;  // radians per degree

// x in [0, 2 pi): adds 2 pi while x is below 0, then subtracts it while x is at
// least 2 pi. Infinity and NaN give NaN.
double NormalizeRadian(double x);

class TDegree {
public:
    explicit TDegree(double degrees) : value_(degrees) {}
    double Value() const { return value_; }

private:
    double value_;
};

class TRadian {
public:
    explicit TRadian(double radians) : value_(radians) {}
    // degrees x pi / 180, computed in extended precision.
    explicit TRadian(const TDegree& degrees);
    double Value() const { return value_; }
    double NormalizedValue() const { return NormalizeRadian(value_); }

private:
    double value_;
};

}  // namespace Angle
