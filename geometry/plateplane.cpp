// Plane measures of a plate, and the plane tests of points and 3D segments
// against a plate's plane.

#include "core/line.h"
#include "core/tolerance.h"
#include "geometry/plate.h"

#include <algorithm>
#include <cmath>

namespace {

// Twice the signed area of the view polygon (shoelace sum).
double ViewShoelace(const TPoint3* v, int32_t n) {
    double sum = 0.0;
    for (int32_t i = 0; i < n; ++i) {
        const TPoint3& p = v[i];
        const TPoint3& q = v[(i + 1) % n];
        sum += p.x * q.y - q.x * p.y;
    }
    return sum;
}

TPoint3 PlaneOrigin(const Tplate& plate) {
    return plate.GetPointCount() > 0 ? plate.points[0] : TPoint3(0.0, 0.0, 0.0);
}

TPoint3 UnitVector(TPoint3 v) {
    v.Normalize();
    return v;
}

} // namespace

double Tplate::GetArea() const {
    if (count_ < 3) {
        return 0.0;
    }
    TPoint3 sum(0.0, 0.0, 0.0);
    for (int32_t i = 1; i <= count_ - 2; ++i) {
        sum += VectorCross(points[static_cast<std::size_t>(i)] - points[0],
                           points[static_cast<std::size_t>(i + 1)] - points[0]);
    }
    return sum.Length() / 2.0;
}

bool Tplate::IsClockwise(bool excludeDegenerate) const {
    if (count_ <= 0) {
        return false;
    }
    if (ViewShoelace(viewPoints_.data(), count_) >= 0.0) {
        return false;
    }
    return !excludeDegenerate || !IsDegenerate();
}

namespace {

// IsEqualFine(v.Length(), 0.0), with the root taken only near the tolerance.
bool HasFineZeroLength(const TPoint3& v) {
    const double squared = v.x * v.x + v.y * v.y + v.z * v.z;
    if (squared < 1.5e-17) {
        return true;
    }
    if (squared > 1.7e-17) {
        return false;
    }
    return IsEqualFine(v.Length(), 0.0);
}

} // namespace

bool Tplate::IsThin() const {
    const int32_t n = count_;
    bool usableEdge = false;
    for (int32_t i = 0; i < n; ++i) {
        const TPoint3& vi = viewPoints_[static_cast<std::size_t>(i)];
        const TPoint3 e = viewPoints_[static_cast<std::size_t>((i + 1) % n)] - vi;
        const double length = e.Length();
        if (IsEqualFine(length, 0.0)) {
            continue;
        }
        usableEdge = true;
        double leftReach = 0.0;
        double rightReach = 0.0;
        double smallest = 0.0;
        double largest = length * length;
        for (int32_t k = 2; k < n; ++k) {
            const int32_t at = i + k < n ? i + k : i + k - n;
            const TPoint3 w = viewPoints_[static_cast<std::size_t>(at)] - vi;
            if (HasFineZeroLength(w)) {
                continue;
            }
            const double s = e.x * w.y - e.y * w.x;
            if (s > 0.0) {
                leftReach = std::max(leftReach, s / length);
            } else {
                rightReach = std::max(rightReach, -s / length);
            }
            const double t = e.x * w.x + e.y * w.y;
            smallest = std::min(smallest, t);
            largest = std::max(largest, t);
        }
        const double width = leftReach + rightReach;
        const double extent = (largest - smallest) / length;
        if (width < 0.001 || extent < 0.001) {
            return true;
        }
    }
    return !usableEdge;
}

bool Tplate::IsDegenerate() const {
    const double area = GetArea();
    if (IsEqualCoarse(std::sqrt(std::fabs(area)), 0.0)) {
        return true;
    }
    const double viewArea = count_ > 0 ? 0.5 * ViewShoelace(viewPoints_.data(), count_) : 0.0;
    if (IsEqualCoarse(std::sqrt(std::fabs(viewArea)), 0.0)) {
        return true;
    }
    if (std::fabs(viewArea / area) < 0.0001) {
        return true; // seen almost edge-on
    }
    return IsThin();
}

