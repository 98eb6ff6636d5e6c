// A no-install area on the plan canvas.

#include "roofplan/shogai.h"

#include "core/dvkcanvas.h"
#include "roofplan/faceitemdraw.h"

// Nothing appears until BuildPlates has made the plate of the chosen view, so an area read from a
// record stays invisible until SetFace.
void TShogai::DrawBody(TDvkCanvas& canvas, double scale, bool markers, bool faceView) const {
    using namespace FaceItemDraw;
    const Tplate* plate = faceView ? FacePlate.get() : PlanPlate.get();
    if (RoofNumber < 0 || !plate) {
        return;
    }
    // The yellow underlay without an outline, then the hatched outline.
    plate->DrawOnCanvas(canvas, kBlue, static_cast<int>(scale * 0.025 * 3.0), kBlack, bsBDiagonal,
                        kYellow);
    // A selected area shows its vertices even when markers are switched off.
    if (markers || selected) {
        plate->DrawMarkers(canvas, 1, kMarkerSize, kRed, 1, kWhite, bsSolid);
    }
}

void TShogai::DrawDimensions(TDvkCanvas& canvas, bool show, bool faceView) const {
    using namespace FaceItemDraw;
    const Tplate* plate = faceView ? FacePlate.get() : PlanPlate.get();
    if (RoofNumber < 0 || !show || !plate) {
        return;
    }
    plate->DrawDimensions(canvas, true, kRed, 0.5, -0.3, 1.0);
}

// The body goes first so that the dimensions lie on top of its fill. Each step checks for itself
// whether the item is placed and has a plate.
void TShogai::Draw(TDvkCanvas& canvas, double scale, bool markers, bool dimensions,
                   bool faceView) const {
    DrawBody(canvas, scale, markers, faceView);
    DrawDimensions(canvas, dimensions, faceView);
}
