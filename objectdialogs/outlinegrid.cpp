/*
 * Holds the outline rules that do not depend on the kind of shape: reading, committing and
 * checking a grid of x and y texts, and drawing an outline by mouse clicks. Grid rows count from 1
 * and stored points from 0, and the storage is reached only through callbacks. While drawing, the
 * click functions change the click list and lower storedCount to the points still valid;
 * OutlineClicksToStore then writes what lies beyond that count.
 */
#include "objectdialogs/outlinegrid.h"

#include "core/pointgrid.h"
#include "core/unitconverter.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace ObjectDialogs {

namespace {

bool TakesValue(const TOutlineGridConfig& config, int col, double v) {
    // The limits themselves are accepted. Column 1 is tested as x, any other as y.
    return std::isfinite(v) &&
           (col == 1 ? v >= config.MinX && v <= config.MaxX : v >= config.MinY && v <= config.MaxY);
}

} // namespace

bool ReadOutlineCell(const IGridCells& grid, int col, int row, double& value) {
    return PointGrid::ReadLength(grid.Cell(col, row), value);
}

std::vector<TOutlineGridPoint> CompleteOutlineRows(const IGridCells& grid,
                                                   const TOutlineGridConfig& config) {
    std::vector<TOutlineGridPoint> points;
    // Row 0 is the heading, so a grid with fewer rows than configured ends at RowCount() - 1.
    const int rows = std::min(config.Rows, grid.RowCount() - 1);
    for (int row = 1; row <= rows; ++row) {
        double x = 0.0;
        double y = 0.0;
        if (ReadOutlineCell(grid, 1, row, x) && ReadOutlineCell(grid, 2, row, y)) {
            // The grid row travels with the point, because skipped rows make the list position
            // useless for naming it in a message.
            points.push_back({x, y, row});
        }
    }
    return points;
}

void CommitOutlineCell(IGridCells& grid, const TOutlineGridConfig& config,
                       const TOutlineVertexStore& store, int col, int row) {
    // Leaves the row-number column, the heading and rows beyond the outline alone; their index
    // would not belong to a point.
    if (col < 1 || col > 2 || row < 1 || row > config.Rows) {
        return;
    }
    const auto& units = GlobalUnitConverter();
    const std::string text = grid.Cell(col, row);
    const int index = row - 1;
    double value = 0.0;
    if (PointGrid::ReadLength(text, value) && TakesValue(config, col, value)) {
        grid.SetCell(col, row, units.LengthToString(value));
        // Stores the value as parsed, not one read back from the formatted text.
        store.Set(index, col, value);
    } else if (text.empty()) {
        store.Unset(index, col);
    } else {
        // Reached by unreadable text and by numbers out of range alike: with a limit of 20000, a
        // typed 25000 gives way to the stored value, or to an empty cell if there is none.
        grid.SetCell(col, row,
                     store.IsSet(index, col) ? units.LengthToString(store.Get(index, col))
                                             : std::string());
    }
}

void CommitOutlineGrid(IGridCells& grid, const TOutlineGridConfig& config,
                       const TOutlineVertexStore& store) {
    for (int row = 1; row <= config.Rows; ++row) {
        for (int col = 1; col <= 2; ++col) {
            CommitOutlineCell(grid, config, store, col, row);
        }
    }
}

TOutlineGridCheck CheckOutlineGrid(const IGridCells& grid, const TOutlineGridConfig& config) {
    const std::vector<TOutlineGridPoint> points = CompleteOutlineRows(grid, config);
    TOutlineGridCheck check;
    // Tested first, since a single point would be compared with itself below and reported as too
    // close.
    if (points.size() < 3) {
        check.Kind = TOutlineGridCheck::TooFewPoints;
    } else if (FindCloseNeighbours(points, config.MinSquaredDistance, check.RowA, check.RowB)) {
        check.Kind = TOutlineGridCheck::SameCoordinate;
    }
    return check;
}

