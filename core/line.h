#pragma once
// Segments, rectangles and boxes shared by the geometric code: the 2D segment
// with its line equation and length, a rotated rectangle, the 3D segment, the
// axis-aligned box, and polygon helpers. Coordinates are metres, angles radians
// unless a name says degrees.

#include "core/point.h"

#include <array>
#include <vector>

class Tplate;

// A segment with the equation of its line, as the segment tests take it: ends,
// and slope and intercept of y = slope x + intercept.
struct TSegmentLine {
    double x1;
    double y1;
    double x2;
    double y2;
    double slope;
    double intercept;
};

// The crossing of two segments with the coarse tolerance. Both outputs start at
// 3.2e38. A segment is vertical when its x ends are equal within 0.0004; two
// vertical segments or two with slopes equal within 0.0004 never meet. Otherwise
// the meeting point of the lines is written, and the answer is true when it lies
// at least 0.0004 inside both segments (along x, along y for a vertical one), or
// with anyPoint whenever the point exists.
bool IntersectSegmentsCoarse(double& x, double& y, const TSegmentLine& a, const TSegmentLine& b,
                             bool anyPoint);

class TLine2 {
public:
    TPoint2 start;
    TPoint2 end;
    double slope = kDefaultCoordinate;     // kNoPointValue for a vertical segment
    double intercept = kDefaultCoordinate; // the x of a vertical segment
    double spareValue = kDefaultCoordinate;
    int32_t spareFlag = 0;
    int32_t axis = -1;    // after SnapToAxis: 1 horizontal, 0 vertical
    double length = -1.0; // -1 until computed

    TLine2() = default;
    TLine2(double x1, double y1, double x2, double y2, bool snapToAxis);

    // Stores the ends, snaps them to an axis or computes the line equation, then
    // the length. A snapped segment keeps its previous slope and intercept.
    void Set(double x1, double y1, double x2, double y2, bool snapToAxis);
    void SnapToAxis();
    void CalcEquation();

    // Direction angle from start to end in (-pi, pi]; with fullTurn in [0, 2 pi).
    double GetAngle(bool fullTurn) const;
    // A point beside the segment, offset to the left of its direction by
    // `offset`: kind 0 from the start, 1 from the end, 2 from the point at
    // `fraction` along it; any other kind gives the offset vector itself.
    TPoint2 OffsetPoint(int kind, double offset, double fraction);
    // Moves the segment sideways, to its right for a positive distance; slope and
    // intercept are not recomputed.
    TLine2 Offset(double distance);

    double DotToPoint(double x, double y) const;
    // Positive when the point lies to the left of the direction start to end.
    double CrossToPoint(double x, double y) const;
    // Uses the stored length.
    double DistanceToPoint(double x, double y) const;
    bool IsNear(double x, double y, double tolerance) const;

    // Crossing point of the two infinite lines. False with a fallback point:
    // the other's start (or this start) for a vanishing direction, the mean of
    // the four ends for parallel lines.
    bool Intersect(const TLine2& other, TPoint2& out) const;
    // True when the two segments cross at least 0.0004 inside both; false and
    // (3.2e38, 3.2e38) otherwise.
    bool IntersectSegment(const TLine2& other, TPoint2& out) const;

    // Appends x1, x2 and y1, y2 to the lists, each only when no listed value is
    // within 0.0004 of it.
    void AddDistinctCoordinates(std::vector<double>& xs, std::vector<double>& ys) const;

    TSegmentLine Equation() const { return {start.x, start.y, end.x, end.y, slope, intercept}; }
};

// A rectangle given by a diagonal (two opposite corners) and a rotation in degrees.
class TRotatedRect {
public:
    TLine2 diagonal;
    double angle = 0.0; // degrees

    void SetCorners(double x1, double y1, double x2, double y2);
    // Strictly inside, in the rectangle's own frame about the start corner.
    bool Contains(double x, double y) const;
};

class TLine3 {
public:
    TPoint3 start;
    TPoint3 end;

    TLine3() = default;
    TLine3(const TPoint3& s, const TPoint3& e) : start(s), end(e) {}

    // The point of the segment (or of its line) nearest to p.
    TPoint3 ClosestPoint(const TPoint3& p, bool infiniteLine) const;
    double DistanceToPoint(const TPoint3& p) const;

    // Tests against the plane of a plate's world polygon; defined with the
    // plate in geometry/.
    // The ends lie strictly on opposite sides of the plane.
    bool CrossesPlane(const Tplate& plate) const;
    // False only when both ends are farther than 0.0004 from the plane.
    bool TouchesPlane(const Tplate& plate) const;
    // Both ends lie in the plane within the fine tolerance.
    bool LiesInPlane(const Tplate& plate) const;

    // The two segments cross at a point inside both, away from all four ends.
    bool Intersects(const TLine3& other) const;
    // Elevation angle; +-pi/2 for a vertical segment, 0 for a point.
    double GetElevation() const;
    // Direction angle of the plan projection; 0 when the ends are equal.
    double GetAngle() const;
};

class TBox3 {
public:
    TPoint3 minimum;
    TPoint3 maximum;

    TBox3() = default;
    TBox3(double minX, double minY, double minZ, double maxX, double maxY, double maxZ)
        : minimum(minX, minY, minZ), maximum(maxX, maxY, maxZ) {}

    // Corner 0..7: bit 0 chooses x, bit 1 y, bit 2 z; a set bit takes the
    // minimum's coordinate, a clear bit the maximum's.
    TPoint3 Corner(int index) const;
    // Boxes that only touch do not overlap.
    bool Overlaps(const TBox3& other) const;
    // Overlapping or within 0.0004 on every axis.
    bool Touches(const TBox3& other) const;
};

// The 11 corner indices (numbered as TBox3::Corner) of the polyline that draws
// the visible outline of a box seen from the given direction in degrees.
std::array<int, 11> BoxOutlineOrder(double angleDegrees);

// The first common point of the 3D segments p0-p1 and q0-q1; out is written only
// when they meet.
bool IntersectSegments3D(const TPoint3& p0, const TPoint3& p1, const TPoint3& q0, const TPoint3& q1,
                         TPoint3& out);

// (a1 - a0) . (b1 - b0)
double DirectionDot(const TPoint3& a0, const TPoint3& a1, const TPoint3& b0, const TPoint3& b1);

// Removes from a closed polygon every vertex whose two edges are parallel (also
// where the outline turns back on itself); returns the number removed.
int RemoveCollinearPoints(std::vector<TPoint3>& polygon);
