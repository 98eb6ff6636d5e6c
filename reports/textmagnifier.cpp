/*
 * Enlarges the font in the text calls alone and leaves the work to the forwarding base, so
 * measured and drawn sizes agree.
 */
#include "reports/textmagnifier.h"

#include <cmath>

// A factor of zero or less becomes 1.0. The scope is the last member, so factor_ is set before the
// canvas draws through this object.
TTextMagnifier::TTextMagnifier(TCanvas& canvas, double factor)
    : TForwardingCanvasBackend(canvas.Handle()), factor_(factor > 0.0 ? factor : 1.0),
      scope_(canvas, this) {}

TCanvasFont TTextMagnifier::Magnified(const TCanvasFont& font) const {
    TCanvasFont larger = font;
    larger.SetHeight(static_cast<int>(std::lround(font.Height() * factor_)));
    return larger;
}

void TTextMagnifier::Text(const TCanvasFont& font, const TCanvasBrush& brush, TPoint at,
                          const std::string& text, const TRect* clip) {
    TForwardingCanvasBackend::Text(Magnified(font), brush, at, text, clip);
}

TSize TTextMagnifier::TextExtent(const TCanvasFont& font, const std::string& text) {
    return TForwardingCanvasBackend::TextExtent(Magnified(font), text);
}

TTextMetrics TTextMagnifier::TextMetrics(const TCanvasFont& font) {
    return TForwardingCanvasBackend::TextMetrics(Magnified(font));
}
