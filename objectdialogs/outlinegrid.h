#pragma once
// What the building and free-shape outline grids share: column 1 holds the
// x texts and column 2 the y texts of the points, one row each from row 1.

#include "core/gridtext.h"

#include <vector>

namespace ObjectDialogs {

struct TOutlineGridPoint {
    double x;
    double y;
    int row;
};

// Rows 1 to maxRows (as far as the grid goes) with both cells filled, in grid
// order, their texts read as lengths.
std::vector<TOutlineGridPoint> CompleteOutlineRows(const IGridCells& grid, int maxRows);

// The first two neighbours (the last with the first included) whose squared
// distance is below minSquaredDistance: true, with their rows.
bool FindCloseNeighbours(const std::vector<TOutlineGridPoint>& points, double minSquaredDistance,
                         int& rowA, int& rowB);

} // namespace ObjectDialogs
