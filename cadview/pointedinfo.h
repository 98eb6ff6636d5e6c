#pragma once
// What the mouse points at in a CAD view: filled by the picking and snapping
// routines and kept by the frames that show the last pointed thing. A plain
// value, copied whole.

#include "core/line.h"
#include "core/point.h"

class Tbuttai;
class Tplate;

namespace Zuzi {
class TEntity;
}

struct TPointedInfo {
    bool Snapped = false;
    // Screen pixels between the mouse and Point; -1.0 while nothing is pointed.
    double Distance = -1.0;
    TPoint3 Point;       // model coordinates (y north)
    TPoint2 ScreenPoint; // pixels
    Tbuttai* Object = nullptr;
    const Tplate* Plate = nullptr;
    TLine3 Segment; // passed along unchanged by the picking
    // An annotation entity; with no object it stands for "Entity" in the hover text.
    Zuzi::TEntity* Entity = nullptr;
};
