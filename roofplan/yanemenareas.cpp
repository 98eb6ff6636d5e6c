// Where modules may lie on a roof face: its installable areas and obstacles.

#include "roofplan/demado.h"
#include "roofplan/entotu.h"
#include "roofplan/mdlsetparam.h"
#include "roofplan/shogai.h"
#include "roofplan/yanemen.h"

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
    for (const TEntotu* chimney : chimneys) {
        if (chimney->ObstacleKind >= 0 && chimney->face_index == number) {
            addGrown(chimney->PlaneFramePlate.get());
        }
    }
    for (const TDemado* dormer : dormers) {
        if (dormer->DormerKind >= 0 && dormer->face_index == number) {
            addGrown(dormer->OutlineShiftedPlate.get());
        }
    }
    for (const TShogai* area : areas) {
        if (area->RoofNumber >= 0 && area->face_index == number && area->PlanePlate &&
            area->PlanePlate->GetPointCount() >= 3) {
            obstacles.push_back(*area->PlanePlate);
        }
    }
    return true;
}
