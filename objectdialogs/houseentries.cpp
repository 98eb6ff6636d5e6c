#include "objectdialogs/houseentries.h"

#include "core/colorsetting.h"
#include "document/kage.h"
#include "model/buttaimanager.h"
#include "model/cadtype.h"
#include "objectdialogs/planarrays.h"

#include <cmath>
#include <numbers>

namespace ObjectDialogs {

namespace {
namespace houseentries_detail {

std::vector<const THouse*> DocumentHouses(const Tkage& document) {
    std::vector<const THouse*> list;
    const int count = static_cast<int>(document.CountOfKind(CAD_HOUSE));
    for (int i = 0; i < count; ++i) {
        if (const auto* house =
                dynamic_cast<const THouse*>(document.GetObjectOfKind(CAD_HOUSE, i))) {
            list.push_back(house);
        }
    }
    return list;
}

std::vector<Tpanel*> Pointers(const std::vector<std::unique_ptr<Tpanel>>& panels) {
    std::vector<Tpanel*> list;
    for (const auto& panel : panels) {
        list.push_back(panel.get());
    }
    return list;
}

} // namespace houseentries_detail
} // namespace

using namespace houseentries_detail;

void ResetHouseToDefaults(THouse& house, const TColorSetting* colours) {
    house.IsPlanMode = false;
    house.X = 0.0;
    house.Y = 0.0;
    house.Z = 0.0;
    house.SetDirection(0.0);
    house.SetEaveHeight(6.0);
    house.SetEaveWidth1(0.6);
    house.SetEaveWidth2(0.6);
    const double pitch = 10.0 * std::tan(std::numbers::pi / 6.0);
    house.SetRoofTiltSun(pitch);
    house.SetRoofTiltLeftSun(pitch);
    house.SetRoofTiltRightSun(pitch);
    house.SetRoofShape(HUS_KIRITUMA);
    house.NameVisible = false;
    house.SetReflectionCheckEnabled(false);
    house.SetDefaultColor(colours);
}

THouseEntries::THouseEntries(Tkage& document, const Tpv* modules, const TColorSetting* colours)
    : document_(document), modules_(modules), colours_(colours), sink_(document),
      houses_(sink_, DocumentHouses(document)), nextId_(document.GetNextObjectId()) {
    for (unsigned i = 0; i < document.GetPanelCount(); ++i) {
        panels_.push_back(std::make_unique<Tpanel>(*document.GetPanel(i)));
    }
    initialWired_ = WiredModules();
    SyncPlanArraysFromPanels(Pointers(panels_), houses_.Copies());
}

int THouseEntries::WiredModules() const {
    int total = 0;
    for (const auto& panel : panels_) {
        total += panel->CountWiredModules();
    }
    return total;
}

int THouseEntries::AppendHouse(const std::string& name, const THouse& source) {
    THouse house(source);
    if (house.GetRoofShape() < 0) {
        house.SetRoofShape(HUS_KIRITUMA);
    }
    house.GroupNo = -1;
    house.Id = nextId_++;
    return houses_.Append(name, house);
}

int THouseEntries::AppendNewHouse(const std::string& name) {
    THouse house;
    ResetHouseToDefaults(house, colours_);
    return AppendHouse(name, house);
}

int THouseEntries::AppendHouseCopy(const std::string& name) {
    const THouse* current = houses_.Current();
    if (!current) {
        return AppendNewHouse(name);
    }
    THouse copy(*current);
    MarkPlanArraysNew(copy);
    const int index = AppendHouse(name, copy);
    ApplyPlanArrays();
    return index;
}

int THouseEntries::DeleteHouse(int index) {
    if (index < 0 || index >= houses_.Count()) {
        return houses_.Count();
    }
    // The arrays go first, whatever mode the house is in: an array left on a
    // house that is gone could be neither moved nor copied.
    const int32_t id = houses_.At(index).Id;
    for (int i = static_cast<int>(panels_.size()) - 1; i >= 0; --i) {
        const Tpanel& panel = *panels_[static_cast<std::size_t>(i)];
        if (panel.HostKind == CAD_HOUSE && panel.HostId == id) {
            Tpanel unhooked(panel);
            unhooked.HostKind = -1;
            unhooked.HostId = -1;
            unhooked.HostItem = -1;
            document_.SetObject(i, &unhooked);
            document_.DeleteObject(CAD_PANEL, i);
            panels_.erase(panels_.begin() + i);
        }
    }
    return houses_.Remove(index);
}

void THouseEntries::ApplyPlanArrays() {
    TPlanArrayConversions conversions;
    ConvertPlanArraysToPanels(conversions, houses_.Copies(), modules_, colours_);
    ObjectDialogs::ApplyPlanArrays(std::move(conversions), CAD_HOUSE, panels_, document_, nextId_);
    // The conversion renumbered the plan cells to the modules they became,
    // which is what carries each module's wiring to the next conversion: the
    // document's houses take them now, not only with the next store.
    for (int i = 0; i < houses_.Count(); ++i) {
        if (houses_.At(i).IsPlanMode) {
            document_.SetObject(i, &houses_.At(i));
        }
    }
}

bool THouseEntries::Finish() {
    const bool rewire = WiredModules() != initialWired_;
    if (rewire) {
        document_.GetCadManager().GetButtaiManager().ClearPanelWiring();
    }
    for (int i = 0; i < houses_.Count(); ++i) {
        THouse& house = houses_.At(i);
        if (!house.IsPlanMode) {
            house.Plan.DeleteAllPanels();
            document_.SetObject(i, &house);
        }
    }
    return rewire;
}

} // namespace ObjectDialogs
