/*
 * Draws lines, shapes, markers, arcs and text given in world coordinates by turning them into
 * pixels and passing them to the base canvas. SetTransform has to store the scale, origin and
 * viewport first, because WorldToScreen reads them for the world methods. Text goes from a
 * variadic method to its va_list twin, which formats it and counts its characters; the world and
 * rotated forms also apply the stored alignment and offset. Some methods wrap their changes in
 * PushState and PopState, others leave the pen, brush or font as they set them. The two dimension
 * routines combine these parts and use UprightAngle to keep their text readable.
 */
#include "core/dvkcanvas.h"
#include "core/angle.h"

#include "core/programstate.h"
#include "core/unitconverter.h"

#include <cmath>
#include <limits>

namespace {

using Angle::kPi;

// Converting a double outside the int range to int is undefined in C++, so WorldToScreen asks here
// before it casts. Infinities and not-a-number fail as well.
bool FitsInt(double v) {
    return std::isfinite(v) && v >= static_cast<double>(std::numeric_limits<int32_t>::min()) &&
           v <= static_cast<double>(std::numeric_limits<int32_t>::max());
}

} // namespace

// The offset is in pixels and stays until the next call. World text adds dy to the screen y, so a
// positive value moves it down; rotated text counts dy upwards in the text's own frame, before the
// turn. TextOutFormat ignores it.
void TDvkCanvas::SetTextOffset(int dx, int dy) {
    textOffsetX_ = dx;
    textOffsetY_ = dy;
}

void TDvkCanvas::Polygon(const TPoint* points, int lastIndex) {
    TCanvas::Polygon(points, lastIndex);
}

// The z of the points is dropped. The points pass through WorldToScreen one by one, so one that
// falls outside the int range becomes pixel (0, 0) while the others keep their places.
void TDvkCanvas::PolygonWorld(const TPoint3* points, int lastIndex) {
    if (!points || lastIndex < 0) {
        return;
    }
    // lastIndex is the index of the last point, not a count: 3 means four points, hence the extra
    // element and the inclusive loop.
    std::vector<TPoint> pixels(static_cast<size_t>(lastIndex) + 1);
    for (int i = 0; i <= lastIndex; ++i) {
        pixels[i] = WorldToScreen(points[i].x, points[i].y);
    }
    TCanvas::Polygon(pixels.data(), lastIndex);
}

void TDvkCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    TCanvas::Rectangle(x1, y1, x2, y2);
}

void TDvkCanvas::Rectangle(const TRect& rect) {
    TCanvas::Rectangle(rect);
}

// The variadic text methods only open and close the argument list; the work and the returned
// character count come from the V method.
int TDvkCanvas::TextOutFormat(int x, int y, TColor color, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int n = TextOutFormatV(x, y, color, format, args);
    va_end(args);
    return n;
}

int TDvkCanvas::TextOutWorldFormat(double x, double y, TColor color, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int n = TextOutWorldFormatV(x, y, color, format, args);
    va_end(args);
    return n;
}

int TDvkCanvas::TextOutRotated(double x, double y, double angle, TColor color, const char* format,
                               ...) {
    va_list args;
    va_start(args, format);
    const int n = TextOutRotatedV(x, y, angle, color, format, args);
    va_end(args);
    return n;
}

int TDvkCanvas::TextOutFontAngle(double x, double y, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int n = TextOutFontAngleV(x, y, format, args);
    va_end(args);
    return n;
}

// Draws at the given pixel, without alignment or offset. The brush is cleared so that no
// background is painted behind the letters, and its style is then restored; the font colour stays
// changed.
int TDvkCanvas::TextOutFormatV(int x, int y, TColor color, const char* format, va_list args) {
    if (Font.Height() <= 0) {
        return 0;
    }
    const std::string text = FormatPrintf(format, args);
    const TBrushStyle previous = Brush.Style;
    Brush.Style = bsClear;
    Font.Color = color;
    TextOut(x, y, text);
    Brush.Style = previous;
    return AnsiLength(text);
}

