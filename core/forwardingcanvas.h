#pragma once
// A surface that passes every primitive on to another surface unchanged, the
// base of the surfaces that change one thing on the way (an origin, a clip,
// larger type) and leave the rest to the surface behind them: each overrides
// only the calls it changes. Without a target it draws nothing and measures
// zero, as a canvas without a surface does.
//
// TCanvasSurfaceScope puts a surface on a canvas for its lifetime and gives the
// canvas back the surface it had at the end; the canvas' font keeps the
// resolution it had throughout.

#include "core/canvas.h"

#include <string>

class TForwardingCanvasBackend : public TCanvasBackend {
public:
    explicit TForwardingCanvasBackend(TCanvasBackend* target) : target_(target) {}

    // Where the primitives go; null when nowhere.
    TCanvasBackend* Target() const { return target_; }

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
    TSize TextExtent(const TCanvasFont& font, const std::string& text) override;
    TTextMetrics TextMetrics(const TCanvasFont& font) override;
    TRect ClipRect() override;
    int MappingMode() override;
    int PixelsPerInch() override;

private:
    TCanvasBackend* target_;
};

class TCanvasSurfaceScope {
public:
    TCanvasSurfaceScope(TCanvas& canvas, TCanvasBackend* surface);
    ~TCanvasSurfaceScope();
    TCanvasSurfaceScope(const TCanvasSurfaceScope&) = delete;
    TCanvasSurfaceScope& operator=(const TCanvasSurfaceScope&) = delete;

    // The canvas' surface before the scope.
    TCanvasBackend* Previous() const { return previous_; }

private:
    TCanvas& canvas_;
    TCanvasBackend* previous_;
};
