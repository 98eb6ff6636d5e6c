#pragma once
// A yield run of a bundled sample with shading linked, through the application
// core as the program runs it: the time per run and per step, and where it
// goes (shadows, shade sampling, weather, electrical step; summed over the
// threads, so with workers the parts add up to more than the run). With
// VSM_BENCH_DIGEST set it also prints a digest of the year's records.

#include "app/applicationcore.h"
#include "app/programvalues.h"
#include "equipment/moduledatabase.h"
#include "model/setubi.h"
#include "yield/tests/recorddigest.h"
#include "yield/watt.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// calcMode 3 with every month is the year; 2 the twelve representative days.
inline void RunSampleYield(benchmark::State& state, const std::string& sample, int calcMode) {
    // A private settings folder: the run must not read or write the user's.
    const std::string root = (std::filesystem::temp_directory_path() /
                              ("vsm_bench_" + sample + "_" + std::to_string(::getpid())))
                                 .string();
    std::filesystem::create_directories(root + "/config");
    setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", root.c_str(), 1);
    App::InitProgramValues();
    App::TApplicationCore core(App::TApplicationCore::TOptions{{"bench"}, true});
    const std::string data = VSM_DATA_DIR;
    if (!core.OpenDocumentFile(data + "/samples/" + sample + ".vsm") ||
        !ModuleDatabase::LoadFile(data + "/MODULE.MDL", false, core.ModuleDatabase)) {
        state.SkipWithError("the sample cannot be opened");
        return;
    }
    Tsetubi site = core.GetDocument()->GetSetubi();
    site.tmy3Folder = data + "/TMY3";
    core.GetDocument()->SetSetubi(site);
    Twatt& watt = core.GetWatt();
    watt.shadowLinked = 1;
    watt.calcMode = calcMode;
    watt.monthSelected.fill(true);
    watt.shadeWorkers = static_cast<int32_t>(state.range(0));
    watt.measureRunTimes = true;
    std::size_t steps = 0;
    TYieldRunTimes times;
    for (auto _ : state) {
        if (!core.CalculateYield(nullptr)) {
            state.SkipWithError("the yield calculation did not run");
            break;
        }
        steps = watt.results.size();
        times += watt.lastRunTimes;
        benchmark::DoNotOptimize(watt.results.data());
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["per_step"] = benchmark::Counter(
        static_cast<double>(steps) * runs, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["threads"] = watt.lastRunShadeWorkers;
    state.counters["shadow_s"] = times.shadowSeconds / runs;
    state.counters["sampling_s"] = times.samplingSeconds / runs;
    state.counters["weather_s"] = times.weatherSeconds / runs;
    state.counters["electrical_s"] = times.electricalSeconds / runs;
    if (std::getenv("VSM_BENCH_DIGEST") && !watt.results.empty()) {
        // To compare two builds: equal digests, equal results.
        std::fprintf(stderr, "%s records digest %016llx\n", sample.c_str(),
                     static_cast<unsigned long long>(RecordDigest(watt.results)));
    }
    std::filesystem::remove_all(root);
}