int TDvkCanvas::TextOutWorldFormatV(double x, double y, TColor color, const char* format,
                                    va_list args) {
    if (Font.Height() <= 0) {
        return 0;
    }
    const std::string text = FormatPrintf(format, args);
    const int n = AnsiLength(text);
    const int h = Font.Height();
    TPoint p = WorldToScreen(x, y);
    // The anchor is aligned first and the offset added afterwards, so the offset is a plain pixel
    // distance from the aligned place.
    AlignTextAnchor(p, textAlignment_, n, h);
    p.x += textOffsetX_;
    p.y += textOffsetY_;
    const TBrushStyle previous = Brush.Style;
    Brush.Style = bsClear;
    Font.Color = color;
    TextOut(p.x, p.y, text);
    Brush.Style = previous;
    return n;
}

// Builds a new font description from the present height and the program's charset and face, so the
// height must be set before this call. Other attributes of the present font, such as its weight,
// are not carried over. The turned font stays on the canvas.
void TDvkCanvas::SetRotatedFont(double angle) {
    const TProgramState& state = ProgramState();
    LOGFONT lf;
    lf.lfHeight = Font.Height();
    // LOGFONT angles are in tenths of a degree, counterclockwise: a quarter turn is 900. The cast
    // drops anything finer than a tenth.
    lf.lfEscapement = static_cast<int32_t>(angle * 1800.0 / kPi);
    lf.lfOrientation = lf.lfEscapement;
    lf.lfCharSet = state.FontCharset;
    lf.lfFaceName = state.FontName;
    Font.Log = lf;
}

// Turns the font, works out the shift for the alignment as if the text were level, turns that
// shift by the same angle and adds it to the anchor pixel. The brush style is restored on both
// ways out, but the font and its colour stay changed.
int TDvkCanvas::TextOutRotatedV(double x, double y, double angle, TColor color, const char* format,
                                va_list args) {
    const std::string text = FormatPrintf(format, args);
    const int n = AnsiLength(text);
    const TBrushStyle previous = Brush.Style;
    Brush.Style = bsClear;
    Font.Color = color;
    SetRotatedFont(angle);
    const int h = Font.Height();
    if (h <= 0) {
        Brush.Style = previous;
        return 0;
    }
    // The width is an estimate, not a measurement: 10 characters at height 20 count as 130 pixels,
    // so centring moves the text back by 65.
    const int w = static_cast<int>(n * h * 0.65);
    int sx = 0;
    int sy = 0;
    switch (textAlignment_) {
    case kAlignCenterTop:
        sx = -w / 2;
        break;
    case kAlignRightTop:
        sx = -w;
        break;
    case kAlignLeftMiddle:
        // A positive sy means up in the text's own frame. Text hangs from its top edge, so raising
        // it by half its height centres it on the anchor, and by the full height stands it on the
        // anchor.
        sy = h / 2;
        break;
    case kAlignCenterMiddle:
        sx = -w / 2;
        sy = h / 2;
        break;
    case kAlignRightMiddle:
        sx = -w;
        sy = h / 2;
        break;
    case kAlignLeftBottom:
        sy = h;
        break;
    case kAlignCenterBottom:
        sx = -w / 2;
        sy = h;
        break;
    case kAlignRightBottom:
        sx = -w;
        sy = h;
        break;
    default:
        break;
    }
    sx += textOffsetX_;
    sy += textOffsetY_;
    TPoint2 shift(static_cast<double>(sx), static_cast<double>(sy));
    shift.Rotate(angle);
    const TPoint p = WorldToScreen(x, y);
    // Screen y grows downwards while the shift was worked out with y up, so its y is subtracted.
    TextOut(static_cast<int>(p.x + shift.x), static_cast<int>(p.y - shift.y), text);
    Brush.Style = previous;
    return n;
}

