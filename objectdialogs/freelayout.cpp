/*
 * Turns the free-layout grid's cell texts into an array's row counts and back. FreeCellValue is
 * the base of it: 0 stands for a cell without a usable count, and the first such cell ends the
 * filled rows. The check at OK needs an order of calls: cells cleaned, then read into the array,
 * then checked, because it takes the module total from the array but the gaps from the cells.
 */
#include "objectdialogs/freelayout.h"

#include "core/numformat.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace ObjectDialogs {

int FreeCellValue(const std::string& text) {
    if (text.empty()) {
        return 0;
    }
    try {
        const double value = ParseNumber(text);
        // NaN fails the floor comparison and an infinity the int limits, so the cast below stays
        // defined. The text test also refuses whole values written as "5.0" or "1e2".
        if (value != std::floor(value) || value < INT_MIN || value > INT_MAX ||
            text.find_first_of(".eE") != std::string::npos) {
            return 0;
        }
        return static_cast<int>(value);
    } catch (const EConvertError&) {
        return 0;
    }
}

int FreeCellRows(const TFreeCells& cells) {
    int rows = 0;
    while (rows < static_cast<int>(cells.size()) && FreeCellValue(cells[rows]) != 0) {
        ++rows;
    }
    return rows;
}

int FreeCellTotal(const TFreeCells& cells) {
    long long total = 0;
    for (int i = 0; i < FreeCellRows(cells); ++i) {
        total += FreeCellValue(cells[i]);
    }
    // Summed in 64 bits and clamped, so that large typed counts cannot overflow the int.
    return static_cast<int>(std::clamp<long long>(total, INT_MIN, INT_MAX));
}

void CleanFreeCells(TFreeCells& cells) {
    for (std::string& cell : cells) {
        const int value = FreeCellValue(cell);
        if (value == 0 || value > Tpanel::kMaxModules) {
            cell.clear();
        }
    }
}

void ReadFreeCells(const TFreeCells& cells, bool fromLower, TFreeJustification justification,
                   TModuleOrientation orientation, Tpanel& array) {
    const int rows = FreeCellRows(cells);
    array.FreeRowCount = rows;
    array.FreeArrayModuleOrder = fromLower ? moBottom : moTop;
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        // Entered from below, three filled rows 0, 1, 2 are stored at 2, 1, 0; cells after them
        // keep their own index.
        const int stored = fromLower && i < rows ? rows - 1 - i : i;
        array.FreeRowModules[stored] = FreeCellValue(cells[i]);
    }
    // Zeroed first because the loop only raises the width; a wider earlier layout would otherwise
    // keep its number.
    array.SetModuleNumberHorizontal(0);
    for (int i = 0; i < rows; ++i) {
        if (array.FreeRowModules[i] > array.ModuleNumberHorizontal) {
            array.SetModuleNumberHorizontal(array.FreeRowModules[i]);
        }
    }
    array.SetModuleNumberVertical(rows);
    array.FreeArrayJustification = justification;
    array.SetModuleOrientation(orientation);
}

TFreeCells FreeCellsOf(const Tpanel& array) {
    TFreeCells cells;
    // Keeps rows - 1 - i a valid index whatever count is stored. The same reversal applied again
    // undoes the one in ReadFreeCells.
    const int rows = std::clamp(array.FreeRowCount, 0, static_cast<int32_t>(cells.size()));
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        const int stored = array.FreeArrayModuleOrder == moBottom && i < rows ? rows - 1 - i : i;
        const int value = array.FreeRowModules[stored];
        cells[i] = value != 0 ? std::to_string(value) : std::string();
    }
    return cells;
}

void InsertFreeCell(TFreeCells& cells, int row) {
    if (row < 0 || row >= static_cast<int>(cells.size())) {
        return;
    }
    // Runs from the end backwards, since source and target overlap by all but one cell.
    std::move_backward(cells.begin() + row, cells.end() - 1, cells.end());
    cells[row].clear();
}

void DeleteFreeCell(TFreeCells& cells, int row) {
    if (row < 0 || row >= static_cast<int>(cells.size())) {
        return;
    }
    std::move(cells.begin() + row + 1, cells.end(), cells.begin() + row);
    cells.back().clear();
}

TFreeLayoutFault CheckFreeLayout(const TFreeCells& cells, const Tpanel& array) {
    if (array.GetFreeModuleCount() > Tpanel::kMaxModules) {
        return TFreeLayoutFault::TooMany;
    }
    bool empty = false;
    for (const std::string& cell : cells) {
        // Looks at the text alone, so an uncleaned "abc" would pass as a filled cell.
        if (cell.empty()) {
            empty = true;
        } else if (empty) {
            return TFreeLayoutFault::Gap;
        }
    }
    return TFreeLayoutFault::None;
}

} // namespace ObjectDialogs
