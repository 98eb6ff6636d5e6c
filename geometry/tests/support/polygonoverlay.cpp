// The oracle's set operations, apart from the rest of it: each pairing of
// kinds is a whole instantiation of the library's overlay, so only the
// pairings the tests use are built, and this source compiles beside the other.

#include "geometry/tests/support/polygonoracle.h"

#include "geometry/tests/support/polygonoraclelib.h"

#include <stdexcept>

namespace TestSupport {

namespace {

const TLibPolygon& PolygonOf(const TOracleShape& shape, const char* what) {
    const TOracleShape::TImpl& impl = TOracleAccess::Of(shape);
    if (!impl.polygon) {
        throw std::invalid_argument(std::string("polygon oracle: ") + what);
    }
    return impl.multi.front();
}

} // namespace

TOracleShape Intersection(const TOracleShape& a, const TOracleShape& b) {
    const TLibPolygon& h = PolygonOf(b, "the second shape of an intersection must be a polygon");
    TOracleShape out;
    TLibMulti& result = TOracleAccess::Of(out).multi;
    const TOracleShape::TImpl& x = TOracleAccess::Of(a);
    if (x.polygon) {
        bg::intersection(x.multi.front(), h, result);
    } else {
        bg::intersection(x.multi, h, result);
    }
    return out;
}

TOracleShape Union(const TOracleShape& a, const TOracleShape& b) {
    const TLibPolygon& h = PolygonOf(b, "the second shape of a union must be a polygon");
    TOracleShape out;
    bg::union_(TOracleAccess::Of(a).multi, h, TOracleAccess::Of(out).multi);
    return out;
}

TOracleShape Difference(const TOracleShape& a, const TOracleShape& b) {
    const TLibPolygon& g = PolygonOf(a, "the shapes of a difference must be polygons");
    const TLibPolygon& h = PolygonOf(b, "the shapes of a difference must be polygons");
    TOracleShape out;
    bg::difference(g, h, TOracleAccess::Of(out).multi);
    return out;
}

} // namespace TestSupport
