#pragma once
// The crown outline editor of the tree dialog, without its controls. The
// point grid (a header row, the row numbers in column 0, x in column 1 and y
// in column 2, display texts of the current length unit) is the master copy
// while the dialog is open: every way of entering points writes cells, and
// the outline is then rebuilt from the grid in ascending height order (equal
// heights keep their row order).

#include "core/gridtext.h"
#include "core/point.h"

#include <cstddef>
#include <vector>

class TTree;

namespace ObjectDialogs {

constexpr int kTreeGridColumns = 3;
// The header and 100 data rows, and the empty row kept below the last point.
constexpr int kTreeMinGridRows = 101;
constexpr int kTreeSpareGridRows = 1;
// What the paste and the point fields take, in metres.
constexpr double kTreePointLimit = 10000.0;

// The grid's row count for an outline of n points.
int TreeGridRowCount(std::size_t points, int minRows = kTreeMinGridRows,
                     int spareRows = kTreeSpareGridRows);
// The row count after pasting a text of so many lines.
int TreePasteRowCount(std::size_t lines, int minRows = kTreeMinGridRows,
                      int spareRows = kTreeSpareGridRows);

// "X[m]" and "Y[m]" in metres, "X[ft]" and "Y[ft]" otherwise, in row 0.
void SetTreeGridHeaders(IGridCells& grid);
// 1, 2, ... in column 0 of every data row.
void NumberTreeGridRows(IGridCells& grid);
// Empties every cell of the grid.
void ClearTreeGrid(IGridCells& grid);
// Clears the grid, writes headers and row numbers and point i into row i + 1
// (a negative coordinate as the text of 0); points beyond the last row are
// not written.
void FillTreeGridFromOutline(IGridCells& grid, const std::vector<TPoint2>& outline);
// The rows with both cells filled, read in the display unit, sorted by height;
// a cell is checked as it is read, as CheckPastedTreeCells checks it.
std::vector<TPoint2> TreeGridToOutline(const IGridCells& grid);
// Writes a point's display texts into the first row below n points.
void WriteTreeGridPoint(IGridCells& grid, std::size_t n, double x, double y);
// The pasted fields in the data cells made sound: a length outside
// +/-kTreePointLimit becomes "0", one that is not a number the text of 0,
// anything else stays as pasted.
void CheckPastedTreeCells(IGridCells& grid);

// The mouse frame's extent for an outline (metres): twice the widest point
// plus one when the crown is wider than high, else the highest plus one; 10
// without an outline. The scan stops at the first point beyond 29999.9996.
double FitTreeFrameSize(const std::vector<TPoint2>* outline);

enum class TOutlineCheck {
    Valid,
    TooFewPoints,   // fewer than two points
    AllAtOneHeight, // every point at exactly the same height
};
TOutlineCheck CheckTreeOutline(const std::vector<TPoint2>& outline);

// A right click on the frame while it shows framePoints points: with one the
// outline and the clicked points become empty; with more the last clicked
// point is dropped and the outline becomes the clicked points; with none
// nothing changes.
void RemoveLastClickedPoint(std::size_t framePoints, std::vector<TPoint2>& clicked,
                            std::vector<TPoint2>& outline);

// TTree::SetTreeHeight, with the clicked points scaled as the outline is, so
// a right click afterwards never brings back a point of the old scale.
void SetTreeHeightWithClicks(TTree& tree, double height, std::vector<TPoint2>& clicked);

} // namespace ObjectDialogs
