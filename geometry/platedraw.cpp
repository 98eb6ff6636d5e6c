// Drawing of a plate's view polygon: on a plain canvas with a scale and an
// offset per axis (the plate turns its view points into pixels itself), and on
// the drawing canvas in model units (the canvas maps them), with markers, vertex
// numbers and dimension chains.

#include "geometry/platedraw.h"
#include "core/canvas.h"
#include "core/colorsetting.h"
#include "core/drawfunc.h"
#include "core/dvkcanvas.h"
#include "core/line.h"
#include "core/palette.h"
#include "core/unitconverter.h"
#include "geometry/plate.h"
#include "geometry/plateedit.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// TColor packs blue, green and red from the high byte to the low one: 0xFFFF00 is blue plus green,
// and 65535 = 0x00FFFF is green plus red.
constexpr TColor kAqua = 0xFFFF00;
constexpr TColor kYellow = 65535;
constexpr TColor kOutlineGrey = 0x606060; // palette colour 8
constexpr TColor kBtnShadow = 0xFF000010; // the system colour of button shadows

// trunc(v + 0.5) as a pixel; a value beyond 32 bits takes the nearest limit by
// the sign of the unrounded value.
int ToPixel(double unrounded) {
    // Adding 0.5 before cutting the fraction sends 2.5 to 3, while below zero the cut goes towards
    // zero: -1.7 becomes trunc(-1.2) = -1.
    const double v = std::trunc(unrounded + 0.5);
    // The test is negated so that NaN, which fails both comparisons, is caught too and ends at the
    // lower limit. Converting such values to int directly would be undefined behaviour.
    if (!(v >= -2147483648.0 && v <= 2147483647.0)) {
        return unrounded > 0.0 ? 2147483647 : -2147483648;
    }
    return static_cast<int>(v);
}

// Maps each view point to a pixel as coordinate * scale + offset, in vertex order, so pts[i]
// belongs to vertex i. An empty plate gives an empty vector, which is why the callers check count_
// before they touch pts[0].
std::vector<TPoint> ScaledPoints(const Tplate& plate, double sx, double ox, double sy, double oy) {
    // A negative count would turn into a huge unsigned size; max makes it 0.
    std::vector<TPoint> pts(static_cast<std::size_t>(std::max(plate.GetPointCount(), 0)));
    for (int i = 0; i < plate.GetPointCount(); ++i) {
        const TPoint3& v = plate.GetViewPoint(i);
        pts[static_cast<std::size_t>(i)] = {ToPixel(v.x * sx + ox), ToPixel(v.y * sy + oy)};
    }
    return pts;
}

} // namespace

// Both colours are in-out: several kinds return without writing them, so the caller must set them
// beforehand, as Draw does.
void Tplate::GetDrawColors(TColor& penColor, TColor& brushColor, const TColorSetting& colors,
                           const TPlateDrawModes& modes) const {
    switch (kind) {
    case kKindShadow:
        penColor = 0;
        brushColor = 0;
        return;
    case kKindSite:
        penColor = modes.printPicture ? kAqua : shadeColor;
        brushColor = shadeColor;
        return;
    case 8:
    case 15:
        penColor = shadeColor;
        brushColor = shadeColor;
        return;
    case 10:
        // When printing, kind 10 falls through to the return with both colours as the caller
        // passed them.
        if (!modes.printPicture) {
            penColor = colors.SunFrame;
            brushColor = colors.Sun;
        }
        return;
    case 7:
    case kKindHeightLine:
        return;
    default:
        // Kinds outside 0 to 16 keep the caller's colours; the remaining ones in that range use
        // one colour for pen and brush, chosen by inShadow.
        if (kind < 0 || kind > 16) {
            return;
        }
        penColor = inShadow ? shadeColor : color;
        brushColor = penColor;
        return;
    }
}

