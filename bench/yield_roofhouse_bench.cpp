// A year of 10-minute steps of the roof house sample (a gable roof with a hip
// wing, its chimney and dormer, modules on the south and west faces, a tree
// west of the wing) with shading linked, on one worker: all on the run's
// thread, with the same split of the time as the house benchmark (shadows,
// shade sampling, weather, electrical step). For one-core figures pin the
// process: taskset -c 3 vsm_bench_yield_roofhouse.
#include "bench/yieldsample.h"

namespace {

void BM_YieldRoofHouse(benchmark::State& state) {
    RunSampleYield(state, "roofhouse", 3);
}
BENCHMARK(BM_YieldRoofHouse)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace

VSM_BENCH_MAIN_WITH_WORKER_TABLE()
