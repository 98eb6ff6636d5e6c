#include "objectdialogs/buildingentries.h"

#include "document/kage.h"
#include "model/buttaimanager.h"
#include "model/cadtype.h"
#include "objectdialogs/buildingoutline.h"
#include "objectdialogs/planarrays.h"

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

TBuildingEntries::TBuildingEntries(Tkage& document, const Tpv* modules,
                                   const TColorSetting* colours)
    : document_(document), modules_(modules), colours_(colours), sink_(document),
      buildings_(sink_, DocumentBuildings(document)), nextId_(document.GetNextObjectId()) {
    std::vector<Tpanel*> links;
    for (unsigned i = 0; i < document.GetPanelCount(); ++i) {
        panels_.push_back(std::make_unique<Tpanel>(*document.GetPanel(i)));
        links.push_back(panels_.back().get());
    }
    initialWired_ = WiredModules();
    SyncPlanArraysFromPanels(links, buildings_.Copies());
}

int TBuildingEntries::WiredModules() const {
    int total = 0;
    for (const auto& panel : panels_) {
        total += panel->CountWiredModules();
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

int TBuildingEntries::AppendBuildingCopy(const std::string& name) {
    const Tbuild* current = buildings_.Current();
    if (!current) {
        return AppendNewBuilding(name);
    }
    Tbuild copy(*current);
    MarkPlanArraysNew(copy);
    const int index = AppendBuilding(name, copy);
    ApplyPlanArrays();
    return index;
}

int TBuildingEntries::DeleteBuilding(int index) {
    if (index < 0 || index >= buildings_.Count()) {
        return buildings_.Count();
    }
    // The arrays go first, whatever the input mode: the document takes those
    // of a building in roof-plan input along, and an array left on a building
    // that is gone could be neither moved nor copied. Unhooked, deleting one
    // leaves the plan of the building as the dialog wrote it.
    const int32_t id = buildings_.At(index).Id;
    for (int i = static_cast<int>(panels_.size()) - 1; i >= 0; --i) {
        const Tpanel& panel = *panels_[static_cast<std::size_t>(i)];
        if (panel.HostKind == CAD_BUILDING && panel.HostId == id) {
            Tpanel unhooked(panel);
            unhooked.HostKind = -1;
            unhooked.HostId = -1;
            unhooked.HostItem = -1;
            document_.SetObject(i, &unhooked);
            document_.DeleteObject(CAD_PANEL, i);
            panels_.erase(panels_.begin() + i);
        }
    }
    return buildings_.Remove(index);
}

void TBuildingEntries::ApplyPlanArrays() {
    TPlanArrayConversions conversions;
    ConvertPlanArraysToPanels(conversions, buildings_.Copies(), modules_, colours_);
    ObjectDialogs::ApplyPlanArrays(std::move(conversions), CAD_BUILDING, panels_, document_,
                                   nextId_);
    // The conversion renumbered the plan cells to the modules they became,
    // which carries each module's wiring to the next conversion: the
    // document's buildings take them now, not only with the next store.
    for (int i = 0; i < buildings_.Count(); ++i) {
        if (buildings_.At(i).PlanChecked) {
            document_.SetObject(i, &buildings_.At(i));
        }
    }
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
