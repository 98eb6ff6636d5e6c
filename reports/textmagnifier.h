#pragma once
// Larger type for a drawing made for a larger box. While an object of this
// class lives, the canvas draws through it: every text is drawn, and measured,
// in a font whose height is the given factor times the one asked for, and
// everything else goes to the canvas' own surface unchanged. A graph drawn
// into a small box of a page thus keeps its layout and gets type that can be
// read (its own fonts shrink with its box). At the end the canvas gets back
// the surface it had.

#include "core/canvas.h"

class TTextMagnifier final : public TCanvasBackend {
public:
    TTextMagnifier(TCanvas& canvas, double factor);
    ~TTextMagnifier() override;
    TTextMagnifier(const TTextMagnifier&) = delete;
    TTextMagnifier& operator=(const TTextMagnifier&) = delete;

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
    TCanvasFont Magnified(const TCanvasFont& font) const;

    TCanvas& canvas_;
    TCanvasBackend* surface_; // the canvas' surface before, given back at the end
    double factor_;
};
