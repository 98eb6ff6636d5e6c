// The outlines of a module array's cells and the plates of its 3D modules.

#include "roofplan/fpanel.h"

#include "core/colorsetting.h"
#include "roofplan/faceitemplates.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
namespace fpanelplates_detail {

// ksha and muki are held in degrees and need this factor; face_slope goes into std::tan as it
// stands, so it is in radians.
constexpr double kDegree = std::numbers::pi / 180.0;
// The kind of the 3D module plates, in both kind fields (a 3D array's modules).
constexpr int32_t kModulePlateKind = 1;

} // namespace fpanelplates_detail
} // namespace

// The height depends on y alone, so the face rises along its y axis and two corners with the same
// y lie at the same height. With face_z0 3.0 and a slope whose tangent is 0.5, y = 2.0 gives 4.0.
double TF_Panel::FaceHeightAt(double y) const {
    return face_z0 + y * std::tan(face_slope);
}

// Columns count in half cell widths and rows in whole cell depths, so a row can be staggered by
// half a module. With a cell width of 1.0 and the origin at x = 0, column 3 spans 1.5 to 2.5, and
// its neighbour in the same row is column 5, not 4.
void TF_Panel::CellRect(const TPlanModule& cell, double& x1, double& y1, double& x2,
                        double& y2) const {
    const double p = CellWidth();
    const double q = CellDepth();
    x1 = origin.x + cell.col * p / 2.0;
    x2 = x1 + p;
    y1 = origin.y + cell.row * q;
    y2 = y1 + q;
}

// Three plates are derived in a chain, each from the one before: the outline on the face, the same
// turned onto the plan, and that one moved into the face's own plane. The order matters because
// each step starts from a copy of the finished previous plate.
void TF_Panel::BuildModulePlates(int32_t index) {
    using namespace fpanelplates_detail;
    if (index < 0 || index >= kMaxModules) {
        return;
    }
    TPlanModule& cell = cells[static_cast<std::size_t>(index)];
    // An array of another type than 0 has one footprint for the whole rack, carried by cell 0.
    if (!cell.IsUsed() || (type != 0 && index != 0)) {
        return;
    }
    Tplate& face = FaceItem::Ensure(cell.face_plate);
    if (type == 0) {
        double x1 = 0.0;
        double y1 = 0.0;
        double x2 = 0.0;
        double y2 = 0.0;
        CellRect(cell, x1, y1, x2, y2);
        face.SetPoints({TPoint3(x1, y1, FaceHeightAt(y1)), TPoint3(x1, y2, FaceHeightAt(y2)),
                        TPoint3(x2, y2, FaceHeightAt(y2)), TPoint3(x2, y1, FaceHeightAt(y1))});
    } else {
        // The rack's footprint in its own axes, turned by the rack direction
        // about the rack position.
        const double tilt = std::min(ksha, kMaxFootprintTilt) * kDegree;
        // Unlike in CellRect, the column here counts whole pitches. The origin is left out because
        // it is added only after the turn.
        const double x1 = cell.col * p_pitch.x;
        const double y1 = cell.row * p_pitch.y;
        const double x2 = x1 + keijo_LR * (mdl_xw + pitch_LR);
        // The tilt shortens the footprint's depth by its cosine: two modules of 1.0 each, pitch
        // included, at a tilt of 60 degrees cover 1.0. Only the depth is affected; the corners all
        // stay at face_z0.
        const double y2 = y1 + keijo_UD * std::cos(tilt) * (mdl_yw + pitch_UD);
        const double b = -muki * kDegree;
        auto corner = [&](double x, double y) {
            TPoint2 p(x, y);
            p.Rotate(b);
            return TPoint3(origin.x + p.x, origin.y + p.y, face_z0);
        };
        face.SetPoints({corner(x1, y1), corner(x1, y2), corner(x2, y2), corner(x2, y1)});
    }
    // The view must be filled before the plate is copied, since TurnViewToPlan works on the copy's
    // view.
    face.CopyPointsToView(false);

    Tplate& plan = FaceItem::Ensure(cell.plan_plate);
    plan = face;
    FaceItem::TurnViewToPlan(plan, face_offset, face_angle);
    plan.CopyViewToPoints();
    plan.UpdateEdgeEquations();

    // The plan outline in the face's own plane, where its areas are.
    Tplate& check = FaceItem::Ensure(cell.check_plate);
    check = plan;
    check.CalcNormal();
    check.MoveView(face_plate_offset);
    check.CopyViewToPoints();
    check.UpdateEdgeEquations();
}

