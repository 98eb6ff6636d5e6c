// The per-step system calculation of a yield run: a house of 30 modules on
// one inverter over a year of 10-minute steps, and a plant of 3,000 modules
// on 20 inverters over two June days, each unshaded and with a fixed partial
// shade pattern. The counter "allocs" is the number of heap allocations per
// step after the first day (the run's preparation excluded).

#include "bench/countingnew.h"
#include "core/progress.h"
#include "document/kage.h"
#include "yield/calkion.h"
#include "iv/iv.h"
#include "iv/systemstep.h"
#include "model/panel.h"
#include "model/setubi.h"
#include "yield/timeseries.h"
#include "yield/watt.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int32_t kStepSeconds = 600;

Tpvmodule SixtyCellModule() {
    Tpvmodule m;
    m.Valid = true;
    m.Maker = "maker";
    m.Model = "model";
    m.CellCount = 60.0;
    m.Dn = 1.3;
    m.Voc = m.UsedVoc = 37.8;
    m.Isc = m.UsedIsc = 8.9;
    m.Vpm = 30.5;
    m.Ipm = 8.2;
    m.Pmax = 250.0;
    m.FitDiodeParameters(true);
    return m;
}

// arrays x (columns x rows) modules; strings of series modules fill the
// inverters in order, stringsPerInverter each.
struct TSystem {
    TSystem(int arrays, int columns, int rows, int inverters, int stringsPerInverter, int series,
            bool shaded) {
        Tsetubi site = document.GetSetubi();
        site.siteLatitude = 35.0;
        site.siteLongitude = 135.0;
        document.SetSetubi(site);
        document.RatedPower = [](const Tpanel& p) { return p.Module.Pmax; };
        const Tpvmodule m = SixtyCellModule();
        const int perArray = columns * rows;
        for (int a = 0; a < arrays; ++a) {
            Tpanel p;
            p.ArrayShape = PANEL_KUKEI;
            p.ModuleNumberHorizontal = columns;
            p.ModuleNumberVertical = rows;
            p.ModuleWidth = 1.0;
            p.ModuleHeight = 1.6;
            p.SetTilt(30.0);
            p.Module = m;
            for (int j = 0; j < perArray; ++j) {
                const int k = a * perArray + j;
                const int perInverter = stringsPerInverter * series;
                p.Cell(j).CircuitIndex = k / perInverter;
                p.Cell(j).StringIndex = (k % perInverter) / series;
                p.Cell(j).StringPosition = k % series;
                p.Cell(j).Column = j % columns;
                p.Cell(j).Row = j / columns;
            }
            document.AddObject(&p);
        }
        iv.InverterCount = inverters;
        iv.StringCount = stringsPerInverter;
        iv.SeriesCount = series;
        std::vector<const Tpanel*> panels;
        for (unsigned i = 0; i < document.GetPanelCount(); ++i) {
            panels.push_back(document.GetPanel(i));
        }
        iv.MapPanelCells(panels);
        for (TivInv& inv : iv.Syst.Inverters) {
            inv.StringCount = stringsPerInverter;
            inv.SeriesCount = series;
            if (!shaded) {
                continue;
            }
            // The first modules of every third string, at growing shade.
            for (std::size_t s = 0; s < inv.Strings.size(); s += 3) {
                for (std::size_t k = 0; k < 3 && k < inv.Strings[s].Modules.size(); ++k) {
                    inv.Strings[s].Modules[k].Shaded = true;
                    inv.Strings[s].Modules[k].ShadeRate = 0.3 * static_cast<double>(k + 1);
                }
            }
        }
        step.SetInverterCount(inverters);
    }

    // Steps from the day (1-based of the year 2001) for days days.
    double Run(int firstDay, int days, long& allocs, long& counted) {
        Ttime start(2001, 1, 1, 0, 0, 0);
        double energy = 0.0;
        for (int d = 0; d < days; ++d) {
            Ttime day(start.GetTotalSeconds() + (firstDay - 1 + d) * 86400);
            air.SetDay(15.0, 10.0, 20.0, day, document.GetSetubi());
            const long before = CountedAllocations();
            for (int k = 0; k < 144; ++k) {
                document.GetTime().SetTotalSeconds(day.GetTotalSeconds() + k * kStepSeconds);
                CalcSystemStep(ctx, iv, document, watt, step, false, 15.0, air,
                               watt.totalModuleArea, watt.inverterModuleAreas);
                energy += step.GetValue(ChAcEnergy, -1);
            }
            if (d > 0 || counted > 0) {
                allocs += CountedAllocations() - before;
                counted += 144;
            }
        }
        return energy;
    }

    Tkage document;
    TIV iv;
    Twatt watt;
    TDataEachTime step;
    TCalkion air;
    TSystemStepContext ctx;
};

void Report(benchmark::State& state, long steps, long allocs, long counted) {
    state.SetItemsProcessed(state.iterations() * steps);
    state.counters["allocs"] = counted > 0 ? static_cast<double>(allocs) / counted : 0.0;
}

// 30 modules: one array of 10 x 3, two strings of 15.
void BM_HouseYearOfSteps(benchmark::State& state) {
    TSystem house(1, 10, 3, 1, 2, 15, state.range(0) != 0);
    long allocs = 0;
    long counted = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(house.Run(1, 365, allocs, counted));
    }
    Progress::ClearAbort();
    Report(state, 365 * 144, allocs, counted);
}
BENCHMARK(BM_HouseYearOfSteps)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 3,000 modules: eight arrays of 25 x 15 on 20 inverters of 10 strings of 15.
void BM_PlantDayOfSteps(benchmark::State& state) {
    TSystem plant(8, 25, 15, 20, 10, 15, state.range(0) != 0);
    long allocs = 0;
    long counted = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(plant.Run(166, 2, allocs, counted));
    }
    Progress::ClearAbort();
    Report(state, 288, allocs, counted);
}
BENCHMARK(BM_PlantDayOfSteps)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
