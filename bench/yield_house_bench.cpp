// A year of 10-minute steps of the house sample with shading linked, through
// the application core as the program runs it: time per year and per step.
#include "app/applicationcore.h"
#include "app/programvalues.h"
#include "equipment/moduledatabase.h"
#include "model/setubi.h"
#include "yield/watt.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void BM_YieldHouse(benchmark::State& state) {
    // A private settings folder: the run must not read or write the user's.
    const std::string root = (std::filesystem::temp_directory_path() /
                              ("vsm_bench_house_" + std::to_string(::getpid())))
                                 .string();
    std::filesystem::create_directories(root + "/config");
    setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", root.c_str(), 1);
    App::InitProgramValues();
    App::TApplicationCore core(App::TApplicationCore::TOptions{{"bench"}, true});
    const std::string data = VSM_DATA_DIR;
    if (!core.OpenDocumentFile(data + "/samples/house.vsm") ||
        !ModuleDatabase::LoadFile(data + "/MODULE.MDL", false, core.ModuleDatabase)) {
        state.SkipWithError("the house sample cannot be opened");
        return;
    }
    Tsetubi site = core.GetDocument()->GetSetubi();
    site.tmy3Folder = data + "/TMY3";
    core.GetDocument()->SetSetubi(site);
    Twatt& watt = core.GetWatt();
    watt.shadowLinked = 1;
    watt.calcMode = 3;
    watt.monthSelected.fill(true);
    std::size_t steps = 0;
    for (auto _ : state) {
        if (!core.CalculateYield(nullptr)) {
            state.SkipWithError("the yield calculation did not run");
            break;
        }
        steps = watt.results.size();
        benchmark::DoNotOptimize(watt.results.data());
    }
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["per_step"] = benchmark::Counter(
        static_cast<double>(steps) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_YieldHouse)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace
