#include "reports/textmagnifier.h"

#include <cmath>

TTextMagnifier::TTextMagnifier(TCanvas& canvas, double factor)
    : canvas_(canvas), surface_(canvas.Handle()), factor_(factor > 0.0 ? factor : 1.0) {
    const int ppi = canvas.Font.PixelsPerInch;
    canvas.SetHandle(this);
    canvas.Font.PixelsPerInch = ppi;
}

TTextMagnifier::~TTextMagnifier() {
    const int ppi = canvas_.Font.PixelsPerInch;
    canvas_.SetHandle(surface_);
    canvas_.Font.PixelsPerInch = ppi;
}

TCanvasFont TTextMagnifier::Magnified(const TCanvasFont& font) const {
    TCanvasFont larger = font;
    larger.SetHeight(static_cast<int>(std::lround(font.Height() * factor_)));
    return larger;
}

void TTextMagnifier::Line(const TCanvasPen& pen, TPoint from, TPoint to) {
    if (surface_) {
        surface_->Line(pen, from, to);
    }
}

void TTextMagnifier::Polygon(const TCanvasPen& pen, const TCanvasBrush& brush, const TPoint* points,
                             int count) {
    if (surface_) {
        surface_->Polygon(pen, brush, points, count);
    }
}

void TTextMagnifier::Rectangle(const TCanvasPen& pen, const TCanvasBrush& brush,
                               const TRect& rect) {
    if (surface_) {
        surface_->Rectangle(pen, brush, rect);
    }
}

void TTextMagnifier::FillRect(const TCanvasBrush& brush, const TRect& rect) {
    if (surface_) {
        surface_->FillRect(brush, rect);
    }
}

void TTextMagnifier::Ellipse(const TCanvasPen& pen, const TCanvasBrush& brush, const TRect& rect) {
    if (surface_) {
        surface_->Ellipse(pen, brush, rect);
    }
}

void TTextMagnifier::Arc(const TCanvasPen& pen, const TRect& box, TPoint start, TPoint end) {
    if (surface_) {
        surface_->Arc(pen, box, start, end);
    }
}

void TTextMagnifier::SetPixel(TPoint at, TColor color) {
    if (surface_) {
        surface_->SetPixel(at, color);
    }
}

void TTextMagnifier::Text(const TCanvasFont& font, const TCanvasBrush& brush, TPoint at,
                          const std::string& text, const TRect* clip) {
    if (surface_) {
        surface_->Text(Magnified(font), brush, at, text, clip);
    }
}

TSize TTextMagnifier::TextExtent(const TCanvasFont& font, const std::string& text) {
    return surface_ ? surface_->TextExtent(Magnified(font), text) : TSize{};
}

TTextMetrics TTextMagnifier::TextMetrics(const TCanvasFont& font) {
    return surface_ ? surface_->TextMetrics(Magnified(font)) : TTextMetrics{};
}

TRect TTextMagnifier::ClipRect() {
    return surface_ ? surface_->ClipRect() : TRect{};
}

int TTextMagnifier::MappingMode() {
    return surface_ ? surface_->MappingMode() : MM_TEXT;
}

int TTextMagnifier::PixelsPerInch() {
    return surface_ ? surface_->PixelsPerInch() : 96;
}
