#pragma once
// The world-coordinate drawing canvas of plan drawings: a canvas with a
// world-to-pixel transform, anchored, formatted and rotated text, world lines,
// arcs, circles, ellipses, markers, dots, styled rectangles, plate polygons and
// dimension lines, and a stack of saved pen and brush states.
//
// World coordinates are metres with y up; pixels are device units with y down.
// Every drawing operation is virtual so that a derived canvas (the DXF canvas)
// can send the same calls elsewhere: a world line goes LineWorld -> LineHook ->
// Line, a world rectangle RectangleWorld -> RectangleStyledWorld ->
// RectangleStyled -> RectangleStyledHook, and a derived canvas overrides the
// step it needs. The formatted-text operations are virtual in their va_list form.
//
// The canvas owns no surface: attach one with SetHandle, and set the font (a
// positive height in pixels) before drawing text.

#include "core/canvas.h"
#include "core/formatprintf.h"
#include "core/line.h"
#include "core/point.h"

#include <cstdarg>
#include <string>
#include <vector>

class Tplate;

// Anchor codes of the world text operations: the point given is this corner or
// middle of the text box. Any other value acts as kAlignLeftTop.
enum : int {
    kAlignLeftTop = 0,
    kAlignCenterTop = 1,
    kAlignRightTop = 2,
    kAlignLeftMiddle = 3,
    kAlignCenterMiddle = 4,
    kAlignRightMiddle = 5,
    kAlignLeftBottom = 6,
    kAlignCenterBottom = 7,
    kAlignRightBottom = 8,
};

class TDvkCanvas : public TCanvas {
public:
    struct penData {
        int width;
        TPenStyle style;
        TColor color;
        TPenMode mode;
    };
    struct brushData {
        TBrushStyle style;
        TColor color;
    };

    TDvkCanvas() = default;
    ~TDvkCanvas() override = default;

    virtual void SetTextOffset(int dx, int dy);
    // The points 0..lastIndex with the current pen and brush.
    virtual void Polygon(const TPoint* points, int lastIndex);
    // x and y of each point through WorldToScreen, then Polygon.
    virtual void PolygonWorld(const TPoint3* points, int lastIndex);
    virtual void Rectangle(int x1, int y1, int x2, int y2);
    virtual void Rectangle(const TRect& rect);

    // Formatted text with its top-left corner at the pixel; nothing (0) when
    // the font height is not positive. Returns the number of characters printed
    // (counted as the ANSI code page counts them).
    int TextOutFormat(int x, int y, TColor color, const char* format, ...)
        __attribute__((format(printf, 5, 6)));
    // Formatted text at a world point, anchored by the centre column of the
    // alignment codes, then moved by the text offset (a positive y moves down).
    int TextOutWorldFormat(double x, double y, TColor color, const char* format, ...)
        __attribute__((format(printf, 5, 6)));
    // Text turned by the angle (radians, counterclockwise) about the world point,
    // anchored by the alignment code and moved by the text offset (a positive y
    // moves up here). Replaces the canvas font by one at that angle.
    int TextOutRotated(double x, double y, double angle, TColor color, const char* format, ...)
        __attribute__((format(printf, 6, 7)));
    // Rotated text at the font's own orientation, in the font's colour.
    int TextOutFontAngle(double x, double y, const char* format, ...)
        __attribute__((format(printf, 4, 5)));

    virtual int TextOutFormatV(int x, int y, TColor color, const char* format, va_list args);
    virtual int TextOutWorldFormatV(double x, double y, TColor color, const char* format,
                                    va_list args);
    virtual int TextOutRotatedV(double x, double y, double angle, TColor color, const char* format,
                                va_list args);
    virtual int TextOutFontAngleV(double x, double y, const char* format, va_list args);

    virtual void SetTransform(double scaleX, double originX, double scaleY, double originY,
                              int viewportLeft, int viewportTop, int viewportWidth,
                              int viewportHeight);
    // X = floor((x - origin x) scale x + 0.5) + left;
    // Y = (top + height) - floor((y - origin y) scale y - 0.5), which puts every
    // y one pixel below plain rounding. A non-finite or out-of-range result is (0, 0).
    virtual TPoint WorldToScreen(double x, double y);

