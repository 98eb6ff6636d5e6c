// A year of 10-minute steps of the plane irradiance: the horizontal, ten
// array planes and the two sky requests of every daylight step.

#include "model/setubi.h"
#include "model/sun.h"

#include <benchmark/benchmark.h>

static void BM_PlaneIrradianceYear(benchmark::State& state) {
    Tsetubi site;
    site.meteoDB = 9;
    // The same three values go into all 24 hours, so the steps differ by sun and plane, not by
    // weather.
    for (int h = 0; h < 24; ++h) {
        site.dayData.SetGlobal(h, 0.5);
        site.dayData.SetDirect(h, 0.6);
        site.dayData.SetDiffuse(h, 0.15);
    }
    const TTimeConfig config;
    // One iteration is the whole year; the site is set up before it and stays out of the timing.
    for (auto _ : state) {
        double sum = 0;
        for (int day = 0; day < 365; ++day) {
            for (int minute = 0; minute < 1440; minute += 10) {
                // Day 59 gives month 2, day 4. The day of the month stays within 1 to 28, so it
                // exists in every month, though some dates come twice: day 2 and day 30 are both 3
                // January.
                const Ttime t(1970, 1 + day / 31 % 12, 1 + day % 28, minute / 60, minute % 60, 0);
                const double altitude = Tsun::CalcAltitudeAt(site, t);
                if (altitude <= 0) {
                    continue;
                }
                double b, d, r;
                sum += site.CalcPlaneIrradiance(b, d, r, t, 0, 0, altitude, config);
                // Angles run from 0 to 45 and from -45 to 36, so no pair repeats.
                for (int plane = 0; plane < 10; ++plane) {
                    sum += site.CalcPlaneIrradiance(b, d, r, t, 5.0 * plane, 9.0 * plane - 45,
                                                    altitude, config);
                }
                sum += site.CalcPlaneIrradiance(b, d, r, t, 90, 0, altitude, config);
                sum += site.CalcPlaneIrradiance(b, d, r, t, 180, 0, altitude, config);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_PlaneIrradianceYear)->Unit(benchmark::kMillisecond);
