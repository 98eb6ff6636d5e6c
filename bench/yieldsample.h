#pragma once
// A yield run of a sample with shading linked (or without, for the unshaded
// figure), through the application core as the program runs it: the time per
// run and per step, and where it goes (shadows, shade sampling, weather,
// electrical step; summed over the threads, so with workers the parts add up
// to more than the run). With VSM_BENCH_DIGEST set it also prints a digest of
// the year's records and one of the economy that follows, and with
// VSM_BENCH_FULL_SWEEPS every load sweep runs
// to its end (as before single-peak sweeps ended past their peak), to
// compare on one build; with VSM_BENCH_SWEEPS_ON_RUN_THREAD the sweeps of
// several inverters stay on the run's thread, with
// VSM_BENCH_STARTS_FROM_POINT_BEFORE every load point starts from the point
// before instead of the curve through the last three. The argument is the number of workers (0: the run's
// own choice); a benchmark main with VSM_BENCH_MAIN_WITH_WORKER_TABLE prints
// the table of times by workers at the end.

#include "app/applicationcore.h"
#include "app/programvalues.h"
#include "economics/econo.h"
#include "equipment/moduledatabase.h"
#include "model/setubi.h"
#include "platform/processors.h"
#include "yield/tests/recorddigest.h"
#include "yield/watt.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// Makes the document in the core when the sample is not a bundled one.
using TMakeSample = std::function<bool(App::TApplicationCore&, const std::string& data)>;

// The sample opened in the core (made by make, when given) with shading
// linked or not, the bundled module list and TMY3 folder, calcMode 3 with
// every month (the year) or 2 (the twelve representative days), and the
// number of workers.
inline bool PrepareSampleYield(App::TApplicationCore& core, const std::string& sample,
                               int calcMode, int workers, const TMakeSample& make = {},
                               bool shaded = true) {
    const std::string data = VSM_DATA_DIR;
    const bool opened = core.IsDocumentOpen() ||
                        (make ? make(core, data)
                              : core.OpenDocumentFile(data + "/samples/" + sample + ".vsm"));
    if (!opened || !ModuleDatabase::LoadFile(data + "/MODULE.MDL", false, core.ModuleDatabase)) {
        return false;
    }
    Tsetubi site = core.GetDocument()->GetSetubi();
    site.tmy3Folder = data + "/TMY3";
    core.GetDocument()->SetSetubi(site);
    Twatt& watt = core.GetWatt();
    watt.shadowLinked = shaded ? 1 : 0;
    watt.calcMode = calcMode;
    watt.monthSelected.fill(true);
    watt.shadeWorkers = static_cast<int32_t>(workers);
    watt.measureRunTimes = true;
    watt.endSinglePeakSweeps = std::getenv("VSM_BENCH_FULL_SWEEPS") == nullptr;
    watt.predictSweepStarts = std::getenv("VSM_BENCH_STARTS_FROM_POINT_BEFORE") == nullptr;
    watt.sweepsOnWorkers = std::getenv("VSM_BENCH_SWEEPS_ON_RUN_THREAD") == nullptr;
    return true;
}

// One entry of the worker table: the fastest run of a setting (its seconds,
// the workers it took, the seconds the run's own thread was busy) and how
// many runs it was the fastest of. With --benchmark_repetitions and random
// interleaving the settings take turns, so a passing load on a shared host
// weighs on all of them alike.
struct TWorkerRun {
    double seconds = 0.0;
    int workers = 0;
    double runThreadSeconds = 0.0;
    int runs = 0;
};

// The runs by sample, period and worker setting, for the worker table.
inline std::map<std::pair<std::string, int>, std::map<int, TWorkerRun>>& WorkerTimes() {
    static std::map<std::pair<std::string, int>, std::map<int, TWorkerRun>> times;
    return times;
}

// The processor seconds of the calling thread so far.
inline double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// The bits of the economy that follows a run: the first year's tables, the
// three series and the payback.
inline std::uint64_t EconomyDigest(const TEcono& e) {
    std::uint64_t h = 1469598103934665603ull;
    const auto mix = [&h](double v) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        h = (h ^ bits) * 1099511628211ull;
    };
    for (const auto* values : {&e.Tariff.MonthlyGeneration, &e.Tariff.MonthlyLoad}) {
        for (const double v : *values) {
            mix(v);
        }
    }
    for (const TMonthlyBandTable* table : {&e.Tariff.SoldTable, &e.Tariff.PurchaseWithPvTable,
                                           &e.Tariff.PurchaseWithoutPvTable}) {
        for (const double v : table->Values) {
            mix(v);
        }
    }
    for (const auto* series : {&e.MonthlySeries, &e.CostRecoverySeries, &e.ChargeSeries}) {
        for (const Tch& row : *series) {
            for (const double v : row.values) {
                mix(v);
            }
        }
    }
    mix(e.PaybackMonths);
    return h;
}

