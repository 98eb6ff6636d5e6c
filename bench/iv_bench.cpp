// The electrical model's kernels: one module curve as the module optimiser
// and the per-module trackers trace it, and a year of 10-minute plane-of-array
// values for ten arrays (one of them arched) as the yield run computes them.

#include "iv/calcsolar.h"
#include "iv/singlediode.h"
#include "model/buttaimanager.h"
#include "model/panel.h"
#include "model/setubi.h"
#include "model/sun.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kStepsPerYear = 365 * 144;
constexpr int32_t kStepSeconds = 600;

Tpvmodule SixtyCellModule() {
    Tpvmodule m;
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

void BM_ModuleCurve(benchmark::State& state) {
    const Tpvmodule m = SixtyCellModule();
    TivAns ans;
    for (auto _ : state) {
        ComputeModuleCurve(ans, m, 0.8, 40.0, true, m.IscCorrection);
        benchmark::DoNotOptimize(ans.Pmax);
    }
    state.counters["points"] = static_cast<double>(ans.Curve.size());
}
BENCHMARK(BM_ModuleCurve)->Unit(benchmark::kMicrosecond);

void BM_ModuleMaxPower(benchmark::State& state) {
    const Tpvmodule m = SixtyCellModule();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ComputeModuleMaxPower(m, 0.8, 40.0, true, m.IscCorrection));
    }
}
BENCHMARK(BM_ModuleMaxPower)->Unit(benchmark::kMicrosecond);

void BM_PlaneIrradianceOfTenArraysForAYear(benchmark::State& state) {
    Tsetubi site;
    site.siteLatitude = 35.01;
    site.siteLongitude = 135.73;
    site.meteoDB = 12;
    site.useSnowData = false;
    Tsun sun;
    sun.SetMonthlyMode(0);
    TButtaiManager objects;
    std::vector<Tpanel*> arrays;
    for (int i = 0; i < 10; ++i) {
        auto* p = new Tpanel();
        p->ArrayShape = PANEL_KUKEI;
        p->ModuleNumberHorizontal = 10;
        p->ModuleNumberVertical = 4;
        p->SetTilt(10.0 + 3.0 * i);
        p->SetDirection(-40.0 + 9.0 * i);
        if (i == 9) {
            p->ArchChecked = true;
            p->ArchTiltStart = -30.0;
            p->ArchTiltEnd = 30.0;
        }
        objects.PushBack(p);
        arrays.push_back(p);
    }
    Ttime t(2001, 1, 1, 0, 0, 0);
    const int32_t start = t.GetTotalSeconds();
    IV::TCalcSolar calc(objects, sun, t, site);
    for (auto _ : state) {
        double energy = 0.0;
        for (int k = 0; k < kStepsPerYear; ++k) {
            t.SetTotalSeconds(start + k * kStepSeconds);
            sun.CalcPosition(site, t);
            if (!sun.IsAboveHorizon(false)) {
                continue;
            }
            calc.SetTime(t);
            for (Tpanel* p : arrays) {
                calc.CalcArray(p);
                energy += p->PlaneGlobal;
            }
        }
        benchmark::DoNotOptimize(energy);
    }
    state.SetItemsProcessed(state.iterations() * kStepsPerYear);
}
BENCHMARK(BM_PlaneIrradianceOfTenArraysForAYear)->Unit(benchmark::kMillisecond);

} // namespace
