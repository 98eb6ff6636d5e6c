/*
 * Moves each shape by the origin into target units, compares its bounds with the clip, and then
 * forwards it whole, drops it or cuts it. Polygons and cut ellipses go through ClippedPolygon, and
 * cut outlines go edge by edge through Line, which does its own clipping. Nothing is drawn without
 * a target. The scope puts such a surface on a canvas or reuses the one there, so nested chart
 * routines share one origin and clip. ResolveChartTarget goes the other way, through the surfaces
 * to the one beneath.
 */
#include "graphs/chartsurface.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Orders the edges, since Inside and Outside compare them as left to right and top to bottom.
TRect SurfaceNormalized(const TRect& r) {
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
            std::max(r.top, r.bottom)};
}

struct TSurfacePointF {
    double x;
    double y;
};

// Liang-Barsky against the closed box; false when nothing is left.
bool SurfaceClipSegment(double& x1, double& y1, double& x2, double& y2, double left, double top,
                        double right, double bottom) {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    double t0 = 0.0;
    double t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - left, right - x1, y1 - top, bottom - y1};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this edge: it is lost if it lies beyond it, otherwise the
        // edge sets no limit.
        if (p[i] == 0.0) {
            if (q[i] < 0.0) {
                return false;
            }
            continue;
        }
        // The share of the segment at which it meets the edge. From x 0 to 10 with left at 4, p is
        // -10 and q is -4, so t is 0.4 and the kept part starts at x 4.
        const double t = q[i] / p[i];
        if (p[i] < 0.0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        // The segment would leave the box before entering it, so it misses.
        if (t0 > t1) {
            return false;
        }
    }
    // The start is saved because x1 and y1 are overwritten before the new end is computed from
    // them.
    const double ox = x1;
    const double oy = y1;
    x1 = ox + t0 * dx;
    y1 = oy + t0 * dy;
    x2 = ox + t1 * dx;
    y2 = oy + t1 * dy;
    return true;
}

// Sutherland-Hodgman against one edge: keep points with inside(p) true.
template <class TInside, class TCross>
std::vector<TSurfacePointF> SurfaceClipEdge(const std::vector<TSurfacePointF>& in, TInside inside,
                                            TCross cross) {
    std::vector<TSurfacePointF> out;
    const size_t n = in.size();
    for (size_t i = 0; i < n; ++i) {
        const TSurfacePointF& a = in[i];
        // The last point pairs with the first, closing the outline. For an empty input the loop
        // does not run, so n is never a zero divisor.
        const TSurfacePointF& b = in[(i + 1) % n];
        const bool ia = inside(a);
        const bool ib = inside(b);
        if (ia) {
            out.push_back(a);
        }
        // Cross is called only for points on opposite sides of the edge; their coordinates across
        // it therefore differ, and atX and atY cannot divide by zero.
        if (ia != ib) {
            out.push_back(cross(a, b));
        }
    }
    return out;
}

std::vector<TSurfacePointF> SurfaceClipPolygon(std::vector<TSurfacePointF> poly, const TRect& c) {
    const double l = c.left;
    const double t = c.top;
    const double r = c.right;
    const double b = c.bottom;
    auto atX = [](const TSurfacePointF& p, const TSurfacePointF& q, double x) {
        return TSurfacePointF{x, p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x)};
    };
    auto atY = [](const TSurfacePointF& p, const TSurfacePointF& q, double y) {
        return TSurfacePointF{p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y), y};
    };
    // Each pass cuts the result of the one before; a polygon wholly beyond one edge becomes empty
    // and stays so.
    poly = SurfaceClipEdge(
        poly, [&](const TSurfacePointF& p) { return p.x >= l; },
        [&](const TSurfacePointF& p, const TSurfacePointF& q) { return atX(p, q, l); });
    poly = SurfaceClipEdge(
        poly, [&](const TSurfacePointF& p) { return p.x <= r; },
        [&](const TSurfacePointF& p, const TSurfacePointF& q) { return atX(p, q, r); });
    poly = SurfaceClipEdge(
        poly, [&](const TSurfacePointF& p) { return p.y >= t; },
        [&](const TSurfacePointF& p, const TSurfacePointF& q) { return atY(p, q, t); });
    poly = SurfaceClipEdge(
        poly, [&](const TSurfacePointF& p) { return p.y <= b; },
        [&](const TSurfacePointF& p, const TSurfacePointF& q) { return atY(p, q, b); });
    return poly;
}

