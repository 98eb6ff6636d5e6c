/*
 * Writes points into grid cells as text and turns typed text back into numbers. The length unit
 * comes from the global converter at each call, so texts already in a grid do not follow a change
 * of unit until they are written again.
 */
#include "core/pointgrid.h"

#include "core/numformat.h"
#include "core/unitconverter.h"

#include <cctype>
#include <cmath>

namespace PointGrid {

void SetCoordinateHeaders(IGridCells& grid, THeaderBrackets brackets, bool modules) {
    const std::string unit = modules ? "P" : GlobalUnitConverter().IsMetric() ? "m" : "ft";
    const bool square = brackets == THeaderBrackets::Square;
    const std::string open = square ? "[" : "(";
    const std::string close = square ? "]" : ")";
    grid.SetCell(1, 0, "X" + open + unit + close);
    grid.SetCell(2, 0, "Y" + open + unit + close);
}

bool ReadNumber(const std::string& text, double& value) {
    const std::size_t taken = ReadNumberPrefix(text, value);
    if (taken == 0 || !std::isfinite(value)) {
        return false;
    }
    for (std::size_t i = taken; i < text.size(); ++i) {
        // The cast matters for bytes above 127: isspace is undefined for a negative char.
        if (!std::isspace(static_cast<unsigned char>(text[i]))) {
            return false;
        }
    }
    return true;
}

bool ReadLength(const std::string& text, double& value) {
    const auto& units = GlobalUnitConverter();
    if (text.empty() || !units.IsValidLength(text)) {
        return false;
    }
    // Assigned before the finite test, so value means something only after a true result.
    value = units.StringToLength(text);
    return std::isfinite(value);
}

std::string CoordinateText(double metres, bool modules, double planUnit) {
    // An exact comparison in metres, made before any conversion, so the marker is the same in both
    // display modes.
    if (metres == kEmpty) {
        return {};
    }
    if (modules) {
        return FormatFixed(metres / planUnit, 3);
    }
    return GlobalUnitConverter().LengthToString(metres);
}

void FillNumberedRows(IGridCells& grid, const std::vector<TPoint2>& points, bool modules,
                      double planUnit) {
    int number = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        const std::string x = CoordinateText(points[i].x, modules, planUnit);
        const std::string y = CoordinateText(points[i].y, modules, planUnit);
        grid.SetCell(1, row, x);
        grid.SetCell(2, row, y);
        // number goes up only on complete rows: with the middle one of three points empty, column
        // 0 reads 1, --, 2.
        grid.SetCell(0, row, !x.empty() && !y.empty() ? std::to_string(++number) : "--");
    }
}

void ShiftRowsDown(IGridCells& grid, int row, int last) {
    if (row < 1 || row > last) {
        return;
    }
    // Runs from the bottom up so that each row is read before it is overwritten: for row 2 and
    // last 4, row 3 goes to 4, then 2 to 3. Column 0 keeps its old numbers.
    for (int r = last; r > row; --r) {
        grid.SetCell(1, r, grid.Cell(1, r - 1));
        grid.SetCell(2, r, grid.Cell(2, r - 1));
    }
    grid.SetCell(1, row, std::string());
    grid.SetCell(2, row, std::string());
}

} // namespace PointGrid