// The result means different things in the two modes. With planOnly it is the number of cells
// visited, unused ones included, and the model plates are left alone; otherwise it is the number
// of model plates built. A type 0 array with 12 used cells gives kMaxModules in the first case and
// 12 in the second. A negative type returns before any plate is touched.
int32_t TF_Panel::BuildPlates(int32_t ownerKey, const TColorSetting* colourSource, bool planOnly) {
    using namespace fpanelplates_detail;
    if (type < 0) {
        return 0;
    }
    const int32_t visited = type == 0 ? kMaxModules : 1;
    if (planOnly) {
        for (int32_t i = 0; i < visited; ++i) {
            BuildModulePlates(i);
        }
        return visited;
    }
    int32_t done = 0;
    // Only the plates built here exist afterwards: the house moves every
    // model plate of the plan into place once per build.
    for (std::size_t i = static_cast<std::size_t>(visited); i < cells.size(); ++i) {
        cells[i].model_plate.reset();
    }
    for (int32_t i = 0; i < visited; ++i) {
        TPlanModule& cell = cells[static_cast<std::size_t>(i)];
        if (!cell.IsUsed()) {
            cell.model_plate.reset();
            continue;
        }
        double x1 = 0.0;
        double y1 = 0.0;
        double x2 = 0.0;
        double y2 = 0.0;
        CellRect(cell, x1, y1, x2, y2);
        Tplate& model = FaceItem::Ensure(cell.model_plate);
        const double lift = kModelLift;
        model.SetPoints(
            {TPoint3(x1, y1, FaceHeightAt(y1) + lift), TPoint3(x1, y2, FaceHeightAt(y2) + lift),
             TPoint3(x2, y2, FaceHeightAt(y2) + lift), TPoint3(x2, y1, FaceHeightAt(y1) + lift)});
        // The model keeps y negated.
        for (int32_t k = 0; k < model.GetPointCount(); ++k) {
            model.points[static_cast<std::size_t>(k)].y *= -1.0;
        }
        ++done;
    }
    // The array's own colours apply when own_color is set, and also when no colour source is
    // given.
    const TColor panelColour =
        colourSource && !own_color ? colourSource->Panel : static_cast<TColor>(color);
    const TColor shadeColour =
        colourSource && !own_color ? colourSource->PanelShade : static_cast<TColor>(shade_color);
    for (int32_t i = 0; i < visited; ++i) {
        TPlanModule& cell = cells[static_cast<std::size_t>(i)];
        if (!cell.IsUsed() || !cell.model_plate) {
            continue;
        }
        Tplate& model = *cell.model_plate;
        for (int32_t k = 0; k < model.GetPointCount(); ++k) {
            TPoint3& p = model.points[static_cast<std::size_t>(k)];
            // Since y is already negated, the offset is added to it instead of subtracted. A point
            // at y = 5 with an offset of 2 is stored as -5 and becomes -3, which is -(5 - 2). The
            // height is not changed by the turn.
            TPoint2 q(p.x - face_offset.x, p.y + face_offset.y);
            q.Rotate(face_angle);
            p.x = q.x;
            p.y = q.y;
        }
        model.CopyPointsToView(true);
        model.kind = kModulePlateKind;
        model.objectKind = kModulePlateKind;
        model.linkRole = Tplate::kLinkAttached;
        model.linkKey1 = ownerKey;
        model.linkKey2 = face_index;
        model.color = panelColour;
        model.shadeColor = shadeColour;
    }
    return done;
}
