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

constexpr double kUnsetBelow = 29999.9996;
constexpr double kMinNeighbourSquare = 0.0004;

bool IsSet(double v) {
    return v <= kUnsetBelow;
}

double& Coordinate(Tfree& shape, int col, int row) {
    TPoint2& p = shape.Outline[static_cast<std::size_t>(row - 1)];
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
    const std::vector<TOutlineGridPoint> points = CompleteOutlineRows(grid, kFreeOutlineRows);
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

void CommitFreeOutlineCell(IGridCells& grid, int col, int row, Tfree& shape) {
    if (col < 1 || col > 2 || row < 1 || row > kFreeOutlineRows) {
        return;
    }
    const auto& units = GlobalUnitConverter();
    const std::string text = grid.Cell(col, row);
    bool set = false;
    double v = 0.0;
    if (!text.empty() && units.IsValidLength(text)) {
        v = units.StringToLength(text);
        set = std::isfinite(v) &&
              (col == 1 ? std::fabs(v) <= kFreeOutlineLimit : v >= 0.0 && v <= kFreeOutlineLimit);
    }
    double& stored = Coordinate(shape, col, row);
    if (set) {
        grid.SetCell(col, row, units.LengthToString(v));
        stored = v;
    } else if (text.empty()) {
        stored = Tfree::kUnset;
    } else {
        grid.SetCell(col, row, IsSet(stored) ? units.LengthToString(stored) : std::string());
    }
}

TFreeOutlineCheckResult CheckFreeOutlineGrid(const IGridCells& grid) {
    const std::vector<TOutlineGridPoint> points = CompleteOutlineRows(grid, kFreeOutlineRows);
    TFreeOutlineCheckResult result;
    if (points.size() < 3) {
        result.Result = TFreeOutlineCheck::TooFewPoints;
    } else if (FindCloseNeighbours(points, kMinNeighbourSquare, result.RowA, result.RowB)) {
        result.Result = TFreeOutlineCheck::SameCoordinate;
    }
    return result;
}

bool FreeOutlineInsertDropsText(const IGridCells& grid) {
    return !grid.Cell(1, kFreeOutlineRows).empty() || !grid.Cell(2, kFreeOutlineRows).empty();
}

void InsertFreeOutlineRow(IGridCells& grid, int row) {
    if (row < 1 || row > kFreeOutlineRows) {
        return;
    }
    for (int r = kFreeOutlineRows; r > row; --r) {
        grid.SetCell(1, r, grid.Cell(1, r - 1));
        grid.SetCell(2, r, grid.Cell(2, r - 1));
    }
    grid.SetCell(1, row, std::string());
    grid.SetCell(2, row, std::string());
}

double FitFreeFrameSize(const Tfree* shape) {
    if (!shape) {
        return kFreeFrameDefaultSize;
    }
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
    return 1.5 * std::max(2.0 * std::max(std::fabs(maxX), std::fabs(minX)), maxY);
}

} // namespace ObjectDialogs
