/*
 * Holds the vertices of a polygon, or two opposite corners of a turned rectangle, as entries
 * edited through a grid. Grid row r stands for entry r - 1, as row 0 is the header. Cell text goes
 * through TakeValue into Points, and Refresh then rebuilds what depends on them: the bad-edge
 * marks of a polygon or RectSize of a rectangle. Size and angle input works on Muki and RectSize
 * and ends in Refresh too, so a new way of changing Points or Muki must also call it.
 */
#include "roofplan/pointtable.h"

#include "core/gridtext.h"
#include "core/inputcheck.h"
#include "core/numformat.h"
#include "core/pointgrid.h"
#include "core/unitconverter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <numbers>

namespace {
namespace pointtable_detail {

// Coordinates closer than this count as equal when an edge is tested for being horizontal or
// vertical.
constexpr double kCoarse = 0.0004;

TPoint2 Rotated(TPoint2 p, double a) {
    const double c = std::cos(a);
    const double s = std::sin(a);
    return TPoint2(p.x * c - p.y * s, p.x * s + p.y * c);
}

} // namespace pointtable_detail
} // namespace

TPointTable::TPointTable(bool polygon, double planUnit, bool modules, bool choko, double muki,
                         bool freeAngle, const std::vector<TPoint2>& given)
    : Modules(modules), Choko(polygon && choko), Muki(muki), FreeAngle(freeAngle),
      polygon_(polygon), planUnit_(planUnit > 0.0 ? planUnit : 1.0) {
    const int n = static_cast<int>(given.size());
    if (polygon_) {
        Points = given;
        const int rows = std::max(kFormRows, n + 3);
        // One entry less than rows because of the header, so at least two empty entries follow the
        // n given vertices.
        Points.resize(static_cast<std::size_t>(rows - 1), TPoint2(kEmpty, kEmpty));
    } else {
        const TPoint2 last = given.empty() ? TPoint2(0.0, 0.0) : given.back();
        // A single given point serves as both corners, a rectangle of size zero; with none both
        // are the origin.
        Points = {given.empty() ? last : given[0], given.size() > 1 ? given[1] : last};
    }
    CurrentCol = 1;
    // The first entry after the given points, or the last one when all are filled.
    CurrentRow = std::min(n + 1, static_cast<int>(Points.size()));
    Refresh();
}

bool TPointTable::IsVertex(int entry) const {
    if (entry < 0 || entry >= static_cast<int>(Points.size())) {
        return false;
    }
    const TPoint2& p = Points[static_cast<std::size_t>(entry)];
    // kEmpty is a marker compared exactly; an entry with only one coordinate filled is not a
    // vertex yet.
    return p.x != kEmpty && p.y != kEmpty;
}

bool TPointTable::IsBadRow(int entry) const {
    if (entry < 0 || entry >= static_cast<int>(EdgeInBad.size())) {
        return false;
    }
    return EdgeInBad[static_cast<std::size_t>(entry)] != 0 ||
           EdgeOutBad[static_cast<std::size_t>(entry)] != 0;
}

bool TPointTable::CanConfirm() const {
    for (int i = 0; i < static_cast<int>(Points.size()); ++i) {
        if (IsBadRow(i)) {
            return false;
        }
    }
    return true;
}

std::string TPointTable::CoordText(double metres) const {
    return PointGrid::CoordinateText(metres, Modules, planUnit_);
}

void TPointTable::FillGrid(IGridCells& grid) const {
    grid.SetCell(0, 0, "No.");
    PointGrid::SetCoordinateHeaders(grid, PointGrid::THeaderBrackets::Round, Modules);
    PointGrid::FillNumberedRows(grid, Points, Modules, planUnit_);
    if (!polygon_) {
        // The rectangle's rows are its corners 1 and 3.
        grid.SetCell(0, 1, "1");
        grid.SetCell(0, 2, "3");
    }
}

