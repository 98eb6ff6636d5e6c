/*
 * Splits the clip outline into the part covered by the window and the rest, using Boost.Geometry
 * on the x and y of the view points. Both plates become library polygons, the overlay yields parts
 * that may have holes, and these are cut until simple rings can describe them. The rings carry no
 * z, and no state outlives a call.
 */
#include "geometry/clipfallback.h"

#include "geometry/plate.h"

#include <boost/geometry.hpp>
#include <boost/geometry/algorithms/point_on_surface.hpp>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include <exception>

namespace {

namespace bg = boost::geometry;
using TLibPoint = bg::model::d2::point_xy<double>;
using TLibPolygon = bg::model::polygon<TLibPoint, true, true>; // clockwise, closed
using TLibMulti = bg::model::multi_polygon<TLibPolygon>;
using TLibBox = bg::model::box<TLibPoint>;

// Deep enough for any face of tens of points; each level opens one hole.
constexpr int kMaxHoleCuts = 64;

// Appends to the outer ring, so the polygon must arrive empty. Validity is tested after the
// correction, since an unclosed or reversed ring would otherwise be rejected.
bool LibPolygonOf(const Tplate& plate, TLibPolygon& polygon) {
    const int n = plate.GetPointCount();
    if (n < 3) {
        return false;
    }
    for (int k = 0; k < n; ++k) {
        const TPoint3& p = plate.GetViewPoint(k);
        polygon.outer().emplace_back(p.x, p.y);
    }
    bg::correct(polygon); // closes the ring; turns a counter-clockwise one
    return bg::is_valid(polygon);
}

// Parts with holes are cut by a vertical line through the middle of the first
// hole's box, which crosses that hole; the halves are cut again as needed.
void AppendRings(const TLibPolygon& polygon, std::vector<TClipRing>& rings, int depth) {
    if (polygon.inners().empty() || depth >= kMaxHoleCuts) {
        TClipRing ring;
        const auto& outer = polygon.outer();
        // The library's closed ring repeats its first point at the end, and the loop leaves that
        // out: a square held as 5 points gives 4.
        for (std::size_t k = 0; k + 1 < outer.size(); ++k) {
            ring.emplace_back(outer[k].x(), outer[k].y());
        }
        if (ring.size() >= 3) {
            rings.push_back(std::move(ring));
        }
        return;
    }
    TLibBox all;
    bg::envelope(polygon, all);
    TLibBox hole;
    bg::envelope(polygon.inners().front(), hole);
    // A hole spanning x 2 to 6 is cut at 4, so it becomes part of the outer boundary of the pieces
    // on either side.
    const double cut = (hole.min_corner().x() + hole.max_corner().x()) * 0.5;
    const TLibBox halves[2] = {
        TLibBox(TLibPoint(all.min_corner().x() - 1.0, all.min_corner().y() - 1.0),
                TLibPoint(cut, all.max_corner().y() + 1.0)),
        TLibBox(TLibPoint(cut, all.min_corner().y() - 1.0),
                TLibPoint(all.max_corner().x() + 1.0, all.max_corner().y() + 1.0))};
    for (const TLibBox& half : halves) {
        TLibMulti parts;
        bg::intersection(polygon, half, parts);
        for (const TLibPolygon& part : parts) {
            AppendRings(part, rings, depth + 1);
        }
    }
}

} // namespace

// On false both arrays are empty. insidePoint is written only when the common part has a positive
// area; otherwise it keeps the caller's value.
bool ClipRingsByLibrary(const Tplate& window, const Tplate& clip, std::vector<TClipRing>& inside,
                        std::vector<TClipRing>& outside, TPoint2& insidePoint) {
    inside.clear();
    outside.clear();
    try {
        TLibPolygon w;
        TLibPolygon c;
        if (!LibPolygonOf(window, w) || !LibPolygonOf(clip, c)) {
            return false;
        }
        TLibMulti common;
        TLibMulti rest;
        bg::intersection(c, w, common);
        bg::difference(c, w, rest);
        const TLibPolygon* largest = nullptr;
        double largestArea = 0.0;
        for (const TLibPolygon& part : common) {
            const double a = bg::area(part);
            if (a > largestArea) {
                largestArea = a;
                largest = &part;
            }
            AppendRings(part, inside, 0);
        }
        for (const TLibPolygon& part : rest) {
            AppendRings(part, outside, 0);
        }
        if (largest != nullptr) {
            TLibPoint p(0.0, 0.0);
            // A centroid would not do here: that of an L-shaped part can lie outside it.
            bg::point_on_surface(*largest, p);
            insidePoint = TPoint2(p.x(), p.y());
        }
        return true;
    } catch (const std::exception&) {
        // The library refuses outlines it cannot overlay: the fault stays.
        inside.clear();
        // An exception can come after some rings were appended, so partial results are discarded.
        outside.clear();
        return false;
    }
}
