/*
 * Binds the generic outline grid functions to a free shape's stored points. Cell commits write
 * single coordinates through the FreeVertexStore callbacks and leave PointCount alone;
 * FreeGridToOutline then rebuilds points and count from the complete rows. An unset coordinate is
 * marked by a large value, which the display, the commit and the frame size all test against the
 * same threshold.
 */
#include "objectdialogs/freeoutline.h"

#include "core/unitconverter.h"
#include "objectdialogs/outlinegrid.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace ObjectDialogs {

namespace {
namespace freeoutline_detail {

// Anything above this counts as unset, so a marker that is not exactly Tfree::kUnset is still
// recognised.
constexpr double kUnsetBelow = 29999.9996;

bool IsSet(double v) {
    return v <= kUnsetBelow;
}

// Returns a reference, which lets the store's Set and Unset write through it. Column 1 is x and
// any other column y; the index is not checked here.
double& Coordinate(Tfree& shape, int col, int index) {
    TPoint2& p = shape.Outline[static_cast<std::size_t>(index)];
    return col == 1 ? p.x : p.y;
}

} // namespace freeoutline_detail
} // namespace

using namespace freeoutline_detail;

void FreeOutlineToGrid(const Tfree& shape, IGridCells& grid) {
    const auto& units = GlobalUnitConverter();
    for (int row = 1; row <= kFreeOutlineRows; ++row) {
        std::string x;
        std::string y;
        // A point may have just one coordinate set, so x and y are tested apart and a half-filled
        // row shows as such.
        if (row - 1 < shape.PointCount) {
            const TPoint2& p = shape.Outline[static_cast<std::size_t>(row - 1)];
            if (IsSet(p.x)) {
                x = units.LengthToString(p.x);
            }
            if (IsSet(p.y)) {
                y = units.LengthToString(p.y);
            }
        }
        grid.SetCell(1, row, x);
        grid.SetCell(2, row, y);
    }
}

void FreeGridToOutline(const IGridCells& grid, Tfree& shape) {
    // Incomplete rows are left out and the rest close up: with rows 1, 2 and 4 complete, row 4
    // becomes point 2 (0-based). Stored indices then no longer match the grid rows until the grid
    // is filled again.
    const std::vector<TOutlineGridPoint> points = CompleteOutlineRows(grid, kFreeOutlineGrid);
    int n = 0;
    for (const TOutlineGridPoint& p : points) {
        shape.Outline[static_cast<std::size_t>(n)] = TPoint2(p.x, p.y);
        ++n;
    }
    shape.PointCount = n;
    for (int i = n; i < Tfree::kMaxPoints; ++i) {
        shape.Outline[static_cast<std::size_t>(i)] = TPoint2(Tfree::kUnset, Tfree::kUnset);
    }
}

// The callbacks hold a reference to the shape, so the store must not outlive it.
TOutlineVertexStore FreeVertexStore(Tfree& shape) {
    return {[&shape](int index, int col) { return IsSet(Coordinate(shape, col, index)); },
            [&shape](int index, int col) { return Coordinate(shape, col, index); },
            [&shape](int index, int col, double value) { Coordinate(shape, col, index) = value; },
            [&shape](int index, int col) { Coordinate(shape, col, index) = Tfree::kUnset; }};
}

void CommitFreeOutlineCell(IGridCells& grid, int col, int row, Tfree& shape) {
    CommitOutlineCell(grid, kFreeOutlineGrid, FreeVertexStore(shape), col, row);
}

void RecommitFreeOutlineGrid(IGridCells& grid, Tfree& shape) {
    CommitOutlineGrid(grid, kFreeOutlineGrid, FreeVertexStore(shape));
}

TFreeOutlineCheckResult CheckFreeOutlineGrid(const IGridCells& grid) {
    const TOutlineGridCheck check = CheckOutlineGrid(grid, kFreeOutlineGrid);
    TFreeOutlineCheckResult result;
    result.Result = check.Kind == TOutlineGridCheck::TooFewPoints ? TFreeOutlineCheck::TooFewPoints
                    : check.Kind == TOutlineGridCheck::SameCoordinate
                        ? TFreeOutlineCheck::SameCoordinate
                        : TFreeOutlineCheck::Passed;
    result.RowA = check.RowA;
    result.RowB = check.RowB;
    return result;
}

bool FreeOutlineInsertDropsText(const IGridCells& grid) {
    return OutlineInsertDropsText(grid, kFreeOutlineGrid);
}

void InsertFreeOutlineRow(IGridCells& grid, int row) {
    InsertOutlineRow(grid, kFreeOutlineGrid, row);
}

double FitFreeFrameSize(const Tfree* shape) {
    if (!shape) {
        return kFreeFrameDefaultSize;
    }
    // The extremes start at opposite ends so that the first point replaces them.
    double maxX = -Tfree::kUnset;
    double minX = Tfree::kUnset;
    double maxY = -Tfree::kUnset;
    int n = 0;
    for (const TPoint2& p : shape->Outline) {
        if (p.x > kUnsetBelow || p.y > kUnsetBelow) {
            break;
        }
        maxX = std::max(maxX, p.x);
        minX = std::min(minX, p.x);
        maxY = std::max(maxY, p.y);
        ++n;
    }
    if (n == 0) {
        return kFreeFrameDefaultSize;
    }
    // The x reach is doubled because the larger side counts both ways from 0. For x from -4 to 3
    // and y up to 10 this is 1.5 x max(8, 10) = 15.
    return 1.5 * std::max(2.0 * std::max(std::fabs(maxX), std::fabs(minX)), maxY);
}

} // namespace ObjectDialogs
