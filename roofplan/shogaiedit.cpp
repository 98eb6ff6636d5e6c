/*
 * Edits a no-install area through a list of vertex rows, which is the master while the dialog is
 * open. Typed text passes from the grid through TakeCell into the rows, and ApplyGrid turns the
 * complete rows into the working copy's polygon, sizes and plates. A clearance takes the same path
 * by shifting the rows first. Commit filters the rows against the face and stores a cleaned
 * polygon in the copy; it reads no grid text, so pending cells have to be taken before it. The
 * face's plate is only pointed to and must outlive the editor.
 */
#include "roofplan/shogaiedit.h"

#include "core/gridtext.h"
#include "core/numformat.h"
#include "core/pointgrid.h"
#include "core/unitconverter.h"
#include "geometry/plate.h"
#include "roofplan/yanemen.h"

#include <algorithm>
#include <cctype>

namespace {
namespace shogaiedit_detail {

using FaceItemFields::TBoxField;

// Exact comparison works because the marker is stored as it is and ApplyClearance never shifts it.
bool IsSet(const TPoint2& p) {
    return p.x != TShogaiEdit::kEmpty && p.y != TShogaiEdit::kEmpty;
}

void SetArea(Tplate& area, const std::vector<TPoint2>& points, bool clockwise) {
    const auto n = static_cast<int32_t>(points.size());
    area.SetPointCount(n);
    area.SetViewPoints(n, points, clockwise);
    for (int32_t i = 0; i < n; ++i) {
        area.GetViewPoint(i).z = 0.0;
    }
}

} // namespace shogaiedit_detail
} // namespace

// Assign brings the item's earlier face cache along, so FitToFace has to follow it. With 4
// vertices the grid has 31 rows, 30 of them data; with 40 it has 43, leaving two empty data rows.
TShogaiEdit::TShogaiEdit(const TShogai& item, const TYanemen& face, double planUnit)
    : facePlate_(face.turned_plate.get()), planUnit_(planUnit) {
    copy_.Assign(&item);
    copy_.FitToFace(face);
    const int vertices = copy_.Area.GetPointCount();
    const int gridRows = std::max(kFormRows, vertices + 3);
    for (int i = 0; i < vertices; ++i) {
        const TPoint3& p = copy_.Area.GetViewPoint(i);
        rows_.push_back({p.x, p.y});
    }
    rows_.resize(static_cast<std::size_t>(gridRows - 1), TPoint2(kEmpty, kEmpty));
}

std::string TShogaiEdit::CoordText(double metres) const {
    return PointGrid::CoordinateText(metres, Modules, planUnit_);
}

void TShogaiEdit::FillGrid(IGridCells& grid) const {
    grid.SetCell(0, 0, "No.");
    PointGrid::SetCoordinateHeaders(grid, PointGrid::THeaderBrackets::Round, Modules);
    PointGrid::FillNumberedRows(grid, rows_, Modules, planUnit_);
}

// Works on the cell being left, not on (col, row), which only becomes current at the end. Just the
// rows change here; the polygon waits for ApplyGrid.
void TShogaiEdit::TakeCell(IGridCells& grid, int col, int row) {
    if (CurrentCol == 0 && CurrentRow == 0) {
        CurrentCol = CurrentRow = 1;
    }
    const int entry = CurrentRow - 1;
    if ((CurrentCol == 1 || CurrentCol == 2) && entry >= 0 &&
        entry < static_cast<int>(rows_.size())) {
        TPoint2& p = rows_[static_cast<std::size_t>(entry)];
        double& coord = CurrentCol == 1 ? p.x : p.y;
        // The limits are the face's overall width and depth. Whether a vertex lies within the
        // face's outline is tested only in Commit.
        const double limit = CurrentCol == 1 ? copy_.FaceWidth : copy_.FaceDepth;
        const std::string text = grid.Cell(CurrentCol, CurrentRow);
        if (text == CoordText(coord)) {
            // Not typed in: the coordinate stays exact, rather than being
            // rounded to what the cell shows each time the cell is passed.
        } else if (text.empty()) {
            coord = kEmpty;
        } else {
            bool read = false;
            double value = 0.0;
            if (Modules) {
                double number = 0.0;
                if (PointGrid::ReadNumber(text, number)) {
                    // The value is read back from the rounded text, so what is stored equals what
                    // the cell shows: with a plan unit of 0.5, typing 1.23456 gives "1.235" and
                    // 0.6175 metres.
                    const std::string rewritten = FormatFixed(number, 3);
                    grid.SetCell(CurrentCol, CurrentRow, rewritten);
                    value = LeadingNumber(rewritten) * planUnit_;
                    read = true;
                }
            } else {
                const auto& units = GlobalUnitConverter();
                double length = 0.0;
                if (PointGrid::ReadLength(text, length)) {
                    const std::string rewritten = units.LengthToString(length);
                    grid.SetCell(CurrentCol, CurrentRow, rewritten);
                    value = units.StringToLength(rewritten);
                    read = true;
                }
            }
            if (read && value >= 0.0 && value <= limit) {
                coord = value;
            }
        }
        // Also puts the kept coordinate back over a text that was unreadable or out of range.
        grid.SetCell(CurrentCol, CurrentRow, CoordText(coord));
    }
    CurrentCol = col;
    CurrentRow = row;
}

