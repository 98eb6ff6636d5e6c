// A utility-scale field of 30,000 modules (100 rows of 300, one inverter
// each, a hall and two tree lines), made by the sample maker when the
// benchmark starts: the year and the twelve representative days with
// shading linked, 10-minute steps. The argument is the number of workers (0:
// the run's own choice); the twelve days run every count of the worker table,
// the quicker figure for the default against the fixed counts. Compare its per-step time with the plant's (3,000
// modules) for how a shaded step grows with the scene.
#include "app/tools/samplemaker.h"
#include "bench/yieldsample.h"

namespace {

// The field written and read back, as the program opens a project.
bool MakeField(App::TApplicationCore& core, const std::string& data) {
    if (!App::Samples::MakeField(core, data).empty()) {
        return false;
    }
    const std::string path =
        (std::filesystem::temp_directory_path() /
         ("vsm_bench_field30k_" + std::to_string(::getpid()) + ".vsm"))
            .string();
    const bool ok = core.WriteDocument(path) && core.OpenDocumentFile(path);
    std::filesystem::remove(path);
    return ok;
}

void BM_YieldField30k(benchmark::State& state) {
    RunSampleYield(state, "field30k", 3, MakeField);
}
BENCHMARK(BM_YieldField30k)->Arg(8)->Arg(0)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void BM_YieldField30kTwelveDays(benchmark::State& state) {
    RunSampleYield(state, "field30k", 2, MakeField);
}
BENCHMARK(BM_YieldField30kTwelveDays)->Apply(WorkerArgs)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace

VSM_BENCH_MAIN_WITH_WORKER_TABLE()
