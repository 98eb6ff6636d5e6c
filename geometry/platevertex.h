#pragma once
// Small vertex-list helpers shared by the plate operations.

#include "core/line.h"
#include "core/tolerance.h"
#include "geometry/plate.h"

#include <cmath>
#include <vector>

// IsEqualCoarse(std::sqrt(std::fabs(a)), 0.0), with the root taken only
// near the tolerance (the root rounds monotonically: below 1.5e-7 it stays
// under 3.9e-4, above 1.7e-7 over 4.1e-4).
inline bool HasCoarseZeroRoot(double a) {
    const double m = std::fabs(a);
    if (m < 1.5e-7) {
        return true;
    }
    if (m > 1.7e-7) {
        return false;
    }
    return IsEqualCoarse(std::sqrt(m), 0.0);
}

inline TPoint3 UnitVector(TPoint3 v) {
    v.Normalize();
    return v;
}

// The plane through p0 with normal n, as a plate gives them (its unit normal,
// or zero without one, and its first point): the distance of q from it, zero
// without a normal.
inline double DistanceToPlaneThrough(const TPoint3& q, const TPoint3& n, const TPoint3& p0) {
    const double d = -(n.x * p0.x + n.y * p0.y + n.z * p0.z);
    const double norm = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    if (norm == 0.0) {
        return 0.0;
    }
    return std::fabs(n.x * q.x + n.y * q.y + n.z * q.z + d) / norm;
}

// The segment's ends lie on opposite sides of that plane.
inline bool SegmentCrossesPlaneThrough(const TPoint3& start, const TPoint3& end, const TPoint3& n,
                                       const TPoint3& p0) {
    return VectorDot(UnitVector(start - p0), n) * VectorDot(UnitVector(end - p0), n) < 0.0;
}

// Removes vertex i from both vertex lists; the later vertices move down.
inline void RemovePlateVertex(Tplate& plate, int i) {
    const int n = plate.GetPointCount();
    TPoint3* view = plate.EditViewPoints();
    for (int k = i; k < n - 1; ++k) {
        plate.points[static_cast<std::size_t>(k)] = plate.points[static_cast<std::size_t>(k + 1)];
        view[k] = view[k + 1];
    }
    plate.SetPointCount(n - 1);
}

// Appends a vertex with its world and view point, growing the arrays by ten
// slots whenever they are full.
inline void AppendPlateVertex(Tplate& plate, const TPoint3& world, const TPoint3& view) {
    const int n = plate.GetPointCount();
    if (n >= plate.GetCapacity()) {
        plate.Reserve(n + 10);
    }
    plate.points[static_cast<std::size_t>(n)] = world;
    plate.EditViewPoints()[n] = view;
    plate.SetPointCount(n + 1);
}

// Edge i of the view polygon with its stored equation, as the segment tests take it.
inline TSegmentLine EdgeEquation(const Tplate& plate, int i) {
    const TPoint3& a = plate.GetViewPoint(i);
    const TPoint3& b = plate.GetViewPoint(plate.WrapIndex(i + 1));
    return {a.x,
            a.y,
            b.x,
            b.y,
            plate.edgeSlope[static_cast<std::size_t>(i)],
            plate.edgeIntercept[static_cast<std::size_t>(i)]};
}

// Edge i of the view polygon as a segment (not snapped to the axes).
inline TLine2 ViewEdgeLine(const Tplate& plate, int i) {
    const TPoint3& a = plate.GetViewPoint(i);
    const TPoint3& b = plate.GetViewPoint(plate.WrapIndex(i + 1));
    return TLine2(a.x, a.y, b.x, b.y, false);
}

inline std::vector<TLine2> ViewEdgeLines(const Tplate& plate) {
    std::vector<TLine2> lines;
    lines.reserve(static_cast<std::size_t>(plate.GetPointCount()));
    for (int i = 0; i < plate.GetPointCount(); ++i) {
        lines.push_back(ViewEdgeLine(plate, i));
    }
    return lines;
}
