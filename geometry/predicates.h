#pragma once
// The small predicates on numbers, points and segments that the plate
// operations build on. The tolerances are those of core/tolerance.h: coarse
// (0.0004) for coordinates, fine (4e-9) for lengths, products and slopes.
// A segment's equation (TSegmentLine, core/line.h) stores a vertical edge with
// slope 0 and its x as intercept; verticality is always decided from the ends.

#include "core/line.h"
#include "core/point.h"
#include "core/tolerance.h"

#include <cmath>

class Tplate;

// The range tests with either bound order; the Between forms accept the bounds.
inline bool IsBetweenCoarse(double v, double b, double c) {
    return IsStrictlyBetweenCoarse(v, b, c) || IsEqualCoarse(v, b) || IsEqualCoarse(v, c);
}
inline bool IsBetweenFine(double v, double b, double c) {
    return IsStrictlyBetweenFine(v, b, c) || IsEqualFine(v, b) || IsEqualFine(v, c);
}

// x and y equal within 0.0004; z is ignored. y is asked first: in a view
// turned about the vertical, the ends of a vertical edge have one x, so x
// alone answers yes about as often as no, while y rarely does.
inline bool IsSamePointXY(const TPoint2& p, const TPoint2& q) {
    return IsEqualCoarse(p.y, q.y) && IsEqualCoarse(p.x, q.x);
}

// -1 when p3 lies left of the directed line p1->p2, +1 right of it, 0 on it
// (within 4e-9). For a clockwise polygon +1 is the inner side of an edge.
inline int GetOrientation(const TPoint2& p1, const TPoint2& p2, const TPoint2& p3) {
    const double c =
        p1.x * p2.y - p1.y * p2.x - p1.x * p3.y + p1.y * p3.x + p2.x * p3.y - p2.y * p3.x;
    if (IsEqualFine(c, 0.0)) {
        return 0;
    }
    return c > 0.0 ? -1 : 1;
}

// A point against the segment s->e in the x-y plane (fine tolerance); all are
// false for a segment of vanishing length.
bool IsInSegmentInterior(const TPoint2& p, const TPoint2& s, const TPoint2& e);
bool IsAtSegmentStart(const TPoint2& p, const TPoint2& s, const TPoint2& e);
bool IsAtSegmentEnd(const TPoint2& p, const TPoint2& s, const TPoint2& e);
bool IsOnSegment(const TPoint2& p, const TPoint2& s, const TPoint2& e);

// An edge against the vertical line at x (the crossing y is written out). A
// vertical edge never counts; the edge's end counts and its start does not, so a
// line through a vertex is counted once, on the edge that ends there.
bool CrossesVerticalLine(double& y, double x, const TSegmentLine& edge);
// The same without the end-point clause.
bool CrossesVerticalLineInside(double& y, double x, const TSegmentLine& edge);
// An edge against the horizontal line at y (the crossing x is written out); a
// horizontal edge never counts.
bool CrossesHorizontalLine(double& x, double y, const TSegmentLine& edge);

// The crossing of two segments strictly inside both, with the fine tolerance.
// The point is written whenever it was computed, also when the answer is false.
bool IntersectSegmentsFine(double& x, double& y, const TSegmentLine& a, const TSegmentLine& b);

// The z above (x, y) on the 3D segment points[a]->points[b], interpolated along
// the axis in which it extends more; 0 for a segment that is a point in x-y.
// Inline: the clip takes two at every meeting of edges.
inline double InterpolateEdgeZ(double x, double y, const TPoint3* points, int a, int b) {
    const TPoint3& pa = points[a];
    const TPoint3& pb = points[b];
    if (IsEqualFine(pa.x, pb.x) && IsEqualFine(pa.y, pb.y)) {
        return 0.0;
    }
    if (std::fabs(pb.x - pa.x) > std::fabs(pb.y - pa.y)) {
        return pa.z + (x - pa.x) * (pb.z - pa.z) / (pb.x - pa.x);
    }
    return pa.z + (y - pa.y) * (pb.z - pa.z) / (pb.y - pa.y);
}

// The view extents of the two plates overlap; touching extents do not.
bool BoxesOverlap(const Tplate& a, const Tplate& b);

// Minor determinants for the plane height of a plate: the determinant of the
// rows other than r, without their first column. Inline, as every plane
// height takes four of them with r known.
inline double MinorDeterminant3(const double m[3][3], int r) {
    if (r < 0 || r > 2) {
        return 0.0;
    }
    double n[2][2];
    int row = 0;
    for (int i = 0; i < 3; ++i) {
        if (i == r) {
            continue;
        }
        n[row][0] = m[i][1];
        n[row][1] = m[i][2];
        ++row;
    }
    return n[0][0] * n[1][1] - n[1][0] * n[0][1];
}

inline double MinorDeterminant4(const double m[4][4], int r) {
    if (r < 0 || r > 3) {
        return 0.0;
    }
    double minor[3][3];
    int row = 0;
    for (int i = 0; i < 4; ++i) {
        if (i == r) {
            continue;
        }
        for (int j = 0; j < 3; ++j) {
            minor[row][j] = m[i][j + 1];
        }
        ++row;
    }
    return minor[0][0] * MinorDeterminant3(minor, 0) - minor[1][0] * MinorDeterminant3(minor, 1) +
           minor[2][0] * MinorDeterminant3(minor, 2);
}
