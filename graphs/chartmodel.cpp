/*
 * Turns data records into pixel positions for the chart's slots, and projects and paints the 3D
 * box. PrepareBars settles bar width, offsets and depth rows, then resets the slots, so points
 * plotted before it are lost. After that PlotRecord finds the X value and hands it to each slot's
 * Update, which shifts the current pixel into the previous one and converts the new value through
 * ToPixels. The sentinel 30000 in curY marks a missing point throughout. Tcube works apart from
 * the slots: it keeps world corners and projects them anew for each drawing.
 */
#include "graphs/chartmodel.h"

#include "core/color.h"
#include "core/drawfunc.h"
#include "core/numutil.h"
#include "core/palette.h"

#include <cmath>

uint16_t ChartDashPattern(int lineStyle) {
    static constexpr uint16_t kPatterns[6] = {0xFFFF, 0x3333, 0xF0F0, 0x00FF, 0xF99F, 0xE667};
    // The second modulo keeps negative styles inside the table: -1 gives 5, while 6 and 12 wrap
    // round to 0, the solid pattern.
    const int i = ((lineStyle % 6) + 6) % 6;
    return kPatterns[i];
}

// ---- Slots and axes -------------------------------------------------------------

int32_t TjikuSeries::Reset(float newBarWidth, int32_t newStepSeconds, uint8_t newIs3D,
                           int32_t newPlotHeight, int32_t newCentreX, int32_t newCentreY,
                           float newAzimuth, float newElevation, int32_t newBarLayout,
                           float newDepthUnit) {
    barWidth = newBarWidth;
    stepSeconds = newStepSeconds;
    is3D = newIs3D;
    plotHeight = newPlotHeight;
    centreX = newCentreX;
    centreY = newCentreY;
    azimuth = newAzimuth;
    elevation = newElevation;
    barLayout = newBarLayout;
    depthUnit = newDepthUnit;
    // With both points cleared, the next Update finds no current pixel to shift, so the first new
    // point has no predecessor.
    curY = kNoPoint;
    prevY = kNoPoint;
    reserved0 = 0;
    reserved1 = -1;
    aux1 = -1.0;
    dashPattern = ChartDashPattern(lineStyle);
    return dashPattern;
}

bool TjikuSeries::ToPixels(double px0, double py0, double xScale, double yScale, double xOffset,
                           double yOffset, uint8_t xLog, uint8_t yLog) {
    double px = kNoPoint;
    double py = kNoPoint;
    if (!xLog) {
        px = xOffset + xScale * px0;
    } else if (px0 > 0) {
        px = xOffset + xScale * std::log10(px0);
    }
    if (!yLog) {
        py = yOffset + yScale * py0;
    } else if (py0 > 0) {
        py = yOffset + yScale * std::log10(py0);
    }
    // A pixel at or beyond 10000 either way becomes kNoPoint, and so does NaN, since it fails both
    // comparisons.
    curX = (px > -10000.0 && px < 10000.0) ? static_cast<float>(px) : kNoPoint;
    curY = (py > -10000.0 && py < 10000.0) ? static_cast<float>(py) : kNoPoint;
    // An invalid X also voids Y, so testing curY alone tells whether the point exists.
    if (curX == kNoPoint) {
        curY = kNoPoint;
    }
    return curX > 29999.0f || curY > 29999.0f;
}

bool TjikuSeries::Update(double xValue, const TChartRecord& record, double xScale, double yScale,
                         double xOffset, double yOffset, uint8_t xLog, uint8_t yLog) {
    if (channel == -1) {
        return false;
    }
    x = xValue;
    if (channel < 0 || channel >= kChartChannels) {
        return false;
    }
    y = record.values[static_cast<size_t>(channel)];
    // Only a valid pixel is shifted, so a gap keeps the last good point: after A, missing, C, prev
    // still holds A while cur holds C.
    if (curY < 29999.0f) {
        prevX = curX;
        prevY = curY;
    }
    // Written as a negation so that NaN is treated as missing too, along with values from 3.2e38
    // up.
    if (!(y < 3.2e38)) {
        curY = kNoPoint;
        return false;
    }
    // Bars stepped by unit 4 move later by half their month: a 31-day month adds 1339200 seconds,
    // a 28-day one 1209600.
    if (kind == 1 && stepUnit == 4) {
        const int32_t days = Ttime::DaysInMonth(record.time.GetYear(), record.time.GetMonth());
        x += (days * 86400) / 2;
    }
    return !ToPixels(x, y, xScale, yScale, xOffset, yOffset, xLog, yLog);
}