// Fills the polygon and strokes its border in one call. GetDrawColors proposes the colours first
// and the display modes then override them, so that order must stay.
void Tplate::Draw(TCanvas& canvas, double sx, double ox, double sy, double oy,
                  const TColorSetting& colors, const TPlateDrawModes& modes) const {
    if (count_ <= 0) {
        return;
    }
    const std::vector<TPoint> pts = ScaledPoints(*this, sx, ox, sy, oy);
    // Kinds that GetDrawColors leaves alone are drawn with the canvas's
    // default pen and brush colours.
    TColor pen = TCanvasPen{}.Color;
    TColor brush = TCanvasBrush{}.Color;
    GetDrawColors(pen, brush, colors, modes);
    // The canvas keeps its pen style between calls, so it is reset here before the reflected-light
    // case may clear it.
    canvas.Pen.Style = psSolid;
    if (modes.shadowLocusDisplay) {
        if (inShadow) {
            pen = 0;
            brush = 0;
        }
    } else if (kind == kKindReflectedLight) {
        canvas.Pen.Style = psClear;
    } else if (kind != kKindModule && kind != kKindShadow && kind != 10) {
        // The grey border replaces the pen colour only; the fill still comes from GetDrawColors.
        pen = kOutlineGrey;
    }
    canvas.Pen.Color = pen;
    canvas.Pen.Width = 1;
    canvas.Brush.Color = brush;
    canvas.Brush.Style = bsSolid;
    // The value passed with the points is the index of the last one, count_ - 1: 3 for a plate of
    // four points.
    canvas.Polygon(pts.data(), count_ - 1);
}

// Strokes the closed outline without filling it, so the canvas's brush is left alone.
void Tplate::DrawOutline(TCanvas& canvas, double sx, double ox, double sy, double oy, TColor color,
                         int width, TPenStyle style, const TPlateDrawModes& modes) const {
    if (modes.shadowLocusDisplay || kind == kKindReflectedLight || kind == 10 || count_ <= 0) {
        return;
    }
    const std::vector<TPoint> pts = ScaledPoints(*this, sx, ox, sy, oy);
    canvas.Pen.Style = style;
    // Yellow outlines are two pixels wide whatever width the caller asks for.
    canvas.Pen.Width = color == kYellow ? 2 : width;
    canvas.Pen.Color = color;
    canvas.MoveTo(pts[0].x, pts[0].y);
    for (int i = 1; i < count_; ++i) {
        canvas.LineTo(pts[static_cast<std::size_t>(i)].x, pts[static_cast<std::size_t>(i)].y);
    }
    // The loop ends at the last vertex; this line draws the closing edge back to the first.
    canvas.LineTo(pts[0].x, pts[0].y);
}

void Tplate::DrawStyledOutline(TCanvas& canvas, double sx, double ox, double sy, double oy,
                               TColor color) const {
    // The style is not an argument of DrawStyledLine, so it has to be set before the first
    // segment. It is set even when the plate turns out to be empty.
    SetLineStyle(0, 1, color);
    if (count_ <= 0) {
        return;
    }
    const std::vector<TPoint> pts = ScaledPoints(*this, sx, ox, sy, oy);
    for (int i = 0; i < count_ - 1; ++i) {
        const TPoint& a = pts[static_cast<std::size_t>(i)];
        const TPoint& b = pts[static_cast<std::size_t>(i + 1)];
        DrawStyledLine(canvas, a.x, a.y, b.x, b.y);
    }
    DrawStyledLine(canvas, pts.back().x, pts.back().y, pts[0].x, pts[0].y);
}

// Sets pen width and colour but not the pen style, so the border is drawn in whatever style the
// canvas holds at the time.
void Tplate::DrawFilled(TCanvas& canvas, double sx, double ox, double sy, double oy,
                        TColor brushColor, TColor penColor) const {
    if (count_ <= 0) {
        return;
    }
    const std::vector<TPoint> pts = ScaledPoints(*this, sx, ox, sy, oy);
    canvas.Pen.Width = 1;
    canvas.Pen.Color = penColor;
    canvas.Brush.Color = brushColor;
    canvas.Brush.Style = bsSolid;
    canvas.Polygon(pts.data(), count_ - 1);
}

