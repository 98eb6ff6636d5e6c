/*
 * Converts a building's outline between three forms: stored vertices in model coordinates, grid
 * texts relative to BasePoint, and points clicked in a drawing. Each conversion adds or subtracts
 * BasePoint and flips y, because the grid counts northwards and the model the other way. The
 * shared outline-grid functions do the cell and click handling, and this code supplies them with
 * access to the Tbuild. Slots without a vertex hold kUnset, which appears as an empty cell. The
 * frame-size functions at the end work on the same relative offsets.
 */
#include "objectdialogs/buildingoutline.h"

#include "core/pointgrid.h"
#include "core/unitconverter.h"
#include "model/build.h"
#include "objectdialogs/outlinegrid.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace ObjectDialogs {

namespace {

constexpr int kBuildingVertexRows = Tbuild::kMaxVertices;

bool IsUnsetCoordinate(double v) {
    // Exact comparison is right here, since kUnset is assigned as a marker and not computed.
    return v == Tbuild::kUnset;
}

std::string BuildingCellText(double relative) {
    return GlobalUnitConverter().LengthToString(relative);
}

// The texts of a vertex relative to the position (Y northwards); empty when unset.
std::string BuildingXText(const Tbuild& b, const TPoint2& v) {
    // The unset test must come before the subtraction, which would turn the marker into an
    // ordinary-looking number.
    return IsUnsetCoordinate(v.x) ? std::string() : BuildingCellText(v.x - b.BasePoint.x);
}
std::string BuildingYText(const Tbuild& b, const TPoint2& v) {
    // With a base y of 20 and a vertex y of 15 the relative value is 5, five units north of the
    // position.
    return IsUnsetCoordinate(v.y) ? std::string() : BuildingCellText(-(v.y - b.BasePoint.y));
}

} // namespace

void SetBuildingGridHeaders(IGridCells& grid) {
    grid.SetCell(0, 0, "No.");
    for (int row = 1; row <= kBuildingVertexRows; ++row) {
        grid.SetCell(0, row, std::to_string(row));
    }
    PointGrid::SetCoordinateHeaders(grid, PointGrid::THeaderBrackets::Square);
}

void FillBuildingGrid(IGridCells& grid, const Tbuild& building) {
    for (int row = 1; row <= kBuildingVertexRows; ++row) {
        const int i = row - 1;
        if (i < building.VertexCount) {
            const TPoint2& v = building.Vertices[static_cast<std::size_t>(i)];
            grid.SetCell(1, row, BuildingXText(building, v));
            grid.SetCell(2, row, BuildingYText(building, v));
        } else {
            // Rows past the vertex count are blanked, or texts of a building shown earlier would
            // remain and be read back as vertices.
            grid.SetCell(1, row, std::string());
            grid.SetCell(2, row, std::string());
        }
    }
}

// Packs the complete rows together from vertex 0, so gaps in the grid vanish. With rows 1, 2 and 4
// complete, vertex 2 comes from row 4 and takes edgeChecks[3], its own row's check.
void BuildingGridToOutline(const IGridCells& grid, const std::array<bool, 10>& edgeChecks,
                           Tbuild& building) {
    int n = 0;
    for (const TOutlineGridPoint& p : CompleteOutlineRows(grid, kBuildingOutlineGrid)) {
        building.Vertices[static_cast<std::size_t>(n)] =
            TPoint2(building.BasePoint.x + p.x, building.BasePoint.y - p.y);
        building.EdgeParapet[static_cast<std::size_t>(n)] =
            edgeChecks[static_cast<std::size_t>(p.row - 1)];
        ++n;
    }
    building.VertexCount = n;
    // Clears the slots after the last vertex, so a shortened outline leaves no old points or
    // parapet flags behind.
    for (int i = n; i < kBuildingVertexRows; ++i) {
        building.Vertices[static_cast<std::size_t>(i)] = TPoint2(Tbuild::kUnset, Tbuild::kUnset);
        building.EdgeParapet[static_cast<std::size_t>(i)] = true;
    }
}

// Builds the callbacks through which the shared grid code tests, reads, writes and clears one
// coordinate; column 1 is x and any other column is y. They hold a reference to the building, so
// the store must not outlive it.
TOutlineVertexStore BuildingVertexStore(Tbuild& building) {
    const auto vertex = [&building](int index) -> TPoint2& {
        return building.Vertices[static_cast<std::size_t>(index)];
    };
    return {[vertex](int index, int col) {
                const TPoint2& v = vertex(index);
                return !IsUnsetCoordinate(col == 1 ? v.x : v.y);
            },
            [vertex, &building](int index, int col) {
                const TPoint2& v = vertex(index);
                return col == 1 ? v.x - building.BasePoint.x : -(v.y - building.BasePoint.y);
            },
            [vertex, &building](int index, int col, double value) {
                TPoint2& v = vertex(index);
                if (col == 1) {
                    v.x = building.BasePoint.x + value;
                } else {
                    v.y = building.BasePoint.y - value;
                }
            },
            [vertex](int index, int col) {
                (col == 1 ? vertex(index).x : vertex(index).y) = Tbuild::kUnset;
            }};
}