Tjiku::Tjiku() {
    // Yellow, two light tints, light blue and light pink of the drawing palette.
    static constexpr int kSlotPalette[kSlotsPerAxis] = {14, 10, 12, 9, 13};
    for (int j = 0; j < kSlotsPerAxis; ++j) {
        TjikuSeries& s = series[static_cast<size_t>(j)];
        s.kind = 0;
        s.lineStyle = 0;
        s.width = 1;
        s.brushStyle = j;
        s.styleIndex = j;
        s.color = PaletteColor(kSlotPalette[j]);
        s.stepCount = 1;
        s.stepUnit = 1;
        s.barWidth = 1.0f;
    }
}

int Tjiku::UsedSlots() const {
    int n = 0;
    for (const TjikuSeries& s : series) {
        if (s.channel != -1) {
            ++n;
        }
    }
    return n;
}

// ---- Projection and the 3D box ----------------------------------------------------

TPoint3 ProjectChartPointExact(const TPoint3& p, double a, double b, double cx) {
    const double x = p.x;
    const double depth = p.y;
    const double height = p.z;
    const double d = std::sin(a) * (x - cx) + std::cos(a) * depth;
    const double sx = cx + std::cos(a) * (x - cx) - std::sin(a) * depth;
    const double sh = std::cos(b) * height - std::sin(b) * d;
    return {sx, sh, std::sin(b) * height + std::cos(b) * d};
}

TChartPoint ProjectChartPoint(double x, double depth, double height, double azimuth,
                              double elevation, double centreX) {
    const TPoint3 v = ProjectChartPointExact({x, depth, height}, azimuth, elevation, centreX);
    return {static_cast<int>(v.x + 0.5), static_cast<int>(v.y + 0.5)};
}

Tcube::Tcube(double x0, double x1, double h0, double h1, double d0, double d1) {
    // Corners 0 to 3 lie in the d0 plane and 4 to 7 match them at d1, in the same order round the
    // rectangle. Each face below lists its corners along the outline; a crossed order would fill a
    // bow tie and outline diagonals.
    corners = {TPoint3{x0, d0, h1}, TPoint3{x1, d0, h1}, TPoint3{x1, d0, h0}, TPoint3{x0, d0, h0},
               TPoint3{x0, d1, h1}, TPoint3{x1, d1, h1}, TPoint3{x1, d1, h0}, TPoint3{x0, d1, h0}};
    static constexpr int kFaces[6][4] = {{0, 4, 7, 3}, {4, 5, 6, 7}, {0, 4, 5, 1},
                                         {1, 5, 6, 2}, {0, 1, 2, 3}, {3, 7, 6, 2}};
    for (size_t f = 0; f < 6; ++f) {
        for (size_t k = 0; k < 4; ++k) {
            faces[f].world[k] = corners[static_cast<size_t>(kFaces[f][k])];
            faces[f].view[k] = faces[f].world[k];
        }
    }
}

