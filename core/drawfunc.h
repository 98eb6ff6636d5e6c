#pragma once
// Drawing helpers shared by the whole system's drawing code: formatted,
// outlined, vertical and box-fitted text, the global line style with its wide
// patterned line, rectangles, polygons, ellipses, raised lines, 3D bars, markers,
// the rubber-band line and lines clipped to a rectangle. They work in device
// units unless a name says otherwise; most of them leave the pen, brush or font
// they set on the canvas, as each comment says.

#include "core/canvas.h"
#include "core/point.h"

#include <cstdint>
#include <string>

// ---- Text -------------------------------------------------------------------

// Text metric height plus external leading.
int GetTextLineHeight(TCanvas& canvas);
int GetTextAveCharWidth(TCanvas& canvas);

// Transparent text in the colour at (x, y); the brush style comes back. Returns
// the number of characters printed (as the ANSI code page counts them).
int TextOutFormat(TCanvas& canvas, int x, int y, TColor color, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
// Text on the brush colour (the brush style is left as it is).
int TextOutFormatOnColor(TCanvas& canvas, int x, int y, TColor fontColor, TColor brushColor,
                         const char* format, ...) __attribute__((format(printf, 6, 7)));
// Text with a dark grey halo one pixel wide.
void TextOutOutlined(TCanvas& canvas, int x, int y, TColor color, const std::string& text);
int TextOutOutlinedFormat(TCanvas& canvas, int x, int y, TColor color, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
// Vertical writing downwards from (x, y) in the given font, which stays on the
// canvas. Brackets and dashes are turned a quarter turn clockwise, a half-width
// voiced-sound mark joins the character before it. Characters advance by their
// width in code page 932 bytes times the average character width. A text that
// ends in an incomplete character stops before it. Returns the number of bytes
// printed (in the ANSI code page).
int TextOutVertical(TCanvas& canvas, const LOGFONT& font, int x, int y, TColor color,
                    const char* format, ...) __attribute__((format(printf, 6, 7)));

// Flags of the fitted texts.
constexpr int kFitShrink = 1;
constexpr int kFitGrow = 2;
// Alignments of the fitted text: 0 left or top, 1 centre, 2 right or bottom.

// The text scaled into the box (its font size on pixel surfaces, its height on
// page surfaces): shrunk with kFitShrink when too large, grown with kFitGrow
// when too small; placed by the alignments; the font comes back. Returns the
// rectangle the text took. An empty text draws nothing and gives the empty
// rectangle at the box's top-left corner.
TRect DrawFittedText(TCanvas& canvas, int left, int top, int right, int bottom,
                     const std::string& text, int flags, int horizontalAlign, int verticalAlign);
TRect DrawFittedTextByHeight(TCanvas& canvas, int left, int top, int right, int bottom,
                             const std::string& text, int flags, int horizontalAlign,
                             int verticalAlign);
// Label at the box's left and value at its right, the font stepped down
// (kFitShrink) until both fit with a space between them or up (kFitGrow) until
// they fill it; both clipped to the box; the font comes back.
void DrawFittedPair(TCanvas& canvas, const TRect& box, const std::string& label,
                    const std::string& value, int flags);
// The label/value row of the summary print: DrawFittedPair under its name.
inline void DrawLabelValueRow(TCanvas& canvas, const TRect& box, const std::string& label,
                              const std::string& value, int flags) {
    DrawFittedPair(canvas, box, label, value, flags);
}
void DrawFittedPairByHeight(TCanvas& canvas, const TRect& box, const std::string& label,
                            const std::string& value, int flags);

// Height 12, normal weight, roman family, the user-interface charset and face
// (its alternative face with the flag), black.
void ApplyFixedFont(TCanvasFont& font, bool alternative);

// ---- Lines ------------------------------------------------------------------

// The global line style of the drawing code.
struct TLineStyleSetting {
    int style = 0; // 0 solid, 1-3 dashed, 4 dash-dot, 5 dash-dot-dot, 6 wide patterned, 7 dotted
    int width = 1;
    TColor color = 0;
    uint16_t customPattern = 0x3333; // the pattern of style 6
};
TLineStyleSetting& LineStyleSetting();
void ResetLineStyleSetting();

// Returns the style code.
int SetLineStyle(int style, int width, TColor color);
// A line in the global style; style 6 draws the wide patterned line.
void DrawStyledLine(TCanvas& canvas, int x1, int y1, int x2, int y2);
// The same without the wide patterned line (style 6 draws dotted).
void DrawStyledLineSimple(TCanvas& canvas, int x1, int y1, int x2, int y2);
// A line in the 16-bit on/off pattern (each bit two pixels) at any width up to
// 11: strokes across the line at every "on" pixel of its longer axis, the second
// end left out.
void DrawThickDottedLine(TCanvas& canvas, int x1, int y1, int x2, int y2, TColor color,
                         uint16_t pattern, int width);
// Pen width 1 and the pattern's pen style, then the line.
void DrawPatternLine(TCanvas& canvas, int x1, int y1, int x2, int y2, uint16_t pattern);

// X = floor((x - ox) sx + 0.5), Y = floor(H - (y - oy) sy + 0.5).
TPoint WorldToPixel(double x, double y, double scaleX, double originX, double scaleY,
                    double originY, double height);
void DrawWorldLine(TCanvas& canvas, double scaleX, double originX, double scaleY, double originY,
                   double height, double x1, double y1, double x2, double y2);
void DrawWorldLine(TCanvas& canvas, double scaleX, double originX, double scaleY, double originY,
                   double height, const TPoint2& a, const TPoint2& b);

void SetCanvasPen(TCanvas& canvas, int width, TColor color, TPenStyle style);
// A 2-pixel line in the lighter shade with its darker shade 2 pixels left (above).
void DrawRaisedLineV(TCanvas& canvas, int x, int y1, int y2, TColor color);
void DrawRaisedLineH(TCanvas& canvas, int x1, int x2, int y, TColor color);

// The rubber band of point input: a lime line 3 pixels wide from the anchor to
// the new point, drawn from inside the paint event of the view's overlay (the
// view repaints its overlay, which takes the previous band away); the last point
// becomes the new point. The pen mode stays copy.
void DrawRubberBandLine(TCanvas& canvas, const TPoint& anchor, const TPoint& newPoint,
                        TPoint& lastPoint);

// The part of the infinite line through P and Q between its first two crossings
// with the rectangle's sides (strictly inside a side); nothing otherwise.
void DrawLineThroughRect(TCanvas& canvas, const TRect& rect, const TPoint2& p, const TPoint2& q);
// The line through C in the direction (radians, counterclockwise on the screen).
void DrawDirectionThroughRect(TCanvas& canvas, const TRect& rect, const TPoint& c, double angle);

// ---- Areas and shapes -------------------------------------------------------

void DrawRectFrame(TCanvas& canvas, TColor penColor, int penWidth, const TRect& rect);
// Leaves the brush style solid.
void FillRectWithFrame(TCanvas& canvas, TColor penColor, int penWidth, TColor brushColor,
                       TBrushStyle brushStyle, const TRect& rect);
void FillRectSolid(TCanvas& canvas, TColor penColor, int penWidth, TColor brushColor,
                   const TRect& rect);
void FillRectNoFrame(TCanvas& canvas, TColor color, const TRect& rect);
void FillRectPenStyle(TCanvas& canvas, TColor brushColor, TPenStyle penStyle, const TRect& rect);
// With a pen width p > 0 the pen and brush are set and the right and bottom
// edges grow by p / 2; the brush style is solid afterwards.
void DrawRectStyled(TCanvas& canvas, const TRect& rect, int penWidth, TColor penColor,
                    TColor brushColor, TBrushStyle brushStyle);
void FillPolygon(TCanvas& canvas, int count, const TPoint* points, TColor penColor,
                 TColor brushColor);
void FillPolygonNoFrame(TCanvas& canvas, int count, const TPoint* points, TColor color);
void DrawPolygonStyled(TCanvas& canvas, int count, const TPoint* points, int penWidth,
                       TColor penColor, TColor brushColor, TBrushStyle brushStyle);
void FillQuadNoFrame(TCanvas& canvas, int x1, int y1, int x2, int y2, int x3, int y3, int x4,
                     int y4, TColor color);
// A bar with a lighter top face and a darker right face, depth (dx, dy).
void DrawBar3D(TCanvas& canvas, int x1, int y1, int x2, int y2, int dx, int dy, TColor color);
void DrawEllipse(TCanvas& canvas, const TRect& rect, TColor color, bool filled);
// Leaves the brush style clear.
void DrawEllipseOutline(TCanvas& canvas, TColor color, bool hollow, const TRect& rect);
void DrawCircle(TCanvas& canvas, int x, int y, int radius);
// A blue 16-pixel square about the point with a tick across each side.
void DrawTargetMarker(TCanvas& canvas, const TPoint& p);
// An orange circle with a tick across it at the top, bottom, left and right.
void DrawCircleMarker(TCanvas& canvas, const TPoint& p, int radius);

// ---- Waiting ----------------------------------------------------------------

// Waits the given number of milliseconds. Pending events of the user interface
// are processed meanwhile (Progress::ProcessPendingEvents), so the windows stay
// responsive; between them the thread sleeps instead of spinning. 0 returns at
// once.
void WaitTicks(int milliseconds);
