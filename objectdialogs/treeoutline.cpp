/*
 * Moves a tree's crown outline between the point list and the grid of display texts, and holds the
 * arithmetic around it: row counts, frame size, validity, clicks and scaling. Filling writes
 * lengths in the current display unit, and reading turns the texts back into metres and sorts the
 * points by height. Lengths are limited both when pasted cells are checked and when cells are
 * read, so a cell filled in another way is covered too. The functions keep no state of their own;
 * the unit comes from the global converter.
 */
#include "objectdialogs/treeoutline.h"

#include "core/pointgrid.h"
#include "core/unitconverter.h"
#include "model/tree.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace ObjectDialogs {

namespace {

// Points beyond this take no part in the frame size (a template can hold one).
constexpr double kTreeFrameScanLimit = 29999.9996;
constexpr double kTreeDefaultFrame = 10.0;

// A grid cell's length as the paste check leaves it: one that is not a
// number or lies beyond +/-kTreePointLimit reads as 0, whatever put it there.
double CheckedTreeCellLength(const UnitConverter::TUnitConverter& units, const std::string& text) {
    const double v = units.StringToLength(text);
    return std::isfinite(v) && v >= -kTreePointLimit && v <= kTreePointLimit ? v : 0.0;
}

} // namespace

// With the defaults, 99 points still fit into 101 rows, while 100 points give 100 + 1 + 1 = 102:
// header, points and an empty row. minRows must be at least 1, since minRows - 1 is converted to
// an unsigned number.
int TreeGridRowCount(std::size_t points, int minRows, int spareRows) {
    if (points < static_cast<std::size_t>(minRows - 1)) {
        return minRows;
    }
    return static_cast<int>(points) + 1 + spareRows;
}

// Counts lines, not points, so blank or unusable lines get a row as well: 150 lines give 152 rows.
int TreePasteRowCount(std::size_t lines, int minRows, int spareRows) {
    if (lines < static_cast<std::size_t>(minRows - 1)) {
        return minRows;
    }
    return static_cast<int>(lines) + 1 + spareRows;
}

void SetTreeGridHeaders(IGridCells& grid) {
    PointGrid::SetCoordinateHeaders(grid, PointGrid::THeaderBrackets::Square);
}

void NumberTreeGridRows(IGridCells& grid) {
    for (int row = grid.FixedRows(); row < grid.RowCount(); ++row) {
        grid.SetCell(0, row, std::to_string(row));
    }
}

void ClearTreeGrid(IGridCells& grid) {
    for (int row = 0; row < grid.RowCount(); ++row) {
        for (int col = 0; col < grid.ColCount(); ++col) {
            grid.SetCell(col, row, std::string());
        }
    }
}

void FillTreeGridFromOutline(IGridCells& grid, const std::vector<TPoint2>& outline) {
    // Clearing has to come first, because it also empties the header and the row numbers. Without
    // it, rows left from a longer outline would be read back as points.
    ClearTreeGrid(grid);
    SetTreeGridHeaders(grid);
    NumberTreeGridRows(grid);
    const auto& units = GlobalUnitConverter();
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        if (row >= grid.RowCount()) {
            break;
        }
        grid.SetCell(1, row, units.LengthToString(std::max(outline[i].x, 0.0)));
        grid.SetCell(2, row, units.LengthToString(std::max(outline[i].y, 0.0)));
    }
}

std::vector<TPoint2> TreeGridToOutline(const IGridCells& grid) {
    std::vector<TPoint2> outline;
    const auto& units = GlobalUnitConverter();
    for (int row = grid.FixedRows(); row < grid.RowCount(); ++row) {
        const std::string x = grid.Cell(1, row);
        const std::string y = grid.Cell(2, row);
        // A half-filled row is no point yet. Gaps between rows are allowed and close up in the
        // outline.
        if (x.empty() || y.empty()) {
            continue;
        }
        outline.emplace_back(CheckedTreeCellLength(units, x), CheckedTreeCellLength(units, y));
    }
    if (outline.size() >= 2) {
        // Rows (3, 2), (1, 0), (2, 2) become (1, 0), (3, 2), (2, 2): only the height is compared,
        // and the two points at height 2 stay in row order.
        std::stable_sort(outline.begin(), outline.end(),
                         [](const TPoint2& a, const TPoint2& b) { return a.y < b.y; });
    }
    return outline;
}

