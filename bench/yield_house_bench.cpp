// A year of 10-minute steps of the house sample with shading linked. The
// argument is the number of shadow workers (1: all on the run's thread).
#include "bench/yieldsample.h"

namespace {

void BM_YieldHouse(benchmark::State& state) {
    RunSampleYield(state, "house", 3);
}
BENCHMARK(BM_YieldHouse)->Arg(1)->Arg(4)->Arg(8)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace
