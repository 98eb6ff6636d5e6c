// Text pasted into the outline grid of the building dialog and of the
// free-shape dialog, as the forms do it: the clipboard text into the cells
// from the selected cell on, then every cell committed again (and, for the
// building, the complete rows taken as its outline). The first input byte
// chooses the dialog (its low bit), feet (bit 1), the edge flags (bit 2) and
// the cell the paste starts at. Whatever the text, every cell is empty or a
// length, every stored coordinate lies within the grid's range or is unset,
// the building's outline holds the complete rows and no more than its ten
// vertices, and committing again changes neither the cells nor the outline
// they give.

#include "fuzz/fuzztarget.h"

#include "core/gridtext.h"
#include "core/unitconverter.h"
#include "model/build.h"
#include "model/free.h"
#include "objectdialogs/buildingoutline.h"
#include "objectdialogs/freeoutline.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace FuzzOutlinePaste {

using namespace ObjectDialogs;

// Every data cell empty or the text of a length the grid takes.
void CheckCells(const IGridCells& grid, const TOutlineGridConfig& config) {
    for (int row = 1; row <= config.Rows; ++row) {
        for (int col = 1; col <= 2; ++col) {
            double value = 0.0;
            VSM_FUZZ_CHECK(grid.Cell(col, row).empty() || ReadOutlineCell(grid, col, row, value));
        }
    }
}

// The data cells' texts, row by row.
std::vector<std::string> DataCells(const IGridCells& grid) {
    std::vector<std::string> texts;
    for (int row = 1; row < grid.RowCount(); ++row) {
        texts.push_back(grid.Cell(1, row));
        texts.push_back(grid.Cell(2, row));
    }
    return texts;
}

bool Within(double v, double lo, double hi) {
    const double slack = 1e-9 * std::max(std::abs(lo), std::abs(hi));
    return std::isfinite(v) && v >= lo - slack && v <= hi + slack;
}

void PasteBuilding(const std::string& text, bool edges, int left, int top) {
    Tbuild building;
    ResetNewBuilding(building);
    building.SetPosition(TPoint3(10.0, 20.0, 0.0));
    building.VertexCount = 3;
    building.Vertices[0] = TPoint2(10.0, -20.0);
    building.Vertices[1] = TPoint2(25.0, -20.0);
    building.Vertices[2] = TPoint2(25.0, -32.5);
    std::array<bool, 10> checks{};
    checks.fill(edges);
    checks[1] = !edges;
    TGridCellStore grid(kBuildingGridColumns, kBuildingGridRows);
    SetBuildingGridHeaders(grid);
    FillBuildingGrid(grid, building);
    PasteGridText(grid, text, left, top);
    RecommitBuildingGrid(grid, checks, building);

    CheckCells(grid, kBuildingOutlineGrid);
    const std::vector<TOutlineGridPoint> rows = CompleteOutlineRows(grid, kBuildingOutlineGrid);
    VSM_FUZZ_CHECK(building.VertexCount == static_cast<int>(rows.size()));
    VSM_FUZZ_CHECK(building.VertexCount >= 0 && building.VertexCount <= Tbuild::kMaxVertices);
    for (int i = 0; i < building.VertexCount; ++i) {
        const TPoint2& v = building.Vertices[static_cast<std::size_t>(i)];
        const TOutlineGridPoint& r = rows[static_cast<std::size_t>(i)];
        VSM_FUZZ_CHECK(Within(v.x - building.BasePoint.x, -kBuildingCellLimit, kBuildingCellLimit));
        VSM_FUZZ_CHECK(Within(building.BasePoint.y - v.y, -kBuildingCellLimit, kBuildingCellLimit));
        VSM_FUZZ_CHECK(building.EdgeParapet[static_cast<std::size_t>(i)] ==
                       checks[static_cast<std::size_t>(r.row - 1)]);
    }
    CheckBuildingGrid(grid);

    // Committed again, the cells and the outline stay.
    const std::vector<std::string> cells = DataCells(grid);
    const Tbuild once = building;
    RecommitBuildingGrid(grid, checks, building);
    VSM_FUZZ_CHECK(DataCells(grid) == cells);
    VSM_FUZZ_CHECK(building.VertexCount == once.VertexCount);
    for (int i = 0; i < Tbuild::kMaxVertices; ++i) {
        const auto at = static_cast<std::size_t>(i);
        VSM_FUZZ_CHECK(building.Vertices[at].x == once.Vertices[at].x &&
                       building.Vertices[at].y == once.Vertices[at].y);
    }
}

