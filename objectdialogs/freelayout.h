#pragma once
// What the free-layout dialog decides about its grid of row counts, without
// its controls: the texts of the 40 count cells read into an array and
// written from it, the cleaning of the cells, the running total, inserting
// and deleting a row and the check at OK.

#include "model/panel.h"

#include <array>
#include <string>

namespace ObjectDialogs {

// The count cells from the upper grid row down.
using TFreeCells = std::array<std::string, Tpanel::kMaxRows>;

// A cell's count: its text as an integer, 0 when empty or not a number.
int FreeCellValue(const std::string& text);
// The number of rows before the first cell whose count is 0.
int FreeCellRows(const TFreeCells& cells);
// The sum of the counts above the first cell whose count is 0.
int FreeCellTotal(const TFreeCells& cells);
// Empties every cell whose count is 0 or more than 400.
void CleanFreeCells(TFreeCells& cells);

// The grid into the array: rows stored from the upper row down (entered from
// below, the filled rows are reversed), the counts by the rows, the
// justification and the orientation.
void ReadFreeCells(const TFreeCells& cells, bool fromLower, TFreeJustification justification,
                   TModuleOrientation orientation, Tpanel& array);
// The cells that show the array's rows as they were entered.
TFreeCells FreeCellsOf(const Tpanel& array);

// Moves the rows from row (0-based) down one row down, the last one dropped,
// and empties row.
void InsertFreeCell(TFreeCells& cells, int row);
// Moves the rows below row up one row and empties the last one.
void DeleteFreeCell(TFreeCells& cells, int row);

enum class TFreeLayoutFault {
    None,
    TooMany, // more than 400 modules in the array's rows
    Gap,     // an empty cell above a filled one
};
// The check at OK, of the cleaned cells and the array they were read into.
TFreeLayoutFault CheckFreeLayout(const TFreeCells& cells, const Tpanel& array);

} // namespace ObjectDialogs
