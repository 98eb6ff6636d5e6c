// Drawing a chart: frame, plot area, X axis, value axes, titles, texts, items.

#include "core/color.h"
#include "core/drawfunc.h"
#include "core/numformat.h"
#include "core/numutil.h"
#include "core/palette.h"
#include "core/programstate.h"
#include "graphs/chartformat.h"
#include "graphs/chartmodel.h"
#include "graphs/chartsurface.h"

#include <cmath>
#include <cstdlib>

namespace {

// Drops the fraction toward zero, so 7.9 gives 7 and -7.9 gives -7. The value must fit in an int,
// because the cast is undefined beyond that range.
int DrawTrunc(double v) {
    return static_cast<int>(v);
}

// Gives the wanted pixel distance between neighbouring ticks, growing with the chart: a 640 by 400
// chart gets 55 and a 1280 by 800 chart gets 110. Callers then refine it together with the step.
double AxisSpacing(int chartWidth, int chartHeight) {
    return (chartWidth + chartHeight) * 55 / 1040.0;
}

// Guards the tick loops, which advance by `spacing` pixels until they leave the plot. A zero, NaN
// or infinite value there could keep them from ending, and the same pair is divided to get the
// axis scale.
bool UsableStep(double step, double spacing) {
    return std::isfinite(step) && std::isfinite(spacing) && step > 0.0 && spacing > 0.5;
}

} // namespace

// Moves the drawing origin to the whole surface, the chart (area 1) or the plot (area 2). The
// rectangles are absolute pixels set by DrawPlot, so DrawPlot has to fill them before areas 1 and
// 2 mean anything. A canvas whose handle is not a TChartSurface is left as it is.
void Tgraph::SetOrigin(TCanvas& canvas, int area, bool clip) {
    auto* surface = dynamic_cast<TChartSurface*>(canvas.Handle());
    if (!surface) {
        return;
    }
    TRect r{0, 0, 639, 399};
    if (area == 1) {
        r = {chartRectPx[0], chartRectPx[1], chartRectPx[2], chartRectPx[3]};
    } else if (area == 2) {
        r = {plotRectPx[0], plotRectPx[1], plotRectPx[2], plotRectPx[3]};
    }
    surface->SetOrigin({r.left, r.top});
    // The clip is set only in MM_TEXT mapping. In the other cases an earlier clip is removed, so a
    // call with `clip` false also undoes the clip of a previous call.
    if (clip && surface->MappingMode() == MM_TEXT) {
        surface->SetClip(r);
    } else {
        surface->ClearClip();
    }
}