// The prepared run, timed, with its counters; display is the run's window
// display (null: none, as in batch mode).
inline void TimeSampleYield(benchmark::State& state, App::TApplicationCore& core,
                            const std::string& sample, TYieldRunDisplay* display) {
    Twatt& watt = core.GetWatt();
    const int setting = watt.shadeWorkers;
    std::size_t steps = 0;
    TYieldRunTimes times;
    double seconds = 0.0;
    double runThread = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double startThread = ThreadSeconds();
        if (!core.CalculateYield(display)) {
            state.SkipWithError("the yield calculation did not run");
            break;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        runThread += ThreadSeconds() - startThread;
        steps = watt.results.size();
        times += watt.lastRunTimes;
        benchmark::DoNotOptimize(watt.results.data());
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["per_step"] = benchmark::Counter(
        static_cast<double>(steps) * runs, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["threads"] = watt.lastRunWorkers;
    state.counters["shadow_s"] = times.shadowSeconds / runs;
    state.counters["sampling_s"] = times.samplingSeconds / runs;
    state.counters["weather_s"] = times.weatherSeconds / runs;
    state.counters["electrical_s"] = times.electricalSeconds / runs;
    state.counters["run_thread_s"] = runThread / runs;
    if (runs > 0.0 && !display) {
        const std::string label = watt.shadowLinked ? sample : sample + " unshaded";
        TWorkerRun& entry = WorkerTimes()[{label, watt.calcMode}][setting];
        if (entry.runs == 0 || seconds / runs < entry.seconds) {
            entry.seconds = seconds / runs;
            entry.workers = watt.lastRunWorkers;
            entry.runThreadSeconds = runThread / runs;
        }
        ++entry.runs;
    }
    if (std::getenv("VSM_BENCH_DIGEST") && !watt.results.empty()) {
        // To compare two builds: equal digests, equal results.
        std::fprintf(stderr, "%s records digest %016llx\n", sample.c_str(),
                     static_cast<unsigned long long>(RecordDigest(watt.results)));
        std::fprintf(stderr, "%s economy digest %016llx\n", sample.c_str(),
                     static_cast<unsigned long long>(EconomyDigest(core.GetEcono())));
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

// A run of the sample without a window, with the core set up as the
// program's batch mode sets it (the settings file written and read again
// around the document, the economy graphs fitted after each economy run);
// the argument is the workers.
inline void RunSampleYield(benchmark::State& state, const std::string& sample, int calcMode,
                           const TMakeSample& make = {}, bool shaded = true) {
    TBenchSettingsFolder folder(sample);
    App::TApplicationCore core(App::TApplicationCore::TOptions{{"bench"}, true});
    core.FitEconomyGraphsWithoutWindow();
    core.FinishInitialising();
    if (!PrepareSampleYield(core, sample, calcMode, static_cast<int>(state.range(0)), make,
                            shaded)) {
        state.SkipWithError("the sample cannot be opened");
        return;
    }
    TimeSampleYield(state, core, sample, nullptr);
}

// The worker settings of a table: every count from 1 to one past the cores
// the benchmark may use (up to 8 cores; on more, 1, 2, 4, 8 and the three
// counts around the cores), 8, and the run's own choice (0), so the default
// is set against every fixed count near it.
inline void WorkerArgs(benchmark::internal::Benchmark* b) {
    const int cores = Platform::Processors::UsableCores();
    std::vector<int> counts{1, 2, 4, 8};
    for (int w = cores <= 8 ? 1 : cores - 1; w <= cores + 1; ++w) {
        counts.push_back(w);
    }
    std::sort(counts.begin(), counts.end());
    counts.erase(std::unique(counts.begin(), counts.end()), counts.end());
    for (int w : counts) {
        b->Arg(w);
    }
    b->Arg(0);
}

// Each measured sample's seconds by worker setting, with the speed-up over
// one worker.
inline void PrintWorkerTable() {
    for (const auto& [key, byWorkers] : WorkerTimes()) {
        const auto one = byWorkers.find(1);
        int fewest = 0;
        for (const auto& entry : byWorkers) {
            fewest = fewest == 0 ? entry.second.runs : std::min(fewest, entry.second.runs);
        }
        const std::string bestOf = fewest > 1 ? ", best of " + std::to_string(fewest) : "";
        std::printf("\n%s, %s: workers, seconds%s, speed-up over 1 worker, the run's own thread "
                    "busy (seconds, share of the run)\n",
                    key.first.c_str(), key.second == 3 ? "year" : "twelve days", bestOf.c_str());
        for (const auto& [setting, run] : byWorkers) {
            const std::string name = setting == 0 ? "default (" + std::to_string(run.workers) + ")"
                                                  : std::to_string(setting);
            std::printf("  %-14s %8.3f s", name.c_str(), run.seconds);
            if (one != byWorkers.end() && run.seconds > 0.0) {
                std::printf("  %5.2f x", one->second.seconds / run.seconds);
            }
            if (run.seconds > 0.0) {
                std::printf("  run's thread %7.3f s (%3.0f %%)", run.runThreadSeconds,
                            100.0 * run.runThreadSeconds / run.seconds);
            }
            std::printf("\n");
        }
        // The default against the fastest fixed count of the same machine.
        const auto fitted = byWorkers.find(0);
        const std::pair<const int, TWorkerRun>* best = nullptr;
        for (const auto& entry : byWorkers) {
            if (entry.first != 0 && (!best || entry.second.seconds < best->second.seconds)) {
                best = &entry;
            }
        }
        if (fitted != byWorkers.end() && best && best->second.seconds > 0.0) {
            std::printf("  default %.3f s against %.3f s of the best fixed count (%d): %+.1f %%\n",
                        fitted->second.seconds, best->second.seconds, best->first,
                        100.0 * (fitted->second.seconds / best->second.seconds - 1.0));
        }
    }
}

// The benchmark's main with the worker table at the end.
#define VSM_BENCH_MAIN_WITH_WORKER_TABLE()                                                        \
    int main(int argc, char** argv) {                                                             \
        benchmark::Initialize(&argc, argv);                                                       \
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) {                                 \
            return 1;                                                                             \
        }                                                                                         \
        benchmark::RunSpecifiedBenchmarks();                                                      \
        PrintWorkerTable();                                                                       \
        benchmark::Shutdown();                                                                    \
        return 0;                                                                                 \
    }