TRect SurfaceBounds(const TPoint* points, int count) {
    // Reads the first point unconditionally, so count must be at least 1; Polygon turns away
    // smaller counts. Right and bottom are the largest coordinates themselves, not one past them.
    TRect r{points[0].x, points[0].y, points[0].x, points[0].y};
    for (int i = 1; i < count; ++i) {
        r.left = std::min(r.left, points[i].x);
        r.top = std::min(r.top, points[i].y);
        r.right = std::max(r.right, points[i].x);
        r.bottom = std::max(r.bottom, points[i].y);
    }
    return r;
}

std::vector<TPoint> SurfaceEllipsePoints(const TRect& r) {
    constexpr int kSteps = 48;
    // The rectangle's right and bottom are left out, hence the -1: from 0 to 11 the centre is 5
    // and the radius 5, so the points reach from 0 to 10.
    const double cx = (r.left + r.right - 1) / 2.0;
    const double cy = (r.top + r.bottom - 1) / 2.0;
    const double rx = (r.Width() - 1) / 2.0;
    const double ry = (r.Height() - 1) / 2.0;
    std::vector<TPoint> pts;
    for (int i = 0; i < kSteps; ++i) {
        const double a = 2.0 * std::numbers::pi * i / kSteps;
        pts.push_back({static_cast<int32_t>(std::lround(cx + rx * std::cos(a))),
                       static_cast<int32_t>(std::lround(cy - ry * std::sin(a)))});
    }
    return pts;
}

} // namespace

bool TChartSurface::Inside(const TRect& r) const {
    // Without a clip everything counts as inside, which sends callers down the path that forwards
    // the shape whole.
    return !clipped_ || (r.left >= clip_.left && r.top >= clip_.top && r.right <= clip_.right &&
                         r.bottom <= clip_.bottom);
}

bool TChartSurface::Outside(const TRect& r) const {
    // Right and bottom are compared strictly because bounds made from points include them: a
    // vertical edge exactly at clip_.left still touches the clip. An empty clip puts everything
    // outside.
    return clipped_ && (r.right < clip_.left || r.left >= clip_.right || r.bottom < clip_.top ||
                        r.top >= clip_.bottom || clip_.Width() <= 0 || clip_.Height() <= 0);
}

void TChartSurface::Line(const TCanvasPen& pen, TPoint from, TPoint to) {
    if (!Target()) {
        return;
    }
    const TPoint a = Moved(from);
    const TPoint b = Moved(to);
    if (!clipped_) {
        Target()->Line(pen, a, b);
        return;
    }
    double x1 = a.x;
    double y1 = a.y;
    double x2 = b.x;
    double y2 = b.y;
    // The segment test includes its limits while the clip leaves out right and bottom, hence the
    // -1: with a clip from 0 to 100 a line is cut at 99.
    if (!SurfaceClipSegment(x1, y1, x2, y2, clip_.left, clip_.top, clip_.right - 1,
                            clip_.bottom - 1)) {
        return;
    }
    Target()->Line(pen,
                  {static_cast<int32_t>(std::lround(x1)), static_cast<int32_t>(std::lround(y1))},
                  {static_cast<int32_t>(std::lround(x2)), static_cast<int32_t>(std::lround(y2))});
}

