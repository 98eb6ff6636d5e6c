// The canvas operation that draws a plate: it needs the plate record, which
// lives here, one layer above the canvas.
#include "core/dvkcanvas.h"
#include "geometry/plate.h"

void TDvkCanvas::PolygonOfPlate(Tplate& plate) {
    PolygonWorld(plate.GetViewPoints(), plate.GetPointCount() - 1);
}
