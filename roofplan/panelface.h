#pragma once
// What a module array takes from the roof face it lies on: the face frame
// (x along the eaves, y the horizontal distance from the eaves towards the
// ridge), the face's slope and lowest height, and the areas of its placement
// test. A plan point p lies in the face frame at Rot(p, angle) + offset.

#include "core/point.h"
#include "geometry/plate.h"

#include <vector>

// Where a module lies on its face: the plan draws every module that is not
// Placeable red, the refit after a roof change takes out those off their
// face, and the check before a run refuses those under an item or off their
// face and asks about the rest.
enum class TModulePlace {
    Placeable, // inside an installable area, touching no obstacle
    Margin,    // on its face, in a margin kept free
    UnderItem, // under an item on the face (chimney, structure, dormer, no-install area)
    OffFace,   // not wholly on its face
};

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
    // The outlines of the items standing on the face as they are, without
    // their margins, in the frame of the check plates; the face's outline in
    // the turned frame, that of the cells' face plates. Not owned.
    const std::vector<Tplate>* items = nullptr;
    const Tplate* turned = nullptr;

    // The placement test: the cell touches no obstacle (a cell covering a
    // whole obstacle touches it too) and lies inside one installable area.
    bool CanPlace(const Tplate& cell) const;
};
