// Plane tests of a plate: coplanarity, points and segments against the face in
// 3D, and the view-polygon tests used for outlines and picking.

#include "geometry/plate.h"

#include "core/line.h"
#include "core/tolerance.h"
#include "geometry/platetest.h"
#include "geometry/platevertex.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

using std::numbers::pi;

// ContainsPoint3 with the plate's unit normal n already at hand.
bool ContainsPoint3InPlane(const Tplate& plate, const TPoint3& q, const TPoint3& n) {
    const int count = plate.GetPointCount();
    double sum = 0.0;
    for (int i = 0; i < count; ++i) {
        const TPoint3& a = plate.points[i];
        const TPoint3& b = plate.points[plate.WrapIndex(i + 1)];
        if (a.Distance2D(q.x, q.y) < 0.01 || TLine3(a, b).DistanceToPoint(q) < 0.01) {
            return false; // on the boundary
        }
        const TPoint3 u = a - q;
        const TPoint3 v = b - q;
        if (!IsEqualFine(VectorDot(u, n), 0.0)) {
            return false; // not in the plate's plane
        }
        double angle =
            std::acos(std::clamp(VectorDot(u, v) / (u.Length() * v.Length()), -1.0, 1.0));
        if (VectorDot(VectorCross(u, v), n) < 0.0) {
            angle = -angle;
        }
        sum += angle;
    }
    return std::fabs(sum) > pi;
}

} // namespace

double Tplate::GetWorldArea() const {
    return GetArea();
}

bool Tplate::IsCoplanar(const Tplate& other) const {
    TPoint3 n(0.0, 0.0, 0.0);
    for (int i = 0; i <= count_ - 3; ++i) {
        n += VectorCross(points[i + 1] - points[0], points[i + 2] - points[0]);
    }
    if (IsEqualFine(VectorDot(n, n), 0.0)) {
        return false;
    }
    // n is not normalised: the allowed distance shrinks with the face's area.
    for (int i = 0; i < other.count_; ++i) {
        if (!IsEqualFine(VectorDot(other.points[i] - points[0], n), 0.0)) {
            return false;
        }
    }
    return true;
}

bool Tplate::ContainsPoint3(const TPoint3& q) const {
    return ContainsPoint3InPlane(*this, q, GetUnitNormal());
}

bool Tplate::IntersectSegment(const TPoint3& a, const TPoint3& b, TPoint3& crossing) const {
    if (count_ < 3) {
        return false;
    }
    // TLine3::CrossesPlane and TouchesPlane, and ContainsPoint3, each work
    // out the unit normal again; it is one pure function of the points, taken
    // here once, with their arithmetic.
    const TPoint3 n = GetUnitNormal();
    const TPoint3& p0 = points[0];
    if (!SegmentCrossesPlaneThrough(a, b, n, p0)) {
        return false;
    }
    if (!(DistanceToPlaneThrough(a, n, p0) > kCoarseTolerance &&
          DistanceToPlaneThrough(b, n, p0) > kCoarseTolerance)) {
        return false;
    }
    const TPoint3 d = b - a;
    crossing = a - d * (VectorDot(a - points[0], n) / VectorDot(d, n));
    return ContainsPoint3InPlane(*this, crossing, n);
}

bool Tplate::IsCrossedBySegment(const TPoint3& a, const TPoint3& b) const {
    TPoint3 crossing;
    return IntersectSegment(a, b, crossing);
}

bool Tplate::IsSelfIntersecting() {
    CalcEdgeEquations(false);
    const std::vector<TLine2> lines = ViewEdgeLines(*this);
    TPoint2 meet;
    for (int i = 0; i < count_; ++i) {
        for (int j = i + 2; j < count_; ++j) {
            if (lines[i].IntersectSegment(lines[j], meet)) {
                return true;
            }
        }
    }
    return false;
}

double Tplate::DistanceTo(double x, double y) const {
    if (Contains(x, y)) {
        return 0.0;
    }
    double nearest = -1.0;
    for (const TLine2& line : ViewEdgeLines(*this)) {
        const double d = line.DistanceToPoint(x, y);
        if (nearest < 0.0 || d < nearest) {
            nearest = d;
        }
    }
    return nearest;
}

TPoint3 Tplate::ViewToWorld(double x, double y) const {
    if (capacity_ == 0) {
        return TPoint3(0.0, 0.0, 0.0);
    }
    if (count_ < 3) {
        return points[0];
    }
    // Express (x, y) in two independent view edges from vertex 0 and carry the
    // coefficients over to the world points.
    const TPoint3& v0 = viewPoints_[0];
    for (int i = 1; i < count_; ++i) {
        const TPoint3 u = viewPoints_[i] - v0;
        for (int j = i + 1; j < count_; ++j) {
            const TPoint3 v = viewPoints_[j] - v0;
            if (IsEqualFine(u.y * v.x - u.x * v.y, 0.0)) {
                continue;
            }
            const double det = u.x * v.y - u.y * v.x;
            const double px = x - v0.x;
            const double py = y - v0.y;
            const double alpha = (px * v.y - py * v.x) / det;
            const double beta = (u.x * py - u.y * px) / det;
            return points[0] + (points[i] - points[0]) * alpha + (points[j] - points[0]) * beta;
        }
    }
    return points[0];
}

bool Tplate::MakeGroundShadow(double azimuth, double altitude, const Tplate& source) {
    // A sun at or below the horizon casts no finite shadow.
    if (!(altitude > 0.0)) {
        return false;
    }
    const double t = std::tan(altitude);
    const double sx = std::sin(azimuth) / t;
    const double sy = std::cos(azimuth) / t;
    std::vector<TPoint3> shadow;
    shadow.reserve(source.count_);
    for (int i = 0; i < source.count_; ++i) {
        const TPoint3& p = source.points[i];
        shadow.emplace_back(p.x - p.z * sx, p.y - p.z * sy, 0.0);
    }
    const int n = static_cast<int>(shadow.size());
    if (n >= capacity_) {
        Allocate(n);
    }
    SetPointCount(n);
    std::copy(shadow.begin(), shadow.end(), points.begin());
    kind = kKindShadow;
    inShadow = true;
    serial = 0;
    objectKind = 0;
    owner = nullptr;
    return true;
}

bool ComparePlatesByMeanZ(const Tplate& a, const Tplate& b) {
    return a.GetMeanZ() > b.GetMeanZ();
}
