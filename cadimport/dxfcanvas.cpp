/*
 * Turns the drawing calls of the plan code into DXF lines and texts. Lines given in pixels go
 * through ScreenToWorld and end in LineWorld, which fills and writes the one reused line record.
 * Formatted texts work out their anchor in pixels, then pass through TextOut to TextOutWorld,
 * which does the same with the text record. Colours and the text's font are taken from the current
 * Pen and Font at the moment of writing, so they must be set before the call that writes.
 */
#include "cadimport/dxfcanvas.h"

#include "cadimport/dxfwriter.h"
#include "core/formatprintf.h"
#include "core/units.h"
#include "platform/codec.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

namespace {

// The formatting buffer of the text operations holds 200 bytes.
constexpr std::size_t kDxfCanvasTextBytes = 199;
constexpr TColor kDxfCanvasDimensionColor = 0x0000FF;

// Toward zero; beyond the int range (or not a number) the nearest end, 0.
int DxfCanvasTrunc(double v) {
    // Converting a double outside the int range is undefined, so the limits are tested before the
    // cast. Not-a-number comes first because it fails both comparisons and would reach the cast.
    if (std::isnan(v)) {
        return 0;
    }
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(v);
}

// Zero has to be refused because ScreenToWorld divides by the scale. Negative scales pass.
bool DxfCanvasUsableScale(double s) {
    return std::isfinite(s) && s != 0.0;
}

} // namespace

TDXFCanvas::TDXFCanvas(HBINFILE file, DxfSettings settings)
    : file_(file), settings_(std::move(settings)) {
    line_.LayerName = "0";
    text_.LayerName = "0";
}

void TDXFCanvas::AssignCanvasState(const TCanvas* canvas) {
    if (!canvas) {
        return;
    }
    Brush = canvas->Brush;
    Pen = canvas->Pen;
}

void TDXFCanvas::SetPixelsPerMetre(double pixelsPerMetre) {
    if (std::isfinite(pixelsPerMetre) && pixelsPerMetre > 0.0) {
        pixelsPerMetre_ = pixelsPerMetre;
    }
}

void TDXFCanvas::SetLayerName(const std::string& name) {
    layerName_ = name;
    // LineWorld and TextOutWorld do not set the layer for each entity, so the name has to be
    // copied into both reused records here.
    line_.LayerName = name;
    text_.LayerName = name;
}

// Inverts the formula of WorldToScreen, but not its truncation, so a round trip can move a point
// by up to a pixel. With origin 0, left 0, bottom 100 and both scales 10, the point (1.23, 2) goes
// to pixel (12, 80), and that pixel comes back as (1.15, 2.05).
TPoint2 TDXFCanvas::ScreenToWorld(int x, int y) const {
    const TRect view = GetViewport();
    return TPoint2(GetOriginX() + (x - view.left - 0.5) / GetScaleX(),
                   GetOriginY() + (view.bottom + 0.5 - y) / GetScaleY());
}

void TDXFCanvas::TextOutWorld(double x, double y, const std::string& text) {
    if (!transformValid_ || !(pixelsPerMetre_ > 0.0)) {
        return;
    }
    text_.Kind = 0;
    text_.Position.Set(x, y);
    text_.Text = text;
    text_.Color = Font.Color;
    text_.Font = Font.Log;
    // A font 30 pixels high at 100 pixels per metre becomes a text height of 0.3.
    text_.Height = static_cast<float>(Font.Log.lfHeight / pixelsPerMetre_);
    text_.WriteDxf(file_, settings_);
}

void TDXFCanvas::TextOut(int x, int y, const std::string& text) {
    // The escapement is in tenths of a degree, so 900 is a quarter turn. For a font height of 20,
    // an unturned text has its anchor moved 20 pixels down, and a text turned by 900 has it moved
    // 20 pixels to the right.
    const double theta = Font.Log.lfEscapement / 10.0 * std::numbers::pi / 180.0;
    const double hf = Font.Log.lfHeight;
    const TPoint2 at = ScreenToWorld(DxfCanvasTrunc(x + hf * std::sin(theta)),
                                     DxfCanvasTrunc(y + hf * std::cos(theta)));
    TextOutWorld(at.x, at.y, text);
}

