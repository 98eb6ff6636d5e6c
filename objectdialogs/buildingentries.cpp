#include "objectdialogs/buildingentries.h"

#include "document/kage.h"
#include "model/buttaimanager.h"
#include "objectdialogs/buildingoutline.h"

namespace ObjectDialogs {

TBuildingEntries::TBuildingEntries(Tkage& document, const Tpv* modules,
                                   const TColorSetting* colours)
    : TPlanHostEntries(document, modules, colours) {}

void TBuildingEntries::ResetNew(Tbuild& building) const {
    ResetNewBuilding(building);
}

void TBuildingEntries::PrepareAppended(Tbuild& building) const {
    if (building.BasePoint.x == Tbuild::kUnset || building.BasePoint.y == Tbuild::kUnset) {
        building.SetPosition(TPoint3(0.0, 0.0, building.Z));
    }
}

bool TBuildingEntries::Finish() {
    TButtaiManager& objects = document_.GetCadManager().GetButtaiManager();
    // The 3D arrays mounted on the plan of a building in simple input go with
    // the plan's arrays: left behind they could be neither moved nor copied.
    bool unmountedWired = false;
    for (int i = 0; i < hosts_.Count(); ++i) {
        const Tbuild& building = hosts_.At(i);
        if (building.PlanChecked) {
            continue;
        }
        for (const Tpanel* panel : objects.GetPanelsOnHost(building.Id)) {
            unmountedWired = unmountedWired || panel->CountWiredModules() > 0;
        }
        objects.DeletePanelsOnHost(building.Id);
    }
    const bool rewire = unmountedWired || WiredModules() != initialWired_;
    if (rewire) {
        objects.ClearPanelWiring();
    }
    DropSimplePlanArrays();
    return rewire;
}

} // namespace ObjectDialogs
