/*
 * Moves a check area's polygon between the model and a text grid, checks the polygon and the
 * area's name, and works out the sizes and pixel points for drawing. Grid row r stands for point r
 * - 1 throughout, row 0 being the header. CheckAreaToGrid and TCheckAreaCoordinates::Load start
 * from the same polygon; after that, CommitCheckAreaCell settles a cell's text against its stored
 * coordinate. GridToCheckArea rebuilds the polygon from the grid alone and runs no check itself,
 * so CheckCheckAreaGrid has to be called separately.
 */
#include "objectdialogs/checkareas.h"

#include "core/unitconverter.h"
#include "geometry/plate.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "model/namemaker.h"
#include "platform/codec.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace ObjectDialogs {

namespace {
namespace checkareas_detail {

constexpr double kFaceUnsetBelow = 29999.9996;

// The casts matter: where char is signed, the bytes above 127 of a multibyte name would be
// negative and count as blanks. Text of blanks alone ends with first equal to last and gives an
// empty string.
std::string TrimNameBlanks(const std::string& text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && static_cast<unsigned char>(text[first]) <= 32) {
        ++first;
    }
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= 32) {
        --last;
    }
    return text.substr(first, last - first);
}

// Grows both vectors together, so X and Y keep one length. Index 4 on three stored rows makes
// five, the new ones without a value. The reference returned points into a vector and holds only
// until the next resize.
std::optional<double>& CoordinateSlot(TCheckAreaCoordinates& stored, int col, int index) {
    auto& cells = col == 1 ? stored.X : stored.Y;
    if (static_cast<std::size_t>(index) >= cells.size()) {
        stored.X.resize(static_cast<std::size_t>(index) + 1);
        stored.Y.resize(static_cast<std::size_t>(index) + 1);
    }
    return cells[static_cast<std::size_t>(index)];
}

// "#0.00" in metres; the length unit's own form otherwise.
std::string CheckAreaCellText(double v) {
    const auto& units = GlobalUnitConverter();
    if (!units.IsMetric()) {
        return units.LengthToString(v);
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

} // namespace checkareas_detail
} // namespace

using namespace checkareas_detail;

// The row limit follows the grid's present size, so inserted rows count too; a grid without even a
// header gives 0, not -1.
TOutlineGridConfig CheckAreaGridConfig(const IGridCells& grid) {
    return {std::max(0, grid.RowCount() - 1), -kCheckAreaLimit, kCheckAreaLimit,
            -kCheckAreaLimit,                 kCheckAreaLimit,  kCheckAreaMinSquaredDistance};
}

int CheckAreaGridRows(const Thansha_moni& area) {
    return static_cast<int>(area.CheckOutline.size()) + 3;
}

void CheckAreaToGrid(const Thansha_moni& area, IGridCells& grid) {
    for (int row = 1; row < grid.RowCount(); ++row) {
        grid.SetCell(0, row, std::to_string(row));
        std::string x;
        std::string y;
        if (static_cast<std::size_t>(row - 1) < area.CheckOutline.size()) {
            const TPoint2& p = area.CheckOutline[static_cast<std::size_t>(row - 1)];
            x = CheckAreaCellText(p.x);
            y = CheckAreaCellText(p.y);
        }
        grid.SetCell(1, row, x);
        grid.SetCell(2, row, y);
    }
}

void GridToCheckArea(const IGridCells& grid, Thansha_moni& area) {
    area.CheckOutline.clear();
    for (const TOutlineGridPoint& p : CompleteOutlineRows(grid, CheckAreaGridConfig(grid))) {
        area.CheckOutline.emplace_back(p.x, p.y);
    }
}

void TCheckAreaCoordinates::Load(const Thansha_moni& area) {
    X.clear();
    Y.clear();
    for (const TPoint2& p : area.CheckOutline) {
        X.emplace_back(p.x);
        Y.emplace_back(p.y);
    }
}

void CommitCheckAreaCell(IGridCells& grid, TCheckAreaCoordinates& stored, int col, int row) {
    // Without this guard the header row would reach CoordinateSlot as index -1.
    if (col < 1 || col > 2 || row < 1 || row >= grid.RowCount()) {
        return;
    }
    std::optional<double>& slot = CoordinateSlot(stored, col, row - 1);
    if (grid.Cell(col, row).empty()) {
        slot.reset();
        return;
    }
    double value = 0.0;
    // With 12.5 stored, the text 600 is beyond the limit and a metric cell shows 12.50 again. An
    // accepted value is stored as read while the cell shows it rounded: 3.456 stays in the slot
    // behind 3.46.
    if (ReadOutlineCell(grid, col, row, value) && std::abs(value) <= kCheckAreaLimit) {
        slot = value;
        grid.SetCell(col, row, CheckAreaCellText(value));
    } else {
        grid.SetCell(col, row, slot ? CheckAreaCellText(*slot) : std::string());
    }
}

void CommitCheckAreaCells(IGridCells& grid, TCheckAreaCoordinates& stored) {
    for (int row = 1; row < grid.RowCount(); ++row) {
        for (int col = 1; col <= 2; ++col) {
            CommitCheckAreaCell(grid, stored, col, row);
        }
    }
}

