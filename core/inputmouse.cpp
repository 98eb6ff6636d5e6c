/*
 * Collects clicked points in pixels, converts between pixels and world units by a linear scale,
 * and paints the points as an open outline or a filled shape. SetView stores the ranges and the
 * layout that both conversions use, while the pixel area is passed to each call; the stored view
 * only limits the filled polygon. Both conversions and the background take off the same margin, so
 * they agree on the area shown. The drawing flag is only lowered here, by Clear and when a polygon
 * is finished.
 */
#include "core/inputmouse.h"

#include "core/drawfunc.h"

#include <cmath>
#include <cstdlib>

namespace {

struct TClipPoint {
    double x;
    double y;
};

// The polygon cut to the rectangle [left, right] x [top, bottom]
// (Sutherland-Hodgman, one side after the other).
std::vector<TClipPoint> ClipPolygonToRect(std::vector<TClipPoint> poly, double left, double top,
                                          double right, double bottom) {
    // Walks the edges a to b, the last one leading back to the first point. Points inside are
    // kept, and an edge that changes sides adds its crossing point. The result replaces poly, so
    // the next side cuts what this one left; an empty polygon stays empty.
    auto clipSide = [&](auto inside, auto cross) {
        std::vector<TClipPoint> out;
        const std::size_t n = poly.size();
        for (std::size_t i = 0; i < n; ++i) {
            const TClipPoint& a = poly[i];
            const TClipPoint& b = poly[(i + 1) % n];
            const bool ina = inside(a);
            const bool inb = inside(b);
            if (ina) {
                out.push_back(a);
            }
            if (ina != inb) {
                out.push_back(cross(a, b));
            }
        }
        poly = std::move(out);
    };
    // Called only for an edge with one end on each side of x, so b.x - a.x is never zero. From a.x
    // = 0 to b.x = 10 with x = 4, t is 0.4. The given x is returned as it is, so the new point
    // lies exactly on the side.
    auto atX = [](const TClipPoint& a, const TClipPoint& b, double x) {
        const double t = (x - a.x) / (b.x - a.x);
        return TClipPoint{x, a.y + t * (b.y - a.y)};
    };
    auto atY = [](const TClipPoint& a, const TClipPoint& b, double y) {
        const double t = (y - a.y) / (b.y - a.y);
        return TClipPoint{a.x + t * (b.x - a.x), y};
    };
    clipSide([&](const TClipPoint& p) { return p.x >= left; },
             [&](const TClipPoint& a, const TClipPoint& b) { return atX(a, b, left); });
    clipSide([&](const TClipPoint& p) { return p.x <= right; },
             [&](const TClipPoint& a, const TClipPoint& b) { return atX(a, b, right); });
    clipSide([&](const TClipPoint& p) { return p.y >= top; },
             [&](const TClipPoint& a, const TClipPoint& b) { return atY(a, b, top); });
    clipSide([&](const TClipPoint& p) { return p.y <= bottom; },
             [&](const TClipPoint& a, const TClipPoint& b) { return atY(a, b, bottom); });
    return poly;
}

} // namespace

input_mouse::input_mouse() {
    Clear();
}

// Keeps last_point, the view, the ranges and the pen width.
void input_mouse::Clear() {
    points.clear();
    drawing = false;
}

void input_mouse::SetView(const TRect& viewRect, double rangeY, double rangeX, int layoutCode) {
    view = viewRect;
    range_y = static_cast<float>(rangeY);
    range_x = static_cast<float>(rangeX);
    layout = (layoutCode >= 0 && layoutCode <= 4) ? layoutCode : 0;
}

void input_mouse::SetView(const TRect& viewRect, double range, int layoutCode) {
    SetView(viewRect, range, range, layoutCode);
}

void input_mouse::SetRange(float range) {
    range_y = range;
    range_x = range;
}

void input_mouse::AddPoint(const TPoint& p) {
    points.push_back(p);
    last_point = p;
}

