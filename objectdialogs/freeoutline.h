#pragma once
// The free-shape dialog's outline rules apart from its form: the outline grid
// (column 0 the row numbers, columns 1 and 2 the x and y texts of points 1 to
// 30 in rows 1 to 30) against the shape's stored outline, the commit of one
// cell, the outline check, inserting a row and the mouse frame's size.

#include "core/gridtext.h"
#include "model/free.h"
#include "objectdialogs/outlinegrid.h"

namespace ObjectDialogs {

constexpr int kFreeOutlineRows = Tfree::kMaxPoints;
// Cell values: x within +/-20000, y within 0..20000.
constexpr double kFreeOutlineLimit = 20000.0;
// The outline grid's rows and cell values; neighbours closer than 0.02 m are
// one point.
constexpr TOutlineGridConfig kFreeOutlineGrid{
    kFreeOutlineRows, -kFreeOutlineLimit, kFreeOutlineLimit, 0.0, kFreeOutlineLimit, 0.0004};
constexpr double kFreeFrameDefaultSize = 10.0;
constexpr double kFreeFrameMinSize = 0.1;
constexpr double kFreeFrameMaxSize = 20000.0;

// Rows 1..30 from the outline: a point below the count shows its set
// coordinates, everything else is empty.
void FreeOutlineToGrid(const Tfree& shape, IGridCells& grid);
// The rows with both cells filled, in grid order, become the outline; the
// count is their number, every further point is unset.
void FreeGridToOutline(const IGridCells& grid, Tfree& shape);
// Commits the text of cell (col, row): a valid value within range is stored
// as that coordinate of point row - 1 and shown formatted; an empty cell
// unsets the coordinate; any other text shows the stored coordinate again.
void CommitFreeOutlineCell(IGridCells& grid, int col, int row, Tfree& shape);
// After a paste or a row inserted or deleted: every cell committed in turn.
void RecommitFreeOutlineGrid(IGridCells& grid, Tfree& shape);
// The shape's outline points as the grid shows them.
TOutlineVertexStore FreeVertexStore(Tfree& shape);

enum class TFreeOutlineCheck {
    Passed,
    TooFewPoints,   // fewer than 3 complete rows
    SameCoordinate, // two neighbours (the last and the first included) closer than 0.02 m
};

struct TFreeOutlineCheckResult {
    TFreeOutlineCheck Result = TFreeOutlineCheck::Passed;
    // The grid rows (1-based) of the two points for SameCoordinate.
    int RowA = 0;
    int RowB = 0;
};

// The check reads the grid, not the stored outline.
TFreeOutlineCheckResult CheckFreeOutlineGrid(const IGridCells& grid);

// Whether inserting a row drops text: either cell of the last row holds text.
bool FreeOutlineInsertDropsText(const IGridCells& grid);
// Moves the texts of rows row..29 down by one (the last row's are dropped) and
// empties the row.
void InsertFreeOutlineRow(IGridCells& grid, int row);

// The mouse frame's size for the shape's outline: 1.5 x max(2 max |x|, max y)
// over the points before the first unset one; 10 without a point or a shape.
double FitFreeFrameSize(const Tfree* shape);

} // namespace ObjectDialogs
