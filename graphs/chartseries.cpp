// Drawing what changed after a record: the newest segment of each line slot,
// the bar at each bar slot's newest point, value texts, point markers and the
// front edges of the 3D box.

#include "core/color.h"
#include "core/drawfunc.h"
#include "core/numformat.h"
#include "core/palette.h"
#include "graphs/chartmodel.h"
#include "graphs/chartsurface.h"

#include <algorithm>
#include <cmath>

namespace {

int SeriesTrunc(double v) {
    return static_cast<int>(v);
}

// Pixels across a dashed line of width w (0 on the line) and the offsets of
// its black shadow.
void SeriesBand(int w, int& from, int& to) {
    // Indexed by width, both ends included, so the band is exactly w pixels: width 4 gives -1 to
    // 2, width 11 gives -5 to 5. Entry 0 is not reached because of the clamp.
    static constexpr int kFrom[12] = {0, 0, 0, -1, -1, -2, -3, -3, -4, -4, -5, -5};
    static constexpr int kTo[12] = {0, 0, 1, 1, 2, 2, 2, 3, 3, 4, 4, 5};
    const int i = std::clamp(w, 1, 11);
    from = kFrom[i];
    to = kTo[i];
}

void SeriesShadow(int w, int& from, int& to) {
    // Up to width 7 the shadow starts at or past the band's far side: width 4 has its band end at
    // 2 and its shadow at 3. Wider bands overlap it, so the shadow has to be painted before the
    // colour.
    static constexpr int kFrom[12] = {1, 1, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3};
    static constexpr int kTo[12] = {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6};
    const int i = std::clamp(w, 1, 11);
    from = kFrom[i];
    to = kTo[i];
}

// Bit 0 comes back in as bit 15, so 0x0001 becomes 0x8000 and a pattern repeats after 16 steps.
uint16_t RotateRight16(uint16_t p) {
    return static_cast<uint16_t>((p >> 1) | ((p & 1u) << 15));
}

} // namespace

// One surface scope spans all the steps, so the nested drawing shares its origin and clip. The
// stack starts at zero on each call; a mode other than 0 or 1 draws the value texts only.
void Tgraph::DrawSeries(TCanvas& canvas, int mode) {
    TChartSurfaceScope scope(canvas);
    stackBase = 0.0f;
    if (mode == 0) {
        DrawLineSeries(canvas);
    } else if (mode == 1) {
        DrawBarSeries(canvas);
    }
    DrawValueLabels(canvas);
}

void Tgraph::DrawLineSeries(TCanvas& canvas) {
    SetOrigin(canvas, 2, !is3D);
    // Line widths grow with the chart: when its width and height add up to 1038 the factor is 1,
    // at 1557 it is 1.5 and a series of width 2 is drawn 3 pixels wide.
    const float lineScale =
        static_cast<float>(chartRectPx[2] - chartRectPx[0] + chartRectPx[3] - chartRectPx[1]) /
        1038.0f;
    for (int a = 0; a < static_cast<int>(axes.size()); ++a) {
        for (int j = 0; j < kSlotsPerAxis; ++j) {
            const TjikuSeries& s = axes[static_cast<size_t>(a)].series[static_cast<size_t>(j)];
            // A segment needs two points, so a slot that has only its first point so far is passed
            // over.
            if (s.channel == -1 || s.curY == kNoPoint || s.prevY == kNoPoint || s.lineStyle == 12) {
                continue;
            }
            if (s.kind == 0 || s.kind == 2) {
                DrawSegment(canvas, lineScale, a, j);
            }
        }
    }
    SetOrigin(canvas, 0, false);
}

