// The series of the plain view: bars side by side, the step line of the
// output-control rate (axis 7, series 0) and the lines.

#include "graphs/graphview.h"

#include "graphs/chartshapes.h"

#include <algorithm>

// The lines come after the bars so that they stay visible on top of them. The running bar number,
// not the axis or series index, decides where a bar stands in its group.
bool Tgraph_view::DrawSeries(TCanvas& canvas) {
    int bar = 0;
    for (int a = 0; a < kGraphJikuCount; ++a) {
        for (int k = 0; k < kGraphKeiCount; ++k) {
            const t_keiretsu& style = y_jiku[a].keiretsu[k];
            if (model->IsKeiUsed(a, k) && style.style == 2) {
                DrawBarSeries(canvas, style, a, k, bar++);
            }
        }
    }
    DrawLinePasses(canvas);
    return true;
}

// The rate's series 0 goes first, whatever its style says, and so lies beneath the other lines. A
// maximum above kGraphStepLineMax leaves it out, by the same test that makes DrawYAxes show just
// the minimum and "---". The loop stops short of the rate's axis, so a further series there gets
// no line.
void Tgraph_view::DrawLinePasses(TCanvas& canvas) {
    const int rate = kGraphJikuCount - 1;
    if (model->IsKeiUsed(rate, 0) && !(y_jiku[rate].max > kGraphStepLineMax)) {
        DrawLineSeries(canvas, y_jiku[rate].keiretsu[0], rate, 0);
    }
    for (int a = 0; a < kGraphJikuCount - 1; ++a) {
        for (int k = 0; k < kGraphKeiCount; ++k) {
            const t_keiretsu& style = y_jiku[a].keiretsu[k];
            if (model->IsKeiUsed(a, k) && style.style == 1) {
                DrawLineSeries(canvas, style, a, k);
            }
        }
    }
}

void Tgraph_view::MakeSeriesPen(TCanvas& canvas, const t_keiretsu& style) {
    // For a line, a pattern other than 0 means dots; BeginBarSeries instead casts the same field
    // to a pen style for the outline.
    canvas.Pen.Style = style.sen_pattern != 0 ? psDot : psSolid;
    canvas.Pen.Width = style.sen_width;
    canvas.Pen.Color = style.sen_color;
}

// A range of 0 gives scale 0, so ValueToY puts the values on the bottom side instead of dividing
// by zero.
double Tgraph_view::GetYScale(double range) const {
    return range != 0.0 ? (static_cast<double>(waku_rect.bottom) - waku_rect.top) / range : 0.0;
}

// Pixels grow downwards: with a frame from 30 to 350 and an axis from 0 to 100 the scale is 3.2,
// and the value 25 stands at 350 - 80 = 270. The result may lie outside the frame, so the series
// drawing clamps it.
double Tgraph_view::ValueToY(double value, double min, double yScale) const {
    return waku_rect.bottom - (value - min) * yScale;
}

// With sen_naka_flg a point stands in the middle of its own slot, otherwise the outer points stand
// on the frame's sides. For a width of 470 and 11 points the pitch is about 42.7 or 47. Without
// the flag the count must be at least 2, which DrawLineSeries checks first.
double Tgraph_view::GetPointPitch(int count) const {
    const double width = static_cast<double>(waku_rect.right) - waku_rect.left;
    return sen_naka_flg ? width / count : width / (count - 1);
}

double Tgraph_view::GetFirstPointX(double pitch) const {
    return sen_naka_flg ? ChartTrunc(waku_rect.left + pitch / 2) : waku_rect.left;
}

bool Tgraph_view::DrawLineSeries(TCanvas& canvas, const t_keiretsu& style, int jiku, int kei) {
    MakeSeriesPen(canvas, style);
    const std::vector<double>* list = model->GetKei(jiku, kei);
    if (!list || list->size() < 2) {
        return false;
    }
    const std::vector<double>& v = *list;
    const int n = static_cast<int>(v.size());
    const bool stepLine = jiku == kGraphJikuCount - 1 && kei == 0;
    const std::vector<double>& f = *model->GetXValues();
    // The x values are shares of the frame's width, 0 to 1, common to the series. The step line
    // ignores them and keeps its even pitch.
    const bool withX = !f.empty() && !stepLine;
    const t_y_jiku& axis = y_jiku[jiku];
    const TRect& w = waku_rect;
    const double width = static_cast<double>(w.right) - w.left;
    const double pitch = GetPointPitch(n);
    const double x0 = GetFirstPointX(pitch);
    const double yScale = GetYScale(axis.max - axis.min);
    auto yOf = [&](int i) { return ValueToY(v[i], axis.min, yScale); };
    // The y at position `at` of the straight line through points i and j; the
    // point's own y where both stand at one position.
    auto yOnLine = [&](int i, int j, double at, double own) {
        return f[j] != f[i] ? yOf(i) + (at - f[i]) * (yOf(j) - yOf(i)) / (f[j] - f[i]) : own;
    };
    // Points beyond a shorter x list are placed by their index.
    const int withXCount = withX ? std::min(n, static_cast<int>(f.size())) : 0;

    // The line starts at its first real point: gap marks before it (periods
    // with nothing to draw) are not drawn as the axis's minimum.
    double previousY = 0.0;
    bool started = false;
    for (int i = 0; i < n; ++i) {
        double x = x0 + i * pitch;
        double y = yOf(i);
        if (i < withXCount) {
            if (i == 0) {
                x = x0;
                if (withXCount >= 2) {
                    // The first point is moved to position 0, its height taken from the line
                    // through the first two points: 10 at 0.1 and 20 at 0.3 give 5 at 0.
                    y = yOnLine(0, 1, 0.0, y);
                }
            } else if (i == n - 1 && f[i] >= 1.0) {
                x = x0 + width;
                // A last point at or beyond 1 is cut back to 1 in the same way: 10 at 0.8 and 30
                // at 1.2 give 20. One that ends before 1 keeps its place.
                y = yOnLine(n - 2, n - 1, 1.0, y);
            } else {
                x = x0 + f[i] * width;
            }
        }
        y = std::clamp(y, static_cast<double>(w.top), static_cast<double>(w.bottom));
        const int px = ChartTrunc(XPx(x));
        if (!started) {
            if (v[i] != kGraphGapValue) {
                canvas.MoveTo(px, ChartTrunc(YPx(y)));
                started = true;
            }
        } else if (v[i] != kGraphGapValue) {
            // The step line first runs level at the old height to the new x, then turns up or down
            // there, so a change shows as a right angle and not as a slope.
            if (stepLine && y != previousY) {
                canvas.LineTo(px, ChartTrunc(YPx(previousY)));
            }
            canvas.LineTo(px, ChartTrunc(YPx(y)));
        }
        previousY = y;
    }
    return true;
}

