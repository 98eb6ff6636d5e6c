#pragma once
// Picking and dragging a plan item's outline in the roof-plan editor: the
// geometric part of hit testing, the cursor to show, applying a drag, and the
// distinct coordinates of an outline for snap lines and chain dimensions. All
// on the view points (plan coordinates in metres); z is not touched.

#include "core/point.h"

#include <cstdint>
#include <vector>

class Tplate;

// What the pick operations look for; the editor passes 13 (vertices, edges,
// inside) for most items, 8 for items that only move whole, 0 for fixed ones.
enum TPickFlags : uint8_t {
    kPickVertices = 1,
    kPickMidpoints = 2,
    kPickEdges = 4,
    kPickInside = 8,
};

// Hit kinds reported by Tplate::HitTest.
enum TPlateHit : int {
    kHitVertex = 1,
    kHitEdge = 2, // an edge or its midpoint
    kHitInside = 4,
};

// The cursor to show over a hit; the user interface maps each to a shape. The
// values are the cursor numbers that stored settings and scripts know.
enum class TEditCursor : int16_t {
    SizeNESW = -6, // diagonal, north-east to south-west
    SizeNS = -7,   // vertical
    SizeNWSE = -8, // diagonal, north-west to south-east
    SizeWE = -9,   // horizontal
    Drag = -12,
};

// Modes of Tplate::DragEdit.
enum TDragMode : int {
    kDragVertex = 1,
    kDragEdge = 2,
    kDragInsertVertex = 3,
    kDragAll = 4,
};

// A drag of another plan item's outline (DragPlanItemPlate).
struct TPlanItemDrag {
    Tplate* plate = nullptr;
    TPoint2 point;       // where the pointer is
    TPoint2 start;       // where the drag began
    int hitKind = 0;     // as Tplate::HitTest reported it
    int outlineMode = 0; // 1 one point, 2 two points, 3 or 4 an outline
    int index = 0;
    bool keepSquare = false;
};

// Applies the drag; always true.
bool DragPlanItemPlate(const TPlanItemDrag& drag);

// Appends every view x and y of the plate that the lists do not hold yet
// (within 0.0004); the lists are neither cleared nor sorted.
void CollectCoordinates(const Tplate& plate, std::vector<double>& xs, std::vector<double>& ys);

// Replaces the lists by the gaps between the plate's distinct view x (and y)
// values in ascending order: m distinct values give m - 1 gaps.
void GetCoordinateGaps(const Tplate& plate, std::vector<double>& xs, std::vector<double>& ys);
