// Plane measures of a plate, and the plane tests of points and 3D segments
// against a plate's plane.

#include "core/line.h"
#include "core/tolerance.h"
#include "geometry/plate.h"
#include "geometry/platethin.h"
#include "geometry/platevertex.h"

#include <algorithm>
#include <cmath>

namespace {

// Twice the signed area of the view polygon (shoelace sum).
double ViewShoelace(const TPoint3* v, int32_t n) {
    double sum = 0.0;
    for (int32_t i = 0; i < n; ++i) {
        const TPoint3& p = v[i];
        const TPoint3& q = v[i + 1 < n ? i + 1 : 0];
        sum += p.x * q.y - q.x * p.y;
    }
    return sum;
}

TPoint3 PlaneOrigin(const Tplate& plate) {
    return plate.GetPointCount() > 0 ? plate.points[0] : TPoint3(0.0, 0.0, 0.0);
}

} // namespace

double Tplate::GetArea() const {
    if (count_ < 3) {
        return 0.0;
    }
    // VectorCross and TPoint3::Length written out, in their own arithmetic.
    const TPoint3& o = points[0];
    double sx = 0.0;
    double sy = 0.0;
    double sz = 0.0;
    for (int32_t i = 1; i <= count_ - 2; ++i) {
        const TPoint3 a = points[static_cast<std::size_t>(i)] - o;
        const TPoint3 b = points[static_cast<std::size_t>(i + 1)] - o;
        sx += a.y * b.z - a.z * b.y;
        sy += a.z * b.x - a.x * b.z;
        sz += a.x * b.y - a.y * b.x;
    }
    return std::sqrt(sx * sx + sy * sy + sz * sz) / 2.0;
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

bool IsThinByEdges(const TPoint3* v, int32_t n) {
    bool usableEdge = false;
    for (int32_t i = 0; i < n; ++i) {
        const TPoint3& vi = v[i];
        const TPoint3 e = v[(i + 1) % n] - vi;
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
            const TPoint3 w = v[at] - vi;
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

// The pre-answer rests on a triangle T of three vertices: the polygon's
// vertices reach at least as far across any direction as T's do, and T's
// narrowest extent is its smallest height h = |c| / l (c twice its area, l
// its longest side). IsThinByEdges measures edge i's reach across and along
// it as the 2D extents of the vertices scaled by r = (2D length) / (3D
// length) of the edge (the square of the 3D length stands in for the end's
// dot product, which it is not below), leaving out vertices within 4e-9 of
// the edge's start (which takes at most 8e-9 off an extent). So both its
// measures of edge i are at least r (h - 8e-9) in exact arithmetic. With the
// 2D diameter D below 1e5, the rounding of its differences, products, root
// and quotients takes less than 20 D 2^-53 < 3e-10 and a few parts in 1e16
// off a measure, and that of c here moves h by less than 1e-10. Hence when
// r h >= kClear for every usable edge, both measures exceed 0.001 with more
// than 9e-8 to spare: no edge is thin. The check is squared, c^2 len2 >
// kClear^2 l^2 len3 (len2, len3 the edge's squared 2D and 3D lengths), its
// own rounding a few parts in 1e16. An edge is unusable exactly where
// IsThinByEdges skips it when len3 < 1.5e-17 (its length then rounds below
// 3.9e-9); one usable edge is demanded. Overflow, underflow and NaN make a
// comparison fail and leave the answer to IsThinByEdges.
bool IsClearlyNotThin(const TPoint3* v, int32_t n) {
    constexpr double kClear = 0.0010001;
    if (n < 3) {
        return false;
    }
    const TPoint3& o = v[0];
    double minX = o.x;
    double maxX = o.x;
    double minY = o.y;
    double maxY = o.y;
    double best = 0.0;
    int32_t apex = 1;
    const auto widen = [&](const TPoint3& p) {
        minX = p.x < minX ? p.x : minX;
        maxX = p.x > maxX ? p.x : maxX;
        minY = p.y < minY ? p.y : minY;
        maxY = p.y > maxY ? p.y : maxY;
    };
    for (int32_t k = 1; k + 1 < n; ++k) {
        const TPoint3& p = v[k];
        const TPoint3& q = v[k + 1];
        widen(p);
        const double c = (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x);
        const double size = std::fabs(c);
        if (size > best) {
            best = size;
            apex = k;
        }
    }
    widen(v[n - 1]);
    const double spanX = maxX - minX;
    const double spanY = maxY - minY;
    if (!(spanX * spanX + spanY * spanY < 1e10)) {
        return false;
    }
    const auto squared2 = [](const TPoint3& a, const TPoint3& b) {
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        return dx * dx + dy * dy;
    };
    const TPoint3& a = v[apex];
    const TPoint3& b = v[apex + 1];
    const double longest = std::max(std::max(squared2(o, a), squared2(a, b)), squared2(b, o));
    const double across = best * best;
    const double needed = kClear * kClear * longest;
    bool usableEdge = false;
    for (int32_t i = 0; i < n; ++i) {
        const TPoint3& p = v[i];
        const TPoint3& q = v[i + 1 < n ? i + 1 : 0];
        const double ex = q.x - p.x;
        const double ey = q.y - p.y;
        const double ez = q.z - p.z;
        // As TPoint3::Length squares and sums.
        const double len3 = ex * ex + ey * ey + ez * ez;
        if (len3 < 1.5e-17) {
            continue;
        }
        usableEdge = true;
        const double len2 = ex * ex + ey * ey;
        if (!(across * len2 > needed * len3)) {
            return false;
        }
    }
    return usableEdge;
}

bool Tplate::IsThin() const {
    const TPoint3* v = viewPoints_.data();
    return !IsClearlyNotThin(v, count_) && IsThinByEdges(v, count_);
}

bool Tplate::IsDegenerate() const {
    const double area = GetArea();
    if (HasCoarseZeroRoot(area)) {
        return true;
    }
    const double viewArea = count_ > 0 ? 0.5 * ViewShoelace(viewPoints_.data(), count_) : 0.0;
    if (HasCoarseZeroRoot(viewArea)) {
        return true;
    }
    if (std::fabs(viewArea / area) < 0.0001) {
        return true; // seen almost edge-on
    }
    return IsThin();
}

int Tplate::CalcEdgeEquations(bool removeCollinear) {
    int32_t n = count_;
    // The next and the one after, without a division per vertex; k + 1 - n
    // and k + 2 - n equal the remainders once there are two vertices.
    const auto wrap = [&n](int32_t k) { return n >= 2 ? (k < n ? k : k - n) : k % n; };
    TPoint3* v = viewPoints_.data();
    double* slopes = edgeSlope.data();
    double* intercepts = edgeIntercept.data();
    // Edge i runs from p, vertex i, to q, vertex i + 1 (the last back to 0).
    const auto equationOf = [&](int32_t i, const TPoint3& p, const TPoint3& q) {
        const double dx = q.x - p.x;
        if (IsEqualFine(dx, 0.0)) {
            slopes[i] = 0.0;
            intercepts[i] = p.x;
        } else {
            const double slope = (q.y - p.y) / dx;
            slopes[i] = slope;
            intercepts[i] = p.y - slope * p.x;
        }
    };
    const auto equation = [&](int32_t i) { equationOf(i, v[i], v[i + 1 < n ? i + 1 : 0]); };
    // Vertex b = i + 1 lies on the line through its neighbours.
    const auto collinear = [&](int32_t i, int32_t b) {
        const TPoint3& pa = v[i];
        const TPoint3& pb = v[b];
        const TPoint3& pc = v[wrap(i + 2)];
        const double twiceArea =
            pa.x * pb.y - pb.x * pa.y + pb.x * pc.y - pc.x * pb.y + pc.x * pa.y - pa.x * pc.y;
        return IsEqualFine(twiceArea, 0.0);
    };
    // The equations and the first scan for collinear vertices in one pass as
    // far as the first triple found; the equations then go on to the end.
    int32_t hit = -1;
    int32_t i = 0;
    if (removeCollinear) {
        // The triples that need no wrapped index first. The last two
        // products of a triple's area are the first two of the next one's
        // (the same factors): they are carried on.
        if (n >= 3) {
            double ab = v[0].x * v[1].y;
            double ba = v[1].x * v[0].y;
            for (; i + 2 < n; ++i) {
                const TPoint3& pa = v[i];
                const TPoint3& pb = v[i + 1];
                const TPoint3& pc = v[i + 2];
                equationOf(i, pa, pb);
                const double bc = pb.x * pc.y;
                const double cb = pc.x * pb.y;
                const double twiceArea = ab - ba + bc - cb + pc.x * pa.y - pa.x * pc.y;
                if (IsEqualFine(twiceArea, 0.0)) {
                    hit = i++;
                    break;
                }
                ab = bc;
                ba = cb;
            }
        }
        if (hit < 0) {
            for (; i < n; ++i) {
                equation(i);
                if (collinear(i, wrap(i + 1))) {
                    hit = i++;
                    break;
                }
            }
        }
    }
    for (; i + 1 < n; ++i) {
        equationOf(i, v[i], v[i + 1]);
    }
    if (i < n) {
        equationOf(i, v[i], v[0]);
    }
    int result = 0;
    // Removing a vertex changes one edge and the triples around it: the other
    // equations move down with their edges, and the triples before the one
    // found, which share no vertex with the change, are not asked again. The
    // same vertices go in the same order as with a full pass after each.
    while (hit >= 0) {
        const int32_t b = wrap(hit + 1);
        for (int32_t k = b; k < n - 1; ++k) {
            points[static_cast<std::size_t>(k)] = points[static_cast<std::size_t>(k + 1)];
            v[k] = v[k + 1];
        }
        --count_;
        result = 1;
        if (count_ < 3) {
            count_ = 0;
            boundsDirty_ = true;
            return -1;
        }
        for (int32_t k = b; k < n - 1; ++k) {
            slopes[k] = slopes[k + 1];
            intercepts[k] = intercepts[k + 1];
        }
        n = count_;
        // The edge that ended at the removed vertex now runs to its successor.
        equation(b > 0 ? b - 1 : n - 1);
        // Past the end the indexes of every triple shift: all are asked again.
        const int32_t start = b > hit ? std::max(0, hit - 1) : 0;
        hit = -1;
        for (int32_t k = start; k < n; ++k) {
            if (collinear(k, wrap(k + 1))) {
                hit = k;
                break;
            }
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
    if (plate.GetPointCount() < 3) {
        return 0.0;
    }
    return DistanceToPlaneThrough(*this, plate.GetUnitNormal(), plate.points[0]);
}

bool TLine3::CrossesPlane(const Tplate& plate) const {
    return SegmentCrossesPlaneThrough(start, end, plate.GetUnitNormal(), PlaneOrigin(plate));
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