bool FindCloseNeighbours(const std::vector<TOutlineGridPoint>& points, double minSquaredDistance,
                         int& rowA, int& rowB) {
    for (std::size_t i = 0; i < points.size(); ++i) {
        const TOutlineGridPoint& a = points[i];
        // The modulo pairs the last point with the first, as the outline is closed. Neighbours are
        // neighbours in the list, so rows 2 and 5 are compared when 3 and 4 are incomplete.
        const TOutlineGridPoint& b = points[(i + 1) % points.size()];
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        // Compares squares to avoid a root: a limit of 0.02 m is passed as 0.0004. Points 0.01 m
        // apart in both x and y give 0.0002 and are reported.
        if (dx * dx + dy * dy < minSquaredDistance) {
            rowA = a.row;
            rowB = b.row;
            return true;
        }
    }
    return false;
}

bool OutlineInsertDropsText(const IGridCells& grid, const TOutlineGridConfig& config) {
    // To be asked before InsertOutlineRow, which loses the last row's texts.
    return !grid.Cell(1, config.Rows).empty() || !grid.Cell(2, config.Rows).empty();
}

void InsertOutlineRow(IGridCells& grid, const TOutlineGridConfig& config, int row) {
    PointGrid::ShiftRowsDown(grid, row, config.Rows);
}

void OutlineLeftClick(TOutlineClicks& clicks, const TPoint& p, bool nearStart, int maxPoints,
                      int& storedCount) {
    const std::size_t n = clicks.Points.size();
    if (n >= 1 && n < static_cast<std::size_t>(maxPoints) && !clicks.Closed) {
        // A click near the start closes the outline without adding a point, so the first point is
        // not stored twice.
        if (nearStart) {
            clicks.Closed = true;
        } else {
            clicks.Points.push_back(p);
            clicks.LastPoint = p;
        }
        return;
    }
    // No point yet, every point drawn or a closed outline: a new outline begins.
    storedCount = 0;
    clicks.Points.clear();
    clicks.Points.push_back(p);
    clicks.LastPoint = p;
    clicks.Closed = false;
}

void OutlineRightClick(TOutlineClicks& clicks, int& storedCount) {
    if (clicks.Points.size() == 1) {
        clicks.Points.clear();
        storedCount = 0;
    } else if (clicks.Points.size() > 1) {
        if (clicks.Closed) {
            // The first right click on a closed outline only reopens it; the next one removes a
            // point.
            clicks.Closed = false;
        } else {
            clicks.Points.pop_back();
            // Makes the removed point's slot count as unwritten. With 5 points stored, removing
            // one and clicking another before the next store would otherwise leave the old fifth
            // point in place.
            storedCount = std::min(storedCount, static_cast<int>(clicks.Points.size()));
        }
        // At least one point is left here, because a list of one was handled above.
        clicks.LastPoint = clicks.Points.back();
    }
}

void OutlineClicksToStore(const TOutlineClicks& clicks, int maxPoints, int& storedCount,
                          const std::function<void(int index, const TPoint& pixel)>& setPoint,
                          const std::function<void(int index)>& unsetPoint) {
    const int m = std::min(static_cast<int>(clicks.Points.size()), maxPoints);
    const int n = std::clamp(storedCount, 0, maxPoints);
    // Points below storedCount keep their stored coordinates instead of being recomputed from
    // pixels. With 3 stored, 5 clicked and a maximum of 30, points 3 and 4 are set and 5 to 29
    // unset.
    for (int i = n; i < m; ++i) {
        setPoint(i, clicks.Points[static_cast<std::size_t>(i)]);
    }
    for (int i = m; i < maxPoints; ++i) {
        unsetPoint(i);
    }
    storedCount = m;
}

std::string OutlineCheckText(const TOutlineGridCheck& check) {
    const auto& texts = Translation::Texts();
    switch (check.Kind) {
    case TOutlineGridCheck::Valid:
        return {};
    case TOutlineGridCheck::TooFewPoints:
        return texts.CAD.OverThree;
    case TOutlineGridCheck::SameCoordinate:
        return Localisation::FormatText(texts.Coordinate.SameCoordinate, check.RowA, check.RowB);
    }
    return {};
}

} // namespace ObjectDialogs
