#pragma once
// 2D and 3D points, which are also the system's vectors. The model works in
// metres with doubles; files hold coordinates as 32-bit floats. A default point
// is (1e-10, ...), a valid point next to the origin, not (0, ...).

#include "core/binfile.h"

#include <concepts>
#include <cstdint>

class Tplate;

constexpr double kDefaultCoordinate = 1e-10;

// The integer point of the drawing surfaces.
struct TPoint {
    int32_t x = 0;
    int32_t y = 0;
};

class TPoint2 {
public:
    double x;
    double y;

    TPoint2() : x(kDefaultCoordinate), y(kDefaultCoordinate) {}
    TPoint2(double px, double py) : x(px), y(py) {}
    // Integer coordinates; mixed arguments take the double form.
    template <std::integral I>
    TPoint2(I px, I py) : x(static_cast<double>(px)), y(static_cast<double>(py)) {}

    void Set(double px, double py) {
        x = px;
        y = py;
    }
    TPoint2 Assign(double px, double py) {
        Set(px, py);
        return *this;
    }
    template <std::integral I> TPoint2 Assign(I px, I py) {
        Set(static_cast<double>(px), static_cast<double>(py));
        return *this;
    }
    TPoint2 Assign(double v) {
        Set(v, v);
        return *this;
    }

    // Rotations about the origin or a centre, counterclockwise in a y-up frame.
    void Rotate(double angle);
    void RotateAbout(double angle, double cx, double cy);

    double Distance(double px, double py) const;

    // Equal when both coordinates differ by less than 0.0004.
    bool operator==(const TPoint2& other) const;

    TPoint2 operator+(const TPoint2& o) const { return {x + o.x, y + o.y}; }
    TPoint2 operator+(double s) const { return {x + s, y + s}; }
    TPoint2 operator-(const TPoint2& o) const { return {x - o.x, y - o.y}; }
    TPoint2 operator-(double s) const { return {x - s, y - s}; }
    TPoint2 operator*(double s) const { return {x * s, y * s}; }
    // A zero divisor gives (0, 0).
    TPoint2 operator/(double s) const;

    TPoint2& Add(double dx, double dy) {
        x += dx;
        y += dy;
        return *this;
    }
    TPoint2& Subtract(double dx, double dy) {
        x -= dx;
        y -= dy;
        return *this;
    }
    TPoint2& operator*=(double s) {
        x *= s;
        y *= s;
        return *this;
    }
    void Scale(double sx, double sy) {
        x *= sx;
        y *= sy;
    }

    // Each coordinate truncated toward zero.
    TPoint ToTPoint() const;

    // Two 32-bit floats, x then y.
    void Read(HBINFILE file);
    void Write(HBINFILE file) const;
};

class TPoint3 : public TPoint2 {
public:
    double z;

    TPoint3() : TPoint2(), z(kDefaultCoordinate) {}
    TPoint3(double px, double py, double pz) : TPoint2(px, py), z(pz) {}

    void Set(double px, double py, double pz) {
        x = px;
        y = py;
        z = pz;
    }
    void SetAll(double v) { Set(v, v, v); }
    void Reset() { SetAll(kDefaultCoordinate); }

    TPoint3 AssignXY(double px, double py) {
        x = px;
        y = py;
        return *this;
    }
    TPoint3 AddXY(double dx, double dy) {
        x += dx;
        y += dy;
        return *this;
    }
    TPoint3 SubtractXY(double dx, double dy) {
        x -= dx;
        y -= dy;
        return *this;
    }

    TPoint3 operator+(const TPoint3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    TPoint3 operator-(const TPoint3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    TPoint3 operator+(double s) const { return {x + s, y + s, z + s}; }
    TPoint3 operator-(double s) const { return {x - s, y - s, z - s}; }
    TPoint3 operator*(double s) const { return {x * s, y * s, z * s}; }
    TPoint3& operator+=(const TPoint3& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    TPoint3& operator-=(const TPoint3& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    TPoint3& operator*=(double s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }

    // Equal when every coordinate differs by less than 0.0004.
    bool operator==(const TPoint3& other) const;

    double Distance2D(double px, double py) const;
    double Distance(const TPoint3& other) const;
    double Length() const;
    // Divides by the length; a zero vector stays unchanged.
    void Normalize();

    // Rodrigues' rotation about an axis through the origin (or the centre); the
    // axis is used as given, callers pass a unit vector. A positive angle turns
    // counterclockwise when looking down the axis toward the origin.
    void RotateAboutAxis(double angle, const TPoint3& axis);
    void RotateAboutAxisAt(double angle, const TPoint3& axis, const TPoint3& centre);

    // Distance to the plane of the plate's world polygon; defined with the plate
    // in geometry/.
    double DistanceToPlane(const Tplate& plate) const;

    // Three 32-bit floats, x, y, z.
    void Read(HBINFILE file);
    void Write(HBINFILE file) const;
};

TPoint3 VectorCross(const TPoint3& a, const TPoint3& b);
double VectorDot(const TPoint3& a, const TPoint3& b);

// Both coordinates equal within 0.0004.
bool IsSamePoint2(TPoint2 a, TPoint2 b);

// Direction angle of p in a frame whose y axis points down, in (-pi, pi];
// atan2(-y, x) for every point but the origin, which gives pi/2.
double ScreenAngle(const TPoint2& p);
