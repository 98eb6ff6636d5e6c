/*
 * Collects the x and y values of the shown outlines and draws them as two chains of dimensions.
 * MakePlanDimension works on the whole plan in plan coordinates, MakeFaceDimension on one face in
 * its turned frame, and both sort the values before returning. Draw relies on that order, as it
 * takes the chains' positions from the ends of the lists and measures between neighbours.
 */
#include "roofplan/plandimension.h"

#include "core/dvkcanvas.h"
#include "core/line.h"
#include "roofplan/demado.h"
#include "roofplan/entotu.h"
#include "roofplan/faceitemplates.h"
#include "roofplan/fusezu.h"
#include "roofplan/fusezuinfo.h"
#include "roofplan/shogai.h"
#include "roofplan/yane.h"
#include "roofplan/yanemen.h"

#include <algorithm>

namespace Cad::Fusezu {
namespace {

constexpr double kDimensionTextHeight = 0.4;

// Both lists grow through AddSnapLine, so vertices sharing an x or y, as the corners of a
// rectangle do, give one value: four corners leave two x and two y.
void AddOutline(const Tplate& plate, std::vector<double>& xs, std::vector<double>& ys) {
    for (int32_t i = 0; i < plate.GetPointCount(); ++i) {
        const TPoint3& p = plate.GetViewPoint(i);
        FaceItem::AddSnapLine(xs, p.x);
        FaceItem::AddSnapLine(ys, p.y);
    }
}

} // namespace

TDimension MakePlanDimension(const TFusezu& plan, const TFusezu_info& settings) {
    TDimension d;
    if (settings.disp_yane) {
        for (const TYane* roof : plan.GetYaneList()) {
            // A negative number marks an item that is not placed; the dormers, chimneys and areas
            // below are filtered the same way by their own fields.
            if (roof->roof_no >= 0) {
                AddOutline(roof->GetOutline(), d.xs, d.ys);
            }
        }
    }
    if (settings.disp_shogai) {
        for (const TDemado* dormer : plan.GetDemadoList()) {
            if (dormer->DormerKind >= 0) {
                // Dormers and chimneys supply their own lines here, whereas the face view takes
                // the vertices of their plates.
                dormer->CollectSnapLines(d.xs, d.ys);
            }
        }
        for (const TEntotu* chimney : plan.GetEntotuList()) {
            if (chimney->ObstacleKind >= 0) {
                chimney->CollectSnapLines(d.xs, d.ys);
            }
        }
        for (const TShogai* area : plan.GetShogaiList()) {
            if (area->RoofNumber >= 0 && area->PlanPlate) {
                AddOutline(*area->PlanPlate, d.xs, d.ys);
            }
        }
    }
    // The values arrive item by item in no useful order, and Draw needs them ascending.
    std::sort(d.xs.begin(), d.xs.end());
    std::sort(d.ys.begin(), d.ys.end());
    return d;
}

TDimension MakeFaceDimension(const TFusezu& plan, const TFusezu_info& settings,
                             const TYanemen& face, int32_t faceIndex) {
    TDimension d;
    // The face's plates are pointers that may be null; an item without its plate adds nothing to
    // the chains.
    if (settings.disp_yane && face.turned_plate) {
        AddOutline(*face.turned_plate, d.xs, d.ys);
    }
    if (settings.disp_shogai) {
        for (const TDemado* dormer : plan.GetDemadoList()) {
            // The face_index test keeps out items standing on other faces, whose turned frames are
            // not this one.
            if (dormer->DormerKind >= 0 && dormer->face_index == faceIndex &&
                dormer->FootprintFacePlate) {
                AddOutline(*dormer->FootprintFacePlate, d.xs, d.ys);
            }
        }
        for (const TEntotu* chimney : plan.GetEntotuList()) {
            if (chimney->ObstacleKind >= 0 && chimney->face_index == faceIndex &&
                chimney->TurnedPlate) {
                AddOutline(*chimney->TurnedPlate, d.xs, d.ys);
            }
        }
        for (const TShogai* area : plan.GetShogaiList()) {
            if (area->RoofNumber >= 0 && area->face_index == faceIndex && area->FacePlate) {
                AddOutline(*area->FacePlate, d.xs, d.ys);
            }
        }
    }
    std::sort(d.xs.begin(), d.xs.end());
    std::sort(d.ys.begin(), d.ys.end());
    return d;
}

void TDimension::Draw(TDvkCanvas& canvas) const {
    // Each chain is placed by a value of the other axis, so both lists need at least one entry
    // before front and back may be read.
    if (xs.empty() || ys.empty()) {
        return;
    }
    canvas.SetPen(psSolid, 1, clBlack);
    // The largest y and the smallest x put the chains on the top and left edges of all that was
    // collected.
    const double top = ys.back();
    const double left = xs.front();
    // Starts at 1 to pair each value with the one before it: xs of 0, 3 and 8 give two dimensions,
    // 3 and 5 long, and a single value gives none.
    for (std::size_t i = 1; i < xs.size(); ++i) {
        DrawLineDimension(TLine2(xs[i - 1], top, xs[i], top, false), canvas, 1.0,
                          kDimensionTextHeight, -1);
    }
    for (std::size_t j = 1; j < ys.size(); ++j) {
        DrawLineDimension(TLine2(left, ys[j - 1], left, ys[j], false), canvas, 1.0,
                          kDimensionTextHeight, -1);
    }
}

} // namespace Cad::Fusezu
