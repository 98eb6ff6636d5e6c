/*
 * Passes drawing and measuring calls to the target surface, and without one draws nothing and
 * answers with empty values, MM_TEXT and 96. The scope class swaps a canvas' surface in its
 * constructor and restores the earlier one in its destructor. It holds a reference to the canvas
 * and plain pointers to surfaces, owning neither, so the canvas and the earlier surface must
 * outlive the scope. Nested scopes on one canvas must end in reverse order, or an inner surface
 * would be put back last.
 */
#include "core/forwardingcanvas.h"

// An override that alters its arguments can hand them to the base version, which does the null
// test itself.
void TForwardingCanvasBackend::Line(const TCanvasPen& pen, TPoint from, TPoint to) {
    if (target_) {
        target_->Line(pen, from, to);
    }
}

void TForwardingCanvasBackend::Polygon(const TCanvasPen& pen, const TCanvasBrush& brush,
                                       const TPoint* points, int count) {
    if (target_) {
        target_->Polygon(pen, brush, points, count);
    }
}

void TForwardingCanvasBackend::Rectangle(const TCanvasPen& pen, const TCanvasBrush& brush,
                                         const TRect& rect) {
    if (target_) {
        target_->Rectangle(pen, brush, rect);
    }
}

void TForwardingCanvasBackend::FillRect(const TCanvasBrush& brush, const TRect& rect) {
    if (target_) {
        target_->FillRect(brush, rect);
    }
}

void TForwardingCanvasBackend::Ellipse(const TCanvasPen& pen, const TCanvasBrush& brush,
                                       const TRect& rect) {
    if (target_) {
        target_->Ellipse(pen, brush, rect);
    }
}

void TForwardingCanvasBackend::Arc(const TCanvasPen& pen, const TRect& box, TPoint start,
                                   TPoint end) {
    if (target_) {
        target_->Arc(pen, box, start, end);
    }
}

void TForwardingCanvasBackend::SetPixel(TPoint at, TColor color) {
    if (target_) {
        target_->SetPixel(at, color);
    }
}

void TForwardingCanvasBackend::Text(const TCanvasFont& font, const TCanvasBrush& brush, TPoint at,
                                    const std::string& text, const TRect* clip) {
    if (target_) {
        target_->Text(font, brush, at, text, clip);
    }
}

TSize TForwardingCanvasBackend::TextExtent(const TCanvasFont& font, const std::string& text) {
    return target_ ? target_->TextExtent(font, text) : TSize{};
}

TTextMetrics TForwardingCanvasBackend::TextMetrics(const TCanvasFont& font) {
    return target_ ? target_->TextMetrics(font) : TTextMetrics{};
}

TRect TForwardingCanvasBackend::ClipRect() {
    return target_ ? target_->ClipRect() : TRect{};
}

int TForwardingCanvasBackend::MappingMode() {
    return target_ ? target_->MappingMode() : MM_TEXT;
}

int TForwardingCanvasBackend::PixelsPerInch() {
    // Not zero even without a target, so a division by the resolution stays defined.
    return target_ ? target_->PixelsPerInch() : 96;
}

// The earlier surface is read in the initialiser list, before the body replaces it.
TCanvasSurfaceScope::TCanvasSurfaceScope(TCanvas& canvas, TCanvasBackend* surface)
    : canvas_(canvas), previous_(canvas.Handle()) {
    // Saved before SetHandle and written back after it, so the font keeps its resolution whatever
    // the switch does to it.
    const int ppi = canvas_.Font.PixelsPerInch;
    canvas_.SetHandle(surface);
    canvas_.Font.PixelsPerInch = ppi;
}

TCanvasSurfaceScope::~TCanvasSurfaceScope() {
    // Read again here instead of kept from the constructor, so a resolution set on the font during
    // the scope outlasts it.
    const int ppi = canvas_.Font.PixelsPerInch;
    canvas_.SetHandle(previous_);
    canvas_.Font.PixelsPerInch = ppi;
}