// Points 1 to n fill rows 1 to n, so the new one goes to row n + 1. The row is not checked against
// the grid, so the caller must have it ready; a grid sized by TreeGridRowCount for n points does.
void WriteTreeGridPoint(IGridCells& grid, std::size_t n, double x, double y) {
    const auto& units = GlobalUnitConverter();
    const int row = static_cast<int>(n) + 1;
    grid.SetCell(1, row, units.LengthToString(x));
    grid.SetCell(2, row, units.LengthToString(y));
}

void CheckPastedTreeCells(IGridCells& grid) {
    const auto& units = GlobalUnitConverter();
    for (int row = grid.FixedRows(); row < grid.RowCount(); ++row) {
        // Starting at column 1 leaves the row numbers alone.
        for (int col = 1; col < kTreeGridColumns && col < grid.ColCount(); ++col) {
            const std::string text = grid.Cell(col, row);
            if (text.empty()) {
                continue;
            }
            const double v = units.StringToLength(text);
            if (!std::isfinite(v)) {
                grid.SetCell(col, row, units.LengthToString(0.0));
            } else if (v < -kTreePointLimit || v > kTreePointLimit) {
                grid.SetCell(col, row, "0");
            }
        }
    }
}

double FitTreeFrameSize(const std::vector<TPoint2>* outline) {
    if (!outline) {
        return kTreeDefaultFrame;
    }
    double rMax = -30000.0;
    double hMax = -30000.0;
    bool counted = false;
    for (const TPoint2& p : *outline) {
        // The scan ends here instead of skipping the point, so later points don't count even if
        // they are small. NaN needs its own test because it compares false with any limit.
        if (p.x > kTreeFrameScanLimit || p.y > kTreeFrameScanLimit || std::isnan(p.x) ||
            std::isnan(p.y)) {
            break;
        }
        rMax = std::max(rMax, p.x);
        hMax = std::max(hMax, p.y);
        counted = true;
    }
    if (!counted) {
        return kTreeDefaultFrame;
    }
    // A widest point of 3 and a height of 5 give (3 + 1) * 2 = 8, as 6 is more than 5; a widest
    // point of 2 gives 5 + 1 = 6.
    return 2.0 * rMax > hMax ? (rMax + 1.0) * 2.0 : hMax + 1.0;
}

TOutlineCheck CheckTreeOutline(const std::vector<TPoint2>& outline) {
    if (outline.size() < 2) {
        return TOutlineCheck::TooFewPoints;
    }
    const double first = outline.front().y;
    // Heights are compared exactly, so the smallest difference makes the outline valid. The size
    // check above makes front() usable.
    const bool level = std::all_of(outline.begin(), outline.end(),
                                   [first](const TPoint2& p) { return p.y == first; });
    return level ? TOutlineCheck::AllAtOneHeight : TOutlineCheck::Valid;
}

void RemoveLastClickedPoint(std::size_t framePoints, std::vector<TPoint2>& clicked,
                            std::vector<TPoint2>& outline) {
    if (framePoints == 1) {
        clicked.clear();
        outline.clear();
    } else if (framePoints > 1) {
        if (!clicked.empty()) {
            clicked.pop_back();
        }
        // The clicked points replace the outline whatever it held before: if nothing was clicked
        // while the frame shows several points, the outline becomes empty.
        outline = clicked;
    }
}

void SetTreeHeightWithClicks(TTree& tree, double height, std::vector<TPoint2>& clicked) {
    const bool scales = !tree.Profile.empty() && height >= 0.0 && tree.Profile.back().y > 0.0;
    // The factor must be taken before SetTreeHeight changes the profile. Going from a top of 4 to
    // a height of 6 gives 1.5, so a click at (2, 4) moves to (3, 6). With no profile, a negative
    // height or a top at 0 the clicks stay, which also avoids dividing by zero.
    const double s = scales ? height / tree.Profile.back().y : 1.0;
    tree.SetTreeHeight(height);
    if (scales) {
        for (TPoint2& p : clicked) {
            p = TPoint2(s * p.x, s * p.y);
        }
    }
}

} // namespace ObjectDialogs
