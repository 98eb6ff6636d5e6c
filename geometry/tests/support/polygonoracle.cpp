/*
 * Wraps Boost.Geometry behind plain points, rings and shapes for the tests. A shape's state is a
 * multi-polygon and a flag saying that it stands for a single polygon. The flag picks which form
 * reaches the library: the first element alone or the whole collection. Free functions get at that
 * state through TOracleAccess, and results are converted back to the plain types.
 */
#include "geometry/tests/support/polygonoracle.h"

#include "geometry/tests/support/polygonoraclelib.h"

#include <boost/geometry/geometries/segment.hpp>

#include <sstream>
#include <stdexcept>

namespace TestSupport {

namespace {

// Stores the polygon and sets the flag together, because code that sees the flag set goes straight
// to multi.front().
TOracleShape PolygonShape(TLibPolygon polygon) {
    TOracleShape shape;
    TOracleShape::TImpl& impl = TOracleAccess::Of(shape);
    impl.multi.push_back(std::move(polygon));
    impl.polygon = true;
    return shape;
}

// Fills the outer ring only, in the order given; nothing is closed, turned or checked here.
TLibPolygon LibPolygonOf(const TOracleRing& ring) {
    TLibPolygon polygon;
    for (const TOraclePoint& p : ring) {
        polygon.outer().emplace_back(p.x, p.y);
    }
    return polygon;
}

// A shape with a polygon, as the tests ask.
template <class Op>
bool Predicate(const TOracleShape& a, const TOracleShape& b, Op op) {
    // op is a generic callable, built for two pairings: polygon with polygon, and multi-polygon
    // with polygon. An empty default shape may therefore come first but not second.
    const TOracleShape::TImpl& x = TOracleAccess::Of(a);
    const TOracleShape::TImpl& y = TOracleAccess::Of(b);
    if (!y.polygon) {
        // This has to come before the calls below, since an empty multi-polygon has no front() to
        // read.
        throw std::invalid_argument("polygon oracle: the second shape must be a polygon");
    }
    if (x.polygon) {
        return op(x.multi.front(), y.multi.front());
    }
    return op(x.multi, y.multi.front());
}

} // namespace

// Each constructor allocates a state, which lets the methods use impl_ without a null check.
TOracleShape::TOracleShape() : impl_(std::make_unique<TImpl>()) {}
// Defined here because unique_ptr needs the complete TImpl to delete it, and the header only
// declares that type.
TOracleShape::~TOracleShape() = default;
// Copies the state itself, so the two shapes can change independently.
TOracleShape::TOracleShape(const TOracleShape& other)
    : impl_(std::make_unique<TImpl>(*other.impl_)) {}
TOracleShape& TOracleShape::operator=(const TOracleShape& other) {
    *impl_ = *other.impl_;
    return *this;
}
// A moved-from shape is left empty, never without its state.
TOracleShape::TOracleShape(TOracleShape&& other) noexcept
    : impl_(std::make_unique<TImpl>(std::move(*other.impl_))) {}
TOracleShape& TOracleShape::operator=(TOracleShape&& other) noexcept {
    std::swap(impl_, other.impl_);
    return *this;
}

TOracleShape TOracleShape::Polygon(const TOracleRing& ring) {
    return PolygonShape(LibPolygonOf(ring));
}

TOracleShape TOracleShape::CorrectedPolygon(const TOracleRing& ring) {
    TLibPolygon polygon = LibPolygonOf(ring);
    bg::correct(polygon);
    return PolygonShape(std::move(polygon));
}

// The area is signed: a ring that Polygon was given counter-clockwise comes out negative, while
// CorrectedPolygon turns it first.
double TOracleShape::Area() const {
    if (impl_->polygon) {
        return bg::area(impl_->multi.front());
    }
    return bg::area(impl_->multi);
}

bool TOracleShape::IsValid() const {
    if (impl_->polygon) {
        return bg::is_valid(impl_->multi.front());
    }
    return bg::is_valid(impl_->multi);
}

// Gives one ring per polygon and leaves out any holes; an empty shape gives an empty vector.
std::vector<TOracleRing> TOracleShape::OuterRings() const {
    std::vector<TOracleRing> rings;
    for (const TLibPolygon& polygon : impl_->multi) {
        TOracleRing& ring = rings.emplace_back();
        for (const TLibPoint& p : polygon.outer()) {
            ring.push_back({p.x(), p.y()});
        }
    }
    return rings;
}

std::string TOracleShape::Wkt() const {
    std::ostringstream out;
    if (impl_->polygon) {
        out << bg::wkt(impl_->multi.front());
    } else {
        out << bg::wkt(impl_->multi);
    }
    return out.str();
}

bool Within(const TOracleShape& a, const TOracleShape& b) {
    return Predicate(a, b, [](const auto& g, const auto& h) { return bg::within(g, h); });
}

bool Intersects(const TOracleShape& a, const TOracleShape& b) {
    return Predicate(a, b, [](const auto& g, const auto& h) { return bg::intersects(g, h); });
}

// Doesn't go through Predicate, as its first argument is a point; both kinds of shape are accepted
// here.
bool CoveredBy(TOraclePoint point, const TOracleShape& shape) {
    const TOracleShape::TImpl& impl = TOracleAccess::Of(shape);
    const TLibPoint p(point.x, point.y);
    if (impl.polygon) {
        return bg::covered_by(p, impl.multi.front());
    }
    return bg::covered_by(p, impl.multi);
}

TOracleShape ConvexHull(const std::vector<TOraclePoint>& points) {
    bg::model::multi_point<TLibPoint> cloud;
    for (const TOraclePoint& p : points) {
        bg::append(cloud, TLibPoint(p.x, p.y));
    }
    TLibPolygon hull;
    bg::convex_hull(cloud, hull);
    return PolygonShape(std::move(hull));
}

// Builds a new shape and leaves the source alone. The flag is copied along, so a moved polygon is
// still handed to the library as a polygon.
TOracleShape Translated(const TOracleShape& shape, double dx, double dy) {
    const TOracleShape::TImpl& from = TOracleAccess::Of(shape);
    TOracleShape out;
    TOracleShape::TImpl& to = TOracleAccess::Of(out);
    const bg::strategy::transform::translate_transformer<double, 2, 2> move(dx, dy);
    to.polygon = from.polygon;
    if (from.polygon) {
        TLibPolygon moved;
        bg::transform(from.multi.front(), moved, move);
        to.multi.push_back(std::move(moved));
    } else {
        bg::transform(from.multi, to.multi, move);
    }
    return out;
}

std::vector<TOraclePoint> SegmentIntersections(TOraclePoint a0, TOraclePoint a1,
                                               TOraclePoint b0, TOraclePoint b1) {
    using TLibSegment = bg::model::segment<TLibPoint>;
    // The number of hits varies, so the library appends them to a vector; segments that don't meet
    // leave it empty.
    std::vector<TLibPoint> hits;
    bg::intersection(TLibSegment(TLibPoint(a0.x, a0.y), TLibPoint(a1.x, a1.y)),
                     TLibSegment(TLibPoint(b0.x, b0.y), TLibPoint(b1.x, b1.y)), hits);
    std::vector<TOraclePoint> out;
    for (const TLibPoint& p : hits) {
        out.push_back({bg::get<0>(p), bg::get<1>(p)});
    }
    return out;
}

} // namespace TestSupport
