/*
 * Works out which grid lines or dots fall in the view window, sorts them by class and draws them,
 * and also draws the cursor marker. GridIndexRange turns a window side into whole-number grid
 * indexes, the class functions judge each index, and the Make functions turn the indexes into plan
 * positions. The Draw functions only paint what the Make functions return, and paint nothing when
 * the valid flag is false. Because classes depend on the index and not on the window, a line keeps
 * its colour while the view is panned.
 */
#include "roofplan/plangrid.h"

#include "core/dvkcanvas.h"
#include "core/unitconverter.h"
#include "roofplan/fusezuinfo.h"

#include <cmath>
#include <numbers>

namespace Cad::Fusezu {
namespace {

// A span of 1 would put every line in the second class, so spans must be at least 2 for the grid
// to appear at all.
bool GridDrawable(const TFusezu_info& s) {
    return s.GetGridPitchX() > 0.0 && s.GetGridPitchY() > 0.0 && s.color_span_x > 1 &&
           s.color_span_y > 1;
}

TColor ClassColour(int cls, const TFusezu_info& s) {
    switch (cls) {
    case kGridAxis:
        return s.axis_color_x;
    case kGridSecond:
        return s.grid_color2;
    default:
        return s.grid_color1;
    }
}

} // namespace

TGridRange GridIndexRange(double a, double b, double origin, double spacing) {
    TGridRange range;
    // The negated test also rejects a NaN spacing, and an empty range comes back for any of these
    // inputs.
    if (!(spacing > 0.0) || !std::isfinite(a) || !std::isfinite(b)) {
        return range;
    }
    // Positions within a billionth of a step of a line count as on it, so a
    // view starting on a line keeps to the rule whatever the rounding.
    auto steps = [&](double v) {
        const double q = (v - origin) / spacing;
        const double r = std::round(q);
        return std::abs(q - r) < 1e-9 ? r : q;
    };
    const double qa = steps(a);
    // trunc rounds towards 0, so the extra 1 is needed only from the origin onwards. A start of
    // 2.3 steps gives index 3 and 2 gives 3, while -2.3 and -2 both give -2.
    const double start = std::trunc(qa) + (qa >= 0.0 ? 1.0 : 0.0);
    // Indexes while origin + k * spacing < b.
    const double end = std::ceil(steps(b));
    // The end index is exclusive. From -2.5 to 3 steps, start is -2 and end is 3, which gives the
    // five lines -2 to 2; a window that is empty or reversed gives none.
    if (!(end > start)) {
        return range;
    }
    // Compared as doubles before the casts below, since a huge window over a tiny spacing could
    // exceed what int64_t holds.
    if (end - start > static_cast<double>(kMaxGridLinesPerAxis)) {
        range.first = 0;
        range.count = kMaxGridLinesPerAxis + 1; // over the limit: the caller draws nothing
        return range;
    }
    range.first = static_cast<int64_t>(start);
    range.count = static_cast<int64_t>(end - start);
    return range;
}

int GridLineClass(int64_t k, int span, const TFusezu_info& s) {
    // When the axis colour equals the background, index 0 is not dropped but goes on to the tests
    // below. As 0 is a multiple of every span, it then takes the second colour, if that one is
    // visible.
    if (k == 0 && s.axis_color_x != s.back_color) {
        return kGridAxis;
    }
    if (span != 0 && k % span == 0 && s.grid_color2 != s.back_color) {
        return kGridSecond;
    }
    return s.grid_color1 != s.back_color ? kGridOrdinary : kGridHidden;
}

int GridPointClass(int64_t i, int64_t j, const TFusezu_info& s) {
    if ((i == 0 || j == 0) && s.axis_color_x != s.back_color) {
        return kGridAxis;
    }
    // A dot is second class only where its row and its column both are. With both spans 5, the
    // point (5, 10) qualifies and (5, 3) does not. Rows go with color_span_x and columns with
    // color_span_y, as in MakeGridLines; the tests for 0 guard the remainder operations.
    if (s.color_span_x != 0 && s.color_span_y != 0 && j % s.color_span_x == 0 &&
        i % s.color_span_y == 0 && s.grid_color2 != s.back_color) {
        return kGridSecond;
    }
    return s.grid_color1 != s.back_color ? kGridOrdinary : kGridHidden;
}

TGridLines MakeGridLines(const TFusezu_info& s, double xmin, double xmax, double ymin,
                         double ymax) {
    TGridLines lines;
    if (!GridDrawable(s)) {
        return lines;
    }
    const double sx = s.GetGridPitchX();
    const double sy = s.GetGridPitchY();
    const TGridRange rows = GridIndexRange(ymin, ymax, s.grid_origin_y, sy);
    const TGridRange columns = GridIndexRange(xmin, xmax, s.grid_origin_x, sx);
    if (rows.count > kMaxGridLinesPerAxis || columns.count > kMaxGridLinesPerAxis) {
        return lines;
    }
    // Set only after the limits are passed. A window that lies between two lines is still valid
    // and merely has empty lists.
    lines.valid = true;
    for (int64_t j = rows.first; j < rows.first + rows.count; ++j) {
        const int cls = GridLineClass(j, s.color_span_x, s);
        // kGridHidden is -1 and must not be used as an index into the class arrays.
        if (cls != kGridHidden) {
            lines.horizontal[cls].push_back(s.grid_origin_y + static_cast<double>(j) * sy);
        }
    }
    for (int64_t i = columns.first; i < columns.first + columns.count; ++i) {
        const int cls = GridLineClass(i, s.color_span_y, s);
        if (cls != kGridHidden) {
            lines.vertical[cls].push_back(s.grid_origin_x + static_cast<double>(i) * sx);
        }
    }
    return lines;
}

TGridDots MakeGridDots(const TFusezu_info& s, double xmin, double xmax, double ymin,
                       double ymax) {
    TGridDots dots;
    if (!GridDrawable(s)) {
        return dots;
    }
    const double sx = s.GetGridPitchX();
    const double sy = s.GetGridPitchY();
    const TGridRange rows = GridIndexRange(ymin, ymax, s.grid_origin_y, sy);
    const TGridRange columns = GridIndexRange(xmin, xmax, s.grid_origin_x, sx);
    // Each count is at most 1001, so the product cannot overflow. A view of 200 by 200 points just
    // passes the dot limit, and 201 by 200 does not.
    if (rows.count > kMaxGridLinesPerAxis || columns.count > kMaxGridLinesPerAxis ||
        rows.count * columns.count > kMaxGridDots) {
        return dots;
    }
    dots.valid = true;
    for (int64_t j = rows.first; j < rows.first + rows.count; ++j) {
        const double y = s.grid_origin_y + static_cast<double>(j) * sy;
        for (int64_t i = columns.first; i < columns.first + columns.count; ++i) {
            const int cls = GridPointClass(i, j, s);
            if (cls != kGridHidden) {
                dots.points[cls].emplace_back(s.grid_origin_x + static_cast<double>(i) * sx, y);
            }
        }
    }
    return dots;
}

void DrawGridLines(TDvkCanvas& canvas, const TFusezu_info& s, double xmin, double xmax,
                   double ymin, double ymax) {
    const TGridLines lines = MakeGridLines(s, xmin, xmax, ymin, ymax);
    if (!lines.valid) {
        return;
    }
    const UnitConverter::TUnitConverter& units = GlobalUnitConverter();
    canvas.Font.SetHeight(12);
    canvas.Brush.Style = bsClear;
    // The labels hang from their line's start: the canvas may carry another
    // routine's alignment (a dimension's centred text) from an earlier paint.
    canvas.SetTextAlignment(kAlignLeftTop);
    // Axes come last so that they lie on top where lines of different classes cross.
    for (int cls : {kGridOrdinary, kGridSecond, kGridAxis}) {
        const TColor colour = ClassColour(cls, s);
        if (cls == kGridAxis) {
            canvas.SetPen(psSolid, 3, colour);
        } else {
            canvas.SetPen(psDot, 1, colour);
        }
        canvas.Font.Color = colour;
        canvas.SetTextOffset(0, -3);
        for (double y : lines.horizontal[cls]) {
            canvas.LineWorld(xmin, y, xmax, y);
            // The label gives the plan coordinate, grid origin included, and not the distance from
            // the origin.
            canvas.TextOutRotated(xmin, y, 0.0, colour, "%s", units.LengthToString(y).c_str());
        }
        canvas.SetTextOffset(5, 0);
        for (double x : lines.vertical[cls]) {
            canvas.LineWorld(x, ymin, x, ymax);
            canvas.TextOutRotated(x, ymin, std::numbers::pi / 2.0, colour, "%s",
                                  units.LengthToString(x).c_str());
        }
    }
    // The offset stays with the canvas, so it is reset for text drawn later.
    canvas.SetTextOffset(0, 0);
}

void DrawGridDots(TDvkCanvas& canvas, const TFusezu_info& s, double xmin, double xmax,
                  double ymin, double ymax) {
    const TGridDots dots = MakeGridDots(s, xmin, xmax, ymin, ymax);
    if (!dots.valid) {
        return;
    }
    for (int cls : {kGridOrdinary, kGridSecond, kGridAxis}) {
        const TColor colour = ClassColour(cls, s);
        for (const TPoint2& p : dots.points[cls]) {
            canvas.DotWorld(p.x, p.y, 2, colour);
        }
    }
}

void DrawCursorMarker(TDvkCanvas& canvas, TPoint p) {
    constexpr int h = kCursorMarkerHalf;
    canvas.SetPen(psSolid, 1, clBlue);
    canvas.Line(p.x - h, p.y - h, p.x + h, p.y - h);
    canvas.Line(p.x + h, p.y - h, p.x + h, p.y + h);
    canvas.Line(p.x + h, p.y + h, p.x - h, p.y + h);
    canvas.Line(p.x - h, p.y + h, p.x - h, p.y - h);
    // The ticks run from 6 to 10 pixels off the centre and so cross the sides, which lie at 8. At
    // (100, 100) the square spans 92 to 108 and the right tick 106 to 110.
    canvas.Line(p.x, p.y + 6, p.x, p.y + 10);
    canvas.Line(p.x, p.y - 6, p.x, p.y - 10);
    canvas.Line(p.x + 6, p.y, p.x + 10, p.y);
    canvas.Line(p.x - 6, p.y, p.x - 10, p.y);
}

} // namespace Cad::Fusezu