int Tplate::CalcEdgeEquations(bool removeCollinear) {
    int result = 0;
    for (;;) {
        const int32_t n = count_;
        for (int32_t i = 0; i < n; ++i) {
            const TPoint3& p = viewPoints_[static_cast<std::size_t>(i)];
            const TPoint3& q = viewPoints_[static_cast<std::size_t>((i + 1) % n)];
            const double dx = q.x - p.x;
            if (IsEqualFine(dx, 0.0)) {
                edgeSlope[static_cast<std::size_t>(i)] = 0.0;
                edgeIntercept[static_cast<std::size_t>(i)] = p.x;
            } else {
                const double slope = (q.y - p.y) / dx;
                edgeSlope[static_cast<std::size_t>(i)] = slope;
                edgeIntercept[static_cast<std::size_t>(i)] = p.y - slope * p.x;
            }
        }
        if (!removeCollinear) {
            break;
        }
        bool removed = false;
        for (int32_t i = 0; i < n; ++i) {
            const int32_t b = (i + 1) % n;
            const TPoint3& pa = viewPoints_[static_cast<std::size_t>(i)];
            const TPoint3& pb = viewPoints_[static_cast<std::size_t>(b)];
            const TPoint3& pc = viewPoints_[static_cast<std::size_t>((i + 2) % n)];
            const double twiceArea =
                pa.x * pb.y - pb.x * pa.y + pb.x * pc.y - pc.x * pb.y + pc.x * pa.y - pa.x * pc.y;
            if (!IsEqualFine(twiceArea, 0.0)) {
                continue;
            }
            for (int32_t k = b; k < n - 1; ++k) {
                points[static_cast<std::size_t>(k)] = points[static_cast<std::size_t>(k + 1)];
                viewPoints_[static_cast<std::size_t>(k)] =
                    viewPoints_[static_cast<std::size_t>(k + 1)];
            }
            --count_;
            result = 1;
            if (count_ < 3) {
                count_ = 0;
                boundsDirty_ = true;
                return -1;
            }
            removed = true;
            break;
        }
        if (!removed) {
            break;
        }
    }
    boundsDirty_ = true;
    return result;
}

TPoint3 Tplate::GetUnitNormal() const {
    TPoint3 sum(0.0, 0.0, 0.0);
    for (int32_t i = 0; i <= count_ - 3; ++i) {
        sum += VectorCross(points[static_cast<std::size_t>(i + 1)] - points[0],
                           points[static_cast<std::size_t>(i + 2)] - points[0]);
    }
    const double length = sum.Length();
    if (length == 0.0) {
        return {0.0, 0.0, 0.0};
    }
    return sum * (1.0 / length);
}

void Tplate::GetPlaneEquation(double& a, double& b, double& c, double& d) const {
    if (count_ < 3) {
        return;
    }
    const TPoint3 normal = GetUnitNormal();
    a = normal.x;
    b = normal.y;
    c = normal.z;
    d = -(a * points[0].x + b * points[0].y + c * points[0].z);
}

// A plate without a plane (fewer than 3 points or a vanishing normal) counts
// as containing every point.
double TPoint3::DistanceToPlane(const Tplate& plate) const {
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    double d = 0.0;
    plate.GetPlaneEquation(a, b, c, d);
    const double norm = std::sqrt(a * a + b * b + c * c);
    if (norm == 0.0) {
        return 0.0;
    }
    return std::fabs(a * x + b * y + c * z + d) / norm;
}

bool TLine3::CrossesPlane(const Tplate& plate) const {
    const TPoint3 p0 = PlaneOrigin(plate);
    const TPoint3 normal = plate.GetUnitNormal();
    return VectorDot(UnitVector(start - p0), normal) * VectorDot(UnitVector(end - p0), normal) <
           0.0;
}

bool TLine3::TouchesPlane(const Tplate& plate) const {
    return !(start.DistanceToPlane(plate) > kCoarseTolerance &&
             end.DistanceToPlane(plate) > kCoarseTolerance);
}

bool TLine3::LiesInPlane(const Tplate& plate) const {
    const TPoint3 p0 = PlaneOrigin(plate);
    const TPoint3 normal = plate.GetUnitNormal();
    return IsEqualFine(VectorDot(UnitVector(start - p0), normal), 0.0) &&
           IsEqualFine(VectorDot(UnitVector(end - p0), normal), 0.0);
}