// The points must already be moved by the origin, as Polygon and Ellipse pass them.
void TChartSurface::ClippedPolygon(const TCanvasPen& pen, const TCanvasBrush& brush,
                                   const TPoint* points, int count) {
    const TRect bounds = SurfaceBounds(points, count);
    if (Inside(bounds)) {
        Target()->Polygon(pen, brush, points, count);
        return;
    }
    if (Outside(bounds)) {
        return;
    }
    if (brush.Style != bsClear) {
        std::vector<TSurfacePointF> poly;
        for (int i = 0; i < count; ++i) {
            poly.push_back({static_cast<double>(points[i].x), static_cast<double>(points[i].y)});
        }
        poly = SurfaceClipPolygon(std::move(poly), clip_);
        // Fewer than three points enclose no area to fill.
        if (poly.size() >= 3) {
            std::vector<TPoint> cut;
            for (const TSurfacePointF& p : poly) {
                cut.push_back({static_cast<int32_t>(std::lround(p.x)),
                               static_cast<int32_t>(std::lround(p.y))});
            }
            // The fill is drawn without a pen, as an outline around the cut polygon would also run
            // along the clip's edges, where the shape has none.
            TCanvasPen none = pen;
            none.Style = psClear;
            Target()->Polygon(none, brush, cut.data(), static_cast<int>(cut.size()));
        }
    }
    if (pen.Style != psClear) {
        // Line adds the origin, but these points have it already. With origin (50, 20), a point at
        // (60, 30) would otherwise land at (110, 50). The origin is put back after the loop.
        const TPoint keep = origin_;
        origin_ = {0, 0};
        for (int i = 0; i < count; ++i) {
            Line(pen, points[i], points[(i + 1) % count]);
        }
        origin_ = keep;
    }
}

void TChartSurface::Polygon(const TCanvasPen& pen, const TCanvasBrush& brush, const TPoint* points,
                            int count) {
    if (!Target() || count <= 0) {
        return;
    }
    std::vector<TPoint> moved(points, points + count);
    for (TPoint& p : moved) {
        p = Moved(p);
    }
    ClippedPolygon(pen, brush, moved.data(), count);
}

void TChartSurface::Rectangle(const TCanvasPen& pen, const TCanvasBrush& brush, const TRect& rect) {
    if (!Target()) {
        return;
    }
    const TRect r = SurfaceNormalized(Moved(rect));
    if (Inside(r)) {
        // The ordered rectangle serves the tests only; the target gets the edges in the order the
        // caller gave them.
        Target()->Rectangle(pen, brush, Moved(rect));
        return;
    }
    if (Outside(r) || r.Width() <= 0 || r.Height() <= 0) {
        return;
    }
    // The outline runs on the last units inside the rectangle, since right and bottom are left
    // out.
    const TPoint corners[4] = {
        {r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}};
    if (brush.Style != bsClear) {
        const TRect fill{std::max(r.left, clip_.left), std::max(r.top, clip_.top),
                         std::min(r.right, clip_.right), std::min(r.bottom, clip_.bottom)};
        // Outside lets a rectangle pass that only touches the clip's left or top edge, and its
        // common part is empty.
        if (fill.Width() > 0 && fill.Height() > 0) {
            Target()->FillRect(brush, fill);
        }
    }
    if (pen.Style != psClear) {
        const TPoint keep = origin_;
        origin_ = {0, 0};
        for (int i = 0; i < 4; ++i) {
            Line(pen, corners[i], corners[(i + 1) % 4]);
        }
        origin_ = keep;
    }
}

void TChartSurface::FillRect(const TCanvasBrush& brush, const TRect& rect) {
    if (!Target()) {
        return;
    }
    TRect r = SurfaceNormalized(Moved(rect));
    if (clipped_) {
        // A fill has no outline, so the common part of the two rectangles is all there is to draw.
        r = {std::max(r.left, clip_.left), std::max(r.top, clip_.top),
             std::min(r.right, clip_.right), std::min(r.bottom, clip_.bottom)};
        if (r.Width() <= 0 || r.Height() <= 0) {
            return;
        }
    }
    Target()->FillRect(brush, r);
}

