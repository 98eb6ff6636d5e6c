/*
 * Draws the chart as an oblique picture of an open box, on the settings and series passes of the
 * plain view. Draw sets the scales, the half width and the box depth, which the other methods
 * read, so they rely on it having run first. It then paints the walls, grid, labels and axes, next
 * the series through DrawSeries, and last the front edges and the items. World points go through
 * ProjectPoint, relative to the canvas origin that each drawing step moves to the plot corner.
 * Nothing is sorted by depth, so the order of the calls decides what covers what.
 */
#include "graphs/graphview3d.h"

#include "core/drawfunc.h"
#include "core/numformat.h"
#include "graphs/chartshapes.h"
#include "graphs/graphdraworigin.h"

#include <algorithm>
#include <cmath>

namespace {

// Depth of the box per bar series, pixels at a mean scale of 1.
constexpr double kView3dSliceDepth = 50.0;

// A y label: d decimals, read back and regrouped with the thousands
// separators (not cut, unlike the plain view's).
std::string View3dAxisLabel(double value, int decimals) {
    // The decimals come from the settings, so they are held to 0..20 before they set the length of
    // the text.
    const int d = std::clamp(decimals, 0, kGraphLabelMaxDecimals);
    // The value is rounded once, by the first formatting; reading the text back only adds the
    // separators. 12345.678 with 1 decimal becomes 12345.7 and is then regrouped. A text that does
    // not read back as a number is shown as it is.
    const std::string first = FormatFixed(value, d);
    double back = 0.0;
    if (!GraphViewNumber(first, back)) {
        return first;
    }
    return FormatNumber(back, d);
}

} // namespace

// The default plot area at scale 1 in a drawing at 0, 0 has its corner at (80, 350), and is 470
// wide and 320 high.
TPoint Tgraph_view_3d::PlotCorner() const {
    return {ChartTrunc(waku_rect.left * scale_h + draw_rect.left),
            ChartTrunc(waku_rect.bottom * scale_v + draw_rect.top)};
}

double Tgraph_view_3d::PlotWidth() const {
    return (static_cast<double>(waku_rect.right) - waku_rect.left) * scale_h;
}

double Tgraph_view_3d::PlotHeight() const {
    return (static_cast<double>(waku_rect.bottom) - waku_rect.top) * scale_v;
}

// The point turns about the vertical line through the middle of the front plane, so x is first
// measured from half_width. At rotation and tilt 0 the result is (x, -height): screen y grows
// downwards, and points above the floor get negative values. With a positive tilt a negative depth
// lifts a point on the screen, and with a positive rotation it also moves it to the right.
TPoint Tgraph_view_3d::ProjectPoint(double x, double height, double d) const {
    const double cx = half_width;
    const double u = x - cx;
    const double along = std::sin(view_rotation) * u + std::cos(view_rotation) * d;
    const double sx = cx + std::cos(view_rotation) * u - std::sin(view_rotation) * d;
    const double sy = std::sin(view_tilt) * along - std::cos(view_tilt) * height;
    // Truncation goes toward zero, so this rounds to the nearest pixel only for positive values:
    // 3.7 gives 4, but -3.7 gives -3. Anything that has to meet these points must round the same
    // way.
    return {ChartTrunc(sx + 0.5), ChartTrunc(sy + 0.5)};
}

// Coordinates are cut to whole world pixels before the projection, which then rounds a second
// time; a fractional x of 19.58 is projected as 19.
TPoint Tgraph_view_3d::ProjectWhole(double x, double height, double d) const {
    return ProjectPoint(ChartTrunc(x), ChartTrunc(height), ChartTrunc(d));
}

void Tgraph_view_3d::DrawLine(TCanvas& canvas, double x1, double h1, double d1, double x2,
                              double h2, double d2) {
    const TPoint a = ProjectWhole(x1, h1, d1);
    const TPoint b = ProjectWhole(x2, h2, d2);
    canvas.MoveTo(a.x, a.y);
    canvas.LineTo(b.x, b.y);
}