void Tgraph::DrawStyled(TCanvas& canvas, int x1, int y1, int x2, int y2) {
    // Style 6 goes to a separate helper instead of the pen, and returns before the canvas pen is
    // set here. The other styles are mapped to a pen style.
    if (line_.style == 6) {
        DrawThickDottedLine(canvas, x1, y1, x2, y2, line_.color, 0x3333, line_.width);
        return;
    }
    canvas.Pen.Color = line_.color;
    canvas.Pen.Width = line_.width;
    canvas.Pen.Style = LineStyleToPenStyle(line_.style);
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

// Takes height measured upward from the plot's bottom, while the canvas counts y downward. Callers
// therefore pass `plotHeight - y` and flip the resulting `sh` back the same way.
TChartPoint Tgraph::Project(double x, double depth, double height) const {
    return ProjectChartPoint(x, depth, height, azimuth, elevation, plotWidth / 2);
}

void Tgraph::DrawLine3D(TCanvas& canvas, double x1, double y1, double z1, double x2, double y2,
                        double z2) {
    DrawLine3DPx(canvas, DrawTrunc(x1 + 0.5), DrawTrunc(y1 + 0.5), DrawTrunc(z1 + 0.5),
                 DrawTrunc(x2 + 0.5), DrawTrunc(y2 + 0.5), DrawTrunc(z2 + 0.5));
}

void Tgraph::DrawLine3DPx(TCanvas& canvas, int x1, int y1, int z1, int x2, int y2, int z2) {
    // A flat chart ignores the depth arguments, so the axis code can pass z values without asking
    // which mode is on.
    if (!is3D) {
        DrawStyled(canvas, x1, y1, x2, y2);
        return;
    }
    // With a plot 300 high, y = 100 is handed over as height 200, and a projected height of 200
    // comes back as y = 100.
    const TChartPoint a = Project(x1, z1, plotHeight - y1);
    const TChartPoint b = Project(x2, z2, plotHeight - y2);
    DrawStyled(canvas, a.sx, plotHeight - a.sh, b.sx, plotHeight - b.sh);
}

void Tgraph::Draw(TCanvas& canvas, int x1, int y1, int x2, int y2, bool forPrint) {
    TChartSurfaceScope scope(canvas);
    ApplyFixedFont(canvas.Font, forPrint);
    float sx = static_cast<float>((x2 - x1) / kDesignWidth);
    float sy = static_cast<float>((y2 - y1) / kDesignHeight);
    // A vanishing scale is replaced by 1 because the extents below are divided by it. Negative
    // scales of normal size pass, since the test is on the absolute value.
    if (std::fabs(sx) < 0.0004f) {
        sx = 1.0f;
    }
    if (std::fabs(sy) < 0.0004f) {
        sy = 1.0f;
    }
    left = 0;
    top = 0;
    right = DrawTrunc((x2 - x1) / sx);
    bottom = DrawTrunc((y2 - y1) / sy);
    if (forPrint) {
        canvas.Pen.Color = clBlack;
        canvas.Pen.Width = 3;
        canvas.Pen.Style = psSolid;
        canvas.Brush.Color = clWhite;
        canvas.Brush.Style = bsSolid;
        canvas.Rectangle(DrawTrunc(x1 + left * sx), DrawTrunc(y1 + top * sy),
                         DrawTrunc(x1 + right * sx), DrawTrunc(y1 + bottom * sy));
    } else {
        DrawFrame(canvas, sx, sy, x1, y1);
    }
    // Must come before the titles: DrawValueAxes, called from here, recounts `seriesCount`, and
    // the loop below uses that count to show or hide axis titles.
    DrawPlot(canvas, x1, y1, x2, y2);
    for (int k = 0; k < axisCount + 2 && k < static_cast<int>(titles.size()); ++k) {
        TText& title = *titles[static_cast<size_t>(k)];
        // The first two titles are always shown. Title k from 2 on belongs to axis k - 2 and is
        // hidden while that axis has no series, so `axes` must hold an entry for each such title.
        title.visible = (k < 2 || axes[static_cast<size_t>(k - 2)].seriesCount != 0) ? 1 : 0;
        title.DrawFramed(canvas, sx, sy, x1, y1);
    }
    for (size_t i = 0; i < texts.size(); ++i) {
        TTextGx& text = *texts[i];
        float f = 1.0f;
        // Only the first text is shrunk to fit, and only when it is visible and horizontal. It is
        // measured in its own font at the drawing scale, so the width compares directly with
        // pixels.
        if (i == 0 && text.visible && text.direction == 0) {
            LOGFONT lf = text.baseFont;
            lf.lfHeight = DrawTrunc(lf.lfHeight * sy);
            lf.lfEscapement = 0;
            canvas.Font.Log = lf;
            const int w = canvas.TextWidth(text.labelText);
            // The text may use 90% of the room right of its left edge. At scale 1 on a chart 640
            // wide, a text at 40 has 540 pixels; if it measures 600, f becomes 0.9 and reduces
            // both scales alike.
            const double available = ((x2 - x1) - text.left * sx) * 0.9;
            if (w > available && w > 0) {
                f = static_cast<float>(available / w);
            }
        }
        text.DrawFramed(canvas, f * sx, f * sy, x1, y1);
    }
    for (const std::unique_ptr<Titem>& item : items) {
        item->Draw(canvas, sx, sy, x1, y1);
    }
    // Leaves the canvas with the non-print fixed font, whatever font the last element selected.
    ApplyFixedFont(canvas.Font, false);
}

// Computes the pixel geometry that SetOrigin, the projection and the axis methods read from
// members, then draws background, axes and frame. Calling an axis method before these members are
// set would use the sizes of an earlier drawing.
void Tgraph::DrawPlot(TCanvas& canvas, int x1, int y1, int x2, int y2) {
    TChartSurfaceScope scope(canvas);
    fontScale = (x2 + y2 - x1 - y1) / 1038.0;
    const TProgramState& state = ProgramState();
    axisFont = LOGFONT{};
    axisFont.lfHeight = DrawTrunc(fontScale * 14);
    axisFont.lfWeight = FW_BOLD;
    axisFont.lfCharSet = state.FontCharset;
    axisFont.lfPitchAndFamily = FF_ROMAN;
    axisFont.lfFaceName = state.FontName;
    canvas.Font.Log = axisFont;

    chartRectPx = {x1, y1, x2, y2};
    chartWidth = x2 - x1;
    chartHeight = y2 - y1;
    // `plotRect` is stored in units of a 640 by 400 chart. On a chart 1280 pixels wide, a left
    // value of 80 lands 160 pixels right of x1.
    plotRectPx = {x1 + DrawTrunc(chartWidth * static_cast<double>(plotRect[0]) / 640),
                  y1 + DrawTrunc(chartHeight * static_cast<double>(plotRect[1]) / 400),
                  x1 + DrawTrunc(chartWidth * static_cast<double>(plotRect[2]) / 640),
                  y1 + DrawTrunc(chartHeight * static_cast<double>(plotRect[3]) / 400)};
    plotWidth = plotRectPx[2] - plotRectPx[0];
    plotHeight = plotRectPx[3] - plotRectPx[1];

    lineSeriesCount = 0;
    barSeriesCount = 0;
    for (const Tjiku& axis : axes) {
        for (const TjikuSeries& s : axis.series) {
            // Series with channel -1 are left out of both counts. Kinds 0 and 2 count as lines and
            // kind 1 as bars; other kinds count as neither.
            if (s.channel == -1) {
                continue;
            }
            if (s.kind == 0 || s.kind == 2) {
                ++lineSeriesCount;
            } else if (s.kind == 1) {
                ++barSeriesCount;
            }
        }
    }
    // With bar layout 2, the depth holds one row per bar series; otherwise it holds a single row.
    // The row depth is at most a tenth of the plot width: at width 500, three rows of 50 give a
    // depth of 150.
    const int rows = (barLayout == 2 && barSeriesCount >= 1) ? barSeriesCount : 1;
    depthUnit = static_cast<float>(plotWidth) / static_cast<float>(std::max(rows, 10));
    plotDepth = DrawTrunc(rows * depthUnit);

    SetOrigin(canvas, 0, false);
    if (is3D) {
        SetOrigin(canvas, 2, false);
        Tcube box(0, plotWidth, 0, plotHeight, 0, -plotDepth);
        box.Draw(canvas, plotHeight, azimuth, elevation, plotWidth / 2, plotColor, 0);
        box.Draw(canvas, plotHeight, azimuth, elevation, plotWidth / 2, plotColor, 2);
    } else {
        // `plotRectPx` is absolute, so the fill has to happen while the origin is still that of
        // the whole surface. The axes below expect the plot origin, which is set only afterwards.
        FillRectSolid(canvas, plotColor, 1, plotColor,
                      {plotRectPx[0], plotRectPx[1], plotRectPx[2], plotRectPx[3]});
        SetOrigin(canvas, 2, false);
    }
    DrawXAxis(canvas);
    DrawValueAxes(canvas);
    SetOrigin(canvas, 0, false);
    canvas.Pen.Style = psSolid;
    const TBrushStyle saved = canvas.Brush.Style;
    // The frame goes over the finished axes, so the brush is cleared to keep it from filling the
    // plot. The saved style is put back afterwards.
    canvas.Brush.Style = bsClear;
    DrawRectFrame(canvas, frameColor, 1,
                  {plotRectPx[0], plotRectPx[1], plotRectPx[2], plotRectPx[3]});
    canvas.Brush.Style = saved;
}

void Tgraph::DrawXAxis(TCanvas& canvas) {
    if (xSource == -3) {
        DrawTimeAxis(canvas);
        return;
    }
    TChartSurfaceScope scope(canvas);
    SetOrigin(canvas, 2, false);
    // The widened maximum is stored in the member, so it stays for code that reads the range
    // later. Without it the step would be 0 and no axis would be drawn.
    if (xMin == xMax) {
        xMax = xMin + 1.0f;
    }
    double spacing = AxisSpacing(chartWidth, chartHeight);
    // Starts from the value range covered by one tick distance: a range of 100 over 500 pixels
    // with a spacing of 55 gives 11, which is then rounded to a step fit for labels.
    double step = plotWidth > 0 ? (xMax - xMin) * spacing / plotWidth : 0.0;
    RoundToNiceStep(step, spacing);
    if (!UsableStep(step, spacing)) {
        SetOrigin(canvas, 0, false);
        return;
    }
    // Taken from the rounded pair, so one step is exactly one spacing. The offset puts `xMin` at
    // plot x = 0.
    xScale = spacing / step;
    xOffset = -xScale * xMin;
    // Starts on a multiple of the step. For xMin = 12 and step = 5, t is 10, which lies left of
    // the plot and is skipped by the `x >= 0` test; for xMin = -12 it is -10, already inside.
    double t = std::trunc(xMin / step) * step;
    double x = t * xScale + xOffset;
    for (int k = 0; x <= plotWidth + 1; ++k) {
        if (x >= 0) {
            int start = 0;
            // Repeated adding can leave a tiny remainder instead of 0, so a value within half a
            // step of zero is taken as zero and labelled "0".
            if (std::fabs(t) >= step / 2) {
                SetChartLine(6, 1, gridColor);
                int digits = 0;
                int chars = 0;
                int decimals = 0;
                GetAxisLabelWidth(step, t, digits, chars, decimals, kChartLabelCharWidth);
                DrawXLabel(canvas, x, labelColor, k, spacing, decimals, FormatFixed(t, decimals));
                // Grid mode 1 draws lines of full height at the ticks, mode 0 draws only 6-pixel
                // marks, and other modes draw a full line at zero alone.
                start = xGridMode == 1 ? 0 : plotHeight - 6;
            } else {
                SetChartLine(0, 1, gridColor);
                DrawXLabel(canvas, x, labelColor, k, spacing, 0, "0");
                start = xGridMode == 0 ? plotHeight - 6 : 0;
            }
            DrawStyled(canvas, DrawTrunc(x), start, DrawTrunc(x), plotHeight);
        }
        x += spacing;
        t += step;
    }
    SetOrigin(canvas, 0, false);
}

void Tgraph::DrawXLabel(TCanvas& canvas, double x, TColor color, int k, double spacing,
                        int decimals, const std::string& formatted) {
    const std::string text = ChartLabelWithSeparators(formatted, decimals);
    const int length = static_cast<int>(text.size());
    // Odd labels drop to a lower row when a label is wider than the tick distance, so neighbours
    // don't overlap. The parity comes from k, which also counts ticks skipped left of the plot.
    const int row =
        (spacing < length * kChartLabelCharWidth && k % 2 == 1) ? plotHeight + 24 : plotHeight + 10;
    TextOutFormat(canvas, DrawTrunc(x + 0.5 - length * kChartLabelCharWidth / 2), row, color, "%s",
                  text.c_str());
}

void Tgraph::DrawValueAxes(TCanvas& canvas) {
    TChartSurfaceScope scope(canvas);
    SetOrigin(canvas, 2, false);
    for (int i = 0; i < static_cast<int>(axes.size()); ++i) {
        Tjiku& axis = axes[static_cast<size_t>(i)];
        // Recounted on each drawing, even for an unused axis, since Draw reads it to decide on the
        // axis title.
        axis.seriesCount = axis.UsedSlots();
        if (axis.seriesCount == 0) {
            continue;
        }
        const int tickLen = DrawTrunc(GetTextAveCharWidth(canvas) * 0.75);
        const TColor axisColor = LightenColor64(frameColor);
        SetChartLine(0, 1, axisColor);
        const double u = chartWidth / 640.0;
        const double p = axis.position * u;
        // Axes from the third on get their own line, with end marks. Odd ones stand at the back
        // and point left, even ones at the front and point right; a black line one pixel off gives
        // each an edge.
        if (i > 1) {
            const double z = i % 2 == 1 ? -plotDepth : 0.0;
            const double tl = i % 2 == 1 ? -tickLen : tickLen;
            DrawLine3D(canvas, p, 0, z, p, plotHeight, z);
            DrawLine3D(canvas, p, 0, z, p + tl, 0, z);
            DrawLine3D(canvas, p, plotHeight, z, p + tl, plotHeight, z);
            SetChartLine(0, 1, clBlack);
            DrawLine3D(canvas, p + 1, 1, z, p + 1, plotHeight, z);
            DrawLine3D(canvas, i % 2 == 1 ? p - 1 : p + 1, 1, z, p + tl, 1, z);
            DrawLine3D(canvas, p + 1, plotHeight + 1, z, p + tl, plotHeight + 1, z);
        }
        const double min = axis.min;
        double max = axis.max;
        // Widens an empty or inverted range for this drawing only, so min = max = 5 is drawn up to
        // 15 while `axis.max` stays 5.
        if (min + 0.0004 >= max) {
            max += 10;
        }
        double spacing = AxisSpacing(chartWidth, chartHeight);
        double step = plotHeight > 0 ? (max - min) * spacing / plotHeight : 0.0;
        // The first axis, or each axis when alignment is off, picks its own tick distance and
        // stores it. Aligned axes reuse that distance so their ticks fall on the same rows.
        if (i == 0 || alignAxes == 0) {
            RoundToNiceStep(step, spacing);
            tickSpacingPx = spacing;
        } else {
            spacing = tickSpacingPx;
            if (spacing > 0.0) {
                // `m` is the value reached at the top with the shared spacing. For 0 to 100 on 275
                // pixels with step 20, a spacing of 50 reaches 110 and is kept; 60 reaches only
                // about 92, so a larger step is taken to avoid cutting off the maximum.
                const double m = min + plotHeight * step / spacing;
                if (m >= max) {
                    max = m;
                } else {
                    NextNiceStep(step);
                    max = min + plotHeight * step / spacing;
                }
            }
        }
        if (!UsableStep(step, spacing)) {
            continue;
        }
        // The scale is negative because y grows downward, and the offset places `max` at y = 0.
        axis.scale = -spacing / step;
        axis.offset = -axis.scale * max;
        double t = std::trunc(min / step) * step;
        double y = t * axis.scale + axis.offset;
        // Truncation can start below the plot when min is positive: min = 12 with step 5 starts at
        // 10. The gap is less than one step, so moving up once is enough.
        if (y > plotHeight + 1) {
            y -= spacing;
            t += step;
        }
        while (y >= -2) {
            if (std::fabs(t) >= step / 2) {
                if (axis.expLabels) {
                    DrawExpMantissa(canvas, y, i, ChartFormatExp(t));
                } else {
                    int digits = 0;
                    int chars = 0;
                    int decimals = 0;
                    GetAxisLabelWidth(step, t, digits, chars, decimals, kChartLabelCharWidth);
                    DrawValueLabel(canvas, y, i, decimals, FormatFixed(t, decimals));
                }
            } else {
                DrawValueLabel(canvas, y, i, 0, "0");
            }
            // Grid lines belong to the first two axes only. In 3D they run along the back wall and
            // then along the side at x = 0; otherwise a short mark is drawn at the axis.
            if (axis.grid && i < 2) {
                SetChartLine(6, 1, gridColor);
                if (is3D) {
                    DrawLine3D(canvas, 0, y, -plotDepth, plotWidth, y, -plotDepth);
                    DrawLine3D(canvas, 0, y, 0, 0, y, -plotDepth);
                } else {
                    DrawLine2D(canvas, 0, y, plotWidth, y);
                }
            } else {
                const double px = axis.position * u;
                const double z = i >= 3 ? -plotDepth : 0.0;
                const int xEnd = i >= 3 ? DrawTrunc(px - tickLen) : DrawTrunc(px + tickLen);
                SetChartLine(0, 1, axisColor);
                DrawLine3D(canvas, px, y, z, xEnd, y, z);
                SetChartLine(0, 1, clBlack);
                DrawLine3D(canvas, px, y + 1, z, xEnd, y + 1, z);
            }
            y -= spacing;
            t += step;
        }
        if (axis.expLabels) {
            DrawExponentCaption(canvas, i, ChartFormatExp(t));
        }
    }
    SetOrigin(canvas, 2, false);
}

void Tgraph::DrawValueLabel(TCanvas& canvas, double y, int i, int decimals,
                            const std::string& formatted) {
    const std::string text = ChartLabelWithSeparators(formatted, decimals);
    const int c = GetTextAveCharWidth(canvas);
    const int length = static_cast<int>(formatted.size());
    const Tjiku& axis = axes[static_cast<size_t>(i)];
    // Multiplies in 64 bits, so position times width cannot overflow before the division.
    const int base = static_cast<int>(static_cast<int64_t>(axis.position) * chartWidth / 640);
    int x = 0;
    int depth = 0;
    if (i % 2 == 1) {
        x = base + c;
        depth = -plotDepth;
    } else {
        // Even axes place the label to the left, ending one character before the axis. At position
        // 0 with c = 7, "100" starts at -28, outside the plot.
        x = base - c - length * c;
    }
    int row = DrawTrunc(y - GetTextLineHeight(canvas) / 2);
    // Only the label's anchor point is projected; the text itself is drawn flat.
    if (is3D) {
        const TChartPoint pt = Project(x, depth, plotHeight - row);
        x = pt.sx;
        row = plotHeight - pt.sh;
    }
    TextOutFormat(canvas, x, row, labelColor, "%s", text.c_str());
}

namespace {

// Shared by the mantissas and the exponent caption so that both start in the same column. Axes 0
// and 2 write to the left of their line, 1 and 3 to the right.
int MantissaX(const Tjiku& axis, int i, int chartWidth, int c) {
    const int base = static_cast<int>(static_cast<int64_t>(axis.position) * chartWidth / 640);
    if (i == 0 || i == 2) {
        return base - 4 * c - 2;
    }
    if (i == 1 || i == 3) {
        return base + 2;
    }
    return 0;
}

} // namespace

void Tgraph::DrawExpMantissa(TCanvas& canvas, double y, int i, const std::string& text) {
    // For "2.5e+03" this keeps "2.5". Without an 'e', the search returns npos and the whole text
    // is kept.
    const std::string mantissa = text.substr(0, text.find('e'));
    const int c = GetTextAveCharWidth(canvas);
    const int x = MantissaX(axes[static_cast<size_t>(i)], i, chartWidth, c);
    TextOutFormat(canvas, x, DrawTrunc(y - GetTextLineHeight(canvas) * 0.5), labelColor, "%s",
                  mantissa.c_str());
}

void Tgraph::DrawExponentCaption(TCanvas& canvas, int i, const std::string& text) {
    const size_t e = text.find('e');
    if (e == std::string::npos) {
        return;
    }
    const std::string exponent = text.substr(e + 1);
    const int n = std::atoi(exponent.c_str());
    // An exponent of 0 means a factor of 1, so no caption is needed.
    if (n == 0) {
        return;
    }
    const int c = GetTextAveCharWidth(canvas);
    const int x = MantissaX(axes[static_cast<size_t>(i)], i, chartWidth, c);
    const int row = -(GetTextLineHeight(canvas) * 3 / 2);
    std::string digits;
    // A positive exponent loses its sign, so "+03" is shown as "03", while "-02" keeps its minus.
    if (n > 1) {
        digits =
            exponent.substr(exponent.empty() || (exponent[0] != '+' && exponent[0] != '-') ? 0 : 1);
    } else if (n < 0) {
        digits = exponent[0] == '+' ? exponent.substr(1) : exponent;
    }
    // Reserves blanks before the closing bracket for the digits, which are drawn separately on
    // top: "03" gets 2 blanks. For exponent 1 the caption is just "[x10 ]", with no digits.
    const int w = n == 1 ? 0 : static_cast<int>(digits.size()) / 2 + 1;
    TextOutFormat(canvas, x, row, labelColor, "[x10 %*s]", w, "");
    if (n != 1) {
        TextOutFormat(canvas, DrawTrunc(c * 5.5 + x), row, labelColor, "%s", digits.c_str());
    }
}
