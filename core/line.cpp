/*
 * Answers the planar and spatial questions asked of segments, rotated rectangles and boxes: where
 * two of them meet, how far a point lies, which way a line runs. TLine2 caches its slope,
 * intercept and length beside its ends. Set fills the cache, IntersectSegment relies on the stored
 * equation and DistanceToPoint on the stored length, so code that writes the ends directly must
 * refresh what it uses afterwards. The 3D code works from the end points alone. Coarse comparisons
 * decide most planar cases, while the fine tolerance guards degenerate directions and the 3D
 * crossing.
 */
#include "core/line.h"

#include "core/tolerance.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using std::numbers::pi;

// Strictly inside the range by more than the fine tolerance, with the slack of
// the 3D segment tests (-4e-9 < s < 1 + 4e-9).
bool InUnitRangeFine(double s) {
    return s > -kFineTolerance && s < 1.0 + kFineTolerance;
}

} // namespace

bool IntersectSegmentsCoarse(double& x, double& y, const TSegmentLine& a, const TSegmentLine& b,
                             bool anyPoint) {
    x = kNoPointValue;
    y = kNoPointValue;
    // Vertical segments are sorted out before any slope is used, because their slope field holds
    // only the marker kNoPointValue. The x of the vertical one is put into the other's equation.
    if (IsEqualCoarse(a.x1, a.x2)) {
        if (IsEqualCoarse(b.x1, b.x2)) {
            return false;
        }
        x = a.x1;
        y = b.slope * x + b.intercept;
        return anyPoint ||
               (IsStrictlyBetweenCoarse(y, a.y1, a.y2) && IsStrictlyBetweenCoarse(x, b.x1, b.x2));
    }
    if (IsEqualCoarse(b.x1, b.x2)) {
        x = b.x1;
        y = a.slope * x + a.intercept;
        return anyPoint ||
               (IsStrictlyBetweenCoarse(x, a.x1, a.x2) && IsStrictlyBetweenCoarse(y, b.y1, b.y2));
    }
    if (IsEqualCoarse(a.slope, b.slope)) {
        return false;
    }
    // Equating both line equations gives x. For (0,0)-(4,4) and (0,4)-(4,0) the slopes are 1 and
    // -1 and the intercepts 0 and 4, so x = 4 / 2 = 2 and y = 2. Neither segment is vertical here,
    // so testing x against both ranges is enough.
    x = (b.intercept - a.intercept) / (a.slope - b.slope);
    y = a.slope * x + a.intercept;
    return anyPoint ||
           (IsStrictlyBetweenCoarse(x, a.x1, a.x2) && IsStrictlyBetweenCoarse(x, b.x1, b.x2));
}

// ---- TLine2 ----

TLine2::TLine2(double x1, double y1, double x2, double y2, bool snapToAxis) {
    Set(x1, y1, x2, y2, snapToAxis);
}

void TLine2::Set(double x1, double y1, double x2, double y2, bool snapToAxis) {
    start.Set(x1, y1);
    end.Set(x2, y2);
    if (snapToAxis) {
        SnapToAxis();
    } else {
        CalcEquation();
    }
    length = std::hypot(end.x - start.x, end.y - start.y);
}

// The longer extent decides the axis, a tie going to horizontal, and the start's other coordinate
// is kept. The ends are then put in ascending order, so the original direction may be lost:
// (3,1)-(0,2) becomes (0,1)-(3,1) with axis 1 and length 3.
void TLine2::SnapToAxis() {
    if (std::fabs(end.x - start.x) >= std::fabs(end.y - start.y)) {
        end.y = start.y;
        if (start.x > end.x) {
            std::swap(start.x, end.x);
        }
        axis = 1;
    } else {
        end.x = start.x;
        if (start.y > end.y) {
            std::swap(start.y, end.y);
        }
        axis = 0;
    }
    length = std::hypot(end.x - start.x, end.y - start.y);
}