namespace {

TPoint CubeScreen(const TPoint3& v, int height) {
    // Projected height grows upward and pixel y downward, hence the subtraction: at height 300 a
    // point at 120 lands on row 180.
    return {static_cast<int32_t>(v.x + 0.5), static_cast<int32_t>(height - v.y + 0.5)};
}

void FillChartFace(TCanvas& canvas, const Tcube::TFace& face, TColor brush, TColor pen,
                   int height) {
    const TCanvasPen savedPen = canvas.Pen;
    const TCanvasBrush savedBrush = canvas.Brush;
    TPoint pts[4];
    for (size_t k = 0; k < 4; ++k) {
        pts[k] = CubeScreen(face.view[k], height);
    }
    canvas.Pen.Style = psSolid;
    FillPolygon(canvas, 4, pts, pen, brush);
    canvas.Pen = savedPen;
    canvas.Brush = savedBrush;
}

void OutlineChartFace(TCanvas& canvas, const Tcube::TFace& face, TColor color, int height) {
    canvas.Pen.Style = psSolid;
    canvas.Pen.Width = 1;
    canvas.Pen.Color = color;
    for (size_t k = 0; k < 4; ++k) {
        const TPoint a = CubeScreen(face.view[k], height);
        const TPoint b = CubeScreen(face.view[(k + 1) % 4], height);
        canvas.MoveTo(a.x, a.y);
        canvas.LineTo(b.x, b.y);
    }
}

} // namespace

void Tcube::Draw(TCanvas& canvas, int height, float azimuth, float elevation, int centreX,
                 TColor color, int mode) {
    const TColor dark = DarkenColor64(color);
    const TColor light = LightenColor64(color);
    for (TFace& f : faces) {
        for (size_t k = 0; k < 4; ++k) {
            f.view[k] = ProjectChartPointExact(f.world[k], azimuth, elevation, centreX);
        }
    }
    // Nothing sorts the faces by depth; the mode fixes both the set and the order. Mode 0 paints
    // the x0 side, the d1 plane and the h0 floor, mode 1 the opposite three, and mode 3 leaves out
    // the h1 top.
    switch (mode) {
    case 0:
        FillChartFace(canvas, faces[0], dark, dark, height);
        FillChartFace(canvas, faces[1], color, color, height);
        FillChartFace(canvas, faces[5], light, light, height);
        break;
    case 1:
        FillChartFace(canvas, faces[3], dark, dark, height);
        FillChartFace(canvas, faces[4], color, clBlack, height);
        FillChartFace(canvas, faces[2], light, clBlack, height);
        break;
    case 2:
        OutlineChartFace(canvas, faces[3], dark, height);
        OutlineChartFace(canvas, faces[4], dark, height);
        OutlineChartFace(canvas, faces[2], dark, height);
        break;
    case 3:
        FillChartFace(canvas, faces[3], dark, dark, height);
        FillChartFace(canvas, faces[4], color, clBlack, height);
        break;
    default:
        break;
    }
}

// ---- The chart --------------------------------------------------------------------

Tgraph::Tgraph(void* ownerForm, int count) : Twindow(ownerForm) {
    elementKind = kElementGraph;
    left = 0;
    top = 0;
    right = 640;
    bottom = 400;
    frameStyle = 1;
    fillColor = 0xC0C0C0;
    // The element's frame is white; the chart's own frameColor (the plot's
    // frame) hides it by name and stays black.
    Twindow::frameColor = 0xFFFFFF;
    shadowColor = 0xFFFFFF;
    visible = 1;
    axisCount = count < 0 ? 0 : count;
    const int32_t now = Ttime::Now();
    timeStart = Ttime(now);
    // Compares before adding, so the one-day span can't run past the largest time.
    timeEnd = Ttime(now > Ttime::kMaxTotalSeconds - 86400 ? Ttime::kMaxTotalSeconds : now + 86400);
    elapsedStart.IsDuration = 1;
    elapsedEnd.IsDuration = 1;
    elapsedStart.SetTotalSeconds(0);
    elapsedEnd.SetTotalSeconds(0);
    axes.assign(static_cast<size_t>(axisCount), Tjiku());
    for (int k = 0; k < axisCount + 2; ++k) {
        titles.push_back(std::make_unique<TText>(ownerForm));
    }
    // One loop fills both lists, so items also get kFreeTexts entries; kPictureItems isn't read
    // here.
    for (int i = 0; i < kFreeTexts; ++i) {
        texts.push_back(std::make_unique<TTextGx>(ownerForm));
        items.push_back(std::make_unique<Titem>(ownerForm));
    }
    axisFont = TText::DefaultFont();
}

