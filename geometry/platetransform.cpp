// View transforms of a plate and the plane measures that the view code needs:
// the face's own frame, the direction of its plane, the area of its view
// points and the height of its view plane.

#include "geometry/plate.h"

#include "core/tolerance.h"
#include "geometry/platevertex.h"
#include "geometry/predicates.h"
#include "geometry/projection.h"
#include "geometry/viewplane.h"

#include <cmath>
#include <numbers>

namespace {

using std::numbers::pi;

// Sum of the fan cross products (P[i] - P[0]) x (P[i + 1] - P[0]).
TPoint3 FanCrossSum(const TPoint3* p, int n) {
    TPoint3 sum(0.0, 0.0, 0.0);
    for (int i = 1; i <= n - 2; ++i) {
        sum += VectorCross(p[i] - p[0], p[i + 1] - p[0]);
    }
    return sum;
}

} // namespace

// ---- view transforms ----

void Tplate::RotateView(double a, double b, double cx, double cy) {
    RotateView(TViewTurn(a, b), cx, cy);
}

void Tplate::RotateView(const TViewTurn& turn, double cx, double cy) {
    for (int i = 0; i < count_; ++i) {
        ProjectPoint3(points[static_cast<std::size_t>(i)], viewPoints_[static_cast<std::size_t>(i)],
                      turn, cx, cy);
    }
    boundsDirty_ = true;
}

void Tplate::UnrotateView(double a, double b) {
    UnrotateView(TViewTurn(a, b));
}

void Tplate::UnrotateView(const TViewTurn& turn) {
    const double ca = turn.ca;
    const double sa = turn.sa;
    const double cb = turn.cb;
    const double sb = turn.sb;
    for (int i = 0; i < count_; ++i) {
        const TPoint3& v = viewPoints_[static_cast<std::size_t>(i)];
        const double m = -sb * v.y + cb * v.z;
        const double z = cb * v.y + sb * v.z;
        points[static_cast<std::size_t>(i)].Set(ca * v.x + sa * m, -sa * v.x + ca * m, z);
    }
}

void Tplate::RotateViewInPlane(double a, double cx, double cy) {
    const double c = std::cos(a);
    const double s = std::sin(a);
    for (int i = 0; i < count_; ++i) {
        TPoint3& v = viewPoints_[static_cast<std::size_t>(i)];
        const double dx = v.x - cx;
        const double dy = v.y - cy;
        v.x = cx + c * dx - s * dy;
        v.y = cy + s * dx + c * dy;
    }
    boundsDirty_ = true;
}

void Tplate::MoveView(double dx, double dy) {
    for (int i = 0; i < count_; ++i) {
        viewPoints_[static_cast<std::size_t>(i)].x += dx;
        viewPoints_[static_cast<std::size_t>(i)].y += dy;
    }
    boundsDirty_ = true;
}

void Tplate::MoveView(TPoint2 d) {
    MoveView(d.x, d.y);
}

void Tplate::MoveViewBack(TPoint2 d) {
    MoveView(-d.x, -d.y);
}

TPoint2 Tplate::MoveViewTo(double x, double y) {
    const TPoint2 offset(x - GetMinX(), y - GetMinY());
    MoveView(offset);
    return offset;
}

void Tplate::RotatePointsAboutAxis(double a, TPoint3 axis, TPoint3 origin) {
    const double c = std::cos(a);
    const double s = std::sin(a);
    for (int i = 0; i < count_; ++i) {
        TPoint3& p = points[static_cast<std::size_t>(i)];
        const TPoint3 v = p - origin;
        p = origin + v * c + VectorCross(axis, v) * s + axis * (VectorDot(axis, v) * (1.0 - c));
    }
}

// ---- plane measures ----

TPoint3 Tplate::CalcNormal() {
    TPoint3 s(0.0, 0.0, 0.0);
    for (int i = 0; i <= count_ - 3; ++i) {
        const TPoint3 c = VectorCross(points[static_cast<std::size_t>(i + 1)] - points[0],
                                      points[static_cast<std::size_t>(i + 2)] - points[0]);
        // Every triangle pulls the sum its own way; the first one is subtracted.
        if (VectorDot(c, s) > 0.0) {
            s += c;
        } else {
            s -= c;
        }
    }
    if (s.z < 0.0) {
        s *= -1.0;
    }
    const double length = s.Length();
    const TPoint3 n = IsEqualFine(length, 0.0) ? TPoint3(0.0, 0.0, 1.0) : s * (1.0 / length);

    // The face's own frame: u horizontal in the plane, v = n x u up the slope.
    TPoint3 u(1.0, 0.0, 0.0);
    TPoint3 v(0.0, 1.0, 0.0);
    if (!IsEqualFine(n.z, 1.0)) {
        const double h = std::sqrt(n.x * n.x + n.y * n.y);
        u.Set(-n.y / h, n.x / h, 0.0);
        v.Set(n.y * u.z - n.z * u.y, n.z * u.x - n.x * u.z, n.x * u.y - n.y * u.x);
    }
    for (int i = 0; i < count_; ++i) {
        const TPoint3& p = points[static_cast<std::size_t>(i)];
        viewPoints_[static_cast<std::size_t>(i)].Set(VectorDot(p, u), VectorDot(p, v),
                                                     VectorDot(p, n));
    }
    boundsDirty_ = true;
    return n;
}

