// Text pasted into the vertex grid of the plan editor's no-install area
// dialog, as the form does it: the clipboard text into the cells from the
// selected cell on, then every coordinate cell taken into the vertex rows and
// the rows applied to the area. The first input byte chooses plan modules
// (bit 0), feet (bit 1), a grid longer than the form's (bit 2) and the cell
// the paste starts at. Whatever the text, the rows keep their number, every
// coordinate is empty or lies on the face (0..width, 0..depth), the cells
// show the rows, taking the cells again changes nothing, and OK either takes
// the outline or leaves the area as it was.

#include "fuzz/fuzztarget.h"

#include "core/gridtext.h"
#include "core/unitconverter.h"
#include "roofplan/shogaiedit.h"
#include "roofplan/yanemen.h"

#include <cmath>

namespace FuzzShogaiPaste {

constexpr double kWidth = 8.0;
constexpr double kDepth = 5.0;
constexpr double kPlanUnit = 0.91;

// A face of 8 x 5 m whose turned frame is the plan's, rising from the eaves.
TYanemen Face() {
    const double t = std::tan(0.4);
    Tplate outline;
    outline.SetPoints({TPoint3(0, 0, 0), TPoint3(0, kDepth, kDepth * t),
                       TPoint3(kWidth, kDepth, kDepth * t), TPoint3(kWidth, 0, 0)});
    TYanemen face;
    face.number = 0;
    face.SetPlate(outline);
    return face;
}

TShogai Area(const TYanemen& face, int corners) {
    std::vector<TPoint2> points;
    for (int i = 0; i < corners; ++i) {
        const double a = -2.0 * M_PI * i / corners;
        points.push_back({4.0 + 1.5 * std::cos(a), 2.5 + 1.5 * std::sin(a)});
    }
    points.push_back(points.front());
    TShogai area;
    area.Place(points, face, true);
    return area;
}

bool OnFace(double v, double limit) {
    return v == TShogaiEdit::kEmpty || (std::isfinite(v) && v >= 0.0 && v <= limit * 1.000001);
}

void Read(std::string_view data) {
    const unsigned char mode = Fuzz::Selector(data);
    const bool modules = (mode & 1) != 0;
    const bool feet = (mode & 2) != 0;
    const bool many = (mode & 4) != 0;
    const int left = 1 + ((mode >> 3) & 1);
    const int top = 1 + (mode >> 4);
    if (feet) {
        GlobalUnitConverter().SetImperial();
    }
    const TYanemen face = Face();
    TShogaiEdit edit(Area(face, many ? 40 : 4), face, kPlanUnit);
    edit.Modules = modules;
    const std::size_t rows = edit.Rows().size();
    TGridCellStore grid(3, edit.GridRowCount());
    edit.FillGrid(grid);
    PasteGridText(grid, std::string(data), left, top);
    edit.TakeAllCells(grid);

    VSM_FUZZ_CHECK(edit.Rows().size() == rows);
    for (const TPoint2& p : edit.Rows()) {
        VSM_FUZZ_CHECK(OnFace(p.x, edit.Copy().FaceWidth) && OnFace(p.y, edit.Copy().FaceDepth));
    }
    for (std::size_t i = 0; i < rows; ++i) {
        const int row = static_cast<int>(i) + 1;
        VSM_FUZZ_CHECK(grid.Cell(1, row) == edit.CoordText(edit.Rows()[i].x));
        VSM_FUZZ_CHECK(grid.Cell(2, row) == edit.CoordText(edit.Rows()[i].y));
    }

    const std::vector<TPoint2> taken = edit.Rows();
    edit.FillGrid(grid);
    edit.TakeAllCells(grid);
    for (std::size_t i = 0; i < rows; ++i) {
        VSM_FUZZ_CHECK(edit.Rows()[i].x == taken[i].x && edit.Rows()[i].y == taken[i].y);
    }

    const Tplate& area = edit.Copy().Area;
    std::vector<TPoint2> before;
    for (int i = 0; i < area.GetPointCount(); ++i) {
        before.push_back({area.GetViewPoint(i).x, area.GetViewPoint(i).y});
    }
    if (!edit.Commit()) {
        VSM_FUZZ_CHECK(area.GetPointCount() == static_cast<int>(before.size()));
        for (int i = 0; i < area.GetPointCount(); ++i) {
            const auto at = static_cast<std::size_t>(i);
            VSM_FUZZ_CHECK(area.GetViewPoint(i).x == before[at].x &&
                           area.GetViewPoint(i).y == before[at].y);
        }
    } else {
        VSM_FUZZ_CHECK(area.GetPointCount() >= 3);
    }
    GlobalUnitConverter().SetMetric();
}

void Seeds(const Fuzz::TSeedSink& seed) {
    seed("square", std::string(1, '\x00') + "1,1\r\n1,4\r\n6,4\r\n6,1\r\n");
    seed("modules", std::string(1, '\x01') + "1\t1\n1\t4\n6\t4\n\"6\"\t1\n");
    seed("feet", std::string(1, '\x02') + "3',3'\r\n3',12'6\"\r\n20',3'\r\n");
    seed("edges", std::string(1, '\x00') + "0,0\r\n0,5\r\n8,5\r\n8,0\r\n8.001,-0\r\n");
    seed("crossing", std::string(1, '\x00') + "1,1\r\n6,4\r\n1,4\r\n6,1\r\n");
    seed("many-offset", std::string(1, '\x1c') + "2,x,3\r\n,\r\n1e400,nan\r\n-1,2\r\n");
}

} // namespace FuzzShogaiPaste

VSM_FUZZ_TARGET(shogaipaste, FuzzShogaiPaste::Read, FuzzShogaiPaste::Seeds)
