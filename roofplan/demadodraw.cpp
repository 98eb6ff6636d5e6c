// A dormer on the plan canvas.

#include "roofplan/demado.h"

#include "core/dvkcanvas.h"
#include "roofplan/faceitemdraw.h"

void TDemado::DrawBody(TDvkCanvas& canvas, double scale, bool markers, bool faceView,
                       bool overlap) const {
    using namespace FaceItemDraw;
    const Tplate* outline = faceView ? OutlineFacePlate.get() : OutlinePlanPlate.get();
    const Tplate* rect = faceView ? FootprintFacePlate.get() : FootprintPlanPlate.get();
    if (DormerKind < 0 || !outline || !rect) {
        return;
    }
    const int w = PenWidth(scale);
    const TPoint2 p(rect->GetMinX(), rect->GetMinY());
    const TPoint2 q(rect->GetMaxX(), rect->GetMaxY());
    outline->DrawOnCanvas(canvas, kBlue, w / 2, kWhite, bsSolid, clNoColor);
    canvas.SetPen(w, kBlack, psSolid);
    if (overlap) {
        outline->DrawOnCanvas(canvas, kBlue, w / 2, kRed, bsSolid, clNoColor);
    }
    canvas.RectangleStyledWorld(p.x, p.y, q.x, q.y, 3, kGray, kMaroon, bsDiagCross);
    if (markers || selected) {
        DrawCornerMarkers(canvas, q, p);
    }
    canvas.SetPen(2, kBlack, psSolid);
}

void TDemado::DrawDimensions(TDvkCanvas& canvas, double scale, bool show, bool faceView) const {
    using namespace FaceItemDraw;
    const Tplate* rect = faceView ? FootprintFacePlate.get() : FootprintPlanPlate.get();
    if (DormerKind < 0 || !rect) {
        return;
    }
    DrawSideDimensions(canvas, scale, show, TPoint2(rect->GetMaxX(), rect->GetMaxY()),
                       TPoint2(rect->GetMinX(), rect->GetMinY()));
}

void TDemado::Draw(TDvkCanvas& canvas, double scale, bool markers, bool dimensions, bool faceView,
                   bool overlap) const {
    DrawBody(canvas, scale, markers, faceView, overlap);
    DrawDimensions(canvas, scale, dimensions, faceView);
}