int TDvkCanvas::TextOutFontAngleV(double x, double y, const char* format, va_list args) {
    if (Font.Height() <= 0) {
        return 0;
    }
    const std::string text = FormatPrintf(format, args);
    // The integer division keeps whole degrees only: an orientation of 455 turns the text by 45
    // degrees.
    const double angle = (Font.Log.lfOrientation / 10) * kPi / 180.0;
    // The finished text goes through "%s" so that a percent sign in it is not read as a format
    // again.
    return TextOutRotated(x, y, angle, Font.Color, "%s", text.c_str());
}

void TDvkCanvas::SetTransform(double scaleX, double originX, double scaleY, double originY,
                              int viewportLeft, int viewportTop, int viewportWidth,
                              int viewportHeight) {
    scaleX_ = scaleX;
    originX_ = originX;
    scaleY_ = scaleY;
    originY_ = originY;
    viewportLeft_ = viewportLeft;
    viewportTop_ = viewportTop;
    viewportWidth_ = viewportWidth;
    viewportHeight_ = viewportHeight;
}

// Maps the world origin to the left edge and one pixel below the viewport's bottom, because
// floor(-0.5) is -1. With scale 100, a point 1 unit above the origin gives floor(99.5) = 99 and
// lies 99 pixels above that bottom. If either coordinate does not fit an int, both become 0.
TPoint TDvkCanvas::WorldToScreen(double x, double y) {
    const double fx = std::floor((x - originX_) * scaleX_ + 0.5) + viewportLeft_;
    const double fy = static_cast<double>(viewportTop_) + viewportHeight_ -
                      std::floor((y - originY_) * scaleY_ - 0.5);
    if (!FitsInt(fx) || !FitsInt(fy)) {
        return {0, 0};
    }
    return {static_cast<int32_t>(fx), static_cast<int32_t>(fy)};
}

void TDvkCanvas::Line(int x1, int y1, int x2, int y2) {
    MoveTo(x1, y1);
    LineTo(x2, y2);
}

// LineWorld and DrawDimension both draw through this method, so a change here reaches the world
// lines and the dimension lines.
void TDvkCanvas::LineHook(int x1, int y1, int x2, int y2) {
    Line(x1, y1, x2, y2);
}

void TDvkCanvas::LineWorld(double x1, double y1, double x2, double y2) {
    const TPoint a = WorldToScreen(x1, y1);
    const TPoint b = WorldToScreen(x2, y2);
    LineHook(a.x, a.y, b.x, b.y);
}

// The pen keeps this colour and width afterwards; its style is left as it was.
void TDvkCanvas::LineWorld(double x1, double y1, double x2, double y2, TColor color, int width) {
    Pen.Color = color;
    Pen.Width = width;
    LineWorld(x1, y1, x2, y2);
}

// n is in pixels, so the marker keeps its size at any scale: the square runs from p - n to p + n.
void TDvkCanvas::MarkerWorld(double x, double y, int n, TColor penColor, int penWidth,
                             TColor brushColor, TBrushStyle brushStyle) {
    PushState();
    const TPoint p = WorldToScreen(x, y);
    Pen.Style = psSolid;
    Pen.Color = penColor;
    Pen.Width = penWidth;
    Brush.Color = brushColor;
    Brush.Style = brushStyle;
    Rectangle(p.x - n, p.y - n, p.x + n, p.y + n);
    PopState();
}

void TDvkCanvas::ArcWorld(double cx, double cy, double radius, double angle1, double angle2,
                          TColor penColor, int penWidth, TPenStyle penStyle) {
    const TPoint a = WorldToScreen(cx - radius, cy - radius);
    const TPoint b = WorldToScreen(cx + radius, cy + radius);
    // The start and end points lie one world unit from the centre whatever the radius is; they
    // serve to give the directions of the two ends.
    const TPoint s = WorldToScreen(cx + std::cos(angle1), cy + std::sin(angle1));
    const TPoint e = WorldToScreen(cx + std::cos(angle2), cy + std::sin(angle2));
    Pen.Color = penColor;
    Pen.Width = penWidth;
    Pen.Style = penStyle;
    // Ends that fall on the same pixel draw nothing, which includes two equal angles. The pen has
    // already been changed by then.
    if (s.x == e.x && s.y == e.y) {
        return;
    }
    Arc(a.x, a.y, b.x, b.y, s.x, s.y, e.x, e.y);
}

