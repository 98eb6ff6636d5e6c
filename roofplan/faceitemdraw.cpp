/*
 * Draws the rectangular footprint of an item on a roof face, with its corner markers and two side
 * dimensions. The footprint calls work from the bounds of a plate and hand two opposite corners to
 * the marker and dimension calls, which can also be used alone with other corners. Nothing is kept
 * between calls except the pen and brush set on the canvas.
 */
#include "roofplan/faceitemdraw.h"

#include "core/dvkcanvas.h"
#include "core/line.h"
#include "geometry/plate.h"

namespace FaceItemDraw {

void DrawCornerMarkers(TDvkCanvas& canvas, TPoint2 first, TPoint2 opposite) {
    for (const TPoint2& m :
         {first, TPoint2(first.x, opposite.y), opposite, TPoint2(opposite.x, first.y)}) {
        canvas.MarkerWorld(m.x, m.y, kMarkerSize, kMarkerPen, 1, kWhite, bsSolid);
    }
}

void DrawSideDimensions(TDvkCanvas& canvas, double scale, bool show, TPoint2 first,
                        TPoint2 opposite) {
    // Half the outline's pen in whole pixels: scale 55 gives an outline of 5 and a dimension pen
    // of 2.
    canvas.SetPen(PenWidth(scale) / 2, kBlack, psSolid);
    canvas.Brush.Color = kWhite;
    if (show) {
        canvas.DrawDimension(TLine2(first.x, first.y, first.x, opposite.y, false));
        canvas.DrawDimension(TLine2(first.x, opposite.y, opposite.x, opposite.y, false));
    }
    canvas.SetPen(2, kBlack, psSolid);
}

namespace {

TPoint2 LowerLeft(const Tplate& plate) {
    return TPoint2(plate.GetMinX(), plate.GetMinY());
}

TPoint2 UpperRight(const Tplate& plate) {
    return TPoint2(plate.GetMaxX(), plate.GetMaxY());
}

} // namespace

void DrawFootprint(TDvkCanvas& canvas, int pen, const Tplate& footprint, const Tplate* highlight,
                   TColor hatch, bool markers, bool fromMax) {
    const TPoint2 p = LowerLeft(footprint);
    const TPoint2 q = UpperRight(footprint);
    canvas.SetPen(pen, kBlack, psSolid);
    // The highlight has to come before the box, whose hatch is then drawn over the solid red.
    if (highlight) {
        highlight->DrawOnCanvas(canvas, kBlue, pen / 2, kRed, bsSolid, clNoColor);
    }
    canvas.RectangleStyledWorld(p.x, p.y, q.x, q.y, 3, kGray, hatch, bsDiagCross);
    if (markers) {
        if (fromMax) {
            DrawCornerMarkers(canvas, q, p);
        } else {
            DrawCornerMarkers(canvas, p, q);
        }
    }
    canvas.SetPen(2, kBlack, psSolid);
}

void DrawFootprintDimensions(TDvkCanvas& canvas, double scale, bool show, const Tplate& footprint,
                             bool fromMax) {
    const TPoint2 p = LowerLeft(footprint);
    const TPoint2 q = UpperRight(footprint);
    // Only the order of the corners changes: for a box from (1, 1) to (3, 2) the dimensions start
    // at (3, 2) and run over (3, 1) to (1, 1).
    if (fromMax) {
        DrawSideDimensions(canvas, scale, show, q, p);
    } else {
        DrawSideDimensions(canvas, scale, show, p, q);
    }
}

} // namespace FaceItemDraw
