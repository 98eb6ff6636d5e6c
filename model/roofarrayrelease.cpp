// Releasing the roof-plan module array behind a mounted PV array, when the
// array is deleted: the host keeps its plan, with that module array empty.

#include "model/buttaimanager.h"

#include "model/build.h"
#include "model/makeplates.h"
#include "model/panel.h"
#include "model/section.h"

#include <memory>

namespace {

TFusezu* RoofArrayPlanOf(Tbuttai& host) {
    if (auto* building = dynamic_cast<Tbuild*>(&host)) {
        return &building->Plan;
    }
    if (auto* section = dynamic_cast<Cad::TSection*>(&host)) {
        return &section->GetPlan();
    }
    return nullptr;
}

} // namespace

void TButtaiManager::ReleaseRoofArray(const Tpanel& array) {
    if (array.HostId < 0) {
        return;
    }
    for (int i = 0; i < Count(); ++i) {
        const Tbuttai* host = elements_[static_cast<std::size_t>(i)];
        if (host == &array || host->Id != array.HostId) {
            continue;
        }
        std::unique_ptr<Tbuttai> copy(CloneButtai(host));
        TFusezu* plan = copy ? RoofArrayPlanOf(*copy) : nullptr;
        const TF_Panel* item = plan ? plan->GetPanel(array.HostItem) : nullptr;
        if (!item) {
            return;
        }
        TF_Panel emptied(*item);
        emptied.maisu = 0;
        plan->com_manager->Execute(NewComSetPlanItem(*plan, plan->IndexOfItem(item), emptied));
        ReplaceAt(i, copy.get());
        return;
    }
}