void TDvkCanvas::CircleWorld(double cx, double cy, double radius, TColor penColor, int penWidth,
                             TPenStyle penStyle, TColor brushColor, TBrushStyle brushStyle) {
    const TPoint a = WorldToScreen(cx - radius, cy - radius);
    const TPoint b = WorldToScreen(cx + radius, cy + radius);
    Pen.Color = penColor;
    Pen.Width = penWidth;
    Pen.Style = penStyle;
    // clNoColor as the brush colour means the pen colour. Pen and brush both stay changed after
    // the call.
    Brush.Color = brushColor == clNoColor ? penColor : brushColor;
    Brush.Style = brushStyle;
    Ellipse(a.x, a.y, b.x, b.y);
}

// The brush is not touched, so the inside is drawn with whatever brush the canvas has at the time.
void TDvkCanvas::EllipseWorld(double cx, double cy, double rx, double ry, TColor penColor,
                              int penWidth, TPenStyle penStyle) {
    const TPoint a = WorldToScreen(cx - rx, cy - ry);
    const TPoint b = WorldToScreen(cx + rx, cy + ry);
    Pen.Color = penColor;
    Pen.Width = penWidth;
    Pen.Style = penStyle;
    Ellipse(a.x, a.y, b.x, b.y);
}

void TDvkCanvas::DotWorld(double x, double y, int n, TColor color) {
    // Leaves before PushState, so the stacks stay balanced.
    if (n < 1) {
        return;
    }
    PushState();
    const TPoint p = WorldToScreen(x, y);
    Pen.Width = 1;
    // clNoColor keeps the present pen and brush colours, and the single pixel below then takes the
    // pen colour.
    if (color != clNoColor) {
        Pen.Color = color;
        Brush.Color = color;
    }
    if (n == 1) {
        SetPixel(p.x, p.y, Pen.Color);
    } else {
        // The box is 2n - 1 across: n = 3 at x = 10 runs from 8 to 13, a span of 5.
        Ellipse(p.x - n + 1, p.y - n + 1, p.x + n, p.y + n);
    }
    PopState();
}

void TDvkCanvas::SetPen(TPenStyle style, int width, TColor color) {
    Pen.Style = style;
    Pen.Width = width;
    Pen.Color = color;
}

void TDvkCanvas::SetPen(int width, TColor color, TPenStyle style) {
    SetPen(style, width, color);
}

void TDvkCanvas::RectangleStyled(int x1, int y1, int x2, int y2, int penWidth, TColor penColor,
                                 TColor brushColor, TBrushStyle brushStyle) {
    RectangleStyledHook(x1, y1, x2, y2, penWidth, penColor, brushColor, brushStyle);
}

// A pen width of 0 draws with the pen and brush already on the canvas and does not grow the
// rectangle. Otherwise x2 and y2 grow by half the width, rounded down: 3 adds 1, 4 adds 2. The
// caller's pen and brush come back at the end.
void TDvkCanvas::RectangleStyledHook(int x1, int y1, int x2, int y2, int penWidth, TColor penColor,
                                     TColor brushColor, TBrushStyle brushStyle) {
    PushState();
    if (penWidth > 0) {
        Pen.Color = penColor;
        Pen.Width = penWidth;
        Pen.Style = psSolid;
        Brush.Color = brushColor;
        Brush.Style = brushStyle;
    }
    Rectangle(x1, y1, x2 + penWidth / 2, y2 + penWidth / 2);
    PopState();
}

