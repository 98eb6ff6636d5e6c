#pragma once
// The point table of a ground area, apart from its grid control: a header row
// ("No.", "X[m]", "Y[m]", or "[ft]" in feet) and column 0 of row numbers over
// the data rows; column 1 holds X and column 2 Y of one outline point per row,
// as lengths in the display unit (GlobalUnitConverter), y northwards.
//
// After every normalisation a data cell is empty or a valid length of at most
// 10000 m in magnitude, written as the unit converter writes lengths. A cell
// that fails gets the text it had before the edit back.

#include "core/gridtext.h"
#include "core/point.h"
#include "objectdialogs/outlinegrid.h"
#include "sitetools/groundkind.h"

#include <string>
#include <vector>

namespace Cad::SettingView {

constexpr int kShapeGridRows = 30;
constexpr double kShapeCellLimit = 10000.0;
// Neighbours closer than 0.02 m are the same point.
constexpr double kShapeMinSquaredDistance = 0.0004;
constexpr ObjectDialogs::TOutlineGridConfig kShapeOutlineGrid{
    kShapeGridRows,   -kShapeCellLimit, kShapeCellLimit,
    -kShapeCellLimit, kShapeCellLimit,  kShapeMinSquaredDistance};

// Every cell text of a grid, taken before a bulk change.
class TGridValues {
public:
    explicit TGridValues(const IGridCells& grid);
    // Empty outside the grid as it was.
    std::string Cell(int col, int row) const;

private:
    std::vector<std::vector<std::string>> columns_;
};

// Row numbers in column 0 and the headers; the grid has kShapeGridRows data
// rows below its header row.
void SetupShapeGrid(IGridCells& grid);
// The headers of the unit in use.
void SetShapeGridHeaders(IGridCells& grid);

// The text a data cell keeps, by the outline grid's commit: empty stays
// empty; a valid length within 10000 m is rewritten formatted; anything else
// gives the cell's earlier text back.
void NormaliseShapeCellAt(IGridCells& grid, int col, int row, const std::string& previous);
// Every data cell against its text in the snapshot.
void NormaliseShapeGrid(IGridCells& grid, const TGridValues& before);

// Rows 1.. show the points; rows without a point are emptied. Returns how
// many points did not fit (0 when all are shown).
int ShowShapePoints(IGridCells& grid, const std::vector<TPoint2>& points);
// The rows with both cells filled, in row order.
std::vector<TPoint2> ShapeGridPoints(const IGridCells& grid);

// At least three complete rows, no neighbours (the last with the first) within
// 0.02 m of each other; the message names the rows.
TCheckResult CheckShapeGrid(const IGridCells& grid);

// Inserting a row at row drops the last row's text.
bool ShapeInsertDropsText(const IGridCells& grid);
void InsertShapeRow(IGridCells& grid, int row);

} // namespace Cad::SettingView