void TLine2::CalcEquation() {
    // The vertical test comes first so that the division below never sees an x difference near
    // zero. A segment shorter than the tolerance both ways therefore counts as vertical.
    if (IsEqualCoarse(start.x, end.x)) {
        slope = kNoPointValue;
        intercept = start.x;
    } else if (IsEqualCoarse(start.y, end.y)) {
        slope = 0.0;
        intercept = start.y;
    } else {
        slope = (end.y - start.y) / (end.x - start.x);
        intercept = start.y - start.x * slope;
    }
}

double TLine2::GetAngle(bool fullTurn) const {
    const double dx = end.x - start.x;
    const double dy = end.y - start.y;
    double angle;
    if (IsEqualCoarse(start.x, end.x)) {
        angle = start.y < end.y ? pi / 2.0 : -pi / 2.0;
    } else if (start.x < end.x) {
        angle = std::atan(dy / dx);
    } else {
        // atan covers only the right half plane, so a leftward direction is shifted by half a turn
        // towards its own side: (-1,1) gives -pi/4 + pi = 3pi/4, and (-1,-1) gives pi/4 - pi =
        // -3pi/4, which fullTurn turns into 5pi/4.
        angle = start.y < end.y ? std::atan(dy / dx) + pi : std::atan(dy / dx) - pi;
    }
    if (fullTurn && angle < 0.0) {
        angle += 2.0 * pi;
    }
    return angle;
}

// A segment whose ends coincide has no direction, so its start is returned for every kind.
// Otherwise the stored length is refreshed here, which is why the method is not const. For
// (0,0)-(4,0) with offset 1, kind 2 and fraction 0.25 the result is (1,1).
TPoint2 TLine2::OffsetPoint(int kind, double offset, double fraction) {
    if (IsSamePoint2(start, end)) {
        return start;
    }
    length = std::hypot(end.x - start.x, end.y - start.y);
    // The unit direction turned counterclockwise: a positive offset lies to the left.
    const TPoint2 shift(-(end.y - start.y) / length * offset, (end.x - start.x) / length * offset);
    switch (kind) {
    case 0:
        return start + shift;
    case 1:
        return end + shift;
    case 2:
        return start + (end - start) * fraction + shift;
    default:
        return shift;
    }
}

TLine2 TLine2::Offset(double distance) {
    // Both new ends are computed before either is stored, since OffsetPoint takes its direction
    // from the current ends. The negated distance turns its left-hand offset into a right-hand
    // one; the fraction has no effect for kinds 0 and 1.
    const TPoint2 newStart = OffsetPoint(0, -distance, 0.5);
    const TPoint2 newEnd = OffsetPoint(1, -distance, 0.5);
    start = newStart;
    end = newEnd;
    length = std::hypot(end.x - start.x, end.y - start.y);
    return *this;
}

double TLine2::DotToPoint(double x, double y) const {
    return (end.x - start.x) * (x - start.x) + (end.y - start.y) * (y - start.y);
}

double TLine2::CrossToPoint(double x, double y) const {
    return (end.x - start.x) * (y - start.y) - (x - start.x) * (end.y - start.y);
}

double TLine2::DistanceToPoint(double x, double y) const {
    if (length < kCoarseTolerance) {
        return start.Distance(x, y);
    }
    // The dot product is the projection times the length, so it is compared with the squared
    // length instead of being divided. For (0,0)-(4,0), the point (5,3) gives 20 > 16 and is
    // measured from the end, while (1,3) gives 4 and the distance 12 / 4 = 3.
    const double p = DotToPoint(x, y);
    if (p < 0.0) {
        return start.Distance(x, y);
    }
    if (p > length * length) {
        return end.Distance(x, y);
    }
    return std::fabs(CrossToPoint(x, y)) / length;
}

bool TLine2::IsNear(double x, double y, double tolerance) const {
    return DistanceToPoint(x, y) < tolerance;
}

