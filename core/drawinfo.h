#pragma once
// The plan-to-pixel mapping handed to drawing routines of plan views (roof
// plans, picture underlays, plan texts): the plan point (x0, y0) lies at the
// lower-left corner of the target rectangle, scale pixels per metre, y up.

#include "core/point.h"
#include "core/rect.h"

class TDrawInfo {
public:
    TDrawInfo(double x0, double y0, double scale, const TRect& rect)
        : x0_(x0), y0_(y0), scale_(scale), rect_(rect) {}

    double GetScale() const { return scale_; }
    const TRect& GetRect() const { return rect_; }

    // X rounds with +0.5 inside the floor and Y with -0.5, so (x0, y0) lies
    // at (left, bottom + 1). Values beyond the int range are clamped to it.
    TPoint ToScreen(double x, double y) const;
    TPoint ToScreen(const TPoint2& p) const { return ToScreen(p.x, p.y); }

private:
    double x0_;
    double y0_;
    double scale_;
    TRect rect_;
};