bool Tgraph_view_3d::Draw(TCanvas& canvas, int left, int top, int right, int bottom) {
    scale_h = (right - left) / kGraphViewWidth;
    scale_v = (bottom - top) / kGraphViewHeight;
    scale_m = (right - left + bottom - top) / (kGraphViewWidth + kGraphViewHeight);
    draw_rect = TRect(left, top, right, bottom);
    // Kept as a double for ProjectPoint, while the boxes get it truncated to whole pixels, so box
    // corners and lines can differ by a pixel.
    half_width = (static_cast<double>(waku_rect.right) - waku_rect.left) * 0.5 * scale_h;
    half_height = (static_cast<double>(waku_rect.bottom) - waku_rect.top) * 0.5 * scale_v;
    int bars = 0;
    int longest = 0;
    CountBarSeries(bars, longest);
    // The depth has to be known before the walls are drawn, and DrawBarSeries divides it among the
    // bar series. Without bars the box keeps the depth of one slice: at mean scale 1, no or one
    // bar series gives 50 and three give 150.
    depth = ChartTrunc(kView3dSliceDepth * std::max(bars, 1) * scale_m);

    DrawBackground(canvas, draw_rect);
    DrawPlotArea(canvas);
    DrawSeries(canvas);

    // The front edges come after the series because they lie nearest to the viewer and must stay
    // visible over the bars.
    MakeFramePen(canvas);
    {
        // The block ends the shifted origin before DrawItems, whose items are placed from the
        // whole drawing and not from the plot corner.
        const TPoint corner = PlotCorner();
        TGraphDrawOrigin origin(canvas, corner.x, corner.y);
        Tgraph_cube(0.0, PlotWidth(), 0.0, PlotHeight(), 0.0, -depth)
            .Draw(canvas, view_rotation, view_tilt, ChartTrunc(half_width), waku_sen_color, 2);
    }
    DrawItems(canvas);
    return true;
}

bool Tgraph_view_3d::DrawPlotArea(TCanvas& canvas) {
    // Filling a wall keeps the pen style set here, so the clear pen leaves the walls without
    // outlines.
    canvas.Pen.Style = psClear;
    canvas.Brush.Color = waku_haikei_color;
    canvas.Brush.Style = static_cast<TBrushStyle>(waku_haikei_style);
    const TPoint corner = PlotCorner();
    TGraphDrawOrigin origin(canvas, corner.x, corner.y);
    const double w = PlotWidth();
    const double h = PlotHeight();
    Tgraph_cube(0.0, w, 0.0, h, 0.0, -depth)
        .Draw(canvas, view_rotation, view_tilt, ChartTrunc(half_width), waku_haikei_color, 0);

    const int n = static_cast<int>(x_jiku.size());
    // The last entry is the unit, so n entries give n - 1 labels over n - 2 intervals: 26 entries
    // make 25 labels, 24 intervals and 23 inner grid lines. With two entries or fewer there would
    // be no interval to divide by, and grid, labels and unit are all left out.
    if (n > 2) {
        canvas.Pen.Color = memori_x_sen_color;
        canvas.Pen.Width = memori_x_sen_width;
        canvas.Pen.Style = static_cast<TPenStyle>(memori_x_sen_style);
        const double step = (static_cast<double>(waku_rect.right) - waku_rect.left) / (n - 2);
        for (int i = 1; i <= n - 3; ++i) {
            const double x = ChartTrunc(i * step * scale_h);
            DrawLine(canvas, x, 0.0, -depth, x, h, -depth);
        }
        MakeLabelFont(canvas.Font.Log, memori_x_font_size);
        canvas.Brush.Style = bsClear;
        const int stride = XLabelStride(canvas, step * scale_h);
        for (int i = 0; i <= n - 2; ++i) {
            if (!XLabelShown(i, stride)) {
                continue;
            }
            const std::string label = GraphXLabelText(x_jiku[i]);
            const TSize size = canvas.TextExtent(label);
            // Half the text width is taken off in world pixels, before the projection, to centre
            // the label on its place; sen_naka_flg moves that place to the middle of the interval.
            const double x = (i * step + (sen_naka_flg ? step / 2 : 0.0)) * scale_h - size.cx / 2.0;
            const TPoint at = ProjectWhole(x, -5.0 * scale_v, 0.0);
            TextOutFormat(canvas, at.x, at.y, memori_x_font_color, "%s", label.c_str());
        }
        const std::string& unit = x_jiku[n - 1];
        const TSize size = canvas.TextExtent(unit);
        // The unit is centred on the right edge, one text height lower than the labels, so that it
        // does not run into the last of them.
        const TPoint at = ProjectWhole(w - size.cx / 2.0, -(5.0 * scale_v + size.cy), 0.0);
        TextOutFormat(canvas, at.x, at.y, memori_x_font_color, "%s", unit.c_str());
    }
    if (auto_scale_flg) {
        AutoScale();
    }
    DrawYAxes(canvas);
    return true;
}

