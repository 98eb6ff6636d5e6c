// The starting state of a wizard run: the record brought up to date with the
// project, the wizard's earlier objects taken out of it.

#include "wizard/calccadwizard.h"

#include "document/kage.h"
#include "iv/iv.h"
#include "model/build.h"
#include "model/cadtype.h"
#include "model/house.h"
#include "model/panel.h"
#include "model/wiringcontrol.h"

#include <algorithm>
#include <cmath>

namespace {

// The wiring of the project's arrays as the calculator's configuration sees it.
TwiringControl MeasureWiring(const Tkage& document, const TIV& iv) {
    TwiringControl wiring;
    wiring.SetSize(iv.InverterCount, iv.SeriesCount, iv.StringCount);
    wiring.SetWiringDirection(iv.WiringDirection ? 1 : 0);
    std::vector<Tpanel> copies;
    copies.reserve(document.GetPanelCount());
    for (unsigned i = 0; i < document.GetPanelCount(); ++i) {
        copies.push_back(*document.GetPanel(i));
    }
    wiring.LoadFromPanels(copies.data(), static_cast<int>(copies.size()));
    return wiring;
}

} // namespace

void TCalcCADWizard::TakeOverProject() {
    // 1-4: the electrical configuration and the strings as wired now.
    inverterCount = iv->InverterCount;
    parallelCount = iv->StringCount;
    seriesCount = iv->SeriesCount;
    wiringLeftRight = iv->WiringDirection;
    {
        const TwiringControl wiring = MeasureWiring(*zuzi, *iv);
        stringLengths.clear();
        wiredModuleCount = 0;
        for (int i = 0; i < wiring.GetInverterCount(); ++i) {
            std::vector<int> row;
            for (int j = 0; j < wiring.GetStringCount(); ++j) {
                const int wired = std::max(wiring.GetWiredModuleCount(i, j), 0);
                row.push_back(wired + wiring.GetFreePositionCount(i, j));
                wiredModuleCount += wired;
            }
            stringLengths.push_back(std::move(row));
        }
        stringLengthsAtStart = stringLengths;
    }

    // 5-9: the arrays on hosts (the wizard's earlier ones) move into the record.
    keptModuleCount = 0;
    takenModuleCount = 0;
    arrays.clear();
    ResetMainModule();
    bool moduleTaken = false;
    for (int i = static_cast<int>(zuzi->GetPanelCount()) - 1; i >= 0; --i) {
        const Tpanel& array = *zuzi->GetPanel(static_cast<unsigned>(i));
        if (array.GroupNo < 0) {
            keptModuleCount += array.GetModuleCount();
            continue;
        }
        if (!moduleTaken) {
            TakeModuleFrom(array);
            moduleTaken = true;
        }
        takenModuleCount += array.GetModuleCount();
        arrays.push_back(std::make_unique<Tpanel>(array));
        zuzi->DeleteObject(CAD_PANEL, i);
    }
    std::stable_sort(arrays.begin(), arrays.end(),
                     [](const auto& a, const auto& b) { return a->Name < b->Name; });
    if (!mainModule.Valid && !arrays.empty()) {
        TakeModuleFrom(*arrays.front());
    }

    // 10: tilt kept off 0 and 90 degrees, in hundredths.
    tilt = std::clamp(tilt, kMinTiltDegrees, kMaxTiltDegrees);
    tilt = std::floor(tilt * 100.0 + 0.001) * 0.01;

    // 11-12: the wizard's houses and buildings.
    houses.clear();
    for (int i = static_cast<int>(zuzi->CountOfKind(CAD_HOUSE)) - 1; i >= 0; --i) {
        const auto* house = static_cast<const THouse*>(zuzi->GetObjectOfKindInList(CAD_HOUSE, i));
        if (house && house->GroupNo >= 0) {
            houses.push_back(std::make_unique<THouse>(*house));
            zuzi->DeleteObject(CAD_HOUSE, i);
        }
    }
    buildings.clear();
    for (int i = static_cast<int>(zuzi->GetBuildingCount()) - 1; i >= 0; --i) {
        const Tbuild& building = *zuzi->GetBuilding(static_cast<unsigned>(i));
        if (building.GroupNo >= 0) {
            buildings.push_back(std::make_unique<Tbuild>(building));
            zuzi->DeleteObject(CAD_BUILDING, i);
        }
    }

    // 13: the mounting kind follows the host taken over.
    if (mountKind > 5) {
        if (!buildings.empty() && buildings.front()->PlanChecked) {
            mountKind = 9;
        }
    } else if (!houses.empty()) {
        const THouse& house = *houses.front();
        const int shape = house.GetRoofShape();
        if (house.IsPlanMode) {
            mountKind = 5;
        } else if (shape >= 0 && shape <= 4) {
            mountKind = shape;
        }
    }

    // 14-15: the plans refer to copies of the arrays; nothing is numbered any more.
    ClearPlanArrays();
    StoreArraysInHousePlans();
    StoreArraysInBuildingPlans();
    for (auto& array : arrays) {
        array->GroupNo = -1;
    }
    for (auto& house : houses) {
        house->GroupNo = -1;
    }
    for (auto& building : buildings) {
        building->GroupNo = -1;
    }

    // 16-17: orientation and weather of the site.
    azimuth = zuzi->GetAzimuth();
    setubi = zuzi->GetSetubi();
    // A kind whose data this installation lacks could not be chosen again:
    // the wizard starts on one it has.
    if (!setubi.IsInstalledKind(setubi.meteoDB)) {
        setubi.meteoDB = setubi.InstalledKind();
    }
    setubi.SelectNearestStation();
}