Tgraph::~Tgraph() = default;

bool Tgraph::PlotRecord(const TChartRecord& record) {
    const double t = record.time.GetTotalSeconds();
    const double xv = xSource == -3 ? t
                      : (xSource >= 0 && xSource < kChartChannels)
                          ? record.values[static_cast<size_t>(xSource)]
                          : 0.0;
    // A bad X drops the whole record before a slot is touched, leaving earlier points as they
    // were.
    if (IsBadFloat(xv)) {
        return false;
    }
    xValue = xv;
    bool any = false;
    for (Tjiku& axis : axes) {
        for (TjikuSeries& s : axis.series) {
            // Update reads stepUnit to centre monthly bars, so it has to be set first.
            s.stepCount = stepCount;
            s.stepUnit = stepUnit;
            if (s.Update(xValue, record, xScale, axis.scale, xOffset, axis.offset, xLog,
                         axis.yLog)) {
                any = true;
            }
        }
    }
    return any;
}

bool Tgraph::SetSeriesPoint(int slot, int axisIndex, double x, double y) {
    if (axisIndex < 0 || axisIndex >= static_cast<int>(axes.size()) || slot < 0 ||
        slot >= kSlotsPerAxis) {
        return false;
    }
    Tjiku& axis = axes[static_cast<size_t>(axisIndex)];
    TjikuSeries& s = axis.series[static_cast<size_t>(slot)];
    s.x = x;
    s.y = y;
    if (s.curY < 29989.0f) {
        s.prevX = s.curX;
        s.prevY = s.curY;
    }
    if (IsBadFloat(y)) {
        s.curY = kNoPoint;
        return false;
    }
    return !s.ToPixels(x, y, xScale, axis.scale, xOffset, axis.offset, xLog, axis.yLog);
}

void Tgraph::PrepareBars() {
    // On a channel X axis the step counts as one unit, so the bar width equals xScale pixels.
    stepSeconds =
        xSource == -3 ? static_cast<int32_t>(Ttime::UnitsToSeconds(stepCount, stepUnit)) : 1;
    barWidth = static_cast<float>(stepSeconds * xScale);
    float n = 0.0f;
    for (Tjiku& axis : axes) {
        for (TjikuSeries& s : axis.series) {
            if (s.channel == -1) {
                continue;
            }
            // In 3D, depth rows are numbered across all axes: bar slots in layout 2 take 0, 1, 2
            // and so on, while other kinds sit at 0.5.
            if (!is3D) {
                s.depthIndex = 0.0f;
            } else if (s.kind != 1) {
                s.depthIndex = 0.5f;
            } else if (barLayout == 2) {
                s.depthIndex = n;
                n += 1.0f;
            } else {
                s.depthIndex = 0.0f;
            }
        }
    }
    if (barLayout == 1 && barSeriesCount > 0) {
        int b = 0;
        for (Tjiku& axis : axes) {
            for (TjikuSeries& s : axis.series) {
                if (s.channel == -1 || s.kind != 1) {
                    continue;
                }
                // Offsets centre the group on its point and need the undivided width: 60 pixels
                // and three series give -20, 0 and 20, and only then is the width cut to 20. They
                // balance only if barSeriesCount equals the number of bar slots visited here.
                s.barOffset = static_cast<float>((2 * b - barSeriesCount + 1) * barWidth /
                                                 (2.0 * barSeriesCount));
                ++b;
            }
        }
        barWidth = barWidth / static_cast<float>(barSeriesCount);
    }
    for (Tjiku& axis : axes) {
        for (TjikuSeries& s : axis.series) {
            // Comes last because Reset copies the width and step into the slot, so both must be
            // final by now.
            s.Reset(barWidth, stepSeconds, static_cast<uint8_t>(is3D != 0), plotHeight,
                    plotWidth / 2, plotHeight / 2, azimuth, elevation, barLayout, depthUnit);
        }
    }
}
