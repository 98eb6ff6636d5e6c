#include "objectdialogs/outlinegrid.h"

#include "core/unitconverter.h"

#include <algorithm>
#include <string>

namespace ObjectDialogs {

std::vector<TOutlineGridPoint> CompleteOutlineRows(const IGridCells& grid, int maxRows) {
    const auto& units = GlobalUnitConverter();
    std::vector<TOutlineGridPoint> points;
    const int rows = std::min(maxRows, grid.RowCount() - 1);
    for (int row = 1; row <= rows; ++row) {
        const std::string x = grid.Cell(1, row);
        const std::string y = grid.Cell(2, row);
        if (!x.empty() && !y.empty()) {
            points.push_back({units.StringToLength(x), units.StringToLength(y), row});
        }
    }
    return points;
}

bool FindCloseNeighbours(const std::vector<TOutlineGridPoint>& points, double minSquaredDistance,
                         int& rowA, int& rowB) {
    for (std::size_t i = 0; i < points.size(); ++i) {
        const TOutlineGridPoint& a = points[i];
        const TOutlineGridPoint& b = points[(i + 1) % points.size()];
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        if (dx * dx + dy * dy < minSquaredDistance) {
            rowA = a.row;
            rowB = b.row;
            return true;
        }
    }
    return false;
}

} // namespace ObjectDialogs
