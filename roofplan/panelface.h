#pragma once
// What a module array takes from the roof face it lies on: the face frame
// (x along the eaves, y the horizontal distance from the eaves towards the
// ridge), the face's slope and lowest height, and the areas of its placement
// test. A plan point p lies in the face frame at Rot(p, angle) + offset.

#include "core/point.h"
#include "geometry/plate.h"

#include <vector>

struct TPanelFace {
    int32_t number = -1;    // the face's number within its roof
    TPoint2 offset{0, 0};   // shift of the face outline turned into the face frame
    TPoint2 plate_offset{0, 0}; // shift of the face in its own plane to (0, 0)
    double xw = 0.0;        // largest x of the turned outline
    double yw = 0.0;        // largest y of the turned outline
    double slope = 0.0;     // radians
    double angle = 0.0;     // plan-to-face rotation, radians
    double z0 = 0.0;        // lowest height of the face
    // The areas a module may lie in and those it must not touch, in the frame
    // of the cells' check plates; not owned, none: nothing is placeable.
    const std::vector<Tplate>* installable = nullptr;
    const std::vector<Tplate>* obstacles = nullptr;

    // The placement test: the cell touches no obstacle (a cell covering a
    // whole obstacle touches it too) and lies inside one installable area.
    bool CanPlace(const Tplate& cell) const;
};
