// A dormer on the plan canvas.

#include "roofplan/demado.h"

#include "core/dvkcanvas.h"
#include "roofplan/faceitemdraw.h"

void TDemado::DrawBody(TDvkCanvas& canvas, double scale, bool markers, bool faceView,
                       bool overlap) const {
    using namespace FaceItemDraw;
    // The plates have to exist already, as drawing does not build them; a missing one means
    // nothing is drawn.
    const Tplate* outline = faceView ? OutlineFacePlate.get() : OutlinePlanPlate.get();
    const Tplate* rect = faceView ? FootprintFacePlate.get() : FootprintPlanPlate.get();
    if (DormerKind < 0 || !outline || !rect) {
        return;
    }
    const int w = PenWidth(scale);
    // The outline goes first so that the footprint lies over it. Its pen is half as wide, rounded
    // down, so a width of 1 gives 0.
    outline->DrawOnCanvas(canvas, kBlue, w / 2, kWhite, bsSolid, clNoColor);
    DrawFootprint(canvas, w, *rect, overlap ? outline : nullptr, kMaroon, markers || selected,
                  true);
}

void TDemado::DrawDimensions(TDvkCanvas& canvas, double scale, bool show, bool faceView) const {
    using namespace FaceItemDraw;
    // Needs just the footprint, so a missing outline does not suppress the dimensions.
    const Tplate* rect = faceView ? FootprintFacePlate.get() : FootprintPlanPlate.get();
    if (DormerKind < 0 || !rect) {
        return;
    }
    DrawFootprintDimensions(canvas, scale, show, *rect, true);
}

void TDemado::Draw(TDvkCanvas& canvas, double scale, bool markers, bool dimensions, bool faceView,
                   bool overlap) const {
    // The body comes first, so the dimensions are painted over it.
    DrawBody(canvas, scale, markers, faceView, overlap);
    DrawDimensions(canvas, scale, dimensions, faceView);
}
