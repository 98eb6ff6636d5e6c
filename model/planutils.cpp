/*
 * Finds the building plan an object carries, by its type, and edits it: a plan can be copied in,
 * or one array's item emptied in its host's plan. The latter works on copies and touches the
 * object list only in the closing ReplaceAt, so an early return leaves the host as it was.
 * TPanelNamer hands out panel names and remembers them.
 */
#include "model/build.h"
#include "model/buttaimanager.h"
#include "model/cadtype.h"
#include "model/fusezu.h"
#include "model/house.h"
#include "model/makeplates.h"
#include "model/namemaker.h"
#include "model/panel.h"
#include "model/section.h"
#include "roofplan/fpanel.h"

#include <algorithm>
#include <memory>
#include <utility>

const TFusezu* GetPlan(const Tbuttai* object) {
    if (!object) {
        return nullptr;
    }
    switch (object->GetCadType()) {
    case CAD_BUILDING:
        return &static_cast<const Tbuild*>(object)->Plan;
    case CAD_SECTION:
        return &static_cast<const Cad::TSection*>(object)->GetPlan();
    case CAD_HOUSE: {
        const auto* house = dynamic_cast<const THouse*>(object);
        return house ? &house->Plan : nullptr;
    }
    default:
        return nullptr;
    }
}

TFusezu* GetPlan(Tbuttai* object) {
    // Casting const away is allowed here because the object itself came in non-const.
    return const_cast<TFusezu*>(GetPlan(static_cast<const Tbuttai*>(object)));
}

void SetPlan(Tbuttai* object, const TFusezu& plan) {
    if (TFusezu* own = GetPlan(object); own && own != &plan) {
        *own = plan;
    }
}

void DeleteArrayFromPlan(TButtaiManager& objects, const Tpanel& array) {
    if (array.HostId < 0) {
        return;
    }
    const std::vector<Tbuttai*>& list = objects.Elements();
    const auto host = std::find_if(list.begin(), list.end(),
                                   [&](const Tbuttai* o) { return o->Id == array.HostId; });
    if (host == list.end()) {
        return;
    }
    const TFusezu* plan = GetPlan(*host);
    if (!plan) {
        return;
    }
    TFusezu working(*plan);
    const TF_Panel* target = working.GetPanel(array.HostItem);
    if (!target) {
        return;
    }
    TF_Panel emptied(*target);
    emptied.maisu = 0;
    // The index is looked up with the pointer into working, as the emptied copy is not an item of
    // that plan.
    working.com_manager->Execute(NewComSetPlanItem(working, working.IndexOfItem(target), emptied));
    const std::unique_ptr<Tbuttai> clone(CloneButtai(*host));
    if (!clone) {
        return;
    }
    SetPlan(clone.get(), working);
    objects.ReplaceAt(static_cast<int>(host - list.begin()), clone.get());
}

namespace Cad::Fusezu {

TPanelNamer::TPanelNamer(std::vector<std::string> usedNames) : used_(std::move(usedNames)) {}

std::string TPanelNamer::NextName() {
    std::string name = MakeUniquePanelName(used_, base_, number_);
    // Recorded so that the next call counts this name as used.
    used_.push_back(name);
    return name;
}

} // namespace Cad::Fusezu