void TDvkCanvas::RectangleStyledWorld(double x1, double y1, double x2, double y2, int penWidth,
                                      TColor penColor, TColor brushColor, TBrushStyle brushStyle) {
    const TPoint a = WorldToScreen(x1, y1);
    const TPoint b = WorldToScreen(x2, y2);
    RectangleStyled(a.x, a.y, b.x, b.y, penWidth, penColor, brushColor, brushStyle);
}

void TDvkCanvas::RectangleWorld(double x1, double y1, double x2, double y2) {
    // Hands the canvas's own pen and brush back in as arguments. With a pen width above 0 the
    // frame comes out solid even if the present pen is dashed.
    RectangleStyledWorld(x1, y1, x2, y2, Pen.Width, Pen.Color, Brush.Color, Brush.Style);
}

// Draws two extension lines from the segment's ends out to 0.6, the dimension line at 0.5, so that
// they overshoot it by 0.1, and the length as text. Pen and brush are restored; the font keeps its
// new height, angle and colour.
void TDvkCanvas::DrawDimension(TLine2 segment) {
    PushState();
    Pen.Width = 1;
    const auto hook = [this](const TPoint2& a, const TPoint2& b) {
        const TPoint pa = WorldToScreen(a.x, a.y);
        const TPoint pb = WorldToScreen(b.x, b.y);
        LineHook(pa.x, pa.y, pb.x, pb.y);
    };
    hook(segment.start, segment.OffsetPoint(0, 0.6, 0.0));
    hook(segment.end, segment.OffsetPoint(1, 0.6, 0.0));
    hook(segment.OffsetPoint(0, 0.5, 0.0), segment.OffsetPoint(1, 0.5, 0.0));
    // The height follows the scale, 30 pixels at scale 100, and must be set before SetRotatedFont,
    // which copies it.
    Font.SetHeight(static_cast<int>(scaleX_ * 0.3));
    const TUprightAngle upright = UprightAngle(segment.GetAngle(false));
    SetRotatedFont(upright.angle);
    const std::string text = GlobalUnitConverter().LengthToString(segment.length);
    // The text hangs from its top left corner 0.7 m out, reaching back to
    // 0.4 m: turned half a turn to read upright, it hangs from 0.4 m and runs
    // back from the other side of its place along the segment.
    const TPoint2 at = upright.flipped ? segment.OffsetPoint(2, 0.4, 0.6)
                                       : segment.OffsetPoint(2, 0.7, 0.4);
    const TPoint p = WorldToScreen(at.x, at.y);
    // The font is already turned, so the plain pixel text is enough; the stored alignment and
    // offset play no part here.
    TextOutFormat(p.x, p.y, clBlack, "%s", text.c_str());
    PopState();
}

// Saves pen and brush together, so the two stacks keep the same depth and calls can be nested. The
// font is not saved.
void TDvkCanvas::PushState() {
    penStack_.push_back({Pen.Width, Pen.Style, Pen.Color, Pen.Mode});
    brushStack_.push_back({Brush.Style, Brush.Color});
}

// Restores the latest saved state; without one it does nothing. The values are copied out before
// pop_back, since the references end with it.
void TDvkCanvas::PopState() {
    if (penStack_.empty() || brushStack_.empty()) {
        return;
    }
    const penData& pen = penStack_.back();
    Pen.Width = pen.width;
    Pen.Style = pen.style;
    Pen.Color = pen.color;
    Pen.Mode = pen.mode;
    penStack_.pop_back();
    const brushData& brush = brushStack_.back();
    Brush.Style = brush.style;
    Brush.Color = brush.color;
    brushStack_.pop_back();
}

