// The electrical model's kernels: one module curve as the module optimiser
// and the per-module trackers trace it, a year of 10-minute plane-of-array
// values for ten arrays (one of them arched) as the yield run computes them,
// one load sweep of a 20 x 20 inverter array (unshaded, and with half of its
// strings partly shaded), and the I-V menu's curves of a 3,000-module plant.

#include "core/progress.h"
#include "document/kage.h"
#include "iv/arraypoint.h"
#include "iv/calcsolar.h"
#include "iv/iv.h"
#include "iv/ivcalculation.h"
#include "iv/singlediode.h"
#include "model/buttaimanager.h"
#include "model/panel.h"
#include "model/setubi.h"
#include "model/sun.h"

#include <benchmark/benchmark.h>

namespace {

// One day is 144 steps of 600 s (86,400 s), so the run takes 52,560 steps. From 1 January 2001, a
// year without a leap day, they end exactly at the year's end. The largest offset, 52,559 * 600 =
// 31,535,400 s, fits int32_t.
constexpr int kStepsPerYear = 365 * 144;
constexpr int32_t kStepSeconds = 600;

// The ratings have to be set before FitDiodeParameters, which runs last on the filled module. They
// agree with each other: 30.5 V * 8.2 A = 250.1 W against a Pmax of 250 W.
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

// Takes the same module and operating values as BM_ModuleCurve, so the two timings can be compared
// directly.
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
        // Tilts run from 10 to 37 degrees and directions from -40 to 41, so no two arrays share a
        // plane.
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
            // Each time is set from the start rather than added to the last one, so every
            // iteration of the benchmark walks through the same year again.
            t.SetTotalSeconds(start + k * kStepSeconds);
            // The order matters: the horizon test needs the sun's position for this step, and calc
            // needs the step's time before any array is computed.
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
    // Steps with the sun down are counted too, although they skip the arrays. One item is a time
    // step of all ten arrays, not one array.
    state.SetItemsProcessed(state.iterations() * kStepsPerYear);
}
BENCHMARK(BM_PlaneIrradianceOfTenArraysForAYear)->Unit(benchmark::kMillisecond);

// One inverter of 20 strings of 20 modules; range(0) = 1 shades four modules
// of every second string.
TIV InverterOf20x20(bool shaded) {
    TIV iv;
    iv.InverterCount = 1;
    iv.StringCount = 20;
    iv.SeriesCount = 20;
    iv.Syst.SetSize(1, 20, 20);
    TivInv& inv = iv.Syst.Inverters[0];
    inv.StringCount = 20;
    inv.SeriesCount = 20;
    const Tpvmodule m = SixtyCellModule();
    for (int s = 0; s < 20; ++s) {
        TivStr& str = inv.Strings[static_cast<std::size_t>(s)];
        str.ModuleCount = 20;
        str.Module = m;
        // Strings 1, 3 up to 19 get shade rates of 0.2, 0.4, 0.6 and 0.8 on their first four
        // modules: 40 of the 400 modules.
        if (shaded && s % 2 == 1) {
            for (int k = 0; k < 4; ++k) {
                str.Modules[static_cast<std::size_t>(k)].Shaded = true;
                str.Modules[static_cast<std::size_t>(k)].ShadeRate = 0.2 * (k + 1);
            }
        }
    }
    return iv;
}

// The load sweep of the I-V curve without recording: points solved.
int SweepLoad(const TIV& iv, TSweepContext& ctx, double vMax, double rScale) {
    bool first = true;
    double vPrev = 0.0, iPrev = 0.0, vScale = 0.0, iScale = 0.0;
    // The load starts close to a short circuit and grows towards an open one. It must not start at
    // zero, since the current is taken as v / r.
    double r = 0.0001 * rScale;
    int points = 0;
    while (vPrev < 2.0 * vMax && r < 10000.0 * rScale) {
        ctx.SweepResistance = r;
        // This step stands when the point cannot be solved. The load still grows by a fifth, so
        // the loop ends even if no point is ever solved: the span from 0.0001 to 10000 times
        // rScale takes about 100 such steps.
        double dr = 0.2 * r;
        if (SolveArrayPoint(iv, ctx, first, false, nullptr, 0) == 0) {
            ++points;
            const double v = ctx.SweepVoltage;
            const double i = v / r;
            double dV = 0.0, dI = 0.0;
            if (first) {
                // The first solved point fixes the scales for the whole sweep. With vMax = 800 the
                // voltage scale is 4 V; a first current of 178 A would give 1.4 * 178 / 200 =
                // 1.246 A. The floors keep both above zero when the current is zero.
                iScale = std::max(1.4 * i / 200.0, 0.0004);
                vScale = std::max(vMax / 200.0, 0.0004);
                dV = vScale;
                first = false;
            } else {
                // Differences are against the last solved point, so they span any failed loads
                // between. The limits keep a small rise in current or fall in voltage from giving
                // a negative change.
                dV = std::max(v - vPrev, 0.0004);
                dI = std::max(iPrev - i, 0.0);
            }
            vPrev = v;
            iPrev = i;
            dr = NextLoadStep(vScale, iScale, dV, dI, v, i, r, rScale);
        }
        r += dr;
    }
    return points;
}

