#pragma once
// The drawing origin of the model-view charts' 3D drawing. While an object of
// this class lives, the canvas draws through it and every primitive is moved
// by the origin it was given (in canvas units, over the canvas' own surface);
// at its end the canvas gets back the surface it had. The origin thus belongs
// to one drawing on one canvas: drawings interleaved on a screen, a printer
// page and a metafile cannot restore each other's origin. A second origin on a
// canvas that already has one is taken from the surface, not added to the first.

#include "core/forwardingcanvas.h"

class TGraphDrawOrigin final : public TForwardingCanvasBackend {
public:
    TGraphDrawOrigin(TCanvas& canvas, int x, int y);
    TGraphDrawOrigin(const TGraphDrawOrigin&) = delete;
    TGraphDrawOrigin& operator=(const TGraphDrawOrigin&) = delete;

    int X() const { return x_; }
    int Y() const { return y_; }

    void Line(const TCanvasPen& pen, TPoint from, TPoint to) override;
    void Polygon(const TCanvasPen& pen, const TCanvasBrush& brush, const TPoint* points,
                 int count) override;
    void Rectangle(const TCanvasPen& pen, const TCanvasBrush& brush, const TRect& rect) override;
    void FillRect(const TCanvasBrush& brush, const TRect& rect) override;
    void Ellipse(const TCanvasPen& pen, const TCanvasBrush& brush, const TRect& rect) override;
    void Arc(const TCanvasPen& pen, const TRect& box, TPoint start, TPoint end) override;
    void SetPixel(TPoint at, TColor color) override;
    void Text(const TCanvasFont& font, const TCanvasBrush& brush, TPoint at,
              const std::string& text, const TRect* clip) override;
    TRect ClipRect() override;

private:
    TPoint Moved(TPoint p) const;
    TRect Moved(const TRect& r) const;

    int x_;
    int y_;
    TCanvasSurfaceScope scope_; // the canvas draws through this object while it lives
};
