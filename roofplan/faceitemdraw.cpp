#include "roofplan/faceitemdraw.h"

#include "core/dvkcanvas.h"
#include "core/line.h"

namespace FaceItemDraw {

void DrawCornerMarkers(TDvkCanvas& canvas, TPoint2 first, TPoint2 opposite) {
    for (const TPoint2& m :
         {first, TPoint2(first.x, opposite.y), opposite, TPoint2(opposite.x, first.y)}) {
        canvas.MarkerWorld(m.x, m.y, kMarkerSize, kMarkerPen, 1, kWhite, bsSolid);
    }
}

void DrawSideDimensions(TDvkCanvas& canvas, double scale, bool show, TPoint2 first,
                        TPoint2 opposite) {
    canvas.SetPen(PenWidth(scale) / 2, kBlack, psSolid);
    canvas.Brush.Color = kWhite;
    if (show) {
        canvas.DrawDimension(TLine2(first.x, first.y, first.x, opposite.y, false));
        canvas.DrawDimension(TLine2(first.x, opposite.y, opposite.x, opposite.y, false));
    }
    canvas.SetPen(2, kBlack, psSolid);
}

} // namespace FaceItemDraw
