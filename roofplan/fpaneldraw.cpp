// Drawing a module array on the plan or on its face.

#include "roofplan/fpanel.h"

#include "core/dvkcanvas.h"
#include "roofplan/faceitemplates.h"
#include "roofplan/moduleplace.h"

#include <algorithm>
#include <cmath>

namespace {
namespace fpaneldraw_detail {

constexpr TColor kCellPen = 0xFF0000;
constexpr TColor kModulePen = 0xFFFF00;
constexpr TColor kPlaceable = 0xFF0000;
constexpr TColor kNotPlaceable = 0x0000FF;
constexpr TColor kGroupPen = 0x00FFFF;
constexpr TColor kRackGrid = 0x808080;
constexpr TColor kMarkerPen = 0x0000FF;
constexpr TColor kMarkerFill = 0xFFFFFF;
constexpr int kMarkerSize = 5;

void DrawVertexMarkers(TDvkCanvas& canvas, const Tplate& plate) {
    plate.DrawMarkers(canvas, 1, kMarkerSize, kMarkerPen, 1, kMarkerFill, bsSolid);
}

} // namespace fpaneldraw_detail
} // namespace

void TF_Panel::Draw(TDvkCanvas& canvas, double scale, bool highlight, int32_t highlightIndex,
                    const TPanelFace& face, bool faceView, int32_t highlightGroup) const {
    using namespace fpaneldraw_detail;
    if (type < 0) {
        return;
    }
    if (type == 0) {
        const int width = static_cast<int>(0.025 * scale);
        const double insetX = pitch_LR / 2.0;
        const double insetY = std::cos(face_slope) * pitch_UD / 2.0;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const TPlanModule& cell = cells[i];
            if (!cell.IsUsed() || !cell.face_plate) {
                continue;
            }
            const Tplate* outline = faceView ? cell.face_plate.get() : cell.plan_plate.get();
            if (!outline) {
                continue;
            }
            // The module is the cell less half of each gap. Without gaps (or
            // for a cell that is no rectangle) it is the cell itself, drawn
            // over it with its own pen, and the cell's outline would be drawn
            // twice, twice over in a DXF file.
            const bool inset = (insetX != 0.0 || insetY != 0.0) &&
                               cell.face_plate->GetPointCount() == 4;
            if (inset) {
                outline->DrawOnCanvas(canvas, kCellPen, width, kCellPen, bsClear, clNoColor);
            }
            const bool placeable = ModulePlace(cell, face) == TModulePlace::Placeable;
            // The module itself: the cell without half of each gap.
            Tplate module(*cell.face_plate);
            const TPoint3* corner = cell.face_plate->GetViewPoints();
            if (module.GetPointCount() == 4) {
                const double dx[4] = {insetX, insetX, -insetX, -insetX};
                const double dy[4] = {insetY, -insetY, -insetY, insetY};
                for (int32_t k = 0; k < 4; ++k) {
                    module.SetViewPoint(
                        k, TPoint3(corner[k].x + dx[k], corner[k].y + dy[k], corner[k].z));
                }
            }
            if (!faceView) {
                FaceItem::TurnViewToPlan(module, face_offset, face_angle);
            }
            module.DrawOnCanvas(canvas, kModulePen, width, placeable ? kPlaceable : kNotPlaceable,
                                bsSolid, clNoColor);
            if (selected || (highlight && static_cast<int32_t>(i) == highlightIndex)) {
                DrawVertexMarkers(canvas, *outline);
            }
        }
        return;
    }
    const TPlanModule& rack = cells[0];
    if (!rack.IsUsed() || !rack.face_plate || !rack.plan_plate) {
        return;
    }
    const bool placeable = ModulePlace(rack, face) == TModulePlace::Placeable;
    double f = 0.05 * scale;
    TColor pen = kModulePen;
    if (group_no == highlightGroup) {
        pen = kGroupPen;
        f = std::max(3.0 * 0.05 * scale, 4.0);
    }
    const Tplate& plate = *rack.plan_plate;
    plate.DrawOnCanvas(canvas, pen, static_cast<int>(0.5 * f),
                       placeable ? kPlaceable : kNotPlaceable, bsSolid, clNoColor);
    if (plate.GetPointCount() >= 4) {
        const TPoint3& a = plate.GetViewPoint(0);
        const TPoint3& b = plate.GetViewPoint(1);
        const TPoint3& d = plate.GetViewPoint(3);
        for (int32_t i = 1; i < std::min(keijo_LR, kMaxModules); ++i) {
            const double t = static_cast<double>(i) / keijo_LR;
            canvas.LineWorld(a.x + (d.x - a.x) * t, a.y + (d.y - a.y) * t, b.x + (d.x - a.x) * t,
                             b.y + (d.y - a.y) * t, kRackGrid, 1);
        }
        for (int32_t j = 1; j < std::min(keijo_UD, kMaxModules); ++j) {
            const double t = static_cast<double>(j) / keijo_UD;
            canvas.LineWorld(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, d.x + (b.x - a.x) * t,
                             d.y + (b.y - a.y) * t, kRackGrid, 1);
        }
    }
    if (selected || highlight) {
        DrawVertexMarkers(canvas, plate);
    }
}