// lastIndex is the index of the last point, not the count: a quadrilateral passes 3. With 1 there
// is a single line and no closing one, which would only retrace it; with 0 nothing is written.
void TDXFCanvas::Polygon(const TPoint* points, int lastIndex) {
    if (!points) {
        return;
    }
    for (int i = 1; i <= lastIndex; ++i) {
        LineHook(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
    }
    if (lastIndex >= 2) {
        LineHook(points[lastIndex].x, points[lastIndex].y, points[0].x, points[0].y);
    }
}

void TDXFCanvas::PolygonWorld(const TPoint3* points, int lastIndex) {
    if (!points || lastIndex < 2) {
        return;
    }
    // Only x and y are used; the height of each point is dropped.
    for (int i = 1; i <= lastIndex; ++i) {
        LineWorld(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
    }
    LineWorld(points[lastIndex].x, points[lastIndex].y, points[0].x, points[0].y);
}

void TDXFCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    LineHook(x1, y1, x1, y2);
    LineHook(x1, y1, x2, y1);
    LineHook(x1, y2, x2, y2);
    LineHook(x2, y2, x2, y1);
}

void TDXFCanvas::Rectangle(const TRect& rect) {
    Rectangle(rect.left, rect.top, rect.right, rect.bottom);
}

namespace {

// The limit counts bytes in the output code page, so fewer than 199 characters fit when some of
// them take two bytes.
std::string DxfCanvasFormat(const char* format, va_list args, Platform::Codec::TCodePage page) {
    return Platform::Codec::TruncateEncoded(FormatPrintf(format, args), kDxfCanvasTextBytes, page);
}

int DxfCanvasLength(const std::string& text, Platform::Codec::TCodePage page) {
    return static_cast<int>(Platform::Codec::EncodedLength(text, page));
}

} // namespace

int TDXFCanvas::TextOutFormatV(int x, int y, TColor color, const char* format, va_list args) {
    const Platform::Codec::TCodePage page = DxfOutputCodePage(settings_);
    const std::string text = DxfCanvasFormat(format, args, page);
    // The brush style is put back afterwards but Font.Color is not, so a later plain TextOut uses
    // the colour given here.
    const TBrushStyle previous = Brush.Style;
    Brush.Style = bsClear;
    Font.Color = color;
    TextOut(x, y, text);
    Brush.Style = previous;
    return DxfCanvasLength(text, page);
}

int TDXFCanvas::TextOutWorldFormatV(double x, double y, TColor color, const char* format,
                                    va_list args) {
    const Platform::Codec::TCodePage page = DxfOutputCodePage(settings_);
    const std::string text = DxfCanvasFormat(format, args, page);
    const int n = DxfCanvasLength(text, page);
    TPoint p = WorldToScreen(x, y);
    const TBrushStyle previous = Brush.Style;
    Brush.Style = bsClear;
    Font.Color = color;
    const int h = Font.Height();
    // The alignment shift is worked out from the byte count and the font height, not from a
    // measured text width. The text offsets are then added in pixels.
    AlignTextAnchor(p, GetTextAlignment(), n, h);
    p.x += GetTextOffsetX();
    p.y += GetTextOffsetY();
    TextOut(p.x, p.y, text);
    Brush.Style = previous;
    return n;
}

int TDXFCanvas::TextOutRotatedV(double x, double y, double angle, TColor color, const char* format,
                                va_list args) {
    const Platform::Codec::TCodePage page = DxfOutputCodePage(settings_);
    const std::string text = DxfCanvasFormat(format, args, page);
    const int n = DxfCanvasLength(text, page);
    const TBrushStyle previous = Brush.Style;
    Brush.Style = bsClear;
    Font.Color = color;
    // TextOut takes its direction from the font's escapement, so the font has to be turned before
    // that call.
    SetRotatedFont(angle);
    const int h = Font.Height();
    // The width is an estimate of 0.65 of the font height per byte. Ten bytes at height 20 give
    // 130, so a centred text starts 65 pixels back and a right-aligned one 130.
    const int w = DxfCanvasTrunc(n * h * 0.65);
    int ox = 0;
    int oy = 0;
    switch (GetTextAlignment()) {
    case kAlignCenterTop:
        ox = -w / 2;
        break;
    case kAlignRightTop:
        ox = -w;
        break;
    case kAlignLeftMiddle:
        oy = h / 2;
        break;
    case kAlignCenterMiddle:
        ox = -w / 2;
        oy = h / 2;
        break;
    case kAlignRightMiddle:
        ox = -w;
        oy = h / 2;
        break;
    case kAlignLeftBottom:
        oy = h;
        break;
    case kAlignCenterBottom:
        ox = -w / 2;
        oy = h;
        break;
    case kAlignRightBottom:
        ox = -w;
        oy = h;
        break;
    default:
        break;
    }
    // The shift is held with y pointing up, so it can be turned by the same angle as the text;
    // that is why shift.y is subtracted from the pixel row below. With the 130 by 20 text centred
    // both ways and no text offsets, the shift is (-65, 10): at angle 0 the text starts 65 pixels
    // to the left and 10 above the point.
    TPoint2 shift(static_cast<double>(ox + GetTextOffsetX()),
                  static_cast<double>(oy + GetTextOffsetY()));
    shift.Rotate(angle);
    const TPoint s = WorldToScreen(x, y);
    TextOut(DxfCanvasTrunc(s.x + shift.x), DxfCanvasTrunc(s.y - shift.y), text);
    Brush.Style = previous;
    return n;
}

void TDXFCanvas::SetTransform(double scaleX, double originX, double scaleY, double originY,
                              int viewportLeft, int viewportTop, int viewportWidth,
                              int viewportHeight) {
    // All four values are checked before the base stores any of them, so a refused call cannot
    // leave a half-changed transform.
    if (!DxfCanvasUsableScale(scaleX) || !DxfCanvasUsableScale(scaleY) || !std::isfinite(originX) ||
        !std::isfinite(originY)) {
        return;
    }
    TDvkCanvas::SetTransform(scaleX, originX, scaleY, originY, viewportLeft, viewportTop,
                             viewportWidth, viewportHeight);
    transformValid_ = true;
}

TPoint TDXFCanvas::WorldToScreen(double x, double y) {
    const TRect view = GetViewport();
    // Adding 0.5 before the truncation rounds positive positions to the nearest pixel: 12.3 gives
    // 12 and 12.6 gives 13. Truncation is toward zero, so -1.2 gives 0.
    const double fx = view.left + (x - GetOriginX()) * GetScaleX() + 0.5;
    const double fy = view.bottom - (y - GetOriginY()) * GetScaleY() + 0.5;
    return {DxfCanvasTrunc(fx), DxfCanvasTrunc(fy)};
}

void TDXFCanvas::Line(int x1, int y1, int x2, int y2) {
    LineHook(x1, y1, x2, y2);
}

void TDXFCanvas::LineHook(int x1, int y1, int x2, int y2) {
    const TPoint2 a = ScreenToWorld(x1, y1);
    const TPoint2 b = ScreenToWorld(x2, y2);
    LineWorld(a.x, a.y, b.x, b.y);
}

void TDXFCanvas::LineWorld(double x1, double y1, double x2, double y2) {
    // Pixel calls have already divided by the scale in ScreenToWorld when they get here; without a
    // valid transform their results are discarded at this point.
    if (!transformValid_) {
        return;
    }
    line_.Start.Set(x1, y1);
    line_.End.Set(x2, y2);
    // TSen::WriteDxf writes nothing for any other kind.
    line_.Kind = 0;
    line_.Color = Pen.Color;
    line_.WriteDxf(file_, settings_);
}

void TDXFCanvas::MarkerWorld(double x, double y, int n, TColor penColor, int penWidth,
                             TColor brushColor, TBrushStyle brushStyle) {
    // The centre is snapped to a pixel and the square is sized in pixels, so its size in the file
    // depends on the view: n = 3 at a scale of 100 gives sides of 0.06.
    const TPoint p = WorldToScreen(x, y);
    Pen.Style = psSolid;
    Pen.Color = penColor;
    Pen.Width = penWidth;
    Brush.Color = brushColor;
    Brush.Style = brushStyle;
    Rectangle(p.x - n, p.y - n, p.x + n, p.y + n);
}

// Unlike MarkerWorld, this and the three empty methods after it also leave the pen and brush
// untouched, whatever colours they are given.
void TDXFCanvas::ArcWorld(double, double, double, double, double, TColor, int, TPenStyle) {}

void TDXFCanvas::CircleWorld(double, double, double, TColor, int, TPenStyle, TColor, TBrushStyle) {}

void TDXFCanvas::EllipseWorld(double, double, double, double, TColor, int, TPenStyle) {}

void TDXFCanvas::DotWorld(double, double, int, TColor) {}

void TDXFCanvas::RectangleStyled(int x1, int y1, int x2, int y2, int penWidth, TColor penColor,
                                 TColor brushColor, TBrushStyle brushStyle) {
    const TPoint2 a = ScreenToWorld(x1, y1);
    const TPoint2 b = ScreenToWorld(x2, y2);
    RectangleStyledWorld(a.x, a.y, b.x, b.y, penWidth, penColor, brushColor, brushStyle);
}

void TDXFCanvas::RectangleStyledHook(int x1, int y1, int x2, int y2, int penWidth, TColor penColor,
                                     TColor brushColor, TBrushStyle brushStyle) {
    RectangleStyled(x1, y1, x2, y2, penWidth, penColor, brushColor, brushStyle);
}

void TDXFCanvas::RectangleStyledWorld(double x1, double y1, double x2, double y2, int penWidth,
                                      TColor penColor, TColor brushColor, TBrushStyle brushStyle) {
    // A width of zero or less does not suppress the outline. The four lines are still written, in
    // the pen colour already in force.
    if (penWidth > 0) {
        Pen.Color = penColor;
        Pen.Width = penWidth;
        Pen.Style = psSolid;
        Brush.Color = brushColor;
        Brush.Style = brushStyle;
    }
    LineWorld(x1, y1, x1, y2);
    LineWorld(x1, y2, x2, y2);
    LineWorld(x2, y2, x2, y1);
    LineWorld(x2, y1, x1, y1);
    Brush.Style = bsSolid;
}

void TDXFCanvas::DrawDimension(TLine2 segment) {
    // The first argument of OffsetPoint selects the start (0), the end (1) or a place given as a
    // fraction of the length (2). The extension lines reach 0.6 out, so they run 0.1 past the
    // dimension line at 0.5.
    const TPoint2 s6 = segment.OffsetPoint(0, 0.6, 0.0);
    const TPoint2 e6 = segment.OffsetPoint(1, 0.6, 0.0);
    const TPoint2 s5 = segment.OffsetPoint(0, 0.5, 0.0);
    const TPoint2 e5 = segment.OffsetPoint(1, 0.5, 0.0);
    LineWorld(segment.start.x, segment.start.y, s6.x, s6.y);
    LineWorld(segment.end.x, segment.end.y, e6.x, e6.y);
    LineWorld(s5.x, s5.y, e5.x, e5.y);
    // TextOutWorld divides by the same scale again, so the height returns to about 0.3: at 100
    // pixels per metre it is 30 and exact, at 45 it is cut to 13 and gives 0.289. While no scale
    // is set the label is dropped, but the three lines are still written.
    Font.SetHeight(DxfCanvasTrunc(pixelsPerMetre_ * 0.3));
    // Turned and placed as the screen's dimension turns and places it: a
    // segment running leftwards or down gets its label turned half a turn to
    // read upright, hanging from 0.4 m out and running back from 0.6 of the
    // way, so that it covers the place the unturned label would.
    const TUprightAngle upright = UprightAngle(segment.GetAngle(false));
    SetRotatedFont(upright.angle);
    const double length =
        std::hypot(segment.end.x - segment.start.x, segment.end.y - segment.start.y);
    const std::string label = FormatMetres(length);
    const TPoint2 at =
        upright.flipped ? segment.OffsetPoint(2, 0.4, 0.6) : segment.OffsetPoint(2, 0.7, 0.4);
    const TPoint p = WorldToScreen(at.x, at.y);
    TextOutFormat(p.x, p.y, kDxfCanvasDimensionColor, "%s", label.c_str());
}
