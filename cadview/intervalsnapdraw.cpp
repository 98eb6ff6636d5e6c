/*
 * Draws the grid points over the visible part of the plan. The visible rectangle is turned into
 * model coordinates, each axis gets its grid coordinates by walking out from the base, and the
 * list sizes decide how far the grid is thinned. The points are then drawn in four quadrants
 * around the base, all with the same steps.
 */
#include "cadview/intervalsnapdraw.h"

#include "cadview/caddrawer.h"
#include "cadview/intervalsnap.h"
#include "core/canvas.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace Cad::Snap {

namespace {

constexpr TColor kSnapPointPen = 0x84A1ED;   // red 237, green 161, blue 132
constexpr TColor kSnapPointBrush = 0x383225; // red 37, green 50, blue 56
constexpr int kMaxSnapPoints = 2500;
constexpr double kSnapPointRadius = 3.0;

bool IsUsableInterval(double interval) {
    return std::isfinite(interval) && interval > 0.0;
}

} // namespace

// All four corners are converted because a turned view can have its extreme x or y at any of them.
std::pair<TPoint2, TPoint2> GetVisibleWorldRect(const TCadDrawer& drawer) {
    const TRect& r = drawer.GetRect();
    const TPoint2 corners[4] = {TPoint2(r.left, r.top), TPoint2(r.left, r.bottom),
                                TPoint2(r.right, r.top), TPoint2(r.right, r.bottom)};
    TPoint2 lowest(0.0, 0.0);
    TPoint2 highest(0.0, 0.0);
    for (int i = 0; i < 4; ++i) {
        const TPoint3 w = drawer.ScreenToWorld(corners[i], 0.0);
        if (i == 0) {
            lowest = highest = TPoint2(w.x, w.y);
            continue;
        }
        lowest.x = std::min(lowest.x, w.x);
        lowest.y = std::min(lowest.y, w.y);
        highest.x = std::max(highest.x, w.x);
        highest.y = std::max(highest.y, w.y);
    }
    return {lowest, highest};
}

// Both walks start at the base, so the grid stays aligned to it wherever the window is. With base
// 0, interval 20 and bounds 30 to 70, Forward gets 40 and 60, while Backward ends at once because
// 0 is below 30.
TSnapLines MakeSnapLines(double base, double interval, double upper, double lower) {
    TSnapLines lines;
    if (!IsUsableInterval(interval) || !std::isfinite(base)) {
        return lines;
    }
    for (double c = base; c <= upper; c += interval) {
        if (c >= lower) {
            lines.Forward.push_back(c);
        }
        // At 1e17 neighbouring doubles are 16 apart, so adding 1 gives the same number and the
        // loop would never end.
        if (c + interval == c) {
            break; // the interval is lost in the coordinate's precision
        }
    }
    for (double c = base; c >= lower; c -= interval) {
        if (c <= upper) {
            lines.Backward.push_back(c);
        }
        if (c - interval == c) {
            break;
        }
    }
    std::sort(lines.Forward.begin(), lines.Forward.end());
    std::sort(lines.Backward.begin(), lines.Backward.end(), std::greater<double>());
    return lines;
}

// Counts of 200 and 100 give 20000 points: x is halved to 100, on the tie again to 50, then y to
// 50, which makes 2500 and the steps {4, 2}. Halving drops remainders, so slightly more than the
// limit can be drawn.
std::pair<int, int> GetThinningSteps(int countX, int countY) {
    int stepX = 1;
    int stepY = 1;
    long long nx = countX;
    long long ny = countY;
    while (nx * ny > kMaxSnapPoints) {
        if (nx < ny) {
            ny /= 2;
            stepY *= 2;
        } else {
            nx /= 2;
            stepX *= 2;
        }
    }
    return {stepX, stepY};
}

// Index 0 is the coordinate nearest the base in each list, so a visible base is drawn at every
// thinning.
void DrawSnapPoints(const std::vector<double>& xs, const std::vector<double>& ys, int stepX,
                    int stepY, const TCadDrawer& drawer) {
    TCanvas* canvas = drawer.GetCanvas();
    // A step of 0 would keep the loops below in place for ever.
    if (!canvas || stepX < 1 || stepY < 1) {
        return;
    }
    for (std::size_t i = 0; i < xs.size(); i += static_cast<std::size_t>(stepX)) {
        for (std::size_t j = 0; j < ys.size(); j += static_cast<std::size_t>(stepY)) {
            const TPoint2 p = drawer.WorldToScreen(TPoint3(xs[i], ys[j], 0.0));
            canvas->Ellipse(
                static_cast<int>(p.x - kSnapPointRadius), static_cast<int>(p.y - kSnapPointRadius),
                static_cast<int>(p.x + kSnapPointRadius), static_cast<int>(p.y + kSnapPointRadius));
        }
    }
}

// IsEnabled is not consulted here, so a disabled snap is drawn too when this is called.
void DrawIntervalSnap(const TCadDrawer& drawer, const TIntervalSnapInfo& info) {
    TCanvas* canvas = drawer.GetCanvas();
    const TPoint2 base = info.GetBase();
    const TPoint2 interval = info.GetInterval();
    if (!canvas || !IsUsableInterval(interval.x) || !IsUsableInterval(interval.y)) {
        return;
    }
    canvas->Pen.Color = kSnapPointPen;
    canvas->Brush.Color = kSnapPointBrush;
    const auto [lowest, highest] = GetVisibleWorldRect(drawer);
    const TSnapLines xs = MakeSnapLines(base.x, interval.x, highest.x, lowest.x);
    const TSnapLines ys = MakeSnapLines(base.y, interval.y, highest.y, lowest.y);
    const auto [stepX, stepY] =
        GetThinningSteps(static_cast<int>(xs.Forward.size() + xs.Backward.size()),
                         static_cast<int>(ys.Forward.size() + ys.Backward.size()));
    DrawSnapPoints(xs.Forward, ys.Forward, stepX, stepY, drawer);
    DrawSnapPoints(xs.Forward, ys.Backward, stepX, stepY, drawer);
    DrawSnapPoints(xs.Backward, ys.Forward, stepX, stepY, drawer);
    DrawSnapPoints(xs.Backward, ys.Backward, stepX, stepY, drawer);
}

} // namespace Cad::Snap
