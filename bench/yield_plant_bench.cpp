// The plant sample (3,000 modules) with shading linked, 10-minute steps, on
// eight shadow workers: the year, and the twelve representative days for a
// quicker figure. The argument is the number of workers.
#include "bench/yieldsample.h"

namespace {

void BM_YieldPlant(benchmark::State& state) {
    RunSampleYield(state, "plant", 3);
}
BENCHMARK(BM_YieldPlant)->Arg(8)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void BM_YieldPlantTwelveDays(benchmark::State& state) {
    RunSampleYield(state, "plant", 2);
}
BENCHMARK(BM_YieldPlantTwelveDays)->Arg(8)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace
