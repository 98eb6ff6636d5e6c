#pragma once
// The independent polygon oracle of the geometry property tests: Boost.Geometry
// behind a small plain interface, compiled once in its own library so that no
// test unit parses or instantiates it. Polygons are clockwise and closed (the
// last point repeats the first), as the tests build them.
//
// A shape made from one ring (or a hull, or a translated polygon) is a polygon
// and goes to the library as one; what an intersection, union or difference
// gives is a multi-polygon. Each operation is the library's own for those kinds,
// so a test asks exactly what it would ask the library directly. Only the
// pairings of kinds the tests use are built (each costs the library's whole
// overlay in compile time); another throws std::invalid_argument.

#include <memory>
#include <string>
#include <vector>

namespace TestSupport {

struct TOraclePoint {
    double x = 0.0;
    double y = 0.0;
};

using TOracleRing = std::vector<TOraclePoint>;

class TOracleShape {
public:
    // An empty multi-polygon.
    TOracleShape();
    ~TOracleShape();
    TOracleShape(const TOracleShape& other);
    TOracleShape& operator=(const TOracleShape& other);
    TOracleShape(TOracleShape&& other) noexcept;
    TOracleShape& operator=(TOracleShape&& other) noexcept;

    // The polygon of the ring's points as they stand (closed by the caller).
    static TOracleShape Polygon(const TOracleRing& ring);
    // The same after the library's correct(): closed, and turned clockwise.
    static TOracleShape CorrectedPolygon(const TOracleRing& ring);

    double Area() const;
    bool IsValid() const;
    // The outer rings of the polygons, as stored (closed).
    std::vector<TOracleRing> OuterRings() const;
    // Well-known text, for failure messages.
    std::string Wkt() const;

    struct TImpl;

private:
    friend struct TOracleAccess;
    std::unique_ptr<TImpl> impl_;
};

// b is a polygon in all five.
TOracleShape Intersection(const TOracleShape& a, const TOracleShape& b);
// a taken as a multi-polygon (a polygon as one of one).
TOracleShape Union(const TOracleShape& a, const TOracleShape& b);
// a is a polygon too.
TOracleShape Difference(const TOracleShape& a, const TOracleShape& b);
bool Within(const TOracleShape& a, const TOracleShape& b);
bool Intersects(const TOracleShape& a, const TOracleShape& b);
// On the shape's boundary counts as covered.
bool CoveredBy(TOraclePoint point, const TOracleShape& shape);
// The convex hull of the points: a polygon.
TOracleShape ConvexHull(const std::vector<TOraclePoint>& points);
TOracleShape Translated(const TOracleShape& shape, double dx, double dy);
// The points where segment a0-a1 meets segment b0-b1 (both ends of a
// collinear overlap).
std::vector<TOraclePoint> SegmentIntersections(TOraclePoint a0, TOraclePoint a1,
                                               TOraclePoint b0, TOraclePoint b1);

} // namespace TestSupport
