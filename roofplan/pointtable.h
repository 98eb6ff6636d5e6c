#pragma once
// What the vertex table of the plan editor's direct input does, without its
// form: the points typed for the input under way, in plan metres, shown and
// typed in plan modules P or in the display length unit.
//
// Two layouts. The polygon layout holds one row per vertex (roofs, no-install
// areas): an empty coordinate is 30000 and a row counts as a vertex only with
// both coordinates; with the horizontal-vertical option every edge of the
// closed ring of vertices must be horizontal or vertical, or OK stays off. The
// rectangle layout holds corner 1 and the opposite corner 3 of a rectangle
// turned by the object angle (degrees, clockwise), with its width (side 1-4)
// and depth (side 1-2).

#include "core/point.h"
#include "core/pointgrid.h"

#include <string>
#include <vector>

class IGridCells;
class Tplate;

class TPointTable {
public:
    static constexpr double kEmpty = PointGrid::kEmpty; // an empty coordinate
    static constexpr int kFormRows = 31; // grid rows of the polygon layout, header included
    // The largest coordinate, width or depth taken, in the typed unit.
    static constexpr double kMaxValue = 10000.0;

    // polygon: the polygon layout, else the rectangle layout. given: the
    // points entered so far (a rectangle has at most its first corner).
    // freeAngle: the angle may lie in (-180, 180] (racks), else in 0 .. 90.
    TPointTable(bool polygon, double planUnit, bool modules, bool choko, double muki,
                bool freeAngle, const std::vector<TPoint2>& given);

    bool IsPolygon() const { return polygon_; }
    double PlanUnit() const { return planUnit_; }
    // The table in plan modules, else in the length unit.
    bool Modules = false;
    // The horizontal-vertical option (polygon layout).
    bool Choko = false;
    // The rectangle's angle, degrees.
    double Muki = 0.0;
    bool FreeAngle = false;

    // One entry per data row, plan metres.
    std::vector<TPoint2> Points;
    // Per data row: the edge arriving at, or leaving, the row's vertex is
    // neither horizontal nor vertical (only with Choko).
    std::vector<int> EdgeInBad;
    std::vector<int> EdgeOutBad;
    // Rectangle layout: width and depth along the turned axes, metres.
    TPoint2 RectSize;
    // The cell last made current.
    int CurrentCol = 0;
    int CurrentRow = 0;

    int GridRowCount() const { return static_cast<int>(Points.size()) + 1; }
    bool IsVertex(int entry) const;
    bool IsBadRow(int entry) const;
    // OK may close the table: no row is marked.
    bool CanConfirm() const;

    std::string CoordText(double metres) const;
    // "No." and the unit headers, the numbers (polygon: 1, 2, ... for the
    // vertices, "--" for other rows; rectangle: 1 and 3) and every coordinate.
    void FillGrid(IGridCells& grid) const;
    // The current cell's text taken into Points, then (col, row) current.
    void TakeCell(const IGridCells& grid, int col, int row);
    // Every coordinate cell in turn; the current cell stays.
    void TakeAllCells(const IGridCells& grid);
    // The horizontal-vertical marks and, for a rectangle, its size.
    void Refresh();

    // Insert at a data row: whether the last row holds a coordinate, so that
    // the grid needs one more row first (AddEmptyRow, then the grid grows).
    bool InsertNeedsRow() const;
    void AddEmptyRow() { Points.push_back({kEmpty, kEmpty}); }
    // The coordinate texts from the data row down move one row lower (the
    // last row's leave the grid) and the row's own become empty.
    static void ShiftCellsDown(IGridCells& grid, int row);

    // The shape of the preview: the vertices in row order, or the four
    // corners of the rectangle.
    std::vector<TPoint2> Shape() const;

    // Rectangle layout: a width (tag 0 length, 1 P) or depth (tag 2 length,
    // 3 P) typed; corner 3 follows. False when the text is not taken.
    bool SetSize(int tag, const std::string& text);
    // The width or depth an edit shows (tag as above).
    std::string SizeText(int tag) const;

    // The angle while typed: stored when 0 .. 90; false for yellow.
    bool AngleTyped(const std::string& text);
    // Leaving the angle: wrapped (free angle) or clamped, kept to the
    // hundredth; the text the edit shows ("0.00"). An unreadable text keeps
    // the angle.
    std::string AngleLeft(const std::string& text);
    // Page Up and Down (5 degrees), Up and Down (1) from the edit's number;
    // the text the edit shows then, the text itself when it is empty.
    std::string AngleKey(int step, const std::string& text);
    // A value wrapped into (-180, 180] or clamped to 0 .. 90.
    double LimitAngle(double v) const;

private:
    void TakeValue(const std::string& text, int col, int entry);
    TPoint2 Turned(TPoint2 p) const;

    bool polygon_;
    double planUnit_;
};

// Puts the shape and the outline into one box whose lower-left corner is the
// origin: both moved, the box's size returned. Without an outline or vertex,
// nothing moves and size keeps its value.
void FitPointPreview(std::vector<TPoint2>& shape, std::vector<TPoint2>& outline, TPoint2& size);
