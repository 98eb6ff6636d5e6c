#pragma once
// Colours and pen widths of the items standing on a roof face, as the plan
// editor, its printouts and its DXF output draw them, and the marks of their
// rectangular footprints.

#include "core/color.h"
#include "core/point.h"

class TDvkCanvas;
class Tplate;

namespace FaceItemDraw {

constexpr TColor kBlack = 0x000000;
constexpr TColor kBlue = 0xFF0000;
constexpr TColor kRed = 0x0000FF;
constexpr TColor kGray = 0x808080;
constexpr TColor kMaroon = 0x000080;
constexpr TColor kTeal = 0x808000;
constexpr TColor kSilver = 0xC0C0C0;
constexpr TColor kWhite = 0xFFFFFF;
constexpr TColor kYellow = 0x00FFFF;
constexpr TColor kMarkerPen = 0xFF8080;
constexpr int kMarkerSize = 5;

// A tenth of a metre on screen, at least one pixel.
inline int PenWidth(double scale) {
    const double w = 0.1 * scale;
    return w > 1.0 ? static_cast<int>(w) : 1;
}

// The corner markers of the rectangle with the corners `first` and
// `opposite`, in the order first, (first.x, opposite.y), opposite,
// (opposite.x, first.y).
void DrawCornerMarkers(TDvkCanvas& canvas, TPoint2 first, TPoint2 opposite);
// When shown, the dimensions of two sides of that rectangle, from `first`
// to (first.x, opposite.y) and on to `opposite`; either way the pen ends
// 2 pixels black.
void DrawSideDimensions(TDvkCanvas& canvas, double scale, bool show, TPoint2 first,
                        TPoint2 opposite);

// A rectangular footprint: the box of the plate's bounds hatched in `hatch`
// under a pen of width `pen`, over the red `highlight` plate when there is
// one, with the corner markers when shown (from the upper-right corner when
// fromMax, else from the lower-left); the pen ends 2 pixels black.
void DrawFootprint(TDvkCanvas& canvas, int pen, const Tplate& footprint, const Tplate* highlight,
                   TColor hatch, bool markers, bool fromMax);
// DrawSideDimensions of the footprint's box, from the corner DrawFootprint's
// markers start from.
void DrawFootprintDimensions(TDvkCanvas& canvas, double scale, bool show, const Tplate& footprint,
                             bool fromMax);

} // namespace FaceItemDraw
