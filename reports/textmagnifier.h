#pragma once
// Larger type for a drawing made for a larger box. While an object of this
// class lives, the canvas draws through it: every text is drawn, and measured,
// in a font whose height is the given factor times the one asked for, and
// everything else goes to the canvas' own surface unchanged. A graph drawn
// into a small box of a page thus keeps its layout and gets type that can be
// read (its own fonts shrink with its box). At the end the canvas gets back
// the surface it had.

#include "core/forwardingcanvas.h"

class TTextMagnifier final : public TForwardingCanvasBackend {
public:
    TTextMagnifier(TCanvas& canvas, double factor);
    TTextMagnifier(const TTextMagnifier&) = delete;
    TTextMagnifier& operator=(const TTextMagnifier&) = delete;

    void Text(const TCanvasFont& font, const TCanvasBrush& brush, TPoint at,
              const std::string& text, const TRect* clip) override;
    TSize TextExtent(const TCanvasFont& font, const std::string& text) override;
    TTextMetrics TextMetrics(const TCanvasFont& font) override;

private:
    TCanvasFont Magnified(const TCanvasFont& font) const;

    double factor_;
    TCanvasSurfaceScope scope_; // the canvas draws through this object while it lives
};