// The closing test comes before AddPoint, so the closing click never enters the list. The
// tolerance is a square, not a circle: with pen width 3 and a first point at (100, 100), a click
// at (106, 94) closes, while (107, 100) is added.
bool input_mouse::AddPointOrClose(const TPoint& p, int maximum) {
    if (!points.empty()) {
        const TPoint& first = points.front();
        const int t = 2 * pen_width;
        if (std::abs(p.x - first.x) <= t && std::abs(p.y - first.y) <= t) {
            drawing = false;
            return true;
        }
    }
    AddPoint(p);
    if (maximum >= 1 && static_cast<int>(points.size()) == maximum) {
        drawing = false;
        return true;
    }
    return false;
}

void input_mouse::RemoveLastPoint() {
    if (points.empty()) {
        return;
    }
    points.pop_back();
    // When the only point is removed, last_point keeps its old value.
    if (!points.empty()) {
        last_point = points.back();
    }
}

// The early return leaves wx and wy as they were, so the caller must set them beforehand. The area
// must be wider and higher than margin, because the scale is a divisor. Example for layout 0: area
// (0, 0, 201, 101), margin 1, range_x 20 and range_y 10 put the origin at pixel (100, 50) with 10
// pixels per unit, so pixel (150, 20) becomes (5, 3).
void input_mouse::ScreenToWorld(const TRect& area, const TPoint& p, float& wx, float& wy) const {
    if (std::fabs(range_y) < 0.0004f || std::fabs(range_x) < 0.0004f) {
        return;
    }
    const int l = area.left;
    const int t = area.top;
    const int r = area.right;
    const int b = area.bottom;
    const int m = margin;
    float x = 0;
    float y = 0;
    switch (layout) {
    case 1:
    case 3:
        x = static_cast<float>(p.x - (l + r - m) / 2);
        y = static_cast<float>((b - m) - p.y);
        break;
    case 4:
        x = static_cast<float>(p.x - l);
        y = static_cast<float>((b - m) - p.y);
        break;
    default:
        x = static_cast<float>(p.x - (l + r - m) / 2);
        y = static_cast<float>((t + b - m) / 2 - p.y);
        break;
    }
    wx = x / (static_cast<float>(r - l - m) / range_x);
    wy = y / (static_cast<float>(b - t - m) / range_y);
}

// The inverse of ScreenToWorld: in the example there, (5, 3) leads back to pixel (150, 20). It is
// not const because it writes a replaced range back, which ScreenToWorld then uses too.
void input_mouse::WorldToScreen(const TRect& area, float wx, float wy, TPoint& p) {
    if (std::fabs(range_y) < 0.0004f) {
        range_y = 1.0f;
    }
    if (std::fabs(range_x) < 0.0004f) {
        range_x = 1.0f;
    }
    const int l = area.left;
    const int t = area.top;
    const int r = area.right;
    const int b = area.bottom;
    const int m = margin;
    const float sx = static_cast<float>(r - l - m) / range_x;
    const float sy = static_cast<float>(b - t - m) / range_y;
    const float dx = sx * wx;
    const float dy = -(sy * wy);
    float px = 0;
    float py = 0;
    switch (layout) {
    case 0:
    case 2:
        px = static_cast<float>((l + r - m) / 2) + dx;
        py = dy + static_cast<float>((t + b - m) / 2);
        break;
    case 1:
    case 3:
        px = static_cast<float>((l + r - m) / 2) + dx;
        py = dy + static_cast<float>(b - m);
        break;
    case 4:
        px = dx + static_cast<float>(l);
        py = dy + static_cast<float>(b - m);
        break;
    default:
        // Reached only when layout was set directly, since SetView stores nothing outside 0 to 4.
        // ScreenToWorld treats such a layout as centred.
        return;
    }
    p.x = static_cast<int32_t>(px);
    p.y = static_cast<int32_t>(py);
}

