/*
 * Turns a site or a section, together with the project's settings, into the inputs and the host
 * building that the plan editor works on, and matches the module arrays a plan held before an edit
 * with those it holds afterwards. The builders return new values and leave their arguments
 * unchanged. CollectArrays yields id lists in the form MapArrayIndices compares.
 */
#include "model/planadapters.h"

#include "roofplan/fpanel.h"
#include "roofplan/fusezu.h"

#include <vector>

namespace Cad::Fusezu {

TFusezu_info SitePlanSettings(const TFusezu_info& settings) {
    TFusezu_info copy(settings);
    copy.disp_mdlarea = false;
    return copy;
}

TInputInfoForBuilding SitePlanInput(const TFusezu_info& settings,
                                    const std::vector<const TDraftPicture*>& pictures) {
    const TInputInfo info(SitePlanSettings(settings), Tmdl_set_param(), pictures);
    return TInputInfoForBuilding(info, nullptr);
}

Tbuild MakeSiteBuilding(const Tsikiti& site) {
    Tbuild building;
    building.Plan = site.GetPlan();
    building.SetPosition(TPoint3(site.GetX(), site.GetY(), 0.0));
    building.SetDirection(-site.GetAngle());
    return building;
}

namespace Section {

Tbuild MakeSectionBuilding(const Cad::TSection& section) {
    Tbuild building;
    building.Plan = section.GetPlan();
    building.SetPosition(section.GetPosition());
    building.SetDirection(section.Direction);
    // Plates come last, once the plan, position and direction they are built from are set.
    building.MakePlates(0, nullptr);
    return building;
}

TInputInfoForBuilding TFormSectionPlanMaker::MakeInput() const {
    const TInputInfo info(params_.Settings, params_.Layout, params_.Pictures);
    return TInputInfoForBuilding(info, params_.Site);
}

// Each entry takes the first match not yet taken, so repeated ids pair off in order: before {7, 7,
// 9} and after {9, 7} give {1, -1, 0}.
std::vector<int> MapArrayIndices(const std::vector<int64_t>& before,
                                 const std::vector<int64_t>& after) {
    std::vector<int> map(before.size(), -1);
    std::vector<bool> taken(after.size(), false);
    for (std::size_t i = 0; i < before.size(); ++i) {
        for (std::size_t k = 0; k < after.size(); ++k) {
            if (!taken[k] && after[k] == before[i]) {
                map[i] = static_cast<int>(k);
                taken[k] = true;
                break;
            }
        }
    }
    return map;
}

std::vector<int64_t> CollectArrays(const TFusezu& plan) {
    std::vector<int64_t> ids;
    for (const TF_Panel* array : plan.GetPanelList()) {
        ids.push_back(array->plan_id);
    }
    return ids;
}

} // namespace Section

} // namespace Cad::Fusezu