void TPointTable::TakeValue(const std::string& text, int col, int entry) {
    TPoint2& p = Points[static_cast<std::size_t>(entry)];
    double& coord = col == 1 ? p.x : p.y;
    if (text == CoordText(coord)) {
        // Passed without typing: the coordinate stays exact rather than
        // rounded to what the cell shows.
        return;
    }
    if (text.empty()) {
        if (polygon_) {
            coord = kEmpty;
        } else {
            // A rectangle has no empty corners: a cleared coordinate takes the other corner's
            // value, making the extent along that axis zero.
            const TPoint2& other = Points[entry == 0 ? 1 : 0];
            coord = col == 1 ? other.x : other.y;
        }
        return;
    }
    if (Modules) {
        double v = 0.0;
        if (!PointGrid::ReadNumber(text, v) || std::abs(v) > kMaxValue) {
            return;
        }
        // Rounded to the three decimals before scaling. With a plan unit of 2, "1.23456" becomes
        // 1.235 modules and is stored as 2.47. The limit above applies to the module count, not to
        // the length.
        coord = LeadingNumber(FormatFixed(v, 3)) * planUnit_;
        return;
    }
    const auto& units = GlobalUnitConverter();
    const double v = units.StringToLength(text);
    if (!std::isfinite(v) || std::abs(v) > kMaxValue) {
        return;
    }
    // The trip through text stores the value as the unit's own format writes it.
    coord = units.StringToLength(units.LengthToString(v));
}

// Reads the cell being left, not the one at col and row, which only becomes the current cell
// afterwards.
void TPointTable::TakeCell(const IGridCells& grid, int col, int row) {
    if (CurrentCol == 0 && CurrentRow == 0) {
        CurrentCol = CurrentRow = 1;
    }
    const int entry = CurrentRow - 1;
    if ((CurrentCol == 1 || CurrentCol == 2) && entry >= 0 &&
        entry < static_cast<int>(Points.size())) {
        TakeValue(grid.Cell(CurrentCol, CurrentRow), CurrentCol, entry);
    }
    CurrentCol = col;
    CurrentRow = row;
    Refresh();
}

void TPointTable::TakeAllCells(const IGridCells& grid) {
    for (int entry = 0; entry < static_cast<int>(Points.size()); ++entry) {
        for (int col = 1; col <= 2; ++col) {
            TakeValue(grid.Cell(col, entry + 1), col, entry);
        }
    }
    Refresh();
}

void TPointTable::Refresh() {
    EdgeInBad.assign(Points.size(), 0);
    EdgeOutBad.assign(Points.size(), 0);
    if (!polygon_) {
        // The diagonal is turned by +Muki into the rectangle's own axes, the inverse of Turned. At
        // 90 degrees, corners (0, 0) and (2, -3) give the size (3, 2). A component may be
        // negative, depending on how the corners lie.
        RectSize = pointtable_detail::Rotated(
            TPoint2(Points[1].x - Points[0].x, Points[1].y - Points[0].y),
            Muki * std::numbers::pi / 180.0);
        return;
    }
    if (!Choko) {
        return;
    }
    // Empty and half-filled entries are skipped, so an edge joins the vertices before and after a
    // gap, and the last one connects back to the first.
    std::vector<std::size_t> ring;
    for (std::size_t i = 0; i < Points.size(); ++i) {
        if (IsVertex(static_cast<int>(i))) {
            ring.push_back(i);
        }
    }
    if (ring.size() < 2) {
        return;
    }
    for (std::size_t k = 0; k < ring.size(); ++k) {
        const std::size_t a = ring[k];
        const std::size_t b = ring[(k + 1) % ring.size()];
        const bool sameX = std::abs(Points[a].x - Points[b].x) < pointtable_detail::kCoarse;
        const bool sameY = std::abs(Points[a].y - Points[b].y) < pointtable_detail::kCoarse;
        if (!sameX && !sameY) {
            // A slanted edge marks both its ends, so IsBadRow reports both rows and CanConfirm
            // refuses.
            EdgeOutBad[a] = 1;
            EdgeInBad[b] = 1;
        }
    }
}

bool TPointTable::InsertNeedsRow() const {
    // One filled coordinate in the last entry is enough.
    return !Points.empty() && (Points.back().x != kEmpty || Points.back().y != kEmpty);
}

// Moves only the grid's text; Points stay as they are.
void TPointTable::ShiftCellsDown(IGridCells& grid, int row) {
    PointGrid::ShiftRowsDown(grid, row, grid.RowCount() - 1);
}

TPoint2 TPointTable::Turned(TPoint2 p) const {
    return pointtable_detail::Rotated(p, -Muki * std::numbers::pi / 180.0);
}

