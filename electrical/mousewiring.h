#pragma once
// Wiring by mouse, apart from the window: the map of one array's modules
// (cells 16 pixels wide at a pitch of 20 from a margin of 15 on both sides),
// the walk that wires the modules inside a dragged rectangle in serpentine
// order, the auto-scroll of a drag beyond the visible part of the map, the
// click rules (dummies, removing a string's share) and the order arrow shown
// while dragging. Map coordinates are pixels of the whole map, y down; grid
// rows of the model count from the bottom line (row 0), display rows from the
// top.

#include "core/point.h"
#include "core/rect.h"

#include <vector>

class TwiringControl;

namespace MouseWiring {

constexpr int kCellSize = 16;
constexpr int kPitch = 20;
constexpr int kMarginLeft = 15;
constexpr int kMarginTop = 15;

// The cell of a grid column and display row; hit tests take both edges.
inline int CellLeft(int column) {
    return kMarginLeft + kPitch * column;
}
inline int CellTop(int displayRow) {
    return kMarginTop + kPitch * displayRow;
}
inline int CellCenterX(int column) {
    return CellLeft(column) + kCellSize / 2;
}
inline int CellCenterY(int displayRow) {
    return CellTop(displayRow) + kCellSize / 2;
}
// The rectangle a canvas draws the cell with (right and bottom left out).
TRect CellRect(int column, int displayRow);
bool CellContains(int column, int displayRow, int x, int y);
inline int MapWidth(int columns) {
    return kPitch * columns + 30;
}
inline int MapHeight(int rows) {
    return kPitch * rows + 30;
}

// The modules of the panel whose cell holds the point, in the panel's module
// order; empty in the gaps and outside the map.
std::vector<int> ModulesAt(const TwiringControl& wiring, int panel, int x, int y);

// ---- the drag walk ----

// Where the walk over the grid starts and how it steps. Step moves along a
// line (a row for left-right wiring, a column for up-down), Line from one
// line to the next.
struct TDragWalk {
    int StartColumn = 0;
    int StartRow = 0;
    int StepColumn = 0;
    int StepRow = 0;
    int LineColumn = 0;
    int LineRow = 0;

    bool operator==(const TDragWalk&) const = default;
};

// The walk for the model's wiring direction (1 left-right, anything else
// up-down) and the drag's direction on the screen.
TDragWalk DragWalkOf(int direction, bool rightwards, bool upwards, int columns, int rows);

// Wires the unwired, non-dummy modules whose cell centres lie inside the
// rectangle from press to current (edges included) into the free positions of
// the target strings, along the walk; a line that wired a module turns the
// walk. Stops when the free positions run out. Returns the modules wired.
int WireModulesInRect(TwiringControl& wiring, int panel, TPoint press, TPoint current);

// ---- auto-scroll ----

// The scroll position after a move to x from the current point: 0.05 of the
// overshoot beyond the visible part [position, position + extent], the sum
// truncated toward zero; unchanged when the move goes away from that edge or
// stays inside. The caller's scroll bar keeps it within its range.
int AutoScrollPosition(int position, int extent, int x, int currentX);
// The point kept one pixel inside the visible part.
int ClampToVisible(int x, int position, int extent);

// ---- clicks ----

// Left click in dummy selection: the first module under the point changes
// its dummy flag (a wired module leaves its string). False when none is there.
bool ToggleDummyAt(TwiringControl& wiring, int panel, int x, int y);
// Right click: in dummy selection the first dummy under the point is
// unmarked; in wiring input every module under the point takes its string's
// share of this array out of that string. True when something changed.
bool RemoveAt(TwiringControl& wiring, int panel, int x, int y, bool dummyMode);
// Every dummy module of the panel unmarked.
void ClearDummies(TwiringControl& wiring, int panel);

// ---- painting aids ----

// The inverters that hold wired, non-dummy modules of the panel, ascending.
std::vector<int> LegendInverters(const TwiringControl& wiring, int panel);

// One stroke of the order arrow; Move starts a new polyline at To.
struct TArrowStroke {
    bool Move = false;
    TPoint To;

    bool operator==(const TArrowStroke& o) const {
        return Move == o.Move && To.x == o.To.x && To.y == o.To.y;
    }
};
// The wiring-order arrow of a drag from press to current for the direction
// control's item (0 left-right, 1 up-down): three legs in serpentine order
// and a head of two barbs on the last leg; coordinates truncated toward zero.
std::vector<TArrowStroke> OrderArrow(TPoint press, TPoint current, int directionItem);

} // namespace MouseWiring
