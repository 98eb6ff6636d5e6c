// A year of 10-minute steps of the house sample with shading linked, and
// without it (the unshaded year). The argument is the number of workers (1:
// all on the run's thread; 0: the run's own choice). For one-core figures
// pin the process: taskset -c 3 vsm_bench_yield_house.
#include "bench/yieldsample.h"

namespace {

void BM_YieldHouse(benchmark::State& state) {
    RunSampleYield(state, "house", 3);
}
BENCHMARK(BM_YieldHouse)->Apply(WorkerArgs)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void BM_YieldHouseUnshaded(benchmark::State& state) {
    RunSampleYield(state, "house", 3, {}, false);
}
BENCHMARK(BM_YieldHouseUnshaded)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace

VSM_BENCH_MAIN_WITH_WORKER_TABLE()
