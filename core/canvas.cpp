#include "core/canvas.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

int TCanvasFont::Size() const {
    if (PixelsPerInch <= 0) {
        return 0;
    }
    return static_cast<int>(std::lround(-static_cast<double>(Log.lfHeight) * 72.0 / PixelsPerInch));
}

void TCanvasFont::SetSize(int points) {
    Log.lfHeight =
        -static_cast<int>(std::lround(static_cast<double>(points) * PixelsPerInch / 72.0));
}

void TCanvas::SetHandle(TCanvasBackend* handle) {
    handle_ = handle;
    if (handle_) {
        Font.PixelsPerInch = handle_->PixelsPerInch();
    }
}

void TCanvas::MoveTo(int x, int y) {
    PenPos = {x, y};
}

void TCanvas::LineTo(int x, int y) {
    if (handle_) {
        handle_->Line(Pen, PenPos, {x, y});
    }
    PenPos = {x, y};
}

void TCanvas::Polygon(const TPoint* points, int lastIndex) {
    if (handle_ && points && lastIndex >= 0) {
        handle_->Polygon(Pen, Brush, points, lastIndex + 1);
    }
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (handle_) {
        handle_->Rectangle(Pen, Brush, {x1, y1, x2, y2});
    }
}

void TCanvas::FillRect(const TRect& rect) {
    if (handle_) {
        handle_->FillRect(Brush, rect);
    }
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    if (handle_) {
        handle_->Ellipse(Pen, Brush, {x1, y1, x2, y2});
    }
}

void TCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    if (handle_) {
        handle_->Arc(Pen, {x1, y1, x2, y2}, {x3, y3}, {x4, y4});
    }
}

void TCanvas::SetPixel(int x, int y, TColor color) {
    if (handle_) {
        handle_->SetPixel({x, y}, color);
    }
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
    if (handle_) {
        handle_->Text(Font, Brush, {x, y}, text, nullptr);
    }
    // A text at the far right of the coordinate range leaves the pen there.
    const int64_t end = static_cast<int64_t>(x) + TextWidth(text);
    PenPos = {static_cast<int>(std::clamp<int64_t>(end, INT32_MIN, INT32_MAX)), y};
}

void TCanvas::TextRect(const TRect& clip, int x, int y, const std::string& text) {
    if (handle_) {
        handle_->Text(Font, Brush, {x, y}, text, &clip);
    }
}

TSize TCanvas::TextExtent(const std::string& text) {
    return handle_ ? handle_->TextExtent(Font, text) : TSize{};
}

TTextMetrics TCanvas::GetTextMetrics() {
    return handle_ ? handle_->TextMetrics(Font) : TTextMetrics{};
}

TRect TCanvas::ClipRect() {
    return handle_ ? handle_->ClipRect() : TRect{};
}

int TCanvas::MappingMode() {
    return handle_ ? handle_->MappingMode() : MM_TEXT;
}

namespace Dvk::Graphics {

void TCanvasProperty::Save(const TCanvas& canvas) {
    brush_ = canvas.Brush;
    pen_ = canvas.Pen;
    font_ = canvas.Font;
}

void TCanvasProperty::Restore(TCanvas& canvas) const {
    canvas.Brush = brush_;
    canvas.Pen = pen_;
    canvas.Font = font_;
}

} // namespace Dvk::Graphics
