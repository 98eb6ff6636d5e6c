/*
 * Shifts canvas drawing by a fixed offset while a TGraphDrawOrigin exists. The constructor puts
 * the object in place of the canvas' surface, each drawing override moves its coordinates and
 * passes the call to the surface beneath, and ClipRect converts the other way, from surface to
 * drawing coordinates.
 */
#include "graphs/graphdraworigin.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

// A coordinate moved by the origin, held within the int range.
int32_t OriginMoved(int32_t v, int32_t by) {
    // Added in 64 bits, since an int overflow would be undefined: 2147483600 + 100 is held at
    // 2147483647.
    const int64_t sum = static_cast<int64_t>(v) + by;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// Where an origin's primitives go: past an origin already on the canvas, to
// the surface that one draws on.
TCanvasBackend* OriginSurface(TCanvasBackend* handle) {
    // Without this step the outer origin would move the coordinates a second time.
    if (auto* outer = dynamic_cast<TGraphDrawOrigin*>(handle)) {
        return outer->Target();
    }
    return handle;
}

} // namespace

// The base is initialised before the members, so it reads the canvas' surface while that is still
// the old one. scope_ comes last: it installs this object once the offsets are set, and is
// destroyed before them.
TGraphDrawOrigin::TGraphDrawOrigin(TCanvas& canvas, int x, int y)
    : TForwardingCanvasBackend(OriginSurface(canvas.Handle())), x_(x), y_(y), scope_(canvas, this) {}

TPoint TGraphDrawOrigin::Moved(TPoint p) const {
    return {OriginMoved(p.x, x_), OriginMoved(p.y, y_)};
}

TRect TGraphDrawOrigin::Moved(const TRect& r) const {
    return {OriginMoved(r.left, x_), OriginMoved(r.top, y_), OriginMoved(r.right, x_),
            OriginMoved(r.bottom, y_)};
}

void TGraphDrawOrigin::Line(const TCanvasPen& pen, TPoint from, TPoint to) {
    TForwardingCanvasBackend::Line(pen, Moved(from), Moved(to));
}

// The points belong to the caller and are const, so a moved copy is passed on. The checks come
// first because the copy reads count points.
void TGraphDrawOrigin::Polygon(const TCanvasPen& pen, const TCanvasBrush& brush,
                               const TPoint* points, int count) {
    if (!Target() || !points || count <= 0) {
        return;
    }
    std::vector<TPoint> moved(points, points + count);
    for (TPoint& p : moved) {
        p = Moved(p);
    }
    TForwardingCanvasBackend::Polygon(pen, brush, moved.data(), count);
}

void TGraphDrawOrigin::Rectangle(const TCanvasPen& pen, const TCanvasBrush& brush,
                                 const TRect& rect) {
    TForwardingCanvasBackend::Rectangle(pen, brush, Moved(rect));
}

void TGraphDrawOrigin::FillRect(const TCanvasBrush& brush, const TRect& rect) {
    TForwardingCanvasBackend::FillRect(brush, Moved(rect));
}

void TGraphDrawOrigin::Ellipse(const TCanvasPen& pen, const TCanvasBrush& brush,
                               const TRect& rect) {
    TForwardingCanvasBackend::Ellipse(pen, brush, Moved(rect));
}

void TGraphDrawOrigin::Arc(const TCanvasPen& pen, const TRect& box, TPoint start, TPoint end) {
    TForwardingCanvasBackend::Arc(pen, Moved(box), Moved(start), Moved(end));
}

void TGraphDrawOrigin::SetPixel(TPoint at, TColor color) {
    TForwardingCanvasBackend::SetPixel(Moved(at), color);
}

void TGraphDrawOrigin::Text(const TCanvasFont& font, const TCanvasBrush& brush, TPoint at,
                            const std::string& text, const TRect* clip) {
    // A local, as the pointer handed on has to stay valid during the call. A null clip is passed
    // on as null.
    const TRect movedClip = clip ? Moved(*clip) : TRect{};
    TForwardingCanvasBackend::Text(font, brush, Moved(at), text, clip ? &movedClip : nullptr);
}

// With an origin x of 100, a surface clip from 0 to 500 is reported as -100 to 400, which is what
// drawing code compares its own coordinates with.
TRect TGraphDrawOrigin::ClipRect() {
    if (!Target()) {
        return {};
    }
    const TRect r = Target()->ClipRect();
    // The smallest int has no positive counterpart, so negating it would overflow; it is raised by
    // one first.
    const int32_t bx = x_ == std::numeric_limits<int32_t>::min() ? x_ + 1 : x_;
    const int32_t by = y_ == std::numeric_limits<int32_t>::min() ? y_ + 1 : y_;
    return {OriginMoved(r.left, -bx), OriginMoved(r.top, -by), OriginMoved(r.right, -bx),
            OriginMoved(r.bottom, -by)};
}