bool TLine2::Intersect(const TLine2& other, TPoint2& out) const {
    const TPoint2 d1 = end - start;
    const TPoint2 d2 = other.end - other.start;
    const TPoint2 normal(d2.y, -d2.x);
    const TPoint2 w = other.start - start;
    const double length1 = std::hypot(d1.x, d1.y);
    const double length2 = std::hypot(d2.x, d2.y);
    if (IsEqualFine(length2, 0.0)) {
        out = other.start;
        return false;
    }
    if (IsEqualFine(length1, 0.0)) {
        out = start;
        return false;
    }
    const double nd1 = normal.x * d1.x + normal.y * d1.y;
    // Dividing by both lengths leaves the sine of the angle between the directions, so the
    // parallel test does not depend on how long the segments are. The zero lengths were turned
    // away above.
    if (IsEqualCoarse(nd1 / (length2 * length1), 0.0)) {
        out = (start + end + other.start + other.end) * 0.25;
        return false;
    }
    // Projecting on the other line's normal cancels its direction and leaves one equation for t.
    // From (0,0)-(4,0) and (1,-1)-(1,1) come normal (2,0), nd1 = 8 and t = 2 / 8, hence the point
    // (1,0).
    const double t = (w.x * normal.x + w.y * normal.y) / nd1;
    out = start + d1 * t;
    return true;
}

bool TLine2::IntersectSegment(const TLine2& other, TPoint2& out) const {
    double x;
    double y;
    if (IntersectSegmentsCoarse(x, y, Equation(), other.Equation(), false)) {
        out.Set(x, y);
        return true;
    }
    // The failed test may have left a crossing that lies outside the segments in x and y, so the
    // marker values are written instead.
    out.Set(kNoPointValue, kNoPointValue);
    return false;
}

void TLine2::AddDistinctCoordinates(std::vector<double>& xs, std::vector<double>& ys) const {
    const auto addDistinct = [](std::vector<double>& list, double v) {
        if (std::none_of(list.begin(), list.end(), [v](double e) { return IsEqualCoarse(e, v); })) {
            list.push_back(v);
        }
    };
    // The end is compared with a list that already holds the start, so a vertical segment adds at
    // most one x and a horizontal one at most one y.
    addDistinct(xs, start.x);
    addDistinct(xs, end.x);
    addDistinct(ys, start.y);
    addDistinct(ys, end.y);
}

// ---- TRotatedRect ----

void TRotatedRect::SetCorners(double x1, double y1, double x2, double y2) {
    // Sorting the corners makes the start the lower left one, which is the point Contains measures
    // from. Only the diagonal's ends are set; its equation and length stay as they were.
    diagonal.start.Set(std::min(x1, x2), std::min(y1, y2));
    diagonal.end.Set(std::max(x1, x2), std::max(y1, y2));
}

bool TRotatedRect::Contains(double x, double y) const {
    const double t = -angle * pi / 180.0;
    const double c = std::cos(t);
    const double s = std::sin(t);
    const double dx = x - diagonal.start.x;
    const double dy = y - diagonal.start.y;
    const double ex = diagonal.end.x - diagonal.start.x;
    const double ey = diagonal.end.y - diagonal.start.y;
    const double u = c * dx + s * dy;
    const double bigU = c * ex + s * ey;
    // The product is negative exactly when u lies strictly between 0 and bigU, whichever sign bigU
    // has after the rotation. A point on a side gives zero and counts as outside, and so does
    // every point when the rectangle has no width.
    if (u * (u - bigU) >= 0.0) {
        return false;
    }
    const double v = -s * dx + c * dy;
    const double bigV = -s * ex + c * ey;
    return v * (v - bigV) < 0.0;
}

// ---- TLine3 ----

TPoint3 TLine3::ClosestPoint(const TPoint3& p, bool infiniteLine) const {
    if (start == end) {
        return start;
    }
    const TPoint3 d = end - start;
    const double length = d.Length();
    // This is the distance along the segment from its start to the foot of the perpendicular. The
    // early return for equal ends keeps the length from being a zero divisor.
    const double e = VectorDot(d, p - start) / length;
    if (infiniteLine || (e > 0.0 && length > e)) {
        return start + d * (e / length);
    }
    return e > 0.0 ? end : start;
}