// Draws with the caller's pen and leaves the text alignment, text offset and font changed.
// lengthFactor affects the printed length and the 1.2 limit, not the drawn lines. A negative index
// prints no index.
void DrawLineDimension(TLine2 segment, TDvkCanvas& canvas, double lengthFactor, double textHeight,
                       int index) {
    const TPoint2 s6 = segment.OffsetPoint(0, 0.6, 0.0);
    const TPoint2 e6 = segment.OffsetPoint(1, 0.6, 0.0);
    const TPoint2 s5 = segment.OffsetPoint(0, 0.5, 0.0);
    const TPoint2 e5 = segment.OffsetPoint(1, 0.5, 0.0);
    canvas.LineWorld(segment.start.x, segment.start.y, s6.x, s6.y);
    canvas.LineWorld(segment.end.x, segment.end.y, e6.x, e6.y);
    canvas.LineWorld(s5.x, s5.y, e5.x, e5.y);
    const TPoint2 middle((s5.x + e5.x) / 2.0, (s5.y + e5.y) / 2.0);
    // The length stands on the line's outer side (the dimension's), the index
    // hangs on its inner side; a text turned half a turn to read upright
    // swaps which of its edges faces the line.
    const TUprightAngle upright = UprightAngle(segment.GetAngle(false));
    // After a half turn the text's own up direction points to the segment's inner side, so the
    // offsets change sign along with the alignment.
    const int outward = upright.flipped ? -1 : 1;
    canvas.SetTextAlignment(upright.flipped ? kAlignCenterTop : kAlignCenterBottom);
    canvas.SetTextOffset(0, 4 * outward);
    // The absolute value keeps the height positive when the y scale is negative.
    canvas.Font.SetHeight(static_cast<int>(std::fabs(canvas.GetScaleY()) * textHeight));
    const double length = segment.length * lengthFactor;
    // Short segments and every other index lift the length text clear of the index.
    if (length < 1.2 && index % 2 == 0) {
        // Both conditions must hold. A length of 1.0 with index 2 and height 20 gives an offset of
        // 4 + 20 = 24, while index 3 keeps 4. An index of -1 is not lifted either, as -1 % 2 is
        // -1.
        canvas.SetTextOffset(canvas.GetTextOffsetX(),
                             canvas.GetTextOffsetY() + outward * canvas.Font.Height());
    }
    const std::string text = GlobalUnitConverter().LengthToString(length);
    canvas.TextOutRotated(middle.x, middle.y, upright.angle, clBlack, "%s", text.c_str());
    if (index >= 0) {
        canvas.SetTextAlignment(upright.flipped ? kAlignCenterBottom : kAlignCenterTop);
        canvas.SetTextOffset(0, -4 * outward);
        canvas.TextOutRotated(middle.x, middle.y, upright.angle, clBlack, "%d", index);
    }
}

// Returns an angle between straight down, excluded, and straight up, included, and tells whether
// it was turned. At most one half turn is applied, which suits angles from -pi to pi: 3/4 pi
// becomes -1/4 pi, flipped.
TUprightAngle UprightAngle(double angle) {
    // Reading from the left, or upwards: a segment that runs leftwards or
    // straight down turns its text by half a turn.
    constexpr double kTolerance = 1e-9;
    // The tolerance keeps a segment that runs straight up unflipped despite rounding; in the next
    // test it makes one that runs straight down flip.
    if (angle > kPi / 2.0 + kTolerance) {
        return {angle - kPi, true};
    }
    if (angle < -kPi / 2.0 + kTolerance) {
        return {angle + kPi, true};
    }
    return {angle, false};
}

// Moves the anchor of level text, in pixels with y down. A character counts as half the height
// wide, so centring takes a quarter of the height for each one, divided before multiplying: 10
// characters at height 18 move by 10 * 4 = 40. Alignments not listed leave the point as it is.
void TDvkCanvas::AlignTextAnchor(TPoint& p, int alignment, int length, int height) {
    switch (alignment) {
    case kAlignCenterTop:
        p.x -= length * (height / 4);
        break;
    case kAlignCenterMiddle:
        p.x -= length * (height / 4);
        p.y -= height / 2;
        break;
    case kAlignCenterBottom:
        p.x -= length * (height / 4);
        p.y -= height;
        break;
    default:
        break;
    }
}