void TChartSurface::Ellipse(const TCanvasPen& pen, const TCanvasBrush& brush, const TRect& rect) {
    if (!Target()) {
        return;
    }
    const TRect r = SurfaceNormalized(Moved(rect));
    if (Inside(r)) {
        Target()->Ellipse(pen, brush, Moved(rect));
        return;
    }
    // At a width or height of 1 the radius would be 0, leaving no area to turn into a polygon.
    if (Outside(r) || r.Width() <= 1 || r.Height() <= 1) {
        return;
    }
    // An ellipse cannot be cut as such, so one crossing the clip becomes a polygon of 48 points;
    // one wholly inside stays a true ellipse.
    const std::vector<TPoint> pts = SurfaceEllipsePoints(r);
    ClippedPolygon(pen, brush, pts.data(), static_cast<int>(pts.size()));
}

void TChartSurface::Arc(const TCanvasPen& pen, const TRect& box, TPoint start, TPoint end) {
    if (!Target()) {
        return;
    }
    const TRect r = SurfaceNormalized(Moved(box));
    // Charts draw no arcs across their clip; one that is not wholly inside is left out.
    if (Inside(r)) {
        Target()->Arc(pen, Moved(box), Moved(start), Moved(end));
    }
}

void TChartSurface::SetPixel(TPoint at, TColor color) {
    if (!Target()) {
        return;
    }
    const TPoint p = Moved(at);
    // A pixel at clip_.right or clip_.bottom is already outside, as the clip is half open.
    if (clipped_ &&
        (p.x < clip_.left || p.x >= clip_.right || p.y < clip_.top || p.y >= clip_.bottom)) {
        return;
    }
    Target()->SetPixel(p, color);
}

void TChartSurface::Text(const TCanvasFont& font, const TCanvasBrush& brush, TPoint at,
                         const std::string& text, const TRect* clip) {
    if (!Target()) {
        return;
    }
    if (!clipped_) {
        if (clip) {
            // The caller's clip is in the same coordinates as the text position and has to move
            // with it.
            const TRect c = Moved(*clip);
            Target()->Text(font, brush, Moved(at), text, &c);
        } else {
            Target()->Text(font, brush, Moved(at), text, nullptr);
        }
        return;
    }
    // Text is not cut here; the target receives the common part of both clips. Only the caller's
    // is moved, because clip_ is in target units already.
    TRect c = clip_;
    if (clip) {
        const TRect own = SurfaceNormalized(Moved(*clip));
        c = {std::max(c.left, own.left), std::max(c.top, own.top), std::min(c.right, own.right),
             std::min(c.bottom, own.bottom)};
    }
    Target()->Text(font, brush, Moved(at), text, &c);
}

TRect TChartSurface::ClipRect() {
    if (!Target()) {
        return {};
    }
    const TRect r = Target()->ClipRect();
    // Subtracts the origin to answer in the caller's coordinates: with origin (50, 20), a target
    // clip starting at (0, 0) is reported as starting at (-50, -20).
    return {r.left - origin_.x, r.top - origin_.y, r.right - origin_.x, r.bottom - origin_.y};
}

// own_ takes the canvas's present surface as its target, so it must be built before it is
// installed itself.
TChartSurfaceScope::TChartSurfaceScope(TCanvas& canvas) : own_(canvas.Handle()), surface_(&own_) {
    if (auto* existing = dynamic_cast<TChartSurface*>(canvas.Handle())) {
        // In a nested call scope_ stays empty, so the end of this scope leaves the outer surface
        // on the canvas; origin and clip changes made here act on that outer surface.
        surface_ = existing;
        return;
    }
    // As the last member, scope_ is destroyed first, so own_ still exists while it is being taken
    // off the canvas.
    scope_.emplace(canvas, &own_);
}

TCanvasBackend* ResolveChartTarget(TCanvas& canvas, TRect& rect) {
    TCanvasBackend* b = canvas.Handle();
    // Each chart surface passed adds its origin to rect, which is changed in place: with origin
    // (50, 20), (0, 0, 10, 10) becomes (50, 20, 60, 30). The loop ends at the first surface of
    // another kind or at null.
    while (auto* s = dynamic_cast<TChartSurface*>(b)) {
        const TPoint o = s->Origin();
        rect = {rect.left + o.x, rect.top + o.y, rect.right + o.x, rect.bottom + o.y};
        b = s->Target();
    }
    return b;
}
