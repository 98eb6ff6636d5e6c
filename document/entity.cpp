#include "document/entity.h"

#include "core/canvas.h"
#include "core/line.h"
#include "document/kage.h"

#include <cmath>
#include <optional>

namespace Zuzi {

TPoint3 TEntity::GetPoint(int) const {
    return {0.0, 0.0, 0.0};
}

int TEntity::GetPointCount() const {
    return 0;
}

void TEntity::Assign(const TEntity&) {}

TPoint3 TPolyLine::GetPoint(int index) const {
    if (index < 0 || index >= GetPointCount()) {
        return {0.0, 0.0, 0.0};
    }
    return Points[static_cast<std::size_t>(index)];
}

void TPolyLine::Assign(const TEntity& other) {
    if (&other == this) {
        return;
    }
    if (const auto* line = dynamic_cast<const TPolyLine*>(&other)) {
        Points = line->Points;
        Pen = line->Pen;
        Brush = line->Brush;
        PointSize = line->PointSize;
    }
}

namespace {

// The screen pixel of a model point, truncated toward zero; none when the
// point does not map (no drawer, a coordinate that is not a number) or lies
// beyond what a pixel coordinate can hold.
std::optional<TPoint> EntityPixel(const Tkage& document, const TPoint3& point) {
    constexpr double kLimit = 1 << 30;
    const TPoint2 s = document.WorldToScreen(point);
    if (!(std::fabs(s.x) < kLimit && std::fabs(s.y) < kLimit)) {
        return std::nullopt;
    }
    return TPoint{static_cast<int>(std::trunc(s.x)), static_cast<int>(std::trunc(s.y))};
}

} // namespace

void TPolyLine::Draw(TCanvas& canvas, const Tkage& document) const {
    if (Points.empty()) {
        return;
    }
    Dvk::Graphics::TCanvasProperty saved;
    saved.Save(canvas);
    canvas.Pen = Pen;
    canvas.Brush = Brush;
    std::vector<std::optional<TPoint>> pixels;
    pixels.reserve(Points.size());
    for (const TPoint3& p : Points) {
        pixels.push_back(EntityPixel(document, p));
    }
    if (Pen.Width != 0) {
        // A point that does not map breaks the line on both sides of it.
        for (std::size_t i = 1; i < pixels.size(); ++i) {
            if (pixels[i - 1] && pixels[i]) {
                canvas.MoveTo(pixels[i - 1]->x, pixels[i - 1]->y);
                canvas.LineTo(pixels[i]->x, pixels[i]->y);
            }
        }
    }
    if (PointSize != 0) {
        const int s = PointSize;
        for (const auto& p : pixels) {
            if (p) {
                canvas.Ellipse(p->x - s, p->y - s, p->x + s, p->y + s);
            }
        }
    }
    saved.Restore(canvas);
}

bool TPolyLine::HitTest(const TPoint2& mouse, const Tkage& document) const {
    if (Points.empty()) {
        return false;
    }
    TPoint2 previous = document.WorldToScreen(Points.front());
    for (std::size_t i = 1; i < Points.size(); ++i) {
        const TPoint2 next = document.WorldToScreen(Points[i]);
        const TLine2 segment(previous.x, previous.y, next.x, next.y, false);
        // Not a number (a point that does not map) never compares below.
        if (segment.DistanceToPoint(mouse.x, mouse.y) < kHitDistance) {
            return true;
        }
        previous = next;
    }
    return false;
}

} // namespace Zuzi
