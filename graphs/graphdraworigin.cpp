#include "graphs/graphdraworigin.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

// A coordinate moved by the origin, held within the int range.
int32_t OriginMoved(int32_t v, int32_t by) {
    const int64_t sum = static_cast<int64_t>(v) + by;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

} // namespace

TGraphDrawOrigin::TGraphDrawOrigin(TCanvas& canvas, int x, int y)
    : canvas_(canvas), saved_(canvas.Handle()), surface_(canvas.Handle()), x_(x), y_(y) {
    if (auto* outer = dynamic_cast<TGraphDrawOrigin*>(saved_)) {
        surface_ = outer->surface_;
    }
    const int ppi = canvas.Font.PixelsPerInch;
    canvas.SetHandle(this);
    canvas.Font.PixelsPerInch = ppi;
}

TGraphDrawOrigin::~TGraphDrawOrigin() {
    const int ppi = canvas_.Font.PixelsPerInch;
    canvas_.SetHandle(saved_);
    canvas_.Font.PixelsPerInch = ppi;
}

TPoint TGraphDrawOrigin::Moved(TPoint p) const {
    return {OriginMoved(p.x, x_), OriginMoved(p.y, y_)};
}

TRect TGraphDrawOrigin::Moved(const TRect& r) const {
    return {OriginMoved(r.left, x_), OriginMoved(r.top, y_), OriginMoved(r.right, x_),
            OriginMoved(r.bottom, y_)};
}

void TGraphDrawOrigin::Line(const TCanvasPen& pen, TPoint from, TPoint to) {
    if (surface_) {
        surface_->Line(pen, Moved(from), Moved(to));
    }
}

void TGraphDrawOrigin::Polygon(const TCanvasPen& pen, const TCanvasBrush& brush,
                               const TPoint* points, int count) {
    if (!surface_ || !points || count <= 0) {
        return;
    }
    std::vector<TPoint> moved(points, points + count);
    for (TPoint& p : moved) {
        p = Moved(p);
    }
    surface_->Polygon(pen, brush, moved.data(), count);
}

void TGraphDrawOrigin::Rectangle(const TCanvasPen& pen, const TCanvasBrush& brush,
                                 const TRect& rect) {
    if (surface_) {
        surface_->Rectangle(pen, brush, Moved(rect));
    }
}

void TGraphDrawOrigin::FillRect(const TCanvasBrush& brush, const TRect& rect) {
    if (surface_) {
        surface_->FillRect(brush, Moved(rect));
    }
}

void TGraphDrawOrigin::Ellipse(const TCanvasPen& pen, const TCanvasBrush& brush,
                               const TRect& rect) {
    if (surface_) {
        surface_->Ellipse(pen, brush, Moved(rect));
    }
}

void TGraphDrawOrigin::Arc(const TCanvasPen& pen, const TRect& box, TPoint start, TPoint end) {
    if (surface_) {
        surface_->Arc(pen, Moved(box), Moved(start), Moved(end));
    }
}

void TGraphDrawOrigin::SetPixel(TPoint at, TColor color) {
    if (surface_) {
        surface_->SetPixel(Moved(at), color);
    }
}

void TGraphDrawOrigin::Text(const TCanvasFont& font, const TCanvasBrush& brush, TPoint at,
                            const std::string& text, const TRect* clip) {
    if (!surface_) {
        return;
    }
    if (clip) {
        const TRect movedClip = Moved(*clip);
        surface_->Text(font, brush, Moved(at), text, &movedClip);
    } else {
        surface_->Text(font, brush, Moved(at), text, nullptr);
    }
}

TSize TGraphDrawOrigin::TextExtent(const TCanvasFont& font, const std::string& text) {
    return surface_ ? surface_->TextExtent(font, text) : TSize{};
}

TTextMetrics TGraphDrawOrigin::TextMetrics(const TCanvasFont& font) {
    return surface_ ? surface_->TextMetrics(font) : TTextMetrics{};
}

TRect TGraphDrawOrigin::ClipRect() {
    if (!surface_) {
        return {};
    }
    const TRect r = surface_->ClipRect();
    const int32_t bx = x_ == std::numeric_limits<int32_t>::min() ? x_ + 1 : x_;
    const int32_t by = y_ == std::numeric_limits<int32_t>::min() ? y_ + 1 : y_;
    return {OriginMoved(r.left, -bx), OriginMoved(r.top, -by), OriginMoved(r.right, -bx),
            OriginMoved(r.bottom, -by)};
}

int TGraphDrawOrigin::MappingMode() {
    return surface_ ? surface_->MappingMode() : MM_TEXT;
}

int TGraphDrawOrigin::PixelsPerInch() {
    return surface_ ? surface_->PixelsPerInch() : 96;
}