// Takes view coordinates directly as pixels, and sets no line style itself: the one last given to
// SetLineStyle applies.
void Tplate::DrawUnscaledOutline(TCanvas& canvas) const {
    if (count_ <= 0) {
        return;
    }
    const std::vector<TPoint> pts = ScaledPoints(*this, 1.0, 0.0, 1.0, 0.0);
    // With two points the loop below would draw the same segment twice, from 0 to 1 and back from
    // 1 to 0.
    if (count_ == 2) {
        DrawStyledLine(canvas, pts[0].x, pts[0].y, pts[1].x, pts[1].y);
        return;
    }
    for (int i = 0; i < count_; ++i) {
        const TPoint& a = pts[static_cast<std::size_t>(i)];
        const TPoint& b = pts[static_cast<std::size_t>((i + 1) % count_)];
        DrawStyledLine(canvas, a.x, a.y, b.x, b.y);
    }
}

// Unlike the other drawing methods, this one subtracts the offset before scaling, so (ox, oy) is
// the view point shown at the left bottom corner of the box.
void Tplate::DrawPreview(TCanvas& canvas, double sx, double ox, double sy, double oy, int height,
                         TColor brushColor, TColor penColor) const {
    if (count_ <= 1) {
        return;
    }
    // A picture box: y grows upwards from its bottom edge.
    std::vector<TPoint> pts(static_cast<std::size_t>(count_));
    for (int i = 0; i < count_; ++i) {
        const TPoint3& v = viewPoints_[static_cast<std::size_t>(i)];
        // With height 100, oy 2 and sy 10, a vertex at y = 5 lands on pixel row 100 - 3 * 10 = 70.
        pts[static_cast<std::size_t>(i)] = {ToPixel((v.x - ox) * sx),
                                            ToPixel(height - (v.y - oy) * sy)};
    }
    canvas.Pen.Width = 3;
    canvas.Pen.Color = penColor;
    canvas.Brush.Color = brushColor;
    canvas.Brush.Style = bsSolid;
    canvas.Polygon(pts.data(), count_ - 1);
}

void Tplate::DrawOnCanvas(TDvkCanvas& canvas, TColor penColor, int penWidth, TColor brushColor,
                          TBrushStyle brushStyle, TColor shadowColor) const {
    // A solid underlay first (clNoColor, or any negative colour, for none).
    if (static_cast<int32_t>(shadowColor) >= 0) {
        // Without a pen the underlay adds no border of its own beneath the one drawn next.
        canvas.Pen.Style = psClear;
        canvas.Brush.Style = bsSolid;
        canvas.Brush.Color = shadowColor;
        canvas.PolygonWorld(viewPoints_.data(), count_ - 1);
    }
    // Must follow the underlay, which has switched the pen off.
    canvas.Pen.Style = psSolid;
    canvas.Pen.Color = penColor;
    canvas.Pen.Width = penWidth;
    canvas.Brush.Color = brushColor;
    canvas.Brush.Style = brushStyle;
    canvas.PolygonWorld(viewPoints_.data(), count_ - 1);
}

