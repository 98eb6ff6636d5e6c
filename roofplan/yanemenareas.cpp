// Where modules may lie on a roof face: its installable areas and obstacles.

#include "roofplan/demado.h"
#include "roofplan/entotu.h"
#include "roofplan/mdlsetparam.h"
#include "roofplan/shogai.h"
#include "roofplan/yanemen.h"

#include <optional>

namespace {
namespace yanemenareas_detail {

// Edges move inwards (positive distances) only on a clockwise outline; a
// face or obstacle handed in the other way round is turned first.
constexpr double kTouching = 0.001; // m

Tplate ClockwiseCopy(const Tplate& plate) {
    Tplate copy = plate;
    if (!copy.IsClockwise(false)) {
        copy.Reverse();
    }
    return copy;
}

// An item's footprint on the plan in the plane frame of a face it was not
// placed on, stood up under the face as the item stands over it; none when
// the footprint reaches no further onto the face than its edge.
std::optional<Tplate> ReachOntoFace(const Tplate* plan, const TYanemen& face) {
    if (!plan || plan->GetPointCount() < 3 || !face.plane_plate) {
        return std::nullopt;
    }
    Tplate onFace;
    for (int32_t k = 0; k < plan->GetPointCount(); ++k) {
        const TPoint3& p = plan->GetViewPoint(k);
        onFace.AppendViewPointXY(face.TurnedToPlane(face.PlanToTurned(TPoint2(p.x, p.y))));
    }
    onFace.CopyViewToPoints();
    onFace = ClockwiseCopy(onFace);
    onFace.UpdateEdgeEquations();
    Tplate inside = onFace;
    if (!inside.OffsetEdges(kTouching, kTouching, kTouching) ||
        !inside.Meets(*face.plane_plate)) {
        return std::nullopt;
    }
    return onFace;
}

} // namespace yanemenareas_detail
} // namespace

bool TYanemen::BuildLayoutAreas(const Tmdl_set_param& params, const std::vector<TEntotu*>& chimneys,
                                const std::vector<TDemado*>& dormers,
                                const std::vector<TShogai*>& areas) {
    using namespace yanemenareas_detail;
    if (!plane_plate) {
        return false;
    }
    installable_areas.clear();
    Tplate inner = ClockwiseCopy(*plane_plate);
    inner.OffsetEdges(params.y_haba_up, params.y_haba_down, params.y_haba_LR);
    inner.SplitIntoPieces(installable_areas, true);

    obstacles.clear();
    items.clear();
    const auto addGrown = [&](const Tplate* outline) {
        if (!outline || outline->GetPointCount() < 3) {
            return;
        }
        Tplate grown = ClockwiseCopy(*outline);
        // A module that only touches the item's side does not stand under it.
        Tplate item = grown;
        item.OffsetEdges(kTouching, kTouching, kTouching);
        items.push_back(item);
        grown.OffsetEdges(-params.s_haba_up, -params.s_haba_down, -params.s_haba_LR);
        obstacles.push_back(grown);
    };
    // An item stands on the face it was placed on and on every other face
    // its footprint on the plan reaches over (a hip, a ridge, a valley).
    const auto addReaching = [&](bool ownFace, const Tplate* own, const Tplate* plan) {
        if (ownFace) {
            addGrown(own);
        } else if (const std::optional<Tplate> reach = ReachOntoFace(plan, *this)) {
            addGrown(&*reach);
        }
    };
    for (const TEntotu* chimney : chimneys) {
        if (chimney->ObstacleKind >= 0) {
            addReaching(chimney->face_index == number, chimney->PlaneFramePlate.get(),
                        chimney->PlanPlate.get());
        }
    }
    for (const TDemado* dormer : dormers) {
        if (dormer->DormerKind >= 0) {
            addReaching(dormer->face_index == number, dormer->OutlineShiftedPlate.get(),
                        dormer->OutlinePlanPlate.get());
        }
    }
    // A no-install area keeps no margin free around it; a module on it
    // stands where none may be, as one under a chimney does.
    const auto addArea = [&](const Tplate& outline) {
        obstacles.push_back(outline);
        Tplate item = ClockwiseCopy(outline);
        item.OffsetEdges(kTouching, kTouching, kTouching);
        items.push_back(item);
    };
    for (const TShogai* area : areas) {
        if (area->RoofNumber < 0) {
            continue;
        }
        if (area->face_index == number) {
            if (area->PlanePlate && area->PlanePlate->GetPointCount() >= 3) {
                addArea(*area->PlanePlate);
            }
        } else if (const std::optional<Tplate> reach =
                       ReachOntoFace(area->PlanPlate.get(), *this)) {
            addArea(*reach);
        }
    }
    return true;
}