void Tgraph::DrawSegment(TCanvas& canvas, float lineScale, int a, int j) {
    TjikuSeries& s = axes[static_cast<size_t>(a)].series[static_cast<size_t>(j)];
    TPoint cur{SeriesTrunc(s.curX), SeriesTrunc(s.curY)};
    TPoint prev{SeriesTrunc(s.prevX), SeriesTrunc(s.prevY)};
    if (is3D) {
        // Each series lies in its own depth plane. Project works with heights above the plot's
        // base while curY runs down from the top, hence the subtraction from plotHeight before the
        // call and again on its result.
        const double depth = -depthUnit * s.depthIndex;
        const TChartPoint c = Project(s.curX, depth, plotHeight - s.curY);
        const TChartPoint p = Project(s.prevX, depth, plotHeight - s.prevY);
        cur = {c.sx, plotHeight - c.sh};
        prev = {p.sx, plotHeight - p.sh};
    }
    // Leaves before the dash pattern is touched, so points falling on the same pixel do not
    // advance it. It also keeps the steep branch below from dividing by zero.
    if (cur.x == prev.x && cur.y == prev.y) {
        return;
    }
    // L is the end with the smaller curX, which lets the column loop count upward whichever way
    // time runs. With equal curX, L is the current point.
    const TPoint L = s.curX > s.prevX ? prev : cur;
    const TPoint R = s.curX > s.prevX ? cur : prev;
    // 11 is the last width the band and shadow tables hold. The result can be 0 for thin lines on
    // small charts, which the dashed path raises to 1.
    const int w = std::min(SeriesTrunc(lineScale * s.width), 11);
    if (s.lineStyle == 0) {
        canvas.Pen.Style = psSolid;
        canvas.Pen.Width = w;
        // The black line goes first, one pixel to the right, so that the coloured line leaves only
        // its edge showing as a shadow.
        canvas.Pen.Color = clBlack;
        canvas.MoveTo(R.x + 1, R.y);
        canvas.LineTo(L.x + 1, L.y);
        canvas.Pen.Color = s.color;
        canvas.MoveTo(R.x, R.y);
        canvas.LineTo(L.x, L.y);
        return;
    }
    int bandFrom = 0;
    int bandTo = 0;
    SeriesBand(std::max(w, 1), bandFrom, bandTo);
    int shadowFrom = 0;
    int shadowTo = 0;
    SeriesShadow(std::max(w, 1), shadowFrom, shadowTo);
    uint16_t pattern = static_cast<uint16_t>(s.dashPattern);
    // Steps along the longer direction so that the line has no gaps. Here the x distance is
    // greater than the y distance, so it cannot be zero as a divisor.
    if (std::abs(R.y - L.y) < std::abs(R.x - L.x)) {
        const double slope = static_cast<double>(R.y - L.y) / (R.x - L.x);
        double c = L.y - L.x * slope;
        // Makes the line start exactly on L.y in spite of truncation: if rounding gives 99.9999 at
        // L.x, that truncates to 99, c grows by 1, and 100.9999 then truncates to 100.
        c += L.y - SeriesTrunc(L.x * slope + c);
        for (int X = L.x; X <= R.x; ++X) {
            if (pattern & 1u) {
                const int Y = SeriesTrunc(X * slope + c);
                if (s.kind == 2) {
                    for (int o = shadowFrom; o <= shadowTo; ++o) {
                        canvas.SetPixel(X + 1, Y + o, clBlack);
                    }
                }
                for (int o = bandFrom; o <= bandTo; ++o) {
                    canvas.SetPixel(X, Y + o, s.color);
                }
            }
            // Turns for undrawn pixels too; the gaps of the dash pattern are counted this way.
            pattern = RotateRight16(pattern);
        }
    } else {
        const double slope = static_cast<double>(R.x - L.x) / (R.y - L.y);
        double c = L.x - L.y * slope;
        c += L.x - SeriesTrunc(L.y * slope + c);
        // L and R are ordered by x, so a steep segment may run up or down.
        const int step = R.y > L.y ? 1 : -1;
        // The y values differ in this branch, so stepping by one always meets R.y; the pixel at
        // R.y itself is not drawn.
        for (int Y = L.y; Y != R.y; Y += step) {
            if (pattern & 1u) {
                const int X = SeriesTrunc(Y * slope + c);
                if (s.kind == 2) {
                    for (int o = shadowFrom; o <= shadowTo; ++o) {
                        canvas.SetPixel(X + o, Y + 1, clBlack);
                    }
                }
                for (int o = bandFrom; o <= bandTo; ++o) {
                    canvas.SetPixel(X + o, Y, s.color);
                }
            }
            pattern = RotateRight16(pattern);
        }
    }
    // Kept in the series so that the next segment goes on where this one stopped: after 20 steps
    // the pattern stands 4 bits further on.
    s.dashPattern = pattern;
}

void Tgraph::DrawBarSeries(TCanvas& canvas) {
    SetOrigin(canvas, 2, !is3D);
    const int n = static_cast<int>(axes.size());
    // In this layout the last axes and slots are painted first and the lower ones over them. The
    // other layouts go upward, which for layout 3 is also the order of stacking.
    if (is3D && barLayout == 2) {
        for (int a = n - 1; a >= 0; --a) {
            for (int j = kSlotsPerAxis - 1; j >= 0; --j) {
                DrawBar3D(canvas, a, j);
            }
        }
    } else {
        for (int a = 0; a < n; ++a) {
            for (int j = 0; j < kSlotsPerAxis; ++j) {
                if (is3D) {
                    DrawBar3D(canvas, a, j);
                } else {
                    DrawBar(canvas, a, j);
                }
            }
        }
    }
    SetOrigin(canvas, 0, false);
}

namespace {

bool BarSpan(const TjikuSeries& s, int barLayout, float& l, float& r) {
    // The negated comparison rejects NaN as well as kNoPoint and anything above it.
    if (s.channel == -1 || s.kind != 1 || !(s.curY < kNoPoint)) {
        return false;
    }
    const float x = barLayout == 1 ? s.curX + s.barOffset : s.curX;
    // Holds both edges at the plot's left side: a bar 10 wide at x 3 spans 0 to 8 instead of -2 to
    // 8.
    l = std::max(0.0f, x - s.barWidth / 2);
    r = std::max(0.0f, x + s.barWidth / 2);
    return true;
}

} // namespace

