// A year of 10-minute steps of the roof house sample (a gable roof with a hip
// wing, its chimney and dormer, modules on the south and west faces, a tree
// west of the wing) with shading linked, on one worker, beside the same year
// of the flat house: all on the run's thread, with the same split of the
// time as the house benchmark (shadows, shade sampling, weather, electrical
// step), and at the end the roof house's year in units of the house's. For
// one-core figures pin the process and let the two take turns:
//   taskset -c 3 vsm_bench_yield_roofhouse --benchmark_repetitions=5
//       --benchmark_enable_random_interleaving=true
#include "bench/yieldsample.h"

#include <cstdio>

namespace {

void BM_YieldRoofHouse(benchmark::State& state) {
    RunSampleYield(state, "roofhouse", 3);
}
BENCHMARK(BM_YieldRoofHouse)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void BM_YieldHouse(benchmark::State& state) {
    RunSampleYield(state, "house", 3);
}
BENCHMARK(BM_YieldHouse)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// The fastest one-worker years of the two, and the one over the other.
void PrintRoofHouseRatio() {
    const auto& times = WorkerTimes();
    const auto roof = times.find({"roofhouse", 3});
    const auto house = times.find({"house", 3});
    if (roof == times.end() || house == times.end() || !roof->second.count(1) ||
        !house->second.count(1)) {
        return;
    }
    const double roofSeconds = roof->second.at(1).seconds;
    const double houseSeconds = house->second.at(1).seconds;
    if (houseSeconds > 0.0) {
        std::printf("\nroof house's year %.3f s, the house's %.3f s, on one worker: %.2f x\n",
                    roofSeconds, houseSeconds, roofSeconds / houseSeconds);
    }
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    PrintWorkerTable();
    PrintRoofHouseRatio();
    benchmark::Shutdown();
    return 0;
}