void CommitBuildingGridCell(IGridCells& grid, Tbuild& building, int col, int row) {
    CommitOutlineCell(grid, kBuildingOutlineGrid, BuildingVertexStore(building), col, row);
}

void RecommitBuildingGrid(IGridCells& grid, const std::array<bool, 10>& edgeChecks,
                          Tbuild& building) {
    // Cells are committed first, so that the rebuild below reads settled texts and then packs the
    // vertices and edge flags.
    CommitOutlineGrid(grid, kBuildingOutlineGrid, BuildingVertexStore(building));
    BuildingGridToOutline(grid, edgeChecks, building);
}

std::string TBuildingCheck::Text() const {
    TOutlineGridCheck check;
    // The cast relies on both enums giving the same number to the same result; reordering one
    // alone would produce the wrong message.
    check.Kind = static_cast<TOutlineGridCheck::TKind>(Kind);
    check.RowA = RowA;
    check.RowB = RowB;
    return OutlineCheckText(check);
}

TBuildingCheck CheckBuildingGrid(const IGridCells& grid) {
    const TOutlineGridCheck outline = CheckOutlineGrid(grid, kBuildingOutlineGrid);
    TBuildingCheck check;
    // Any kind other than these two is reported as Valid, so a new kind in the shared check needs
    // a branch here.
    check.Kind = outline.Kind == TOutlineGridCheck::TooFewPoints ? TBuildingCheck::TooFewPoints
                 : outline.Kind == TOutlineGridCheck::SameCoordinate
                     ? TBuildingCheck::SameCoordinate
                     : TBuildingCheck::Valid;
    check.RowA = outline.RowA;
    check.RowB = outline.RowB;
    return check;
}

void ResetNewBuilding(Tbuild& building) {
    building.SetPosition(TPoint3(0.0, 0.0, 0.0));
    building.SetHeight(kBuildingDefaultHeight);
    building.SetBaseHeight(0.0);
    building.SetDirection(0.0);
    building.EdgeParapet.fill(true);
}

double FitBuildingFrameSize(const Tbuild* building) {
    if (!building || building->VertexCount <= 0) {
        return kBuildingDefaultFrame;
    }
    // The extremes start reversed, so the first vertex replaces them as long as its offsets lie
    // within 30000 either way.
    double maxX = -30000.0;
    double maxY = -30000.0;
    double minX = 30000.0;
    double minY = 30000.0;
    const int n = std::min(building->VertexCount, Tbuild::kMaxVertices);
    for (int i = 0; i < n; ++i) {
        const TPoint2& v = building->Vertices[static_cast<std::size_t>(i)];
        const double dx = v.x - building->BasePoint.x;
        const double dy = v.y - building->BasePoint.y;
        maxX = std::max(maxX, dx);
        minX = std::min(minX, dx);
        maxY = std::max(maxY, dy);
        minY = std::min(minY, dy);
    }
    const double a = std::max(std::fabs(maxX), std::fabs(minX));
    const double b = std::max(std::fabs(maxY), std::fabs(minY));
    return 1.5 * std::max(2.0 * a, 2.0 * b);
}

double FloorBuildingFrameSize(double size) {
    // Cuts to two decimals without rounding up: 12.349 gives 12.34. The 0.001 offsets binary
    // error, as 0.29 * 100 comes out just under 29 and would otherwise drop to 0.28.
    return std::floor(size * 100.0 + 0.001) * 0.01;
}

bool IsBuildingFrameSize(double size) {
    return size >= kBuildingMinFrame && size <= kBuildingMaxFrame;
}

void BuildingLeftClick(TBuildingClicks& clicks, const TPoint& p, bool nearStart, Tbuild& building) {
    OutlineLeftClick(clicks, p, nearStart, Tbuild::kMaxVertices, building.VertexCount);
}

void BuildingRightClick(TBuildingClicks& clicks) {
    // The vertex count follows the points when they become the outline.
    int count = Tbuild::kMaxVertices;
    OutlineRightClick(clicks, count);
}

void BuildingClicksToOutline(const TBuildingClicks& clicks,
                             const std::function<TPoint2(const TPoint&)>& toModel,
                             Tbuild& building) {
    OutlineClicksToStore(
        clicks, Tbuild::kMaxVertices, building.VertexCount,
        [&](int i, const TPoint& pixel) {
            // toModel yields an offset from the position with y northwards, as in the grid: with
            // the base at (10, 20), an offset of (3, 5) is stored as (13, 15).
            const TPoint2 d = toModel(pixel);
            building.Vertices[static_cast<std::size_t>(i)] =
                TPoint2(building.BasePoint.x + d.x, building.BasePoint.y - d.y);
        },
        [&](int i) {
            building.Vertices[static_cast<std::size_t>(i)] =
                TPoint2(Tbuild::kUnset, Tbuild::kUnset);
        });
}

} // namespace ObjectDialogs
