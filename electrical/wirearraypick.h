#pragma once
// Picking the PV array to wire in a 3D view, apart from the window: the view
// turned by a left drag, what lies under the mouse and its hint text, the
// wiring model's panel of a picked array, and the project's view kept while
// the picker turns and zooms it.

#include "cadview/pointedinfo.h"
#include "core/point.h"
#include "core/rect.h"
#include "shading/reflection.h"

#include <string>
#include <vector>

class TButtaiManager;
class TCadDrawer;
class TViewInfo;
class TwiringControl;
class Tbuttai;

namespace UnitConverter {
class TUnitConverter;
}

// (direction, elevation) after a drag by (dx, dy) pixels: a drag across the
// whole client rectangle turns by 180 degrees, each angle to 0.01 degree, the
// direction folded into -180..180, the elevation kept in 0..90. An empty
// rectangle leaves both as they are.
TPoint2 RotateViewByDrag(const TRect& client, const TViewInfo& view, double dx, double dy);

namespace WireArrayPick {

// What lies under the client point: the plate found among the objects' plates
// and the reflected-light plates, with its owner and its point there (model
// coordinates); with no plate the ground point at height 0, to 0.01 m.
TPointedInfo PointedInfoAt(const std::vector<Tbuttai*>& objects, const TRefTable& reflections,
                           const TCadDrawer& drawer, const TPoint2& mouse);

// Three coordinate lines in the length units, then the object's name when it
// has one, then the module model of a PV array.
std::string HintText(const TPointedInfo& pointed, const UnitConverter::TUnitConverter& units);

// The object's position among the PV arrays of the container, in container
// order; -1 when it is no listed PV array.
int ArrayPosition(const TButtaiManager& objects, const Tbuttai* object);
// The wiring model's panel of the picked object: the panel loaded from the
// array at that position; -1 for anything else, and for an array the model
// left out (no modules or no valid module).
int PanelOfPickedArray(const TwiringControl& wiring, const TButtaiManager& objects,
                       const Tbuttai* object);

// The project's view as it was before the picker: put back direction,
// elevation, centre x, centre y and width in that order, then the vertical
// pan of the front view.
struct TSavedView {
    explicit TSavedView(const TViewInfo& view);
    void Restore(TViewInfo& view) const;

    double Direction;
    double Elevation;
    double CenterX;
    double CenterY;
    double Width;
    double FrontOffset;
};

} // namespace WireArrayPick