void BM_InverterLoadSweep(benchmark::State& state) {
    const TIV iv = InverterOf20x20(state.range(0) != 0);
    const double vMax = 800.0;
    // 800 / 200 gives 4, so the sweep runs from 0.0004 up to at most 40,000 ohms.
    const double rScale = vMax / (20 * 10.0);
    TSweepContext ctx;
    int points = 0;
    for (auto _ : state) {
        points = SweepLoad(iv, ctx, vMax, rScale);
        benchmark::DoNotOptimize(ctx.SweepVoltage);
    }
    state.counters["points"] = points;
}
BENCHMARK(BM_InverterLoadSweep)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 3,000 modules: eight arrays of 25 x 15 on ten inverters of 15 strings of
// 20 modules, every fifth array partly shaded; the I-V menu's run from the
// prepared system to the answers of every inverter.
void BM_PlantInverterCurves(benchmark::State& state) {
    Tkage document;
    const Tpvmodule m = SixtyCellModule();
    for (int a = 0; a < 8; ++a) {
        Tpanel p;
        p.ArrayShape = PANEL_KUKEI;
        p.ModuleNumberHorizontal = 25;
        p.ModuleNumberVertical = 15;
        p.ModuleWidth = 1.0;
        p.ModuleHeight = 1.6;
        p.Module = m;
        p.Module.Valid = true;
        for (int j = 0; j < 375; ++j) {
            // Modules are numbered through all arrays, so an inverter can span two of them:
            // inverter 1 has modules 300 to 599, and array 0 ends at 374. Example: a = 2, j = 10
            // gives k = 760, which is circuit 2, string 160 / 20 = 8, position 0.
            const int k = a * 375 + j; // module of the plant
            p.Cell(j).CircuitIndex = k / 300;
            p.Cell(j).StringIndex = (k % 300) / 20;
            p.Cell(j).StringPosition = k % 20;
        }
        document.AddObject(&p);
    }
    TIV iv;
    iv.InverterCount = 10;
    iv.StringCount = 15;
    iv.SeriesCount = 20;
    std::vector<const Tpanel*> panels;
    for (unsigned i = 0; i < document.GetPanelCount(); ++i) {
        panels.push_back(document.GetPanel(i));
    }
    // Has to come before the shading below, which walks the inverters and strings in iv.Syst;
    // nothing else in this function sizes them.
    iv.MapPanelCells(panels);
    for (TivInv& inv : iv.Syst.Inverters) {
        inv.StringCount = 15;
        inv.SeriesCount = 20;
        // Shades the first six modules of every fifth string, which is strings 0, 5 and 10 of an
        // inverter with 15.
        for (std::size_t s = 0; s < inv.Strings.size(); s += 5) {
            for (std::size_t k = 0; k < 6; ++k) {
                inv.Strings[s].Modules[k].Shaded = true;
                inv.Strings[s].Modules[k].ShadeRate = 0.5;
            }
        }
    }
    std::size_t points = 0;
    for (auto _ : state) {
        ComputeInverterCurves(iv, document);
        // Reset in each iteration, so the counter shows the points of one run and not their sum
        // over all iterations.
        points = 0;
        for (const TivAns& a : iv.Answers) {
            points += a.Curve.size();
        }
    }
    Progress::ClearAbort();
    state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_PlantInverterCurves)->Unit(benchmark::kMillisecond);

} // namespace