double TLine3::DistanceToPoint(const TPoint3& p) const {
    return p.Distance(ClosestPoint(p, false));
}

bool TLine3::Intersects(const TLine3& other) const {
    if (start == end || other.start == other.end) {
        return false;
    }
    TPoint3 u = end - start;
    TPoint3 v = other.end - other.start;
    const double lengthA = u.Length();
    const double lengthB = v.Length();
    u.Normalize();
    v.Normalize();
    const double c = VectorDot(u, v);
    const double sine2 = 1.0 - c * c;
    // Parallel segments never count as crossing here, even when they overlap on one line;
    // IntersectSegments3D does report such an overlap.
    if (IsEqualCoarse(sine2, 0.0)) {
        return false;
    }
    const TPoint3 w = other.start - start;
    const double k = VectorDot(w, u);
    const double m = VectorDot(w, v);
    // With unit directions, s and t are the distances along each line to the points where the
    // lines come closest. They must fall within the segments, and the lines truly meet only if the
    // two points coincide, which the last comparison decides.
    const double s = (k - c * m) / sine2;
    const double t = (k * c - m) / sine2;
    if (s < 0.0 || s > lengthA || t < 0.0 || t > lengthB) {
        return false;
    }
    const TPoint3 p = start + u * s;
    const TPoint3 q = other.start + v * t;
    if (p == start || p == end || q == other.start || q == other.end) {
        return false;
    }
    return p == q;
}

double TLine3::GetElevation() const {
    const double h = std::hypot(end.x - start.x, end.y - start.y);
    // Only a plan length of exactly zero needs its own branch, to avoid the division; the sign of
    // the height difference then picks straight up, straight down or a point.
    if (h != 0.0) {
        return std::atan((end.z - start.z) / h);
    }
    if (start.z < end.z) {
        return pi / 2.0;
    }
    return start.z > end.z ? -pi / 2.0 : 0.0;
}

double TLine3::GetAngle() const {
    if (start == end) {
        return 0.0;
    }
    return TLine2(start.x, start.y, end.x, end.y, false).GetAngle(false);
}

// ---- TBox3 ----

TPoint3 TBox3::Corner(int index) const {
    // Index 0 is the corner of all maxima and 7 that of all minima; 5 sets bits 0 and 2 and so
    // takes minimum x, maximum y and minimum z. Adding 4 to an index from 0 to 3 moves straight
    // down to minimum z.
    return {(index & 1) ? minimum.x : maximum.x, (index & 2) ? minimum.y : maximum.y,
            (index & 4) ? minimum.z : maximum.z};
}

bool TBox3::Overlaps(const TBox3& other) const {
    return minimum.x < other.maximum.x && maximum.x > other.minimum.x &&
           minimum.y < other.maximum.y && maximum.y > other.minimum.y &&
           minimum.z < other.maximum.z && maximum.z > other.minimum.z;
}

bool TBox3::Touches(const TBox3& other) const {
    const auto touches = [](double thisMin, double thisMax, double otherMin, double otherMax) {
        return otherMax + kCoarseTolerance > thisMin && thisMax + kCoarseTolerance > otherMin;
    };
    return touches(minimum.x, maximum.x, other.minimum.x, other.maximum.x) &&
           touches(minimum.y, maximum.y, other.minimum.y, other.maximum.y) &&
           touches(minimum.z, maximum.z, other.minimum.z, other.maximum.z);
}

std::array<int, 11> BoxOutlineOrder(double angleDegrees) {
    // A non-finite angle is replaced by 0 because converting it to int would be undefined. fmod
    // keeps the sign, so negative remainders are lifted by a turn: -90 becomes 270 and quarter 3.
    double a = std::isfinite(angleDegrees) ? std::fmod(angleDegrees, 360.0) : 0.0;
    if (a < 0.0) {
        a += 360.0;
    }
    // A full turn leaves the list as it is, so angles of 360 and above reduce
    // to the same quarter as their remainder.
    const int quarter = static_cast<int>(a / 90.0) % 4;
    std::array<int, 4> base = {1, 0, 2, 3};
    std::rotate(base.begin(), base.begin() + quarter, base.end());
    const int a0 = base[0];
    const int b0 = base[1];
    const int c0 = base[2];
    const int d0 = base[3];
    // The line runs round the top, drops at a0, follows two bottom edges, climbs to c0, retraces
    // the top edge to b0 and drops there. The bottom corner under d0 is left out. At 100 degrees
    // the quarter is 1 and the order is 0 2 3 1 0 4 6 7 3 2 6.
    return {a0, b0, c0, d0, a0, a0 + 4, b0 + 4, c0 + 4, c0, b0, b0 + 4};
}

