#pragma once
// The rules of the threshold dialog's grid, apart from the window: which
// field of the record a cell shows (the grid puts the lower value first, the
// record keeps the upper value first), how a typed or pasted cell text is
// put right, and the check before the values are stored.
//
// Cell text is read with a point as decimal separator; a comma counts as a
// thousands separator (core/numformat.h), so "1,000" is 1000.

#include <array>
#include <string>

class IGridCells;
class TWarningThreshold;

namespace WarningThresholdGrid {

constexpr int kRows = 4; // data rows 1..4
constexpr int kCols = 2; // data columns 1 (lower) and 2 (upper)
constexpr double kLowest = 0.0;
constexpr double kHighest = 10000.0;

// The field a data cell shows; nullptr outside columns 1-2 and rows 1-4.
double* Field(TWarningThreshold& t, int col, int row);
double FieldValue(const TWarningThreshold& t, int col, int row);

// "#0.00" of the value.
std::string FormatValue(double value);
// The cell text put right: the number when it is one and within 0..10000,
// else the fallback.
std::string ValidateText(const std::string& text, double fallback);
// The value of a cell text; 0 when it is not a number.
double TextValue(const std::string& text);

// values[row - 1][col - 1]: lower in column 1, upper in column 2.
using TValues = std::array<std::array<double, kCols>, kRows>;
// True when no row has its lower value above its upper value (equal is fine).
bool LowerNotAboveUpper(const TValues& values);
// Stores the values into the record in its own field order.
void Store(const TValues& values, TWarningThreshold& t);

// The data cells (columns 1-2, rows 1-4) show the record's values.
void FillGrid(IGridCells& grid, const TWarningThreshold& t);
// After a paste: every data cell put right, against the record's value of
// its field (not what the cell showed before the paste).
void TakePastedCells(IGridCells& grid, const TWarningThreshold& t);
// The values of the data cells, as OK takes them.
TValues GridValues(const IGridCells& grid);

} // namespace WarningThresholdGrid