bool Tgraph_view_3d::DrawYAxes(TCanvas& canvas) {
    const TPoint corner = PlotCorner();
    TGraphDrawOrigin origin(canvas, corner.x, corner.y);
    const TRect& wr = waku_rect;
    const double w = PlotWidth();
    const double h = PlotHeight();
    // Counting down draws axes 0 and 1 last, so their labels lie over those of the inner axes
    // where they meet.
    for (int a = kGraphJikuCount - 1; a >= 0; --a) {
        if (!model->IsJikuUsed(a)) {
            continue;
        }
        const t_y_jiku& axis = y_jiku[a];
        MakeAxisPen(canvas, axis);

        const double x = a == 0 ? wr.left : a == 1 ? wr.right : axis.x;
        // Parity decides the side as well as the plane: even axes have labels on the left and
        // ticks to the right, odd ones the reverse. For axes 0 and 1 the ticks therefore point
        // into the plot area.
        const bool odd = a % 2 == 1;
        const double plane = odd ? -depth : 0.0;
        // A logical x as a world x.
        auto wx = [&](double logical) { return (logical - wr.left) * scale_h; };
        // Axes 0 and 1 stand on edges of the box and get no line of their own.
        if (a >= 2) {
            DrawLine(canvas, wx(x), 0.0, plane, wx(x), h, plane);
        }
        // A label at the world height beside the anchor: ending there or
        // starting there, vertically centred; returns its width.
        auto label = [&](const std::string& text, double anchorX, double height, bool starts) {
            const TSize size = canvas.TextExtent(text);
            const TPoint at = ProjectWhole(wx(anchorX), height, plane);
            const double left = starts ? at.x : static_cast<double>(at.x) - size.cx;
            TextOutFormat(canvas, ChartTrunc(left), ChartTrunc(at.y - size.cy / 2.0),
                          axis.font_color, "%s", text.c_str());
            return static_cast<int>(size.cx);
        };
        // The title reads upwards beside the labels, centred at half height.
        auto title = [&](double anchorX, int labelWidth) {
            const TPoint at = ProjectWhole(wx(anchorX), h / 2, plane);
            const double px = odd ? static_cast<double>(at.x) + labelWidth
                                  : static_cast<double>(at.x) - labelWidth;
            // The text item takes logical units and scales them again in its Draw, so the
            // projected pixel is divided by the scale first: -45 at scale 0.5 becomes -90. A
            // drawing without width or height has a scale of 0 and gives 0 here instead of a
            // division by zero.
            const int lx = ChartTrunc(scale_h != 0.0 ? px / scale_h : 0.0);
            const int ly = ChartTrunc(scale_v != 0.0 ? at.y / scale_v : 0.0);
            Tgraph_item_text item;
            item.SetFontDirect(2);
            item.SetAlignV(odd ? 0 : 2);
            item.SetAlignH(1);
            item.SetText(GraphTurnedTitleText(axis.title));
            item.SetColor(axis.title_color);
            item.SetFontSize(axis.title_size);
            item.SetFontName(axis.title_font_name);
            // The box is a single point; the alignments set above decide to which side of it the
            // title extends.
            item.SetRect(lx, ly, lx, ly);
            item.Draw(canvas, scale_h, scale_v);
        };

        if (a == kGraphJikuCount - 1 && axis.max > kGraphStepLineMax) {
            // The rate's axis without its step line: the minimum and "---" only.
            DrawLine(canvas, wx(x), 0.0, plane, wx(x - kGraphAxisTick), 0.0, plane);
            label(FormatFixed(axis.min, 0), x + kGraphAxisTick, 0.0, true);
            DrawLine(canvas, wx(x), h, plane, wx(x - kGraphAxisTick), h, plane);
            // The label is drawn first, as the argument, and its width then moves the title clear
            // of it.
            title(x + kGraphAxisTick, label("---", x + kGraphAxisTick, h, true));
            continue;
        }

        const double range = axis.max - axis.min;
        // A range too small to divide by leaves every tick on the floor; the label of the maximum
        // still goes to the top.
        const double perValue =
            std::fabs(range) >= kGraphAxisMinRange ? (static_cast<double>(wr.bottom) - wr.top) / range : 0.0;
        const int decimals = GraphAxisDecimals(axis, range);
        const double tickEnd = odd ? x - kGraphAxisTick : x + kGraphAxisTick;
        const double labelAt = odd ? x + kGraphAxisTick : x - kGraphAxisTick;
        // A step that is not positive would never reach the top: no ticks then.
        if (axis.haba > 0.0 && std::isfinite(axis.haba)) {
            for (int i = 0; i < kGraphAxisMaxTicks; ++i) {
                // Each tick is computed from its index, so rounding errors do not add up over many
                // steps.
                const double v = i * axis.haba;
                // The maximum is left to the code after the loop, so it is labelled even when the
                // step misses it: 0 to 100 by 30 gives 0, 30, 60 and 90, then 100. Written as a
                // negation, the test also stops for a range that is not a number; a negative range
                // gets no ticks at all.
                if (!(v < range)) {
                    break;
                }
                const double height = ChartTrunc(v * perValue) * scale_v;
                if (axis.style == 1) {
                    // Grid lines run along the back wall, also for axes that stand on the front
                    // plane.
                    DrawLine(canvas, 0.0, height, -depth, w, height, -depth);
                } else if (axis.style == 2) {
                    DrawLine(canvas, wx(x), height, plane, wx(tickEnd), height, plane);
                }
                label(View3dAxisLabel(axis.min + v, decimals), labelAt, height, odd);
            }
        }
        if (axis.style == 2) {
            DrawLine(canvas, wx(x), h, plane, wx(tickEnd), h, plane);
        }
        // Only the width of the maximum's label sets the distance of the title; the other labels
        // are not measured for it.
        title(labelAt, label(View3dAxisLabel(axis.max, decimals), labelAt, h, odd));
    }
    return true;
}