// ---- free functions ----

bool IntersectSegments3D(const TPoint3& p0, const TPoint3& p1, const TPoint3& q0, const TPoint3& q1,
                         TPoint3& out) {
    const TPoint3 u = p1 - p0;
    const TPoint3 v = q1 - q0;
    const TPoint3 w = q0 - p0;
    if (u.Length() < kFineTolerance || v.Length() < kFineTolerance) {
        return false;
    }
    const TPoint3 c = VectorCross(u, v);
    const TPoint3 b = VectorCross(w, v);
    if (c.Length() >= kFineTolerance) {
        // b is perpendicular to v, and it is parallel to c only when the vector between the starts
        // lies in the plane of both directions. Otherwise the lines pass each other.
        if (VectorCross(c, b).Length() >= kFineTolerance) {
            return false; // skew lines
        }
        const double cc = VectorDot(c, c);
        const double s = VectorDot(c, b) / cc;
        const double t = VectorDot(c, VectorCross(w, u)) / cc;
        if (InUnitRangeFine(s) && InUnitRangeFine(t)) {
            out = p0 + u * s;
            return true;
        }
        return false;
    }
    if (b.Length() > kFineTolerance) {
        return false; // parallel but not on one line
    }
    const double uu = VectorDot(u, u);
    // On a common line, the ends of q become fractions along p. If p runs from 0 to 4 and q from 6
    // to 2, they are 1.5 and 0.5, and the first shared point is at 0.5, that is 2. The clamp to 0
    // covers a q that begins before p0.
    const double s0 = VectorDot(w, u) / uu;
    const double s1 = VectorDot(q1 - p0, u) / uu;
    const double lo = std::min(s0, s1);
    const double hi = std::max(s0, s1);
    if (lo < 1.0 + kFineTolerance && hi > -kFineTolerance) {
        out = p0 + u * std::max(lo, 0.0);
        return true;
    }
    return false;
}

double DirectionDot(const TPoint3& a0, const TPoint3& a1, const TPoint3& b0, const TPoint3& b1) {
    return VectorDot(a1 - a0, b1 - b0);
}

int RemoveCollinearPoints(std::vector<TPoint3>& polygon) {
    if (polygon.size() < 3) {
        return 0;
    }
    int removed = 0;
    std::size_t i = 0;
    while (i < polygon.size()) {
        const std::size_t n = polygon.size();
        const std::size_t j = (i + 1) % n;
        const std::size_t k = (j + 1) % n;
        // With two points left, k wraps round to i and the loop stops, so a polygon that lies
        // wholly on one line shrinks to two points.
        if (j == i || k == j || k == i) {
            break;
        }
        const double dd = DirectionDot(polygon[i], polygon[j], polygon[i], polygon[j]);
        const double ee = DirectionDot(polygon[j], polygon[k], polygon[j], polygon[k]);
        const double de = DirectionDot(polygon[i], polygon[j], polygon[j], polygon[k]);
        // The squared dot product equals the product of the squared lengths only for parallel or
        // opposite edges: edges (1,0,0) and (2,0,0) give 1 * 4 = 2 * 2. A zero-length edge also
        // passes, so repeated points go. After a removal i stays put, to test the same vertex
        // against its new neighbours.
        if (IsEqualFine(dd * ee, de * de)) {
            polygon.erase(polygon.begin() + static_cast<std::ptrdiff_t>(j));
            ++removed;
        } else {
            ++i;
        }
    }
    return removed;
}
