// The plant sample (3,000 modules, ten inverters) with shading linked,
// 10-minute steps: the year with 1, 2, 4, 8 workers, the core count and the
// run's own choice, then the table of speed-ups over one worker; and the
// twelve representative days for a quicker figure. The argument is the
// number of workers (0: the run's own choice).
#include "bench/yieldsample.h"

namespace {

void BM_YieldPlant(benchmark::State& state) {
    RunSampleYield(state, "plant", 3);
}
BENCHMARK(BM_YieldPlant)->Apply(WorkerArgs)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void BM_YieldPlantTwelveDays(benchmark::State& state) {
    RunSampleYield(state, "plant", 2);
}
BENCHMARK(BM_YieldPlantTwelveDays)->Arg(8)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace

VSM_BENCH_MAIN_WITH_WORKER_TABLE()
