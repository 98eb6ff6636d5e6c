#pragma once
// The outline grid that the building and free-shape dialogs share: column 1
// holds the x texts and column 2 the y texts of the points, one row each from
// row 1, in the current length unit; an empty cell is no value. A
// configuration says how many rows there are and what values the cells take;
// a vertex store says where a committed cell goes. Every read of the grid
// checks the cells it reads: a text that was never committed counts only when
// it is a length (what the store holds is shown as one, whatever its range;
// the range is what a commit takes). The mouse frame's click rules are here
// too: the frame and the grid are one editor.

#include "core/gridtext.h"
#include "core/point.h"

#include <functional>
#include <string>
#include <vector>

namespace ObjectDialogs {

struct TOutlineGridConfig {
    int Rows;
    // What a cell takes, in metres: lo <= value <= hi.
    double MinX, MaxX;
    double MinY, MaxY;
    // Neighbouring points closer than this (squared, m^2) are one point.
    double MinSquaredDistance;
};

// The coordinates behind the cells, as the grid shows them: index = row - 1,
// col 1 for x and 2 for y.
struct TOutlineVertexStore {
    std::function<bool(int index, int col)> IsSet;
    std::function<double(int index, int col)> Get;
    std::function<void(int index, int col, double value)> Set;
    std::function<void(int index, int col)> Unset;
};

struct TOutlineGridPoint {
    double x;
    double y;
    int row;
};

// The value of cell (col, row) when its text is a length.
bool ReadOutlineCell(const IGridCells& grid, int col, int row, double& value);

// Rows 1 to config.Rows (as far as the grid goes) whose two cells both hold a
// length, in grid order.
std::vector<TOutlineGridPoint> CompleteOutlineRows(const IGridCells& grid,
                                                   const TOutlineGridConfig& config);

// A cell left (column 1 or 2, row 1..Rows): a value the grid takes is shown
// formatted and stored; an empty cell unsets the coordinate; any other text
// gets the stored coordinate back (empty when unset).
void CommitOutlineCell(IGridCells& grid, const TOutlineGridConfig& config,
                       const TOutlineVertexStore& store, int col, int row);
// Every cell of rows 1 to config.Rows committed in turn, as after a paste or
// a row inserted or deleted.
void CommitOutlineGrid(IGridCells& grid, const TOutlineGridConfig& config,
                       const TOutlineVertexStore& store);

struct TOutlineGridCheck {
    enum TKind {
        Valid,
        TooFewPoints,   // fewer than three complete rows
        SameCoordinate, // rows RowA and RowB (neighbours, the last with the first) coincide
    };
    TKind Kind = Valid;
    int RowA = 0;
    int RowB = 0;
};
TOutlineGridCheck CheckOutlineGrid(const IGridCells& grid, const TOutlineGridConfig& config);
// The message of a failed check from the program string table; empty when it
// passed.
std::string OutlineCheckText(const TOutlineGridCheck& check);

// The first two neighbours (the last with the first included) whose squared
// distance is below minSquaredDistance: true, with their rows.
bool FindCloseNeighbours(const std::vector<TOutlineGridPoint>& points, double minSquaredDistance,
                         int& rowA, int& rowB);

// Whether inserting a row drops text: either cell of the last row holds text.
bool OutlineInsertDropsText(const IGridCells& grid, const TOutlineGridConfig& config);
// Moves the texts of rows row..Rows-1 down by one (the last row's are dropped)
// and empties the row.
void InsertOutlineRow(IGridCells& grid, const TOutlineGridConfig& config, int row);

// ---- the mouse frame ----

// The drawn outline of the frame: pixel points, the anchor of the rubber band,
// and whether the outline is closed.
struct TOutlineClicks {
    std::vector<TPoint> Points;
    TPoint LastPoint;
    bool Closed = false;
};
// A left click at p (nearStart: p lies near the first point): adds it while
// the outline is open with 1..maxPoints-1 points, closes it near the first
// point, and otherwise starts a new outline with p, the stored points
// forgotten (storedCount 0).
void OutlineLeftClick(TOutlineClicks& clicks, const TPoint& p, bool nearStart, int maxPoints,
                      int& storedCount);
// A right click: one point goes (storedCount 0); with more, a closed outline
// reopens and an open one loses its last point (storedCount no more than the
// points left).
void OutlineRightClick(TOutlineClicks& clicks, int& storedCount);
// The clicked points from storedCount on become stored points through
// setPoint(index, pixel); the slots from the number of points to maxPoints
// are unset through unsetPoint; storedCount becomes the number of points.
void OutlineClicksToStore(const TOutlineClicks& clicks, int maxPoints, int& storedCount,
                          const std::function<void(int index, const TPoint& pixel)>& setPoint,
                          const std::function<void(int index)>& unsetPoint);

} // namespace ObjectDialogs
