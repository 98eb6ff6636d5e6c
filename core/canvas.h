#pragma once
// The canvas the system's drawing code works on, in place of the class library's
// canvas: a pen, a brush, a font and a pen position, and the primitives drawn
// with them on the attached surface (its handle). Without a surface every
// primitive does nothing and measures give zero.

#include "core/canvasbackend.h"

#include <string>

class TCanvas {
public:
    TCanvasPen Pen;
    TCanvasBrush Brush;
    TCanvasFont Font;
    TPoint PenPos;

    TCanvas() = default;
    explicit TCanvas(TCanvasBackend* handle) { SetHandle(handle); }
    virtual ~TCanvas() = default;
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    // Attaches a surface (not owned); the font takes the surface's resolution.
    void SetHandle(TCanvasBackend* handle);
    TCanvasBackend* Handle() const { return handle_; }

    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    // The points 0..lastIndex.
    void Polygon(const TPoint* points, int lastIndex);
    void Rectangle(int x1, int y1, int x2, int y2);
    void Rectangle(const TRect& rect) { Rectangle(rect.left, rect.top, rect.right, rect.bottom); }
    void FillRect(const TRect& rect);
    void Ellipse(int x1, int y1, int x2, int y2);
    void Ellipse(const TRect& rect) { Ellipse(rect.left, rect.top, rect.right, rect.bottom); }
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void SetPixel(int x, int y, TColor color);

    void TextOut(int x, int y, const std::string& text);
    // Text at (x, y) clipped to the rectangle.
    void TextRect(const TRect& clip, int x, int y, const std::string& text);
    TSize TextExtent(const std::string& text);
    int TextWidth(const std::string& text) { return TextExtent(text).cx; }
    int TextHeight(const std::string& text) { return TextExtent(text).cy; }
    TTextMetrics GetTextMetrics();

    TRect ClipRect();
    int MappingMode();

private:
    TCanvasBackend* handle_ = nullptr;
};

namespace Dvk::Graphics {

// Saves and restores a canvas's brush, pen and font (the copy mode of the class
// library's canvas is the pen's mode here).
class TCanvasProperty {
public:
    void Save(const TCanvas& canvas);
    void Restore(TCanvas& canvas) const;

private:
    TCanvasBrush brush_;
    TCanvasPen pen_;
    TCanvasFont font_;
};

} // namespace Dvk::Graphics