std::vector<TPoint2> TPointTable::Shape() const {
    std::vector<TPoint2> shape;
    if (polygon_) {
        for (int i = 0; i < static_cast<int>(Points.size()); ++i) {
            if (IsVertex(i)) {
                shape.push_back(Points[static_cast<std::size_t>(i)]);
            }
        }
        return shape;
    }
    const TPoint2 c1 = Points[0];
    const TPoint2 up = Turned(TPoint2(0.0, RectSize.y));
    const TPoint2 across = Turned(TPoint2(RectSize.x, 0.0));
    // The corners run around the outline, with Points[1] opposite c1.
    return {c1, TPoint2(c1.x + up.x, c1.y + up.y), Points[1],
            TPoint2(c1.x + across.x, c1.y + across.y)};
}

// Tags 0 and 1 set the width, 2 and 3 the height; the odd ones are in modules. The first corner
// stays and the second moves: without a turn, corner (1, 1) and size (4, 2) give (5, 3). A refused
// text changes nothing.
bool TPointTable::SetSize(int tag, const std::string& text) {
    if (polygon_ || tag < 0 || tag > 3) {
        return false;
    }
    const bool inModules = tag == 1 || tag == 3;
    double v = 0.0;
    if (inModules) {
        if (!PointGrid::ReadNumber(text, v)) {
            return false;
        }
    } else {
        v = GlobalUnitConverter().StringToLength(text);
    }
    if (!std::isfinite(v) || v < 0.0 || v > kMaxValue) {
        return false;
    }
    if (inModules) {
        v *= planUnit_;
    }
    if (tag < 2) {
        RectSize.x = v;
    } else {
        RectSize.y = v;
    }
    const TPoint2 d = Turned(RectSize);
    Points[1] = TPoint2(Points[0].x + d.x, Points[0].y + d.y);
    Refresh();
    return true;
}

std::string TPointTable::SizeText(int tag) const {
    // Shown without sign, as RectSize may be negative.
    const double v = std::abs(tag < 2 ? RectSize.x : RectSize.y);
    if (tag == 1 || tag == 3) {
        return FormatFixed(v / planUnit_, 3);
    }
    return GlobalUnitConverter().LengthToString(v);
}

double TPointTable::LimitAngle(double v) const {
    // A free angle ends up above -180 and up to 180: 190 becomes -170, and -180 becomes 180.
    if (FreeAngle) {
        while (v > 180.0) {
            v -= 360.0;
        }
        while (v <= -180.0) {
            v += 360.0;
        }
        return v;
    }
    return std::clamp(v, 0.0, 90.0);
}

bool TPointTable::AngleTyped(const std::string& text) {
    if (!CheckInputValue(text, 90.0, 0.0, InputRangeClosed, InputKindNumber)) {
        return false;
    }
    Muki = LeadingNumber(text);
    // The corners stay put, so a new angle changes the side lengths in RectSize.
    Refresh();
    return true;
}

std::string TPointTable::AngleLeft(const std::string& text) {
    double v = 0.0;
    if (PointGrid::ReadNumber(text, v)) {
        Muki = LimitAngle(v);
    }
    const std::string shown = FormatFixed(Muki, 2);
    // Read back from the text, so the stored angle is exactly the one shown. Unreadable input
    // shows the current angle again.
    Muki = LeadingNumber(shown);
    Refresh();
    return shown;
}

std::string TPointTable::AngleKey(int step, const std::string& text) {
    if (text.empty()) {
        return text;
    }
    double v = 0.0;
    if (!PointGrid::ReadNumber(text, v)) {
        // Text that is not a number steps from the current angle instead.
        v = Muki;
    }
    const std::string shown = FormatFixed(LimitAngle(v + step), 2);
    AngleTyped(shown);
    return shown;
}

void FitPointPreview(std::vector<TPoint2>& shape, std::vector<TPoint2>& outline, TPoint2& size) {
    double minX = std::numeric_limits<double>::infinity();
    double minY = minX;
    double maxX = -minX;
    double maxY = -minX;
    for (const std::vector<TPoint2>* points : {&shape, &outline}) {
        for (const TPoint2& p : *points) {
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
    }
    // Without points the bounds are still infinite and reversed, so nothing is changed, size
    // included.
    if (!(minX <= maxX)) {
        return;
    }
    for (std::vector<TPoint2>* points : {&shape, &outline}) {
        for (TPoint2& p : *points) {
            // Both lists move by the same offset, keeping their relative position. With shape from
            // x = 2 to 5 and outline from 1 to 6, both shift by 1 and the width is 5.
            p.x -= minX;
            p.y -= minY;
        }
    }
    size.Set(maxX - minX, maxY - minY);
}