bool Tgraph_view_3d::DrawLineSeries(TCanvas& canvas, const t_keiretsu& style, int jiku, int kei) {
    MakeSeriesPen(canvas, style);
    const std::vector<double>* list = model->GetKei(jiku, kei);
    // One value gives no segment, and the check also keeps n - 1 below from being 0.
    if (!list || list->size() < 2) {
        return false;
    }
    const std::vector<double>& v = *list;
    const int n = static_cast<int>(v.size());
    const t_y_jiku& axis = y_jiku[jiku];
    const TRect& wr = waku_rect;
    const double width = static_cast<double>(wr.right) - wr.left;
    // With sen_naka_flg each point has an interval of its own and stands in its middle, over the
    // middle of a bar when the bar lists are equally long. Otherwise the points run from edge to
    // edge: over 470 units, 24 values are 19.58 apart in the first case and 20.43 in the second.
    const double pitch = sen_naka_flg ? width / n : width / (n - 1);
    const double offset = sen_naka_flg ? ChartTrunc(pitch * 0.5) : 0.0;
    const double k = axis.max == axis.min ? 0.0 : (static_cast<double>(wr.bottom) - wr.top) / (axis.max - axis.min);
    const double top = static_cast<double>(wr.bottom) - wr.top;
    // Values outside the axis range run along the floor or the top edge. With a range of 0 to 100
    // over 320 units, 25 stands at 80 and 130 at 320. When minimum and maximum are equal, k is 0
    // and the whole line lies on the floor.
    auto height = [&](int i) { return std::clamp((v[i] - axis.min) * k, 0.0, top); };
    auto xOf = [&](int i) { return (offset + i * pitch) * scale_h; };
    const bool stairs = jiku == kGraphJikuCount - 1 && kei == 0;

    const TPoint corner = PlotCorner();
    TGraphDrawOrigin origin(canvas, corner.x, corner.y);
    for (int i = 1; i < n; ++i) {
        // A segment from or to the no-value mark would stand on the floor.
        if (v[i] == kGraphGapValue || v[i - 1] == kGraphGapValue) {
            continue;
        }
        const double x0 = xOf(i - 1);
        const double x1 = xOf(i);
        const double h0 = height(i - 1);
        const double h1 = height(i);
        // The step line holds each value up to the next point and changes there; the last value
        // only sets the end of the final riser.
        if (stairs) {
            DrawLine(canvas, x0, h0 * scale_v, 0.0, x1, h0 * scale_v, 0.0);
            if (h0 != h1) {
                DrawLine(canvas, x1, h0 * scale_v, 0.0, x1, h1 * scale_v, 0.0);
            }
        } else {
            DrawLine(canvas, x0, h0 * scale_v, 0.0, x1, h1 * scale_v, 0.0);
        }
    }
    return true;
}

