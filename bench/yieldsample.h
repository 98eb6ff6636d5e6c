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

// The sample opened in the core with shading linked, the bundled module list
// and TMY3 folder, calcMode 3 with every month (the year) or 2 (the twelve
// representative days), and the number of shadow workers.
inline bool PrepareSampleYield(App::TApplicationCore& core, const std::string& sample,
                               int calcMode, int workers) {
    const std::string data = VSM_DATA_DIR;
    if ((!core.IsDocumentOpen() && !core.OpenDocumentFile(data + "/samples/" + sample + ".vsm")) ||
        !ModuleDatabase::LoadFile(data + "/MODULE.MDL", false, core.ModuleDatabase)) {
        return false;
    }
    Tsetubi site = core.GetDocument()->GetSetubi();
    site.tmy3Folder = data + "/TMY3";
    core.GetDocument()->SetSetubi(site);
    Twatt& watt = core.GetWatt();
    watt.shadowLinked = 1;
    watt.calcMode = calcMode;
    watt.monthSelected.fill(true);
    watt.shadeWorkers = static_cast<int32_t>(workers);
    watt.measureRunTimes = true;
    return true;
}

// The prepared run, timed, with its counters; display is the run's window
// display (null: none, as in batch mode).
inline void TimeSampleYield(benchmark::State& state, App::TApplicationCore& core,
                            const std::string& sample, TYieldRunDisplay* display) {
    Twatt& watt = core.GetWatt();
    std::size_t steps = 0;
    TYieldRunTimes times;
    for (auto _ : state) {
        if (!core.CalculateYield(display)) {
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
}

// A private settings folder: a run must not read or write the user's.
class TBenchSettingsFolder {
public:
    explicit TBenchSettingsFolder(const std::string& sample)
        : root_((std::filesystem::temp_directory_path() /
                 ("vsm_bench_" + sample + "_" + std::to_string(::getpid())))
                    .string()) {
        std::filesystem::create_directories(root_ + "/config");
        setenv("XDG_CONFIG_HOME", (root_ + "/config").c_str(), 1);
        setenv("XDG_DOCUMENTS_DIR", root_.c_str(), 1);
        App::InitProgramValues();
    }
    ~TBenchSettingsFolder() { std::filesystem::remove_all(root_); }
    TBenchSettingsFolder(const TBenchSettingsFolder&) = delete;
    TBenchSettingsFolder& operator=(const TBenchSettingsFolder&) = delete;

private:
    std::string root_;
};

// A run of the sample without a window; the argument is the shadow workers.
inline void RunSampleYield(benchmark::State& state, const std::string& sample, int calcMode) {
    TBenchSettingsFolder folder(sample);
    App::TApplicationCore core(App::TApplicationCore::TOptions{{"bench"}, true});
    if (!PrepareSampleYield(core, sample, calcMode, static_cast<int>(state.range(0)))) {
        state.SkipWithError("the sample cannot be opened");
        return;
    }
    TimeSampleYield(state, core, sample, nullptr);
}
