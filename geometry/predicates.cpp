/*
 * Answers where a point lies on a segment, where an edge crosses an axis-parallel line or another
 * edge, and whether two plates' extents overlap. The point tests share one helper that gives
 * distances along and from the segment, so their tolerance is a length. The edge tests use the
 * stored slope and intercept, with vertical edges handled apart.
 */
#include "geometry/predicates.h"

#include "geometry/plate.h"

#include <cmath>

namespace {

// Position of p along s->e (t) and signed distance from the line (d), both
// divided by the length; false when the segment has no length.
bool SegmentCoordinates(const TPoint2& p, const TPoint2& s, const TPoint2& e, double& length,
                        double& t, double& d) {
    const double ex = e.x - s.x;
    const double ey = e.y - s.y;
    length = std::hypot(ex, ey);
    // t and d are still unset here, so callers may read them only after a true answer.
    if (IsEqualFine(length, 0.0)) {
        return false;
    }
    // For s (0, 0), e (4, 0) and p (1, 2), t is 4 / 4 = 1 and d is 8 / 4 = 2; d is positive left
    // of s->e.
    t = (ex * (p.x - s.x) + ey * (p.y - s.y)) / length;
    d = (ex * (p.y - s.y) - ey * (p.x - s.x)) / length;
    return true;
}

} // namespace

bool IsInSegmentInterior(const TPoint2& p, const TPoint2& s, const TPoint2& e) {
    double length, t, d;
    return SegmentCoordinates(p, s, e, length, t, d) && IsStrictlyBetweenFine(t, 0.0, length) &&
           IsEqualFine(d, 0.0);
}

bool IsAtSegmentStart(const TPoint2& p, const TPoint2& s, const TPoint2& e) {
    double length, t, d;
    return SegmentCoordinates(p, s, e, length, t, d) && IsEqualFine(t, 0.0) && IsEqualFine(d, 0.0);
}

bool IsAtSegmentEnd(const TPoint2& p, const TPoint2& s, const TPoint2& e) {
    double length, t, d;
    return SegmentCoordinates(p, s, e, length, t, d) && IsEqualFine(t, length) &&
           IsEqualFine(d, 0.0);
}

bool IsOnSegment(const TPoint2& p, const TPoint2& s, const TPoint2& e) {
    double length, t, d;
    return SegmentCoordinates(p, s, e, length, t, d) && IsBetweenFine(t, 0.0, length) &&
           IsEqualFine(d, 0.0);
}

bool CrossesVerticalLine(double& y, double x, const TSegmentLine& edge) {
    if (IsEqualFine(edge.x1, edge.x2)) {
        return false;
    }
    y = edge.slope * x + edge.intercept;
    // On an edge from (0, 0) to (2, 1), x = 2 gives y = 1 and counts by the first clause, while x
    // = 0 gives y = 0 and fails all three.
    return (IsEqualFine(x, edge.x2) && IsEqualFine(y, edge.y2)) ||
           IsStrictlyBetweenFine(y, edge.y1, edge.y2) || IsStrictlyBetweenFine(x, edge.x1, edge.x2);
}

bool CrossesVerticalLineInside(double& y, double x, const TSegmentLine& edge) {
    if (IsEqualFine(edge.x1, edge.x2)) {
        return false;
    }
    y = edge.slope * x + edge.intercept;
    return IsStrictlyBetweenFine(y, edge.y1, edge.y2) || IsStrictlyBetweenFine(x, edge.x1, edge.x2);
}

bool CrossesHorizontalLine(double& x, double y, const TSegmentLine& edge) {
    if (IsEqualFine(edge.y1, edge.y2)) {
        return false;
    }
    // Slope 0 on an edge that is not horizontal is the stored form of a vertical edge.
    x = IsEqualFine(edge.slope, 0.0) ? edge.x1 : (y - edge.intercept) / edge.slope;
    // A vertical edge can pass by its y range alone, as its x range is empty.
    return IsStrictlyBetweenFine(y, edge.y1, edge.y2) || IsStrictlyBetweenFine(x, edge.x1, edge.x2);
}

bool IntersectSegmentsFine(double& x, double& y, const TSegmentLine& a, const TSegmentLine& b) {
    if (IsEqualFine(a.x1, a.x2)) {
        if (IsEqualFine(b.x1, b.x2)) {
            return false;
        }
        x = a.x1;
        y = b.slope * x + b.intercept;
        return IsStrictlyBetweenFine(y, a.y1, a.y2) && IsStrictlyBetweenFine(x, b.x1, b.x2);
    }
    if (IsEqualFine(b.x1, b.x2)) {
        x = b.x1;
        y = a.slope * x + a.intercept;
        return IsStrictlyBetweenFine(x, a.x1, a.x2) && IsStrictlyBetweenFine(y, b.y1, b.y2);
    }
    if (IsEqualFine(a.slope, b.slope)) {
        return false;
    }
    x = (b.intercept - a.intercept) / (a.slope - b.slope);
    y = a.slope * x + a.intercept;
    // Neither edge is vertical here, so an x inside both ranges already puts the point inside both
    // segments.
    return IsStrictlyBetweenFine(x, a.x1, a.x2) && IsStrictlyBetweenFine(x, b.x1, b.x2);
}

bool BoxesOverlap(const Tplate& a, const Tplate& b) {
    // Ranges 0..2 and 2..4 count as apart, since 2 >= 2 holds.
    return !(a.GetMinX() >= b.GetMaxX() || b.GetMinX() >= a.GetMaxX() ||
             a.GetMinY() >= b.GetMaxY() || b.GetMinY() >= a.GetMaxY());
}

