// A chimney or structure on the plan canvas.

#include "roofplan/entotu.h"

#include "core/dvkcanvas.h"
#include "roofplan/faceitemdraw.h"

void TEntotu::DrawBody(TDvkCanvas& canvas, double scale, bool markers, bool faceView,
                       bool highlight) const {
    using namespace FaceItemDraw;
    // A negative kind marks an item with nothing to draw; DrawDimensions and BuildPlates stop on
    // the same test.
    if (ObstacleKind < 0) {
        return;
    }
    const int w = PenWidth(scale);
    // A structure is drawn through the outline of its own plate, because it can be turned by Angle
    // and its bounding box would then be larger than the item. faceView plays no part in this
    // branch.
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
    // A chimney is reduced to the bounds of its plate. The highlight argument is that same plate
    // again, or null for no red fill under the hatch.
    DrawFootprint(canvas, w, *plate, highlight ? plate : nullptr, kTeal, markers || selected,
                  false);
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
    DrawFootprintDimensions(canvas, scale, show, *plate, false);
}

void TEntotu::Draw(TDvkCanvas& canvas, double scale, bool markers, bool dimensions, bool faceView,
                   bool highlight) const {
    // The body goes first so that its hatch does not cover the dimension lines.
    DrawBody(canvas, scale, markers, faceView, highlight);
    DrawDimensions(canvas, scale, dimensions, faceView);
}
