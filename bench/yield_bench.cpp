// The yield run over a year of 10-minute steps (calculation mode 3, every
// month) with shading linked, for
// - a house: an 8 m building 6 m high with a 30-module array on its roof and
//   a tree beside it;
// - a plant: 3,000 modules in 100 arrays of 30, each module its own plate, in
//   ten rows with trees along two sides;
// under the clear-day model (a monthly-mean station without monthly data) and
// an hourly year (a TMY3 file). The electrical step is a small stand-in that
// fills a few channels, so the figures are the run's own cost: its loop, the
// shadows, the shade sampling, the weather and the records.
//
// BM_YieldYear times whole runs (one iteration is one year). BM_YieldYearSplit
// steps through the same year's daylight steps as the run does and times the
// three parts of a step on their own; its counters shadow_s, sampling_s and
// weather_s are seconds per year. Its third argument takes every k-th day of
// the year only and scales the sums by k (the plant's full year takes many
// minutes).

#include "core/colorsetting.h"
#include "core/progress.h"
#include "document/cadmanager.h"
#include "document/kage.h"
#include "document/moduleshade.h"
#include "model/build.h"
#include "model/cadtype.h"
#include "model/panel.h"
#include "model/pvmodule.h"
#include "model/setubi.h"
#include "model/sun.h"
#include "model/tree.h"
#include "shading/sceneshadowservice.h"
#include "yield/tests/teststep.h"
#include "yield/watt.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

#ifndef VSM_TMY3_FILE
#define VSM_TMY3_FILE ""
#endif

Tpanel* AddArray(Tkage& document, int index, double tilt, TPoint3 at, bool modulePlates) {
    auto* p = new Tpanel;
    p->ArrayShape = PANEL_KUKEI;
    p->ModuleNumberHorizontal = modulePlates ? 10 : 6;
    p->ModuleNumberVertical = modulePlates ? 3 : 5;
    p->ModuleWidth = 1.0;
    p->ModuleHeight = 1.65;
    p->PitchHorizontal = 0.02;
    p->PitchVertical = 0.02;
    p->RoofMaterialChecked = modulePlates;
    p->SetTilt(tilt);
    p->SetPosition(at);
    p->Module.Maker = "Maker";
    p->Module.Model = "M-1";
    for (int c = 0; c < 30; ++c) {
        p->Cell(c).CircuitIndex = 0;
        p->Cell(c).StringIndex = index;
        p->Cell(c).StringPosition = c;
    }
    document.GetCadManager().Add(p);
    return p;
}

void AddTree(Tkage& document, TPoint3 at) {
    auto* tree = new TTree;
    tree->SetDefaultShape();
    tree->SetPosition(at);
    document.GetCadManager().Add(tree);
}

class TYearRun {
public:
    // plant: the 3,000-module field; hourly: the TMY3 year.
    TYearRun(bool plant, bool hourly) {
        folder_ = fs::temp_directory_path() / ("vsm_yield_bench_" + std::to_string(::getpid()));
        Tsetubi site = document.GetSetubi();
        site.siteLatitude = 35.7;
        site.siteLongitude = 139.7;
        site.meteoDB = 5;
        site.placeName = "Tokyo";
        if (hourly) {
            fs::create_directories(folder_);
            fs::copy_file(VSM_TMY3_FILE, folder_ / "723170TY.csv",
                          fs::copy_options::overwrite_existing);
            site.siteLatitude = 36.1; // Greensboro, the file's station
            site.siteLongitude = -79.95;
            site.meteoDB = 9;
            site.tmy3Folder = folder_.string();
            site.selectedStation.hourlyNo = 723170;
            site.placeName = "";
        }
        document.SetSetubi(site);
        if (plant) {
            for (int r = 0; r < 10; ++r) {
                for (int c = 0; c < 10; ++c) {
                    AddArray(document, r * 10 + c, 20.0, {c * 11.0, r * 6.0, 0.5}, true);
                }
                AddTree(document, {-8.0, r * 6.0, 0.0});
            }
            for (int k = 0; k < 10; ++k) {
                AddTree(document, {k * 11.0 + 5.0, -9.0, 0.0});
            }
        } else {
            auto* building = new Tbuild;
            building->SetDefaultShape();
            building->Height = 6.0;
            document.GetCadManager().Add(building);
            AddArray(document, 0, 30.0, {1.0, 1.0, 6.05}, false);
            AddTree(document, {-6.0, -4.0, 0.0});
        }
        Tpvmodule module;
        module.Valid = true;
        module.Maker = "Maker";
        module.Model = "M-1";
        modules.Modules.push_back(module);
        watt.SetSystemStep(&step);
        watt.calcMode = 3;
        watt.monthSelected.fill(true);
        watt.intervalMinutes = 10;
        watt.shadowLinked = 1;
        watt.displayMode = 1;
    }
    ~TYearRun() {
        std::error_code error;
        fs::remove_all(folder_, error);
    }

