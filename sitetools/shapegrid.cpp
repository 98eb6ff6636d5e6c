#include "sitetools/shapegrid.h"

#include "core/pointgrid.h"
#include "core/unitconverter.h"
#include "objectdialogs/outlinegrid.h"

#include <algorithm>
#include <functional>

namespace Cad::SettingView {

TGridValues::TGridValues(const IGridCells& grid) {
    columns_.resize(static_cast<std::size_t>(std::max(grid.ColCount(), 0)));
    for (int col = 0; col < grid.ColCount(); ++col) {
        auto& column = columns_[static_cast<std::size_t>(col)];
        for (int row = 0; row < grid.RowCount(); ++row) {
            column.push_back(grid.Cell(col, row));
        }
    }
}

std::string TGridValues::Cell(int col, int row) const {
    if (col < 0 || col >= static_cast<int>(columns_.size())) {
        return {};
    }
    const auto& column = columns_[static_cast<std::size_t>(col)];
    return row >= 0 && row < static_cast<int>(column.size()) ? column[static_cast<std::size_t>(row)]
                                                             : std::string();
}

void SetupShapeGrid(IGridCells& grid) {
    for (int row = 1; row <= kShapeGridRows; ++row) {
        grid.SetCell(0, row, std::to_string(row));
    }
    grid.SetCell(0, 0, "No.");
    SetShapeGridHeaders(grid);
}

void SetShapeGridHeaders(IGridCells& grid) {
    PointGrid::SetCoordinateHeaders(grid, PointGrid::THeaderBrackets::Square);
}

namespace {
namespace shapegrid_detail {

// The texts the cells had before an edit stand in for the stored vertices: a
// cell that fails gets its earlier text back.
ObjectDialogs::TOutlineVertexStore EarlierTexts(std::function<std::string(int col, int row)> text) {
    const auto& units = GlobalUnitConverter();
    ObjectDialogs::TOutlineVertexStore store;
    store.IsSet = [text](int index, int col) { return !text(col, index + 1).empty(); };
    store.Get = [text, &units](int index, int col) {
        return units.StringToLength(text(col, index + 1));
    };
    store.Set = [](int, int, double) {};
    store.Unset = [](int, int) {};
    return store;
}

} // namespace shapegrid_detail
} // namespace

using namespace shapegrid_detail;

void NormaliseShapeCellAt(IGridCells& grid, int col, int row, const std::string& previous) {
    ObjectDialogs::CommitOutlineCell(grid, kShapeOutlineGrid,
                                     EarlierTexts([&](int, int) { return previous; }), col, row);
}

void NormaliseShapeGrid(IGridCells& grid, const TGridValues& before) {
    const ObjectDialogs::TOutlineVertexStore store =
        EarlierTexts([&before](int col, int row) { return before.Cell(col, row); });
    for (int row = 1; row <= kShapeGridRows && row < grid.RowCount(); ++row) {
        for (int col = 1; col <= 2; ++col) {
            ObjectDialogs::CommitOutlineCell(grid, kShapeOutlineGrid, store, col, row);
        }
    }
}

int ShowShapePoints(IGridCells& grid, const std::vector<TPoint2>& points) {
    const auto& units = GlobalUnitConverter();
    const int rows = grid.RowCount() - 1;
    for (int row = 1; row <= rows; ++row) {
        const auto i = static_cast<std::size_t>(row - 1);
        const bool shown = i < points.size();
        grid.SetCell(1, row, shown ? units.LengthToString(points[i].x) : std::string());
        grid.SetCell(2, row, shown ? units.LengthToString(points[i].y) : std::string());
    }
    return std::max(static_cast<int>(points.size()) - std::max(rows, 0), 0);
}

std::vector<TPoint2> ShapeGridPoints(const IGridCells& grid) {
    std::vector<TPoint2> points;
    for (const auto& p : ObjectDialogs::CompleteOutlineRows(grid, kShapeOutlineGrid)) {
        points.emplace_back(p.x, p.y);
    }
    return points;
}

TCheckResult CheckShapeGrid(const IGridCells& grid) {
    return TCheckResult(
        ObjectDialogs::OutlineCheckText(ObjectDialogs::CheckOutlineGrid(grid, kShapeOutlineGrid)));
}

bool ShapeInsertDropsText(const IGridCells& grid) {
    return ObjectDialogs::OutlineInsertDropsText(grid, kShapeOutlineGrid);
}

void InsertShapeRow(IGridCells& grid, int row) {
    ObjectDialogs::InsertOutlineRow(grid, kShapeOutlineGrid, row);
}

} // namespace Cad::SettingView