TOutlineGridCheck CheckCheckAreaGrid(const IGridCells& grid) {
    return CheckOutlineGrid(grid, CheckAreaGridConfig(grid));
}

// Only the first test trims; length and equality take the name as given, so "A" and "A " are
// different names. A name of exactly 100 encoded bytes is not too long. With ignoreIndex -1 no
// area is skipped.
TCheckAreaName CheckCheckAreaName(const TCheckAreas& areas, const std::string& name,
                                  int ignoreIndex) {
    if (TrimNameBlanks(name).empty()) {
        return TCheckAreaName::Empty;
    }
    if (Platform::Codec::EncodedLength(name) > kCheckAreaNameBytes) {
        return TCheckAreaName::TooLong;
    }
    for (std::size_t i = 0; i < areas.size(); ++i) {
        if (static_cast<int>(i) != ignoreIndex && areas[i].Name == name) {
            return TCheckAreaName::Taken;
        }
    }
    return TCheckAreaName::Passed;
}

std::string CheckAreaNameText(TCheckAreaName check) {
    const auto& texts = Translation::Texts();
    switch (check) {
    case TCheckAreaName::Passed:
        return {};
    case TCheckAreaName::Empty:
        return texts.CAD_Name.InputName;
    case TCheckAreaName::TooLong:
        return texts.Zuzi_Hansha_moni_frm.WithinHundred;
    case TCheckAreaName::Taken:
        return texts.CAD_Name.SameName;
    }
    return {};
}

std::string ProposeCheckAreaCopyName(const TCheckAreas& areas, const std::string& base) {
    std::vector<std::string> names;
    for (const Thansha_moni& area : areas) {
        names.push_back(area.Name);
    }
    const std::string name = TButtaiNameMaker(names, base, 1).GetName();
    // The numbers end with the most areas a list holds: the first free one
    // is past them only when they are all taken, and then the last stands.
    if (name == TButtaiNameMaker(names, base, kMaxCheckAreas + 1).GetName()) {
        // The empty list makes the last number come out as free, so the name returned here is one
        // that an area already bears.
        return TButtaiNameMaker(std::vector<std::string>{}, base, kMaxCheckAreas).GetName();
    }
    return name;
}

// Index 3 of 3 areas gives 0. An empty list gives 0 as well, which is then no valid index.
int CheckAreaStartIndex(int documentIndex, std::size_t count) {
    return documentIndex < 0 || static_cast<std::size_t>(documentIndex) >= count ? 0
                                                                                 : documentIndex;
}

double FitCheckAreaFrameSize(const Thansha_moni* area) {
    if (!area) {
        return kCheckAreaFrameDefaultSize;
    }
    bool any = false;
    double largest = 0.0;
    for (const TPoint2& p : area->FaceOutline) {
        // One coordinate above the bound ends the outline, and points behind it are not looked at.
        // Points (4, 3) and (6, 2) before it give 1.5 * 6 = 9.
        if (p.x > kFaceUnsetBelow || p.y > kFaceUnsetBelow) {
            break;
        }
        largest = any ? std::max({largest, p.x, p.y}) : std::max(p.x, p.y);
        any = true;
    }
    return any ? 1.5 * largest : kCheckAreaFrameDefaultSize;
}

TCheckAreaPicture ProjectCheckAreaPicture(const Thansha_moni& area, double azimuth,
                                          double elevation, double width, double height) {
    TCheckAreaPicture picture;
    if (!area.FacePlate || area.FacePlate->GetPointCount() < 3) {
        return picture;
    }
    const double a = azimuth * std::numbers::pi / 180.0;
    const double b = elevation * std::numbers::pi / 180.0;
    Tplate face(*area.FacePlate);
    face.RotateView(a, b, 0.0, 0.0);
    const double side =
        std::max(face.GetMaxX() - face.GetMinX(), face.GetMaxY() - face.GetMinY());
    // Written as a negation so that a NaN side is turned away along with 0, which would be a
    // divisor below.
    if (!(side > 0.0)) {
        return picture;
    }
    // The width alone sets the scale: 300 pixels and a side of 10 give 20 pixels per unit.
    const double scale = width * 2.0 / 3.0 / side;
    const double cx = (face.GetMinX() + face.GetMaxX()) / 2.0;
    const double cy = (face.GetMinY() + face.GetMaxY()) / 2.0;
    // The area's plates are drawn with the face's centre and scale too, so they keep their place
    // on the face. The y term is subtracted because pixel rows grow downwards.
    const auto pixels = [&](const Tplate& plate) {
        std::vector<TPoint2> points;
        for (int32_t i = 0; i < plate.GetPointCount(); ++i) {
            const TPoint3& v = plate.GetViewPoint(i);
            points.emplace_back(width / 2.0 + (v.x - cx) * scale,
                                height / 2.0 - (v.y - cy) * scale);
        }
        return points;
    };
    picture.Face = pixels(face);
    for (int32_t i = 0; i < area.PlateCount; ++i) {
        Tplate plate(area.Plates[static_cast<std::size_t>(i)]);
        plate.RotateView(a, b, 0.0, 0.0);
        picture.Areas.push_back(pixels(plate));
    }
    return picture;
}

} // namespace ObjectDialogs