    virtual void Line(int x1, int y1, int x2, int y2);
    virtual void LineHook(int x1, int y1, int x2, int y2);
    virtual void LineWorld(double x1, double y1, double x2, double y2);
    // Sets the pen colour and width (they stay set), then the plain LineWorld.
    virtual void LineWorld(double x1, double y1, double x2, double y2, TColor color, int width);
    // A square of half size n pixels about the point; the pen and brush come back.
    virtual void MarkerWorld(double x, double y, int n, TColor penColor, int penWidth,
                             TColor brushColor, TBrushStyle brushStyle);
    // Counterclockwise arc from angle1 to angle2 (radians); nothing when both
    // directions land on the same pixel. The pen settings stay.
    virtual void ArcWorld(double cx, double cy, double radius, double angle1, double angle2,
                          TColor penColor, int penWidth, TPenStyle penStyle);
    // brushColor clNoColor (-1) takes the pen colour; the settings stay.
    virtual void CircleWorld(double cx, double cy, double radius, TColor penColor, int penWidth,
                             TPenStyle penStyle, TColor brushColor, TBrushStyle brushStyle);
    virtual void EllipseWorld(double cx, double cy, double rx, double ry, TColor penColor,
                              int penWidth, TPenStyle penStyle);
    // n < 1: nothing; n = 1: one pixel; larger: a disc 2n - 1 pixels across.
    // colour clNoColor keeps the pen and brush colours.
    virtual void DotWorld(double x, double y, int n, TColor color);
    virtual void SetPen(TPenStyle style, int width, TColor color);
    virtual void SetPen(int width, TColor color, TPenStyle style);
    virtual void RectangleStyled(int x1, int y1, int x2, int y2, int penWidth, TColor penColor,
                                 TColor brushColor, TBrushStyle brushStyle);
    // With a pen width p > 0 the pen and brush are set, and the right and bottom
    // edges grow by p / 2; otherwise the current pen and brush draw.
    virtual void RectangleStyledHook(int x1, int y1, int x2, int y2, int penWidth, TColor penColor,
                                     TColor brushColor, TBrushStyle brushStyle);
    virtual void RectangleStyledWorld(double x1, double y1, double x2, double y2, int penWidth,
                                      TColor penColor, TColor brushColor, TBrushStyle brushStyle);
    // RectangleStyledWorld with the current pen and brush.
    virtual void RectangleWorld(double x1, double y1, double x2, double y2);
    // Dimension line along the segment with its length as text.
    virtual void DrawDimension(TLine2 segment);

    // PolygonWorld of the plate's view points. Defined with the plate in geometry/.
    void PolygonOfPlate(Tplate& plate);

    void PushState();
    // Nothing when a stack is empty.
    void PopState();

    void SetTextAlignment(int alignment) { textAlignment_ = alignment; }
    int GetTextAlignment() const { return textAlignment_; }
    // Moves a text's anchor for the alignment: a quarter of the font height
    // per character to the left for the centred kinds, half or all of the
    // height up for the middle and bottom ones.
    static void AlignTextAnchor(TPoint& p, int alignment, int length, int height);
    int GetTextOffsetX() const { return textOffsetX_; }
    int GetTextOffsetY() const { return textOffsetY_; }
    double GetScaleX() const { return scaleX_; }
    double GetScaleY() const { return scaleY_; }
    double GetOriginX() const { return originX_; }
    double GetOriginY() const { return originY_; }
    TRect GetViewport() const {
        return {viewportLeft_, viewportTop_, viewportLeft_ + viewportWidth_,
                viewportTop_ + viewportHeight_};
    }
    size_t StateDepth() const { return penStack_.size(); }

protected:
    // Replaces the canvas font by one at the angle (radians): the current
    // height, the user-interface charset and face, everything else zero.
    void SetRotatedFont(double angle);

private:
    std::vector<penData> penStack_;
    std::vector<brushData> brushStack_;
    double scaleX_ = 0.0;
    double originX_ = 0.0;
    double scaleY_ = 0.0;
    double originY_ = 0.0;
    int viewportLeft_ = 0;
    int viewportTop_ = 0;
    int viewportWidth_ = 0;
    int viewportHeight_ = 0;
    int textAlignment_ = 0;
    int textOffsetX_ = 0;
    int textOffsetY_ = 0;
};

// The turn of a text along a line at the angle (radians, -pi..pi) that reads
// upright: from the left, or upwards; flipped when that is half a turn from
// the line's own.
struct TUprightAngle {
    double angle;
    bool flipped;
};
TUprightAngle UprightAngle(double angle);

// A labelled dimension line: extension and dimension lines in world units, the
// length (times the factor) as text centred on the line's middle on its outer
// side, and the index on its inner side unless it is -1, both reading upright.
// The text height is in world units. Leaves the canvas's text alignment and
// offset set.
void DrawLineDimension(TLine2 segment, TDvkCanvas& canvas, double lengthFactor, double textHeight,
                       int index);