void Tgraph::DrawBar(TCanvas& canvas, int a, int j) {
    const TjikuSeries& s = axes[static_cast<size_t>(a)].series[static_cast<size_t>(j)];
    float l = 0;
    float r = 0;
    if (!BarSpan(s, barLayout, l, r)) {
        return;
    }
    canvas.Pen.Color = clBlack;
    canvas.Pen.Width = 1;
    canvas.Pen.Style = psSolid;
    canvas.Brush.Color = s.color;
    canvas.Brush.Style = HatchToBrushStyle(s.brushStyle);
    if (barLayout == 3) {
        canvas.Rectangle(SeriesTrunc(l), SeriesTrunc(s.curY + stackBase), SeriesTrunc(r),
                         SeriesTrunc(plotHeight + stackBase));
        // Moves the base up by this bar's height. With plotHeight 200 and curY 150, the first bar
        // covers 150 to 200 and stackBase becomes -50; a next one with curY 120 covers 70 to 150.
        // DrawSeries must have reset the base.
        stackBase += s.curY - plotHeight;
    } else {
        canvas.Rectangle(SeriesTrunc(l), SeriesTrunc(s.curY), SeriesTrunc(r), plotHeight);
    }
    canvas.Brush.Style = bsSolid;
}

void Tgraph::DrawBar3D(TCanvas& canvas, int a, int j) {
    const Tjiku& axis = axes[static_cast<size_t>(a)];
    const TjikuSeries& s = axis.series[static_cast<size_t>(j)];
    float l = 0;
    float r = 0;
    if (!BarSpan(s, barLayout, l, r)) {
        return;
    }
    // The height comes from the value itself, not from curY, and the bar is one depthUnit deep:
    // depthIndex 2 reaches from -2 to -3 units.
    Tcube bar(l, r, 0, -axis.scale * s.y, -depthUnit * s.depthIndex,
              -depthUnit * (s.depthIndex + 1));
    bar.Draw(canvas, plotHeight, azimuth, elevation, plotWidth / 2, s.color, 1);
}

void Tgraph::DrawValueLabels(TCanvas& canvas) {
    SetOrigin(canvas, 2, !is3D);
    // Runs backward so that where texts overlap, those of the first slots end up on top.
    for (int a = static_cast<int>(axes.size()) - 1; a >= 0; --a) {
        for (int j = kSlotsPerAxis - 1; j >= 0; --j) {
            const TjikuSeries& s = axes[static_cast<size_t>(a)].series[static_cast<size_t>(j)];
            if (s.channel == -1 || !s.showValue || s.curY == kNoPoint || s.lineStyle == 12) {
                continue;
            }
            std::string text = FormatFixed(s.y, 1);
            // Removes leading blanks so that the text begins at the point's x; a text of blanks
            // only becomes empty.
            text.erase(0, text.find_first_not_of(' '));
            TextOutFormat(canvas, SeriesTrunc(s.curX), SeriesTrunc(s.curY - 20), s.color, "%s",
                          text.c_str());
        }
    }
    SetOrigin(canvas, 0, false);
}

void Tgraph::DrawMarker(TCanvas& canvas, int a, double x, double y) {
    if (a < 0 || a >= static_cast<int>(axes.size())) {
        return;
    }
    TChartSurfaceScope scope(canvas);
    SetOrigin(canvas, 2, !is3D);
    const Tjiku& axis = axes[static_cast<size_t>(a)];
    const double r = GetTextAveCharWidth(canvas) * fontScale * 0.8;
    const double cx = (x - xMin) * xScale;
    // Measured down from the axis maximum, whatever the sign of the scale: with max 10, a scale of
    // size 5 and y 8, the centre lies 10 below the plot's top.
    const double cy = std::fabs(axis.scale) * (axis.max - y);
    DrawEllipse(
        canvas,
        {SeriesTrunc(cx - r), SeriesTrunc(cy - r), SeriesTrunc(cx + r), SeriesTrunc(cy + r)},
        PaletteColor(1), true);
    SetOrigin(canvas, 0, false);
}

void Tgraph::DrawFrontEdges(TCanvas& canvas) {
    if (!is3D) {
        return;
    }
    TChartSurfaceScope scope(canvas);
    SetOrigin(canvas, 2, false);
    SetChartLine(0, 1, DarkenColor64(plotColor));
    // The three edges meet at the front right corner of the base: one along the front, one going
    // back by plotDepth, one up by plotHeight.
    DrawLine3D(canvas, 0, 0, 0, plotWidth, 0, 0);
    DrawLine3D(canvas, plotWidth, 0, 0, plotWidth, 0, -plotDepth);
    DrawLine3D(canvas, plotWidth, 0, 0, plotWidth, plotHeight, 0);
    SetOrigin(canvas, 0, false);
}
