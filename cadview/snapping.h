#pragma once
// What the mouse points at in the CAD view and where it snaps: the topmost
// plate, the vertices of objects and of reflected-light plates, the base point
// of a drag and the interval grid. Stateless; the plates' view points must be
// those of the drawer's view.
//
// Plates keep their world points with y negated; every vertex offered here is
// turned back into model coordinates (y north) before it is mapped to the
// screen or returned. Mouse points are client pixels.

#include "cadview/pointedinfo.h"
#include "core/point.h"
#include "shading/reflection.h"

#include <vector>

class TCanvas;
class TCadDrawer;
class TIntervalSnapInfo;
class Tbuttai;
class Tplate;

namespace Cad {
struct TCadOption;
}

namespace Cad::Snap {

// Where no plate has been found yet; view heights lie above it.
constexpr double kNoHeight = -9999.0;

// The plate whose plane is highest at the mouse; equal heights keep the
// earlier plate. With skipSelected plates of selected objects are passed over.
const Tplate* PickTopPlate(const std::vector<const Tplate*>& plates, const TPoint2& mouse,
                           const TCadDrawer& drawer, bool skipSelected);
// PickTopPlate over the reflected-light plates (the keys, in key order).
const Tplate* PickReflectionPlate(const TRefTable& plateMap, const TPoint2& mouse,
                                  const TCadDrawer& drawer, bool skipSelected);
Tbuttai* PickObject(const std::vector<Tbuttai*>& objects, const TPoint2& mouse,
                    const TCadDrawer& drawer, bool skipSelected);
// The highest plate of the picked object at the mouse.
const Tplate* PickObjectPlate(const std::vector<Tbuttai*>& objects, const TPoint2& mouse,
                              const TCadDrawer& drawer, bool skipSelected);
// The higher of the object plate and the reflected-light plate; a tie goes to
// the reflected light, which lies on the face it falls on.
const Tplate* PickPlate(const std::vector<Tbuttai*>& objects, const TRefTable& plateMap,
                        const TPoint2& mouse, const TCadDrawer& drawer, bool skipSelected);

// The object vertex nearest the mouse, in whole pixels (truncated), strictly
// nearer than pointed.Distance. Plates behind the incoming plate are not
// offered; a vertex at the same distance only moves the attribution to the
// plate nearer the mouse.
TPointedInfo SnapToObjectVertex(TPointedInfo pointed, const std::vector<Tbuttai*>& objects,
                                const TPoint2& mouse, const TCadDrawer& drawer, bool skipSelected);
// The nearest vertex of a reflected-light plate strictly within the range
// (truncated pixels); equal distances keep the earlier vertex.
TPointedInfo SnapToReflectionVertex(const TRefTable& plateMap, const TPoint2& mouse,
                                    const TCadDrawer& drawer, int snapRange);
// The model point when its screen point lies strictly within the range
// (exact distance).
TPointedInfo SnapToPoint(const TPoint3& model, const TPoint2& mouse, const TCadDrawer& drawer,
                         int snapRange);

// The value of base + n * step nearest v, halves away from the base.
double RoundToStep(double value, double step, double base);
// The ground grid point through base nearest the mouse, snapped as SnapToPoint.
TPointedInfo SnapToInterval(const TPoint2& mouse, const TPoint2& base, const TPoint2& interval,
                            const TCadDrawer& drawer, int snapRange);
// Each coordinate rounded to the step; a step of 0 or less means centimetres.
TPoint3 RoundPointToStep(const TPoint3& p, double step);
// The current point moved onto the nearer of two axes through the base: the
// grabbed object's own horizontal axes, or in an eye-level view the screen's
// horizontal and the vertical. Equal distances take the first axis.
TPoint3 ConstrainToAxes(Tbuttai* grabbed, const TPoint3& base, const TPoint3& current,
                        const TCadDrawer& drawer);

// The pointed PV array with its reflected light, or the pointed object or plate.
void DrawPointedHighlight(TCanvas& canvas, const TCadDrawer& drawer, const TRefTable& plateMap,
                          const TRefListTable& arrayMap, const TPointedInfo& pointed);

// What the CAD frame knows of the mouse move besides the options.
struct TPointerState {
    TPoint2 Mouse;
    bool AltDown = false;
    bool Dragging = false;
    // A selection dragged without the copy modifier, or the last step of a rotation.
    bool SkipSelected = false;
    TPoint3 DragBase; // model point where the drag began
    // During the last step of a rotation the free point lies at the height of
    // the rotation's second point.
    bool RotationLastStep = false;
    double RotationHeight = 0.0;
};

struct TPointerResult {
    TPointedInfo Pointed;
    TPoint3 Point; // the snapped point, else the plate's point, else the ground point
};

// The frame's order on every mouse move: the plate under the mouse, the vertex
// snaps, the grid during a drag, and the free point.
TPointerResult ResolvePointer(const TPointerState& state, const Cad::TCadOption& options,
                              const std::vector<Tbuttai*>& objects, const TRefTable& plateMap,
                              const TCadDrawer& drawer);

} // namespace Cad::Snap