bool Tgraph_view_3d::DrawBarSeries(TCanvas& canvas, const t_keiretsu& style, int jiku, int kei,
                                   int barIndex) {
    // A null list is returned before the divisions below, which need a count and a longest list
    // above 0.
    const auto [values, count, longest, k] = BeginBarSeries(canvas, style, jiku, kei);
    if (!values) {
        return false;
    }
    const t_y_jiku& axis = y_jiku[jiku];
    const TRect& wr = waku_rect;
    // The longest list of all bar series sets the slot, so the bars of different series line up; a
    // shorter list leaves the slots at the right empty.
    const double slot = (static_cast<double>(wr.right) - wr.left) / longest;
    const int slice = depth / count;
    // With a depth of 100 and two series a slice is 50: series 0 lies from -50 to -100 and series
    // 1 from 0 to -50. The whole-number division can leave a few pixels unused at the back wall.
    const double front = -static_cast<double>(count - barIndex - 1) * slice;
    const double back = -static_cast<double>(count - barIndex) * slice;
    const TPoint corner = PlotCorner();
    // Bars go from left to right, so that each one paints over the right side of its neighbour
    // where the two overlap.
    for (std::size_t i = 0; i < values->size(); ++i) {
        if ((*values)[i] == kGraphGapValue) {
            continue;
        }
        // Bars rise from the axis minimum, not from zero, and are held inside the plot area. With
        // a range of 0 to 100, 50 gives a top of 350 - 160 = 190, a box 160 units high; a value at
        // or below the minimum gives a flat box on the floor.
        const double top = std::clamp(wr.bottom - ((*values)[i] - axis.min) * k,
                                      static_cast<double>(wr.top), static_cast<double>(wr.bottom));
        TGraphDrawOrigin origin(canvas, corner.x, corner.y);
        Tgraph_cube(static_cast<double>(i) * slot * scale_h,
                    static_cast<double>(i + 1) * slot * scale_h, 0.0, (wr.bottom - top) * scale_v,
                    front, back)
            .Draw(canvas, view_rotation, view_tilt, ChartTrunc(half_width), style.bou_color, 1);
    }
    return true;
}
