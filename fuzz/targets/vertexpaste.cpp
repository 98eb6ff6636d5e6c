// Text pasted into the vertex table of the plan editor's direct input, as the
// form does it: the clipboard text into the grid's cells from the selected
// cell on, then every coordinate cell taken into the points. The first input
// byte chooses the layout (polygon or rectangle), plan modules or lengths,
// the horizontal-vertical option, feet, and the cell the paste starts at.
// Whatever the text, the table keeps its rows, every coordinate is empty or a
// finite value within the table's limit, and the cells shown again take back
// to the same points.

#include "fuzz/fuzztarget.h"

#include "core/gridtext.h"
#include "core/unitconverter.h"
#include "roofplan/pointtable.h"

#include <cmath>

namespace FuzzVertexPaste {

bool CoordinateInRange(double v, double limit) {
    return v == TPointTable::kEmpty || (std::isfinite(v) && std::abs(v) <= limit);
}

void Read(std::string_view data) {
    const unsigned char mode = Fuzz::Selector(data);
    const bool polygon = (mode & 1) == 0;
    const bool modules = (mode & 2) != 0;
    const bool choko = (mode & 4) != 0;
    const bool feet = (mode & 8) != 0;
    const int left = (mode >> 4) & 3;
    const int top = (mode >> 6) & 3;
    const double planUnit = 0.91;
    if (feet) {
        GlobalUnitConverter().SetImperial();
    }
    const std::vector<TPoint2> given =
        polygon ? std::vector<TPoint2>{{0.0, 0.0}, {4.0, 0.0}, {4.0, 3.0}}
                : std::vector<TPoint2>{{1.0, 1.0}};
    TPointTable table(polygon, planUnit, modules, choko, 30.0, false, given);
    const std::size_t rows = table.Points.size();
    TGridCellStore grid(3, table.GridRowCount());
    table.FillGrid(grid);
    PasteGridText(grid, std::string(data), left, top);
    table.TakeAllCells(grid);

    VSM_FUZZ_CHECK(table.Points.size() == rows);
    VSM_FUZZ_CHECK(table.EdgeInBad.size() == rows && table.EdgeOutBad.size() == rows);
    // A length within 10000 of the unit typed; plan modules of 0.91 m.
    const double limit = TPointTable::kMaxValue * (modules ? planUnit : 1.0) * 1.0001;
    for (const TPoint2& p : table.Points) {
        VSM_FUZZ_CHECK(CoordinateInRange(p.x, limit) && CoordinateInRange(p.y, limit));
    }
    table.CanConfirm();
    const std::vector<TPoint2> shape = table.Shape();
    for (const TPoint2& p : shape) {
        VSM_FUZZ_CHECK(std::isfinite(p.x) && std::isfinite(p.y));
    }

    const std::vector<TPoint2> taken = table.Points;
    table.FillGrid(grid);
    table.TakeAllCells(grid);
    for (std::size_t i = 0; i < rows; ++i) {
        VSM_FUZZ_CHECK(table.Points[i].x == taken[i].x && table.Points[i].y == taken[i].y);
    }
    GlobalUnitConverter().SetMetric();
}

void Seeds(const Fuzz::TSeedSink& seed) {
    // The first byte chooses the table; adjacent literals, since g++ 12 warns
    // (-Warray-bounds, wrongly) on a one-character string plus a literal here.
    seed("polygon", "\x10"
                    "0,0\r\n5.5,0\r\n5.5,3.25\r\n0,3.25\r\n");
    seed("polygon-modules-choko", "\x16"
                                  "0\t0\n6\t0\n6\t4\n\"0\"\t4\n");
    seed("rectangle", "\x11"
                      "1,1\r\n7,5\r\n");
    seed("feet", "\x18"
                 "1'6\",2'\r\n10',0\r\n,\r\nabc,1e400\r\n");
    seed("offset", "\x50"
                   "3,4,5,6\r\n-20000,9999.9999\r\n");
}

} // namespace FuzzVertexPaste

VSM_FUZZ_TARGET(vertexpaste, FuzzVertexPaste::Read, FuzzVertexPaste::Seeds)
