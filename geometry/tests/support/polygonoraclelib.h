#pragma once
// What the two sources of the polygon oracle share: the library's types and
// the shape's state. Included by those sources only, never by a test.

#include "geometry/tests/support/polygonoracle.h"

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include <utility>

namespace TestSupport {

namespace bg = boost::geometry;
using TLibPoint = bg::model::d2::point_xy<double>;
using TLibPolygon = bg::model::polygon<TLibPoint, true, true>; // clockwise, closed
using TLibMulti = bg::model::multi_polygon<TLibPolygon>;

// A polygon is the one element of `multi`; the multi-polygon is also its view
// as a multi-polygon where an operation takes one.
struct TOracleShape::TImpl {
    TLibMulti multi;
    bool polygon = false;
};

struct TOracleAccess {
    static TOracleShape::TImpl& Of(TOracleShape& shape) { return *shape.impl_; }
    static const TOracleShape::TImpl& Of(const TOracleShape& shape) { return *shape.impl_; }
};

} // namespace TestSupport