void input_mouse::DrawBackground(TCanvas& canvas, const TRect& area, TColor color) const {
    canvas.Pen.Color = color;
    canvas.Brush.Color = color;
    canvas.Pen.Width = 1;
    canvas.Rectangle(area.left, area.top, area.right - margin, area.bottom - margin);
}

void input_mouse::DrawFilledPolygon(TCanvas& canvas, bool white) const {
    if (points.size() < 3) {
        return;
    }
    const TColor color = white ? clWhite : ColorRGB(0, 186, 186);
    // The stroke reaches half the pen width beyond the outline: cut the outline
    // to the view shrunk by that much, so that nothing is painted outside it.
    const double inset = pen_width / 2;
    std::vector<TClipPoint> poly;
    for (const TPoint& p : points) {
        poly.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
    }
    // Right and bottom lie one past the last pixel, hence the extra 1. With pen width 3 the inset
    // is 1 (integer division), so a view from 0 to 100 holds the outline to 1 to 98 and the stroke
    // to 0 to 99.
    poly = ClipPolygonToRect(std::move(poly), view.left + inset, view.top + inset,
                             view.right - 1 - inset, view.bottom - 1 - inset);
    // An outline wholly outside the view is cut down to no points at all.
    if (poly.size() < 3) {
        return;
    }
    // The limits of the cut are whole numbers, so rounding to the nearest pixel cannot carry a
    // point past them.
    std::vector<TPoint> clipped;
    for (const TClipPoint& p : poly) {
        clipped.push_back(
            {static_cast<int32_t>(std::lround(p.x)), static_cast<int32_t>(std::lround(p.y))});
    }
    canvas.Pen.Color = color;
    canvas.Pen.Width = pen_width;
    canvas.Brush.Color = color;
    canvas.Brush.Style = bsSolid;
    // Passes the index of the last point, not the number of points.
    canvas.Polygon(clipped.data(), static_cast<int>(clipped.size()) - 1);
}

// The pen and brush are changed even when there are no points. A single point shows as the circle
// alone, so the first click is visible.
void input_mouse::DrawPolyline(TCanvas& canvas, TColor color) const {
    canvas.Brush.Color = color;
    canvas.Pen.Color = color;
    canvas.Pen.Width = pen_width;
    if (points.empty()) {
        return;
    }
    DrawCircle(canvas, points[0].x, points[0].y, 2);
    if (points.size() < 2) {
        return;
    }
    canvas.MoveTo(points[0].x, points[0].y);
    for (std::size_t i = 1; i < points.size(); ++i) {
        canvas.LineTo(points[i].x, points[i].y);
    }
}

void DrawGridLines(TCanvas& canvas, const TRect& area, double columns, double rows) {
    canvas.Brush.Style = bsClear;
    canvas.Pen.Color = clBlack;
    canvas.Pen.Style = psDot;
    canvas.Pen.Width = 1;
    const int l = area.left;
    const int t = area.top;
    const int r = area.right;
    const int b = area.bottom;
    // Starts at 1 and stops before columns, so the outer edges get no line. Positions are rounded
    // to the nearest pixel: a width of 100 in 3 columns gives 33 and 67. A fraction leaves a
    // narrower last cell: 2.5 columns give 40 and 80.
    for (int k = 1; k < columns; ++k) {
        const int x = l + static_cast<int>(std::floor(k * (r - l) / columns + 0.5));
        canvas.MoveTo(x, t);
        canvas.LineTo(x, b);
    }
    for (int k = 1; k < rows; ++k) {
        const int y = t + static_cast<int>(std::floor(k * (b - t) / rows + 0.5));
        canvas.MoveTo(l, y);
        canvas.LineTo(r, y);
    }
    // The polygon drawing sets no pen style of its own, so a dotted pen left on the canvas would
    // carry over into its lines.
    canvas.Pen.Style = psSolid;
    canvas.Brush.Style = bsSolid;
}
