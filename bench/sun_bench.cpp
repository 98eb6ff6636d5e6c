// One year of 10-minute steps, as the yield run takes them: the sun's position
// (with the far-horizon test) every step, and while the sun is up the
// horizontal irradiance and that of the array planes.

#include "core/timeconfig.h"
#include "core/ttime.h"
#include "model/setubi.h"
#include "model/sun.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kStepsPerYear = 365 * 144;
constexpr int32_t kStepSeconds = 600;

Tsetubi Site() {
    Tsetubi site;
    site.siteLatitude = 35.01;
    site.siteLongitude = 135.73;
    site.meteoDB = 12;
    site.useSnowData = false;
    return site;
}

// A profile of one point per whole degree, as an elevation-file import gives.
void AddHorizon(Tsun& sun) {
    for (int az = 0; az < 360; ++az) {
        sun.Horizon.Insert(Angle::TDegree(az), Angle::TDegree(2.0 + (az % 30) * 0.1));
    }
}

int32_t YearStart() {
    Ttime t;
    t.SetYear(2001);
    return t.GetTotalSeconds();
}

void BM_SunPositionsOfAYear(benchmark::State& state) {
    const Tsetubi site = Site();
    Tsun sun;
    AddHorizon(sun);
    const int32_t start = YearStart();
    Ttime t;
    for (auto _ : state) {
        int daylight = 0;
        for (int k = 0; k < kStepsPerYear; ++k) {
            t.SetTotalSeconds(start + k * kStepSeconds);
            sun.CalcPosition(site, t);
            daylight += sun.IsAboveHorizon(true) ? 1 : 0;
        }
        benchmark::DoNotOptimize(daylight);
    }
    state.SetItemsProcessed(state.iterations() * kStepsPerYear);
}
BENCHMARK(BM_SunPositionsOfAYear)->Unit(benchmark::kMillisecond);

// range(0): number of distinct array planes besides the horizontal one.
void BM_PlaneIrradianceOfAYear(benchmark::State& state) {
    const Tsetubi site = Site();
    Tsun sun;
    AddHorizon(sun);
    sun.SetMonthlyMode(0);
    const int planes = static_cast<int>(state.range(0));
    const int32_t start = YearStart();
    Ttime t;
    for (auto _ : state) {
        double energy = 0;
        for (int k = 0; k < kStepsPerYear; ++k) {
            t.SetTotalSeconds(start + k * kStepSeconds);
            sun.CalcPosition(site, t);
            if (!sun.IsAboveHorizon(true)) {
                continue;
            }
            sun.ClearIrradianceCache();
            energy += sun.GetIrradiance(t, 0, 0, site, -1).total;
            for (int p = 0; p < planes; ++p) {
                // Two arrays per orientation: the second one hits the cache.
                energy += sun.GetIrradiance(t, 20.0 + 5 * p, -30.0 + 15 * p, site, -1).total;
                energy += sun.GetIrradiance(t, 20.0 + 5 * p, -30.0 + 15 * p, site, -1).total;
            }
        }
        benchmark::DoNotOptimize(energy);
    }
    state.SetItemsProcessed(state.iterations() * kStepsPerYear);
}
BENCHMARK(BM_PlaneIrradianceOfAYear)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

} // namespace