void PasteFree(const std::string& text, int left, int top) {
    Tfree shape;
    shape.PointCount = 3;
    shape.Outline[0] = TPoint2(-2.0, 0.0);
    shape.Outline[1] = TPoint2(2.0, 0.0);
    shape.Outline[2] = TPoint2(0.0, 3.5);
    TGridCellStore grid(3, kFreeOutlineRows + 1);
    FreeOutlineToGrid(shape, grid);
    PasteGridText(grid, text, left, top);
    RecommitFreeOutlineGrid(grid, shape);

    CheckCells(grid, kFreeOutlineGrid);
    for (int i = 0; i < Tfree::kMaxPoints; ++i) {
        const TPoint2& p = shape.Outline[static_cast<std::size_t>(i)];
        VSM_FUZZ_CHECK(p.x == Tfree::kUnset ||
                       Within(p.x, kFreeOutlineGrid.MinX, kFreeOutlineGrid.MaxX));
        VSM_FUZZ_CHECK(p.y == Tfree::kUnset ||
                       Within(p.y, kFreeOutlineGrid.MinY, kFreeOutlineGrid.MaxY));
    }
    CheckFreeOutlineGrid(grid);
    FitFreeFrameSize(&shape);

    // Committed again, the cells stay, and so does the outline they give (the
    // dialog takes the outline from the cells; a stored coordinate that a
    // refused text showed again is taken at what its cell shows).
    const std::vector<std::string> cells = DataCells(grid);
    Tfree once = shape;
    FreeGridToOutline(grid, once);
    RecommitFreeOutlineGrid(grid, shape);
    VSM_FUZZ_CHECK(DataCells(grid) == cells);
    FreeGridToOutline(grid, shape);
    for (int i = 0; i < Tfree::kMaxPoints; ++i) {
        const auto at = static_cast<std::size_t>(i);
        VSM_FUZZ_CHECK(shape.Outline[at].x == once.Outline[at].x &&
                       shape.Outline[at].y == once.Outline[at].y);
    }
    const std::vector<TOutlineGridPoint> rows = CompleteOutlineRows(grid, kFreeOutlineGrid);
    VSM_FUZZ_CHECK(shape.PointCount == static_cast<int>(rows.size()));
    VSM_FUZZ_CHECK(shape.PointCount <= Tfree::kMaxPoints);
    for (int i = 0; i < shape.PointCount; ++i) {
        const TPoint2& p = shape.Outline[static_cast<std::size_t>(i)];
        VSM_FUZZ_CHECK(Within(p.x, kFreeOutlineGrid.MinX, kFreeOutlineGrid.MaxX) &&
                       Within(p.y, kFreeOutlineGrid.MinY, kFreeOutlineGrid.MaxY));
    }
}

void Read(std::string_view data) {
    const unsigned char mode = Fuzz::Selector(data);
    const std::string text(data);
    const bool feet = (mode & 2) != 0;
    const int left = 1 + ((mode >> 3) & 1);
    const int top = 1 + (mode >> 4);
    if (feet) {
        GlobalUnitConverter().SetImperial();
    }
    if ((mode & 1) == 0) {
        PasteBuilding(text, (mode & 4) != 0, left, top);
    } else {
        PasteFree(text, left, top);
    }
    GlobalUnitConverter().SetMetric();
}

void Seeds(const Fuzz::TSeedSink& seed) {
    seed("building", std::string(1, '\x00') + "0,0\r\n15,0\r\n15,12.5\r\n0,12.5\r\n");
    seed("building-edges-far",
         std::string(1, '\x14') + "1000,-1000\r\n1000.01,2\r\n\"3\",x\r\n,\r\n-0,1e400\r\n");
    seed("building-feet", std::string(1, '\x02') + "0,0\r\n10'6\",0\r\n10'6\",8'\r\n");
    seed("building-ten", std::string(1, '\x00') +
                             "0 0\n1 0\n2 0\n3 1\n4 2\n5 3\n4 4\n3 5\n2 6\n1 7\n0 8\n-1 9\n");
    seed("free", std::string(1, '\x01') + "-5,0\r\n5,0\r\n5,7\r\n-5,7\r\n");
    seed("free-far", std::string(1, '\x19') + "20000,20000\r\n-20000.001,-1\r\n\t\"0\" ,  2\r\n");
    seed("free-feet", std::string(1, '\x03') + "-1',0\r\n1'3\",0\r\n0,2'\r\n");
}

} // namespace FuzzOutlinePaste

VSM_FUZZ_TARGET(outlinepaste, FuzzOutlinePaste::Read, FuzzOutlinePaste::Seeds)
