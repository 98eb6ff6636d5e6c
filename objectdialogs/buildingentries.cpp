#include "objectdialogs/buildingentries.h"

#include "document/kage.h"
#include "model/buttaimanager.h"
#include "objectdialogs/buildingoutline.h"

namespace ObjectDialogs {

namespace {

std::vector<const Tbuild*> DocumentBuildings(const Tkage& document) {
    std::vector<const Tbuild*> list;
    for (unsigned i = 0; i < document.GetBuildingCount(); ++i) {
        list.push_back(document.GetBuilding(i));
    }
    return list;
}

} // namespace

TBuildingEntries::TBuildingEntries(Tkage& document)
    : document_(document), sink_(document), buildings_(sink_, DocumentBuildings(document)),
      nextId_(document.GetNextObjectId()) {
    for (unsigned i = 0; i < document.GetPanelCount(); ++i) {
        panels_.push_back(*document.GetPanel(i));
    }
    initialWired_ = WiredModules();
}

int TBuildingEntries::WiredModules() const {
    int total = 0;
    for (const Tpanel& panel : panels_) {
        total += panel.CountWiredModules();
    }
    return total;
}

int TBuildingEntries::AppendBuilding(const std::string& name, const Tbuild& source) {
    Tbuild building(source);
    building.GroupNo = -1;
    building.Id = nextId_++;
    if (building.BasePoint.x == Tbuild::kUnset || building.BasePoint.y == Tbuild::kUnset) {
        building.SetPosition(TPoint3(0.0, 0.0, building.Z));
    }
    return buildings_.Append(name, building);
}

int TBuildingEntries::AppendNewBuilding(const std::string& name) {
    Tbuild building;
    ResetNewBuilding(building);
    return AppendBuilding(name, building);
}

bool TBuildingEntries::Finish() {
    TButtaiManager& objects = document_.GetCadManager().GetButtaiManager();
    // The 3D arrays mounted on the plan of a building in simple input go with
    // the plan's arrays: left behind they could be neither moved nor copied.
    bool unmountedWired = false;
    for (int i = 0; i < buildings_.Count(); ++i) {
        const Tbuild& building = buildings_.At(i);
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
    for (int i = 0; i < buildings_.Count(); ++i) {
        Tbuild& building = buildings_.At(i);
        if (!building.PlanChecked) {
            building.Plan.DeleteAllPanels();
            document_.SetObject(i, &building);
        }
    }
    return rewire;
}

} // namespace ObjectDialogs
