#pragma once
// The outline of the building dialog, without its controls: the outline grid
// (a header row and ten vertex rows; column 0 the row numbers, column 1 X and
// column 2 Y relative to the building position, Y northwards, display texts of
// the current length unit, an empty cell for no value), its checks, and the
// mouse frame's outline (points drawn in pixels, at most ten, open or closed).
// The building stores y negated, vertices in absolute model coordinates, and
// (kUnset, kUnset) in a slot without a vertex.

#include "core/gridtext.h"
#include "core/point.h"
#include "objectdialogs/outlinegrid.h"

#include <array>
#include <functional>
#include <vector>

class Tbuild;

namespace ObjectDialogs {

constexpr int kBuildingGridRows = 11;
constexpr int kBuildingGridColumns = 3;
// A grid value is a length within +/- this, in metres.
constexpr double kBuildingCellLimit = 1000.0;
// Neighbouring corners closer than this (squared, m^2) are one corner.
constexpr double kBuildingMinSquaredDistance = 0.0004;
// The outline grid's rows and cell values.
constexpr TOutlineGridConfig kBuildingOutlineGrid{10,
                                                  -kBuildingCellLimit,
                                                  kBuildingCellLimit,
                                                  -kBuildingCellLimit,
                                                  kBuildingCellLimit,
                                                  kBuildingMinSquaredDistance};
constexpr double kBuildingDefaultHeight = 20.0;
// The mouse frame: the size without vertices, and what the size edit takes.
constexpr double kBuildingDefaultFrame = 50.0;
constexpr double kBuildingMinFrame = 0.1;
constexpr double kBuildingMaxFrame = 1000.0;

// "No.", the row numbers 1..10 and "X[m]" / "Y[m]" ("X[ft]" / "Y[ft]").
void SetBuildingGridHeaders(IGridCells& grid);
// The building's vertices into rows 1..10, relative to its position; an unset
// coordinate and the rows below the vertex count are empty.
void FillBuildingGrid(IGridCells& grid, const Tbuild& building);
// The rows with both cells filled, in row order, become the vertices (the
// outline compacted), each with the edge flag of its row's check box; the
// slots left are unset with their edge flag set.
void BuildingGridToOutline(const IGridCells& grid, const std::array<bool, 10>& edgeChecks,
                           Tbuild& building);

// A cell left (column 1 or 2, row 1..10): a valid length within +/-1000 m is
// written back formatted and stored into that coordinate of vertex row; an
// empty cell unsets the coordinate; anything else gets the vertex's previous
// coordinate back (empty when unset).
void CommitBuildingGridCell(IGridCells& grid, Tbuild& building, int col, int row);
// After a paste or a row inserted or deleted: every cell committed in turn,
// then the complete rows become the outline (BuildingGridToOutline).
void RecommitBuildingGrid(IGridCells& grid, const std::array<bool, 10>& edgeChecks,
                          Tbuild& building);
// The building's vertices as the grid shows them: relative to the position, Y
// northwards.
TOutlineVertexStore BuildingVertexStore(Tbuild& building);

struct TBuildingCheck {
    enum TKind {
        Valid,
        TooFewPoints,   // fewer than three rows with both cells
        SameCoordinate, // rows RowA and RowB (neighbours, the last with the first) coincide
    };
    TKind Kind = Valid;
    int RowA = 0;
    int RowB = 0;
    explicit operator bool() const { return Kind == Valid; }
    // The message of a failed check from the program string table.
    std::string Text() const;
};
// The simple-input check of the outline grid.
TBuildingCheck CheckBuildingGrid(const IGridCells& grid);

// A new building as the dialog makes it: at (0, 0), 20 m high, base height 0,
// orientation 0, every edge with a parapet.
void ResetNewBuilding(Tbuild& building);

// ---- the mouse frame ----

// 1.5 x the larger of twice the widest reach in x and in y from the position;
// 50 m without a building or a vertex.
double FitBuildingFrameSize(const Tbuild* building);
// A frame size as taken on leaving its edit: down to the centimetre.
double FloorBuildingFrameSize(double size);
bool IsBuildingFrameSize(double size);

// The drawn outline of the frame: pixel points, the anchor of the rubber band,
// and whether the outline is closed.
using TBuildingClicks = TOutlineClicks;
// A left click at p (nearStart: p lies near the first point): adds it while
// the outline is open with 1..9 points, closes it near the first point, and
// otherwise starts a new outline with p, the building's vertices forgotten.
void BuildingLeftClick(TBuildingClicks& clicks, const TPoint& p, bool nearStart, Tbuild& building);
// A right click: one point goes; with more, a closed outline reopens and an
// open one loses its last point.
void BuildingRightClick(TBuildingClicks& clicks);
// The drawn points beyond the building's vertices become vertices (a drawn
// (x, y) relative to the position becomes (X + x, Y - y) as stored); the
// vertices before them keep their exact values, the slots after them are
// unset, and the vertex count is the number of points.
void BuildingClicksToOutline(const TBuildingClicks& clicks,
                             const std::function<TPoint2(const TPoint&)>& toModel,
                             Tbuild& building);

} // namespace ObjectDialogs