void Tplate::GetPlaneAngles(double& azimuth, double& elevation) const {
    TPoint3 n(0.0, 0.0, 0.0);
    for (int i = 0; i <= count_ - 3; ++i) {
        n += VectorCross(points[static_cast<std::size_t>(i + 1)] - points[0],
                         points[static_cast<std::size_t>(i + 2)] - points[0]);
    }
    if (n.z < 0.0) {
        n *= -1.0;
    }
    if (IsEqualFine(n.y, 0.0)) {
        azimuth = n.x > 0.0 ? -pi / 2.0 : (n.x < 0.0 ? pi / 2.0 : pi);
    } else {
        azimuth = std::atan(n.x / n.y);
        if (n.y > 0.0) {
            azimuth += pi;
        }
    }
    if (IsEqualFine(n.x, 0.0) && IsEqualFine(n.y, 0.0)) {
        elevation = pi / 2.0;
    } else {
        elevation = std::atan(n.z / std::sqrt(n.x * n.x + n.y * n.y));
    }
    while (elevation > pi / 2.0) {
        elevation -= pi;
    }
    while (elevation < -pi / 2.0) {
        elevation += pi;
    }
    while (azimuth > pi) {
        azimuth -= 2.0 * pi;
    }
    while (azimuth < -pi) {
        azimuth += 2.0 * pi;
    }
    if (IsEqualFine(elevation, pi / 2.0)) {
        azimuth = 0.0; // a horizontal face has no direction
    }
}

double Tplate::GetViewArea() const {
    if (count_ < 3) {
        return 0.0;
    }
    return FanCrossSum(viewPoints_.data(), count_).Length() / 2.0;
}

bool Tplate::IsViewAreaBelow(double limit) const {
    if (count_ >= 3) {
        // The z part of FanCrossSum, in its operations and order.
        const TPoint3* p = viewPoints_.data();
        double z = 0.0;
        for (int i = 1; i <= count_ - 2; ++i) {
            const TPoint3 a = p[i] - p[0];
            const TPoint3 b = p[i + 1] - p[0];
            z += a.x * b.y - a.y * b.x;
        }
        // The length's sum of squares rounds to no less than z * z rounded,
        // and the root and the halving keep the order.
        if (std::sqrt(z * z) / 2.0 >= limit) {
            return false;
        }
    }
    return std::fabs(GetViewArea()) < limit;
}

double Tplate::GetZAt(double x, double y) const {
    return TViewPlane(*this).ZAt(x, y);
}

void TViewPlane::Set(const Tplate& plate) {
    found_ = false;
    const int n = plate.GetPointCount();
    const TPoint3* v = plate.GetViewPoints();
    for (int i = 0; i <= n - 3; ++i) {
        const TPoint3& a = v[i];
        const TPoint3& b = v[i + 1];
        const TPoint3& c = v[i + 2];
        // VectorCross and TPoint3::Length written out, in their own arithmetic.
        const TPoint3 u = b - a;
        const TPoint3 w = c - a;
        const double nx = u.y * w.z - u.z * w.y;
        const double ny = u.z * w.x - u.x * w.z;
        const double nz = u.x * w.y - u.y * w.x;
        const double area = std::sqrt(nx * nx + ny * ny + nz * nz) / 2.0;
        if (HasCoarseZeroRoot(area)) {
            continue;
        }
        // Rows x, y, z and 1 of the three points in columns 1 to 3; the plane
        // is x M0 - y M1 + z M2 - M3 = 0.
        const double m[4][4] = {
            {0.0, a.x, b.x, c.x}, {0.0, a.y, b.y, c.y}, {0.0, a.z, b.z, c.z}, {0.0, 1.0, 1.0, 1.0}};
        m2_ = MinorDeterminant4(m, 2);
        if (IsEqualFine(m2_, 0.0)) {
            return;
        }
        m0_ = MinorDeterminant4(m, 0);
        m1_ = MinorDeterminant4(m, 1);
        m3_ = MinorDeterminant4(m, 3);
        found_ = true;
        return;
    }
}
