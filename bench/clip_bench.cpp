// Clipping of one receiving face by one casting face in the sun's view, as the
// shadow calculation calls it for every pair of faces at every time step: a PV
// module against the roof face of a neighbouring building and against the
// faces of a tree crown. The plates are given directly in view coordinates
// (x, y in the projection plane, z towards the sun), both clockwise.

#include "geometry/clip.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

Tplate ViewPlate(const std::vector<TPoint3>& pts, int32_t serial) {
    Tplate plate(static_cast<int32_t>(pts.size()) + 10);
    plate.SetPointCount(static_cast<int32_t>(pts.size()));
    for (std::size_t i = 0; i < pts.size(); ++i) {
        plate.points[i] = pts[i];
    }
    plate.CopyPointsToView(false);
    plate.serial = serial;
    return plate;
}

// A module of 1.0 x 1.65 m seen slightly foreshortened, on a tilted plane.
Tplate Module() {
    return ViewPlate({{0.0, 0.0, 0.0}, {0.1, 1.4, 0.6}, {1.1, 1.45, 0.62}, {1.0, 0.05, 0.02}}, 1);
}

// The gable roof face of a neighbouring house, nearer the sun, covering the
// module's upper left corner.
Tplate RoofFace() {
    return ViewPlate(
        {{-6.0, 0.9, 3.0}, {-5.0, 4.0, 3.5}, {-2.0, 5.0, 3.6}, {0.6, 4.0, 3.4}, {0.5, 0.7, 3.0}},
        2);
}

// The next module of the same row, sharing the module's right edge: the
// commonest pair of the shadow calculation, which touches without overlap.
Tplate NeighbourModule() {
    return ViewPlate({{1.0, 0.05, 0.02}, {1.1, 1.45, 0.62}, {2.1, 1.5, 0.64}, {2.0, 0.1, 0.04}}, 4);
}

// One face of a tree crown: a 16-sided ring segment of the crown outline, the
// centre placed so that the face crosses the module.
Tplate CrownFace(double cx, double cy, double r) {
    std::vector<TPoint3> pts;
    constexpr int n = 16;
    for (int k = 0; k < n; ++k) {
        // Decreasing angles: clockwise.
        const double a = -2.0 * std::numbers::pi * k / n;
        pts.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a), 5.0 + 0.1 * std::sin(a));
    }
    return ViewPlate(pts, 3);
}

void RunClip(benchmark::State& state, Tplate window, Tplate clip) {
    TClipContext context;
    TClipPieces pieces;
    int result = 0;
    for (auto _ : state) {
        result = ClipPlates(context, window, clip, pieces, true);
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(pieces.shadowCount);
    }
    state.counters["result"] = result;
    state.counters["sun"] = pieces.sunCount;
    state.counters["shadow"] = pieces.shadowCount;
}

// The test clip that the shadow calculation makes of every pair first.
void RunTestClip(benchmark::State& state, Tplate window, Tplate clip) {
    TClipContext context;
    int result = 0;
    for (auto _ : state) {
        result = TestClipPlates(context, window, clip);
        benchmark::DoNotOptimize(result);
    }
    state.counters["result"] = result;
}

void BM_ClipModuleAgainstRoof(benchmark::State& state) {
    RunClip(state, RoofFace(), Module());
}

void BM_ClipModuleAgainstTreePartly(benchmark::State& state) {
    RunClip(state, CrownFace(1.6, 1.3, 1.2), Module());
}

void BM_ClipModuleAgainstTreeCovering(benchmark::State& state) {
    RunClip(state, CrownFace(0.55, 0.7, 3.0), Module());
}

// The common case of a pair whose view boxes are apart.
void BM_ClipModuleAgainstTreeApart(benchmark::State& state) {
    RunClip(state, CrownFace(8.0, 8.0, 1.2), Module());
}

void BM_TestClipModuleAgainstNeighbour(benchmark::State& state) {
    RunTestClip(state, NeighbourModule(), Module());
}

void BM_TestClipModuleAgainstRoof(benchmark::State& state) {
    RunTestClip(state, RoofFace(), Module());
}

BENCHMARK(BM_ClipModuleAgainstRoof);
BENCHMARK(BM_ClipModuleAgainstTreePartly);
BENCHMARK(BM_ClipModuleAgainstTreeCovering);
BENCHMARK(BM_ClipModuleAgainstTreeApart);
BENCHMARK(BM_TestClipModuleAgainstNeighbour);
BENCHMARK(BM_TestClipModuleAgainstRoof);

} // namespace