    fs::path folder_;
    Tkage document;
    Tpv modules;
    Twatt watt;
    TTestSystemStep step;
};

void BM_YieldYear(benchmark::State& state) {
    TYearRun run(state.range(0) != 0, state.range(1) != 0);
    bool ok = true;
    for (auto _ : state) {
        Progress::ClearAbort();
        ok = run.watt.Calculate(&run.document, &run.modules, nullptr) && ok;
        benchmark::DoNotOptimize(run.watt.results.data());
    }
    if (!ok) {
        state.SkipWithError("the run failed");
    }
    state.counters["records"] = static_cast<double>(run.watt.results.size());
    state.counters["daysteps"] = static_cast<double>(run.step.steps) /
                                 static_cast<double>(state.iterations());
}
// Arguments: plant, hourly.
BENCHMARK(BM_YieldYear)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

void BM_YieldYearSplit(benchmark::State& state) {
    TYearRun run(state.range(0) != 0, state.range(1) != 0);
    const int stride = static_cast<int>(state.range(2));
    Tkage& document = run.document;
    Tsetubi& site = document.GetCadManager().GetRunSetubi();
    Tsun& sun = document.GetSun();
    const bool hourly = site.IsHourlyDB();
    TColorSetting colours;
    TSceneShadowService shadows(document.GetCadManager(), colours);
    TModuleShadeContext context;
    TTestShadeSystem system;
    std::vector<Tpanel*> panels;
    for (Tbuttai* o : document.GetCadManager().Elements()) {
        if (o->GetCadType() == CAD_PANEL) {
            panels.push_back(static_cast<Tpanel*>(o));
        }
    }
    using TClock = std::chrono::steady_clock;
    double shadow = 0.0;
    double sampling = 0.0;
    double weather = 0.0;
    long daySteps = 0;
    for (auto _ : state) {
        shadow = sampling = weather = 0.0;
        daySteps = 0;
        int dayOfYear = 0;
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= Ttime::DaysInMonth(1970, month); ++day) {
                if (dayOfYear++ % stride != 0) {
                    continue;
                }
                const TClock::time_point load = TClock::now();
                if (hourly) {
                    site.LoadHourlyDay(month, day);
                }
                weather += std::chrono::duration<double>(TClock::now() - load).count();
                for (int m = 0; m < 1440; m += 10) {
                    const Ttime t(1970, month, day, m / 60, m % 60, 0);
                    document.GetTime().SetTotalSeconds(t.GetTotalSeconds());
                    sun.CalcPosition(site, t);
                    if (!sun.IsAboveHorizon(false)) {
                        continue;
                    }
                    ++daySteps;
                    const TClock::time_point t0 = TClock::now();
                    shadows.Calculate(t);
                    const TClock::time_point t1 = TClock::now();
                    ModuleShade::CalcModuleShade(panels, sun, shadows.GetPanelShadePieces(),
                                                 document.ShadeMode, document.ShadeCurve, system,
                                                 context);
                    const TClock::time_point t2 = TClock::now();
                    // The sky channels of the step as the run fills them.
                    sun.ClearIrradianceCache();
                    const double zenith = 90.0 - sun.GetAltitude() * 57.29577951308232;
                    const double azimuth = -sun.Azimuth * 57.29577951308232;
                    if (hourly) {
                        double b = 0.0, d = 0.0, r = 0.0;
                        site.CalcPlaneIrradiance(b, d, r, t, zenith, azimuth, sun.GetAltitude(),
                                                 site.GetTimeConfig());
                        site.CalcPlaneIrradiance(b, d, r, t, 0.0, 0.0, sun.GetAltitude(),
                                                 site.GetTimeConfig());
                        benchmark::DoNotOptimize(site.GetHourlyAirTemperature(t) + b + d);
                    } else {
                        benchmark::DoNotOptimize(
                            sun.GetIrradiance(t, 0.0, 0.0, site, -1.0).diffuse +
                            sun.GetIrradiance(t, zenith, azimuth, site, -1.0).beam);
                    }
                    const TClock::time_point t3 = TClock::now();
                    shadow += std::chrono::duration<double>(t1 - t0).count();
                    sampling += std::chrono::duration<double>(t2 - t1).count();
                    weather += std::chrono::duration<double>(t3 - t2).count();
                }
            }
        }
    }
    state.counters["daysteps"] = static_cast<double>(daySteps * stride);
    state.counters["shadow_s"] = shadow * stride;
    state.counters["sampling_s"] = sampling * stride;
    state.counters["weather_s"] = weather * stride;
}
// Arguments: plant, hourly, day stride.
BENCHMARK(BM_YieldYearSplit)
    ->Args({0, 0, 1})
    ->Args({0, 1, 1})
    ->Args({1, 0, 15})
    ->Args({1, 1, 15})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace
