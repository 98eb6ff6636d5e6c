#pragma once
// The rules every grid of points shares: the outline grids of the building,
// free-shape and check-area dialogs, the roof plan's vertex table and the
// no-install area's grid. Column 0 numbers the rows; columns 1 and 2 hold the
// x and y texts of one point a row from row 1, in the current length unit or,
// in the roof plan's grids, in plan modules P (planUnit metres each); an empty
// cell is no value.

#include "core/gridtext.h"
#include "core/point.h"

#include <string>
#include <vector>

namespace PointGrid {

// The coordinate of an empty cell in the roof plan's grids.
constexpr double kEmpty = 30000.0;

// How the coordinate headers write their unit: "X[m]" or "X(m)".
enum class THeaderBrackets { Square, Round };

// Row 0 of the coordinate columns: X and Y with the unit, "P" in plan
// modules, else "m" or "ft" as the length unit is.
void SetCoordinateHeaders(IGridCells& grid, THeaderBrackets brackets, bool modules = false);

// A finite number and nothing else (blanks after it aside).
bool ReadNumber(const std::string& text, double& value);
// A length of the current unit and nothing else, finite: metres.
bool ReadLength(const std::string& text, double& value);

// A coordinate as its cell shows it: empty for kEmpty, in plan modules with
// three decimals, else the length text.
std::string CoordinateText(double metres, bool modules, double planUnit);

// Rows 1 .. of the points: their coordinates, and in column 0 the vertex
// numbers 1, 2, ... of the rows with both coordinates, "--" on the others.
void FillNumberedRows(IGridCells& grid, const std::vector<TPoint2>& points, bool modules,
                      double planUnit);

// The texts of columns 1 and 2 from `row` down to `last` move one row lower
// (the last row's leave the grid) and `row`'s become empty; nothing happens
// for a row outside 1 .. last.
void ShiftRowsDown(IGridCells& grid, int row, int last);

} // namespace PointGrid