// Bit 1 marks the vertices and bit 2 the edge midpoints, the same values as kPickVertices and
// kPickMidpoints; 3 draws both, the midpoints last.
void Tplate::DrawMarkers(TDvkCanvas& canvas, int flags, int size, TColor penColor, int penWidth,
                         TColor brushColor, TBrushStyle brushStyle) const {
    if ((flags & 1) != 0) {
        for (int i = 0; i < count_; ++i) {
            const TPoint3& v = viewPoints_[static_cast<std::size_t>(i)];
            canvas.MarkerWorld(v.x, v.y, size, penColor, penWidth, brushColor, brushStyle);
        }
    }
    if ((flags & 2) != 0) {
        for (int i = 0; i < count_; ++i) {
            const TPoint3& a = viewPoints_[static_cast<std::size_t>(i)];
            // Wrapping the index makes the last edge run back to vertex 0, so a closed outline has
            // as many midpoints as vertices.
            const TPoint3& b = viewPoints_[static_cast<std::size_t>(WrapIndex(i + 1))];
            canvas.MarkerWorld((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, size, penColor, penWidth,
                               brushColor, brushStyle);
        }
    }
}

void Tplate::DrawVertexNumbers(TDvkCanvas& canvas) const {
    canvas.SetTextAlignment(kAlignCenterMiddle);
    for (int i = 0; i < count_; ++i) {
        const TPoint3& v = viewPoints_[static_cast<std::size_t>(i)];
        // Labels count from 1, so label n stands for index n - 1.
        canvas.TextOutWorldFormat(v.x, v.y, clBlack, "%d", i + 1);
    }
}

// Draws either one dimension per edge, or two chains over the distinct x and y values of the
// outline. The lengthFactor scales the lengths shown, not the positions drawn.
void Tplate::DrawDimensions(TDvkCanvas& canvas, bool perEdge, TColor penColor, double offset,
                            double textSize, double lengthFactor) const {
    SetLineStyle(0, 1, kBtnShadow);
    canvas.Pen.Color = penColor;
    canvas.Pen.Width = 1;
    canvas.Pen.Style = psSolid;
    // A positive textSize is the font height itself. Zero or a negative one is a size in model
    // units that follows the zoom up to 11: for -0.5, a scale of 10 gives 5, and a scale of 30
    // gives 15, cut to 11.
    const double height =
        textSize > 0.0
            ? std::trunc(textSize)
            : std::trunc(std::min(std::fabs(canvas.GetScaleY()) * std::fabs(textSize), 11.0));
    canvas.Font.SetHeight(static_cast<int>(height));
    canvas.SetTextAlignment(kAlignCenterBottom);
    canvas.SetTextOffset(0, -4);

    if (perEdge) {
        for (int i = 0; i < count_; ++i) {
            const TPoint3& a = viewPoints_[static_cast<std::size_t>(i)];
            const TPoint3& b = viewPoints_[static_cast<std::size_t>(WrapIndex(i + 1))];
            TLine2 edge;
            edge.Set(a.x, a.y, b.x, b.y, false);
            DrawLineDimension(edge, canvas, lengthFactor, 0.3, -1);
        }
        return;
    }

    std::vector<double> gapsX;
    std::vector<double> gapsY;
    GetCoordinateGaps(*this, gapsX, gapsY);

    // Horizontal chain below the face.
    const double y = GetMinY() - offset;
    // Turns gaps back into positions: a left end of 1 with gaps 2 and 3 gives 1, 3, 6. The list is
    // one longer than gapsX, which keeps xs[k + 1] valid in the loops below.
    std::vector<double> xs = {GetMinX()};
    for (double gap : gapsX) {
        xs.push_back(xs.back() + gap);
    }
    canvas.LineWorld(xs.front(), y, xs.back(), y);
    for (double x : xs) {
        // The ticks reach further up, towards the face, than down.
        canvas.LineWorld(x, y - 0.15, x, y + 0.6);
    }
    // The lengths go through the unit converter, as those of the vertical chain.
    canvas.SetTextAlignment(kAlignCenterTop);
    canvas.SetTextOffset(-4, 2);
    for (std::size_t k = 0; k < gapsX.size(); ++k) {
        const std::string text = GlobalUnitConverter().LengthToString(gapsX[k] * lengthFactor);
        canvas.TextOutWorldFormat((xs[k] + xs[k + 1]) / 2.0, y, clBlack, "%s", text.c_str());
    }
    // Second pass over the same midpoints: the segment number, counted from 1, goes above the
    // chain line, the length below it.
    canvas.SetTextAlignment(kAlignCenterBottom);
    canvas.SetTextOffset(0, -2);
    for (std::size_t k = 0; k < gapsX.size(); ++k) {
        canvas.TextOutWorldFormat((xs[k] + xs[k + 1]) / 2.0, y, clBlack, "%d",
                                  static_cast<int>(k) + 1);
    }

    // Vertical chain left of the face.
    const double x = GetMinX() - offset + 0.5;
    double from = GetMinY();
    for (std::size_t k = 0; k < gapsY.size(); ++k) {
        const double to = from + gapsY[k];
        TLine2 segment;
        segment.Set(x, from, x, to, false);
        // Passes the segment number, counted from 1 like the horizontal chain's; the per-edge
        // dimensions pass -1 instead.
        DrawLineDimension(segment, canvas, lengthFactor, 0.4, static_cast<int>(k) + 1);
        from = to;
    }
}