// Bars of different axes share one group, so count and length are taken over all axes. This gives
// the bars one common width, and a series shorter than the longest leaves its last places empty.
void Tgraph_view::CountBarSeries(int& count, int& length) {
    count = 0;
    length = 0;
    for (int a = 0; a < kGraphJikuCount; ++a) {
        for (int k = 0; k < kGraphKeiCount; ++k) {
            const std::vector<double>* values = model->GetKei(a, k);
            if (model->IsKeiUsed(a, k) && y_jiku[a].keiretsu[k].style == 2 && values &&
                !values->empty()) {
                ++count;
                length = std::max(length, static_cast<int>(values->size()));
            }
        }
    }
}

// Call this before FitBarOutline, which may replace the pen set here. A result without values
// tells the caller to draw nothing.
Tgraph_view::TBarSeriesStart Tgraph_view::BeginBarSeries(TCanvas& canvas, const t_keiretsu& style,
                                                         int jiku, int kei) {
    canvas.Pen.Color = 0x000000;
    canvas.Pen.Width = style.sen_width;
    canvas.Pen.Style = static_cast<TPenStyle>(style.sen_pattern);
    canvas.Brush.Style = static_cast<TBrushStyle>(style.bou_pattern);
    canvas.Brush.Color = style.bou_color;
    TBarSeriesStart start;
    CountBarSeries(start.count, start.length);
    const std::vector<double>* values = model->GetKei(jiku, kei);
    if (start.count == 0 || start.length == 0 || !values) {
        return start;
    }
    start.values = values;
    const t_y_jiku& axis = y_jiku[jiku];
    const TRect& w = waku_rect;
    start.yScale = axis.max == axis.min ? 0.0 : (static_cast<double>(w.bottom) - w.top) / (axis.max - axis.min);
    return start;
}

void Tgraph_view::FitBarOutline(TCanvas& canvas, const t_keiretsu& style, double width) const {
    // Two outline widths of six: two thirds of the bar keep its colour.
    constexpr double kOutlinesPerBar = 6.0;
    const double pen = std::max(1, style.sen_width);
    // The bar's width is scaled to pixels before the comparison. At scale 1 and a pen of 1, a bar
    // 4 wide gets an outline in its own colour, while one 6 wide keeps the black one.
    if (width * scale_h < kOutlinesPerBar * pen) {
        canvas.Pen.Color = style.bou_color;
        canvas.Pen.Width = 1;
        canvas.Pen.Style = psSolid;
    }
}

bool Tgraph_view::DrawBarSeries(TCanvas& canvas, const t_keiretsu& style, int jiku, int kei,
                                int barIndex) {
    const auto [values, count, length, yScale] = BeginBarSeries(canvas, style, jiku, kei);
    if (!values) {
        return false;
    }
    const t_y_jiku& axis = y_jiku[jiku];
    const TRect& w = waku_rect;
    // With 2 series, 10 points and a frame from 80 to 550 a bar is 23.5 wide; bar 1 of point 3 has
    // slot 1 + 3 x 2 = 7 and starts at 80 + 164.5 = 244.5. Bars stand on the bottom side, the
    // axis's minimum, not on zero.
    const double barWidth = (static_cast<double>(w.right) - w.left) / (count * length);
    FitBarOutline(canvas, style, barWidth);
    for (std::size_t k = 0; k < values->size(); ++k) {
        if ((*values)[k] == kGraphGapValue) {
            continue;
        }
        const double y = std::clamp(ValueToY((*values)[k], axis.min, yScale),
                                    static_cast<double>(w.top), static_cast<double>(w.bottom));
        const double slot = barIndex + static_cast<double>(k) * count;
        canvas.Rectangle(ChartTrunc(XPx(w.left + slot * barWidth)), ChartTrunc(YPx(y)),
                         ChartTrunc(XPx(w.left + (slot + 1) * barWidth)),
                         ChartTrunc(YPx(w.bottom)));
    }
    return true;
}
