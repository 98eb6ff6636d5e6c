// A chimney or structure on the plan canvas.

#include "roofplan/entotu.h"

#include "core/dvkcanvas.h"
#include "roofplan/faceitemdraw.h"

void TEntotu::DrawBody(TDvkCanvas& canvas, double scale, bool markers, bool faceView,
                       bool highlight) const {
    using namespace FaceItemDraw;
    if (ObstacleKind < 0) {
        return;
    }
    const int w = PenWidth(scale);
    if (!IsChimney()) {
        if (!PlanPlate) {
            return;
        }
        PlanPlate->DrawOnCanvas(canvas, kBlack, w, kTeal, bsDiagCross, highlight ? kRed : kSilver);
        if (markers || selected) {
            PlanPlate->DrawMarkers(canvas, 1, kMarkerSize, kMarkerPen, 1, kWhite, bsSolid);
        }
        canvas.SetPen(2, kBlack, psSolid);
        return;
    }
    const Tplate* plate = faceView ? TurnedPlate.get() : PlanPlate.get();
    if (!plate) {
        return;
    }
    const TPoint2 p(plate->GetMinX(), plate->GetMinY());
    const TPoint2 q(plate->GetMaxX(), plate->GetMaxY());
    canvas.SetPen(w, kBlack, psSolid);
    if (highlight) {
        plate->DrawOnCanvas(canvas, kBlue, w / 2, kRed, bsSolid, clNoColor);
    }
    canvas.RectangleStyledWorld(p.x, p.y, q.x, q.y, 3, kGray, kTeal, bsDiagCross);
    if (markers || selected) {
        DrawCornerMarkers(canvas, p, q);
    }
    canvas.SetPen(2, kBlack, psSolid);
}

void TEntotu::DrawDimensions(TDvkCanvas& canvas, double scale, bool show, bool faceView) const {
    using namespace FaceItemDraw;
    if (ObstacleKind < 0) {
        return;
    }
    if (!IsChimney()) {
        if (show && PlanPlate) {
            PlanPlate->DrawDimensions(canvas, true, kBlack, 0.5, -0.3, 1.0);
        }
        return;
    }
    const Tplate* plate = faceView ? TurnedPlate.get() : PlanPlate.get();
    if (!plate) {
        return;
    }
    DrawSideDimensions(canvas, scale, show, TPoint2(plate->GetMinX(), plate->GetMinY()),
                       TPoint2(plate->GetMaxX(), plate->GetMaxY()));
}

void TEntotu::Draw(TDvkCanvas& canvas, double scale, bool markers, bool dimensions, bool faceView,
                   bool highlight) const {
    DrawBody(canvas, scale, markers, faceView, highlight);
    DrawDimensions(canvas, scale, dimensions, faceView);
}