void TShogaiEdit::TakeAllCells(IGridCells& grid) {
    if (CurrentCol == 0 || CurrentRow == 0) {
        CurrentCol = CurrentRow = 1;
    }
    const int col = CurrentCol;
    const int row = CurrentRow;
    for (int r = 1; r <= static_cast<int>(rows_.size()); ++r) {
        for (int c = 1; c <= 2; ++c) {
            // TakeCell reads the current cell, so each one is made current first; the saved
            // position returns after the loop.
            CurrentCol = c;
            CurrentRow = r;
            TakeCell(grid, c, r);
        }
    }
    ApplyGrid();
    CurrentCol = col;
    CurrentRow = row;
}

// A row with one coordinate stays in the list but gives no vertex. Order and redundant vertices
// are left as typed, and with fewer than 3 vertices BuildPlates drops the plates.
void TShogaiEdit::ApplyGrid() {
    std::vector<TPoint2> points;
    for (const TPoint2& p : rows_) {
        if (shogaiedit_detail::IsSet(p)) {
            points.push_back(p);
        }
    }
    shogaiedit_detail::SetArea(copy_.Area, points, false);
    copy_.Area.CopyViewToPoints();
    copy_.Recalculate();
    copy_.BuildPlates();
}

void TShogaiEdit::ShiftCellsDown(IGridCells& grid, int row) {
    // Only cell texts move. The rows follow when the cells are taken again.
    PointGrid::ShiftRowsDown(grid, row, grid.RowCount() - 1);
}

double TShogaiEdit::FieldValue(shogaiedit_detail::TBoxField field) const {
    switch (field) {
    case shogaiedit_detail::TBoxField::Width:
        return copy_.Width;
    case shogaiedit_detail::TBoxField::Depth:
        return copy_.Depth;
    case shogaiedit_detail::TBoxField::Left:
        return copy_.LeftClearance;
    case shogaiedit_detail::TBoxField::Right:
        return copy_.RightClearance;
    case shogaiedit_detail::TBoxField::Eaves:
        return copy_.EavesClearance;
    case shogaiedit_detail::TBoxField::Ridge:
        return copy_.RidgeClearance;
    }
    return 0.0;
}

FaceItemFields::TRange TShogaiEdit::ClearanceRange(shogaiedit_detail::TBoxField field) const {
    if (field == shogaiedit_detail::TBoxField::Left ||
        field == shogaiedit_detail::TBoxField::Right) {
        // The slack of 0.0001 m lets a value rounded slightly upwards pass while typing;
        // ApplyClearance still caps it at the exact room.
        return {0.0, copy_.FaceWidth - copy_.Width + 0.0001};
    }
    return {0.0, copy_.FaceDepth - copy_.Depth};
}

void TShogaiEdit::ApplyClearance(shogaiedit_detail::TBoxField field, double value) {
    const bool across =
        field == shogaiedit_detail::TBoxField::Left || field == shogaiedit_detail::TBoxField::Right;
    const double limit =
        across ? copy_.FaceWidth - copy_.Width : copy_.FaceDepth - copy_.Depth;
    value = std::min(std::max(value, 0.0), limit);
    const double d = value - FieldValue(field);
    // Right and ridge clearances grow as the area moves back towards the origin, hence the
    // opposite sign: Right raised from 2 to 3 gives d = 1 and a shift of -1.
    const double shift =
        field == shogaiedit_detail::TBoxField::Left || field == shogaiedit_detail::TBoxField::Eaves
            ? d
            : -d;
    for (TPoint2& p : rows_) {
        double& coord = across ? p.x : p.y;
        // A lone coordinate in a half-filled row moves along too, so it keeps its place relative
        // to the others.
        if (coord != kEmpty) {
            coord += shift;
        }
    }
    ApplyGrid();
}

bool TShogaiEdit::Commit() {
    std::vector<TPoint2> points;
    for (const TPoint2& p : rows_) {
        // A vertex off the face is left out, not moved to the edge, and its neighbours become
        // joined directly. Without a face plate no vertex counts and the result is false.
        if (shogaiedit_detail::IsSet(p) && facePlate_ && facePlate_->ContainsWithMargin(p) >= 0) {
            points.push_back(p);
        }
    }
    // Built apart from the copy, so a refusal leaves the copy's area, sizes and plates untouched.
    // The rows keep their typed content either way.
    Tplate area;
    shogaiedit_detail::SetArea(area, points, true);
    area.RemoveRedundantPoints();
    // An outline that crosses itself has no inside to keep free: refused as
    // the pointer input refuses it.
    if (area.GetPointCount() < 3 || area.IsSelfIntersecting()) {
        return false;
    }
    copy_.Area.CopyFrom(area);
    copy_.Area.CopyViewToPoints();
    copy_.Recalculate();
    copy_.BuildPlates();
    return true;
}
