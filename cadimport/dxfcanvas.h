#pragma once
// A drawing canvas that paints nothing: the line and text calls of the plan
// drawing code become DXF LINE and TEXT entities, written at once, in call
// order, to a DXF file its user has opened. Every routine that draws a roof
// plan on a TDvkCanvas draws the same figure into the file when handed one.
//
// Calls in world coordinates (metres) write their points as given; calls in
// pixels go back to world coordinates through the inverse of the view
// transform, so their geometry lands on the pixel grid of the view the user
// installs (normally the plan window's scale, origin and client rectangle).
// Text always passes through pixels. Arcs, circles, ellipses and dots write
// nothing. Pen, brush and font changes of the drawing calls stay in force.
//
// Nothing is written before a transform with non-zero, finite scales is set
// (SetTransform refuses any other), and texts need a positive pixels-per-metre
// scale. The file is never opened, flushed or closed here.

#include "cadimport/cadline.h"
#include "cadimport/dxfcolor.h"
#include "cadimport/moji.h"
#include "core/binfile.h"
#include "core/dvkcanvas.h"

#include <string>

class TDXFCanvas : public TDvkCanvas {
public:
    // Entities go to the file with the settings' drawing unit, colour switch
    // and code page; both records start on layer "0".
    explicit TDXFCanvas(HBINFILE file, DxfSettings settings = {});
    ~TDXFCanvas() override = default;

    // The brush and the pen (with its mode) of the canvas given; not its font.
    // Nothing for none.
    void AssignCanvasState(const TCanvas* canvas);
    // The scale of the exported view: turns font heights in pixels into text
    // heights in metres. Values that are not positive and finite change nothing.
    void SetPixelsPerMetre(double pixelsPerMetre);
    double GetPixelsPerMetre() const { return pixelsPerMetre_; }
    // Every entity written afterwards carries the name in group 8.
    void SetLayerName(const std::string& name);
    const std::string& GetLayerName() const { return layerName_; }
    // A transform with non-zero, finite scales has been set.
    bool HasTransform() const { return transformValid_; }

    // x = x origin + (x' - left - 0.5) / x scale,
    // y = y origin + (top + height + 0.5 - y') / y scale.
    TPoint2 ScreenToWorld(int x, int y) const;

    // One TEXT at the world point, in the font's colour, its height the font
    // height over pixels per metre, turned by the font's escapement.
    void TextOutWorld(double x, double y, const std::string& text);
    // One TEXT whose top-left corner is at the pixel: the anchor is moved down
    // the turned text's height to its foot, then taken to the world.
    void TextOut(int x, int y, const std::string& text);

    using TDvkCanvas::LineWorld;

    // Lines between consecutive points, and the closing line from three points on.
    void Polygon(const TPoint* points, int lastIndex) override;
    // Nothing below three points; otherwise lines and the closing line.
    void PolygonWorld(const TPoint3* points, int lastIndex) override;
    // (x1, y1)-(x1, y2), (x1, y1)-(x2, y1), (x1, y2)-(x2, y2), (x2, y2)-(x2, y1).
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void Rectangle(const TRect& rect) override;

    // The formatted texts (cut to 199 bytes of the code page) return their
    // length in those bytes and write one TEXT each; the font height is not
    // checked.
    int TextOutFormatV(int x, int y, TColor color, const char* format, va_list args) override;
    int TextOutWorldFormatV(double x, double y, TColor color, const char* format,
                            va_list args) override;
    int TextOutRotatedV(double x, double y, double angle, TColor color, const char* format,
                        va_list args) override;

    // Stored as the base does; a zero or non-finite scale is refused and the
    // transform stays as it was.
    void SetTransform(double scaleX, double originX, double scaleY, double originY,
                      int viewportLeft, int viewportTop, int viewportWidth,
                      int viewportHeight) override;
    // x' = trunc(left + (x - x origin) x scale + 0.5),
    // y' = trunc((top + height) - (y - y origin) y scale + 0.5).
    TPoint WorldToScreen(double x, double y) override;

    void Line(int x1, int y1, int x2, int y2) override;
    // Both ends to the world, then LineWorld.
    void LineHook(int x1, int y1, int x2, int y2) override;
    // One LINE in the pen's colour.
    void LineWorld(double x1, double y1, double x2, double y2) override;
    // A square of four lines, 2n pixels across; the pen and brush stay set.
    void MarkerWorld(double x, double y, int n, TColor penColor, int penWidth, TColor brushColor,
                     TBrushStyle brushStyle) override;
    void ArcWorld(double cx, double cy, double radius, double angle1, double angle2,
                  TColor penColor, int penWidth, TPenStyle penStyle) override;
    void CircleWorld(double cx, double cy, double radius, TColor penColor, int penWidth,
                     TPenStyle penStyle, TColor brushColor, TBrushStyle brushStyle) override;
    void EllipseWorld(double cx, double cy, double rx, double ry, TColor penColor, int penWidth,
                      TPenStyle penStyle) override;
    void DotWorld(double x, double y, int n, TColor color) override;
    // Both corners to the world, then RectangleStyledWorld.
    void RectangleStyled(int x1, int y1, int x2, int y2, int penWidth, TColor penColor,
                         TColor brushColor, TBrushStyle brushStyle) override;
    void RectangleStyledHook(int x1, int y1, int x2, int y2, int penWidth, TColor penColor,
                             TColor brushColor, TBrushStyle brushStyle) override;
    // With a positive width the pen and brush are set first; four lines
    // p1-(x1, y2), (x1, y2)-p2, p2-(x2, y1), (x2, y1)-p1; the brush ends solid.
    void RectangleStyledWorld(double x1, double y1, double x2, double y2, int penWidth,
                              TColor penColor, TColor brushColor, TBrushStyle brushStyle) override;
    // Extension lines from both ends 0.6 m along the left normal, the
    // dimension line 0.5 m out, and the length ("0.000") in red at 0.4 of the
    // way, 0.7 m out, along the segment in a font of 0.3 m.
    void DrawDimension(TLine2 segment) override;

private:
    HBINFILE file_;
    DxfSettings settings_;
    double pixelsPerMetre_ = 0.0;
    TSen line_;
    TMoji text_;
    std::string layerName_;
    bool transformValid_ = false;
};
