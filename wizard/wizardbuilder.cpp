// The project builder: the wizard's inputs become the site azimuth, the
// arrays with their house or building and the wizard site, the site and
// weather settings, the electrical configuration, the string wiring and the
// yield engine's inverter list. The object and site edits are undoable (the
// document groups them into the wizard's one step); the settings, the
// calculator, the engine and the view window are not, and stay as the build
// left them when that step is undone.

#include "wizard/calccadwizard.h"

#include "document/kage.h"
#include "electrical/wiringsystemcounts.h"
#include "iv/iv.h"
#include "model/build.h"
#include "model/house.h"
#include "model/meteokind.h"
#include "model/panel.h"
#include "model/wiringcontrol.h"
#include "yield/watt.h"

namespace {

// The hourly/monthly switch of the weather-database selection: moving between
// hourly and monthly-mean data changes the calculation period.
void SwitchCalculationPeriod(Twatt& watt, Meteo::EMeteoDB before, Meteo::EMeteoDB after) {
    const bool hourlyBefore = Meteo::IsInCategory(before, 1);
    const bool hourlyAfter = Meteo::IsInCategory(after, 1);
    if (hourlyBefore != hourlyAfter) {
        watt.averageDayPattern = 1;
        watt.calcMode = hourlyAfter ? 3 : 2;
    }
    if (hourlyAfter) {
        watt.useMeasuredFile = false;
        watt.useHaspFile = false;
        watt.useJwaFile = false;
    }
}

} // namespace

void TCalcCADWizard::BuildProject(const std::vector<Tpanel*>& /*editArrays*/,
                                  const std::vector<THouse*>& editHouses,
                                  const std::vector<Tbuild*>& editBuildings) {
    houses.clear();
    for (const THouse* house : editHouses) {
        houses.push_back(std::make_unique<THouse>(*house));
    }
    buildings.clear();
    for (const Tbuild* building : editBuildings) {
        buildings.push_back(std::make_unique<Tbuild>(*building));
    }
    MakeProject();
}

void TCalcCADWizard::MakeProject() {
    // 1-3: azimuth and objects.
    zuzi->SetAzimuth(azimuth);
    arrays.clear();
    arraySerial = 0;
    houseSerial = 0;
    buildingSerial = 0;
    if (mountKind == 9) {
        MakePlanBuilding();
        LayOutArrays();
        for (const auto& building : buildings) {
            zuzi->AddObject(building.get());
        }
    } else if (mountKind >= 0 && mountKind <= 8) {
        LayOutArrays();
        if (arraySerial > 0) {
            if (mountKind <= 5) {
                MakeHouse(mountKind);
            } else {
                MakeBuilding();
                MakeFieldSite();
            }
        }
    }

    // 4: weather settings.
    setubi.RefreshMonthlyMeteo();
    if (watt) {
        SwitchCalculationPeriod(*watt, zuzi->GetSetubi().meteoDB, setubi.meteoDB);
    }
    zuzi->SetSetubi(setubi);

    // 5: the calculator's configuration.
    iv->InverterCount = inverterCount;
    iv->StringCount = parallelCount;
    iv->SeriesCount = seriesCount;
    iv->WiringDirection = wiringLeftRight;

    // 6: the strings, wired again when the circuit or the modules changed.
    {
        TwiringControl wiring;
        wiring.SetSize(inverterCount, seriesCount, parallelCount);
        wiring.SetWiringDirection(wiringLeftRight ? 1 : 0);
        const int documentArrays = static_cast<int>(zuzi->GetPanelCount());
        std::vector<Tpanel> copies;
        copies.reserve(static_cast<std::size_t>(documentArrays) + arrays.size());
        for (int k = 0; k < documentArrays; ++k) {
            copies.push_back(*zuzi->GetPanel(static_cast<unsigned>(k)));
        }
        for (const auto& array : arrays) {
            copies.push_back(*array);
        }
        wiring.LoadFromPanels(copies.data(), static_cast<int>(copies.size()));
        // The modules of the wizard's arrays against those taken over when it
        // opened: the document's own wizard arrays were all taken out then, so
        // the new ones are what counts.
        int modules = 0;
        for (const auto& array : arrays) {
            if (array->GroupNo >= 0) {
                modules += array->GetModuleCount();
            }
        }
        const bool modulesChanged = modules != takenModuleCount;
        int wired = 0;
        for (int i = 0; i < wiring.GetInverterCount(); ++i) {
            for (int j = 0; j < wiring.GetStringCount(); ++j) {
                wired += std::max(wiring.GetWiredModuleCount(i, j), 0);
            }
        }
        bool rewire = wiredModuleCount == 0 || wiredModuleCount != wired ||
                      stringLengths != stringLengthsAtStart;
        if (!rewire && modulesChanged) {
            stringLengths.assign(
                static_cast<std::size_t>(std::max(inverterCount, 0)),
                std::vector<int>(static_cast<std::size_t>(std::max(parallelCount, 0)),
                                 seriesCount));
            rewire = true;
        }
        if (rewire) {
            for (std::size_t i = 0; i < stringLengths.size(); ++i) {
                for (std::size_t j = 0; j < stringLengths[i].size(); ++j) {
                    wiring.SetStringLength(static_cast<int>(i), static_cast<int>(j),
                                           stringLengths[i][j]);
                }
            }
            wiring.AutoWireAll();
            wiring.SaveToPanels(copies.data(), static_cast<int>(copies.size()));
            for (int k = 0; k < documentArrays; ++k) {
                zuzi->SetObject(k, &copies[static_cast<std::size_t>(k)]);
            }
            for (std::size_t n = 0; n < arrays.size(); ++n) {
                *arrays[n] = copies[static_cast<std::size_t>(documentArrays) + n];
            }
            UpdateSystemCounts(wiring, iv->Syst);
        }
    }

    // 7: the arrays join the document; the record keeps its own.
    for (const auto& array : arrays) {
        zuzi->AddObject(array.get());
    }

    // 8: one inverter record per inverter, new ones copies of the last.
    if (watt) {
        std::vector<Tinv>& list = watt->inverters;
        const std::size_t wanted = static_cast<std::size_t>(std::max(iv->InverterCount, 0));
        if (list.empty() && wanted > 0) {
            list.emplace_back();
        }
        const Tinv last = list.empty() ? Tinv() : list.back();
        while (list.size() < wanted) {
            list.push_back(last);
        }
        if (list.size() > wanted) {
            list.resize(wanted);
        }
    }
}
