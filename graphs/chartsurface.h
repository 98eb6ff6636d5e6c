#pragma once
// The origin and clip rectangle of chart drawing. Chart code draws the plot in
// plot space (origin at the plot's top-left corner) and the rest in chart space;
// the canvas abstraction has neither an origin nor a clip region, so a chart
// installs this surface between its canvas and the canvas's own surface for
// the length of one drawing call. The origin and clip therefore belong to the
// canvas being drawn on and to that call: two charts drawn interleaved on two
// canvases never share them.
//
// Coordinates given to the surface are moved by the origin; the clip
// rectangle is in the target's units (left and top included, right and bottom
// left out). Shapes that cross the clip are cut to it, their outlines as lines.

#include "core/forwardingcanvas.h"

#include <optional>

class TChartSurface : public TForwardingCanvasBackend {
public:
    explicit TChartSurface(TCanvasBackend* target) : TForwardingCanvasBackend(target) {}

    void SetOrigin(TPoint origin) { origin_ = origin; }
    TPoint Origin() const { return origin_; }
    void SetClip(const TRect& clip) {
        clip_ = clip;
        clipped_ = true;
    }
    void ClearClip() { clipped_ = false; }
    bool Clipped() const { return clipped_; }
    const TRect& Clip() const { return clip_; }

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
    TPoint Moved(TPoint p) const { return {p.x + origin_.x, p.y + origin_.y}; }
    TRect Moved(const TRect& r) const {
        return {r.left + origin_.x, r.top + origin_.y, r.right + origin_.x, r.bottom + origin_.y};
    }
    bool Inside(const TRect& normalized) const;
    bool Outside(const TRect& normalized) const;
    // A polygon in target units: whole when inside, else its fill cut to the
    // clip and its outline as cut lines.
    void ClippedPolygon(const TCanvasPen& pen, const TCanvasBrush& brush, const TPoint* points,
                        int count);

    TPoint origin_{0, 0};
    TRect clip_;
    bool clipped_ = false;
};

// Puts a chart surface on the canvas for the scope, unless the canvas draws on
// one already (a chart routine called from another); the canvas's own surface
// comes back at the end.
class TChartSurfaceScope {
public:
    explicit TChartSurfaceScope(TCanvas& canvas);
    TChartSurfaceScope(const TChartSurfaceScope&) = delete;
    TChartSurfaceScope& operator=(const TChartSurfaceScope&) = delete;

    TChartSurface& Surface() { return *surface_; }

private:
    TChartSurface own_;
    TChartSurface* surface_;
    std::optional<TCanvasSurfaceScope> scope_; // own_ on the canvas, when it went there
};

// The surface a canvas finally draws on and the rectangle in its units, past
// any chart surface (pictures are drawn straight on it).
TCanvasBackend* ResolveChartTarget(TCanvas& canvas, TRect& rect);
