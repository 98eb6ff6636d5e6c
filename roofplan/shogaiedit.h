#pragma once
// What the no-install area dialog does to its working copy, without the form:
// the vertex rows of its grid (one per data row, 30000 marking an empty
// coordinate), taking a typed cell into them (refused values leave the old one
// and the cell is rewritten from what is kept), the grid's texts, inserting a
// row, the clearances that move every vertex, and OK, which keeps the vertices
// on the face. Coordinates are the face's turned frame, metres: x along the
// eaves from the face's left end, y the horizontal distance from the eaves.

#include "core/point.h"
#include "core/pointgrid.h"
#include "roofplan/faceitemfields.h"
#include "roofplan/shogai.h"

#include <string>
#include <vector>

class IGridCells;
class Tplate;
class TYanemen;

class TShogaiEdit {
public:
    static constexpr double kEmpty = PointGrid::kEmpty; // an empty coordinate
    static constexpr int kFormRows = 31;                // grid rows of the form, header included

    // The copy of the area fitted to the face, one row per vertex and empty
    // rows up to the grid's rows (the vertex count + 3 when that is larger
    // than the form's).
    TShogaiEdit(const TShogai& item, const TYanemen& face, double planUnit);

    TShogai& Copy() { return copy_; }
    const TShogai& Copy() const { return copy_; }
    const Tplate* FacePlate() const { return facePlate_; }
    std::vector<TPoint2>& Rows() { return rows_; }
    const std::vector<TPoint2>& Rows() const { return rows_; }
    // Grid rows, the header included.
    int GridRowCount() const { return static_cast<int>(rows_.size()) + 1; }

    // Whether the grid and the clearances are in plan modules (else metres).
    bool Modules = false;
    // The grid cell last taken.
    int CurrentCol = 0;
    int CurrentRow = 0;

    // A coordinate's cell text: empty for the marker, else "#0.000" of P or
    // the length text.
    std::string CoordText(double metres) const;
    // The header ("No.", "X(P)" ...), the number column (1, 2, ... for rows
    // with both coordinates, else "--") and every coordinate.
    void FillGrid(IGridCells& grid) const;
    // Takes the current cell's text into the rows and rewrites the cell, then
    // makes (col, row) current.
    void TakeCell(IGridCells& grid, int col, int row);
    // Every coordinate cell taken in turn, then ApplyGrid; the current cell
    // stays.
    void TakeAllCells(IGridCells& grid);
    // The rows with both coordinates become the area's vertices in row order;
    // its sizes and plates follow.
    void ApplyGrid();

    // Insert at a data row: whether the last row is in use, so that the grid
    // needs one more row first (AddEmptyRow, then the grid grows by one).
    bool InsertNeedsRow() const { return !rows_.empty() && rows_.back().x != kEmpty; }
    void AddEmptyRow() { rows_.push_back({kEmpty, kEmpty}); }
    // The coordinate texts from the given data row down move one row lower
    // (the last row's leave the grid) and the row's own become empty.
    static void ShiftCellsDown(IGridCells& grid, int row);

    // Clearances 3 to 6 (Left, Right, Eaves, Ridge) and the sizes 1 and 2.
    double FieldValue(FaceItemFields::TBoxField field) const;
    // The range checked while typing a clearance.
    FaceItemFields::TRange ClearanceRange(FaceItemFields::TBoxField field) const;
    // A clearance within 0 and the room left beside the area: every set x
    // (left, right) or y (eaves, ridge) moves by the difference.
    void ApplyClearance(FaceItemFields::TBoxField field, double value);

    // OK: the rows with both coordinates that lie on the face (edges
    // included), clockwise, without redundant vertices, become the area.
    // Fewer than 3 such vertices, or an outline that crosses itself: false,
    // and nothing changes.
    bool Commit();

private:
    TShogai copy_;
    const Tplate* facePlate_;
    double planUnit_;
    std::vector<TPoint2> rows_;
};
