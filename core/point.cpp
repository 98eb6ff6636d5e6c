/*
 * Rotates, measures, compares and stores points that also serve as vectors. TPoint3 reuses the
 * comparison of TPoint2 for x and y, and its axis rotation rests on VectorCross and VectorDot.
 * Equality uses a coarse tolerance, while the zero tests before divisions are exact. Read and
 * Write must keep the same coordinate order.
 */
#include "core/point.h"

#include "core/tolerance.h"

#include <cmath>
#include <numbers>

void TPoint2::Rotate(double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // nx holds the new x until y is done, because y still needs the old one.
    const double nx = x * c - y * s;
    y = x * s + y * c;
    x = nx;
}

void TPoint2::RotateAbout(double angle, double cx, double cy) {
    x -= cx;
    y -= cy;
    Rotate(angle);
    x += cx;
    y += cy;
}

double TPoint2::Distance(double px, double py) const {
    return std::hypot(px - x, py - y);
}

bool TPoint2::operator==(const TPoint2& other) const {
    return IsEqualCoarse(x, other.x) && IsEqualCoarse(y, other.y);
}

TPoint2 TPoint2::operator/(double s) const {
    if (s == 0.0) {
        return {0.0, 0.0};
    }
    return {x / s, y / s};
}

TPoint TPoint2::ToTPoint() const {
    return {static_cast<int32_t>(std::trunc(x)), static_cast<int32_t>(std::trunc(y))};
}

void TPoint2::Read(HBINFILE file) {
    x = BinReadFloat(file);
    y = BinReadFloat(file);
}

void TPoint2::Write(HBINFILE file) const {
    BinWriteFloat(file, x);
    BinWriteFloat(file, y);
}

bool TPoint3::operator==(const TPoint3& other) const {
    return TPoint2::operator==(other) && IsEqualCoarse(z, other.z);
}

double TPoint3::Distance2D(double px, double py) const {
    return std::hypot(px - x, py - y);
}

double TPoint3::Distance(const TPoint3& other) const {
    return (other - *this).Length();
}

double TPoint3::Length() const {
    return std::sqrt(x * x + y * y + z * z);
}

void TPoint3::Normalize() {
    const double length = Length();
    // Only an exact zero is skipped: a default point has a length of about 1.7e-10 and becomes
    // about (0.577, 0.577, 0.577).
    if (length == 0.0) {
        return;
    }
    x /= length;
    y /= length;
    z /= length;
}

void TPoint3::RotateAboutAxis(double angle, const TPoint3& axis) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const TPoint3 v = *this;
    // The last term restores the part along the axis, which the turn must not change. For (1, 0,
    // 0) about (0, 0, 1) by pi/2 only the cross product remains: (0, 1, 0).
    const TPoint3 rotated =
        v * c + VectorCross(axis, v) * s + axis * (VectorDot(axis, v) * (1.0 - c));
    Set(rotated.x, rotated.y, rotated.z);
}

void TPoint3::RotateAboutAxisAt(double angle, const TPoint3& axis, const TPoint3& centre) {
    *this -= centre;
    RotateAboutAxis(angle, axis);
    *this += centre;
}

void TPoint3::Read(HBINFILE file) {
    x = BinReadFloat(file);
    y = BinReadFloat(file);
    z = BinReadFloat(file);
}

void TPoint3::Write(HBINFILE file) const {
    BinWriteFloat(file, x);
    BinWriteFloat(file, y);
    BinWriteFloat(file, z);
}

TPoint3 VectorCross(const TPoint3& a, const TPoint3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double VectorDot(const TPoint3& a, const TPoint3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// A TPoint3 passed here is cut down to its TPoint2 part, so z plays no role.
bool IsSamePoint2(TPoint2 a, TPoint2 b) {
    return IsEqualCoarse(a.x, b.x) && IsEqualCoarse(a.y, b.y);
}

double ScreenAngle(const TPoint2& p) {
    constexpr double pi = std::numbers::pi;
    if (p.x == 0.0) {
        return p.y > 0.0 ? -pi / 2.0 : pi / 2.0;
    }
    const double r = std::atan(-p.y / p.x);
    if (p.x >= 0.0) {
        return r;
    }
    // atan reaches only the right half plane, so the left half is shifted by pi: (-1, 1) gives r =
    // pi/4 and the result -3pi/4.
    return p.y > 0.0 ? r - pi : r + pi;
}
