// Shade marks of a full PV array (20 x 20 = 400 modules, tilted 30 degrees and
// turned) from the shadow pieces of one time step: a tree crown's shadow over
// one corner, a pole's thin shadow across the rows, a roof edge's shadow along
// the lowest rows and a small piece over a few modules. Each iteration is what
// the yield run does per array and step: clear the marks, then apply every
// piece. Sample-grid and centre-point modes, with and without the pruning by
// the shadow piece's bounding box.

#include "model/panel.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

Tpanel MakeArray() {
    Tpanel p;
    p.ArrayShape = PANEL_KUKEI;
    p.ModuleNumberHorizontal = 20;
    p.ModuleNumberVertical = 20;
    p.ModuleWidth = 1.0;
    p.ModuleHeight = 1.65;
    p.PitchHorizontal = 0.02;
    p.PitchVertical = 0.02;
    p.SetPosition(TPoint3(5.0, 8.0, 0.5));
    p.SetTilt(30.0);
    p.SetDirection(15.0);
    p.MakePlates(0, nullptr);
    return p;
}

// A piece given in array coordinates (x along the rows, y up the slope), put
// onto the array plane through the array's own placement.
Tplate Piece(const Tpanel& p, const std::vector<TPoint2>& outline) {
    const double t = p.Tilt * std::numbers::pi / 180.0;
    Tplate piece(static_cast<int32_t>(outline.size()));
    piece.SetPointCount(static_cast<int32_t>(outline.size()));
    for (std::size_t k = 0; k < outline.size(); ++k) {
        const TPoint2& q = outline[k];
        piece.SetPoint(static_cast<int32_t>(k),
                       p.PlacePoint(q.x, q.y * std::cos(t), q.y * std::sin(t)));
    }
    piece.kind = 1;
    piece.inShadow = true;
    piece.objectIndex = p.Plates[0].objectIndex;
    piece.serial = p.Plates[0].serial;
    return piece;
}

std::vector<Tplate> ShadowPieces(const Tpanel& p) {
    std::vector<Tplate> pieces;
    std::vector<TPoint2> crown;
    for (int k = 0; k < 24; ++k) {
        const double a = -2.0 * std::numbers::pi * k / 24;
        crown.emplace_back(17.0 + 5.0 * std::cos(a), 29.0 + 6.5 * std::sin(a));
    }
    pieces.push_back(Piece(p, crown));
    pieces.push_back(Piece(p, {{3.0, 33.4}, {3.4, 33.4}, {9.6, 0.0}, {9.2, 0.0}}));
    pieces.push_back(Piece(p, {{0.0, 2.1}, {20.4, 3.9}, {20.4, 0.0}, {0.0, 0.0}}));
    pieces.push_back(Piece(p, {{11.2, 15.0}, {13.9, 16.1}, {12.6, 12.8}}));
    return pieces;
}

void RunShade(benchmark::State& state, int mode, bool prune) {
    Tpanel panel = MakeArray();
    const std::vector<Tplate> pieces = ShadowPieces(panel);
    TModuleShadeContext context;
    context.pruneByBounds = prune;
    for (auto _ : state) {
        panel.ClearShade();
        for (const Tplate& piece : pieces) {
            panel.ApplyShadowPlate(piece, mode, context);
        }
        benchmark::DoNotOptimize(panel.Cell(0).Shaded);
    }
    int shaded = 0;
    for (int i = 0; i < panel.GetModuleCount(); ++i) {
        shaded += panel.Cell(i).Shaded ? 1 : 0;
    }
    state.counters["shaded modules"] = shaded;
    state.SetItemsProcessed(state.iterations() * panel.GetModuleCount());
}

void BM_ShadeSampleGrid(benchmark::State& state) {
    RunShade(state, 1, true);
}
void BM_ShadeSampleGridUnpruned(benchmark::State& state) {
    RunShade(state, 1, false);
}
void BM_ShadeCentrePoint(benchmark::State& state) {
    RunShade(state, 0, true);
}
void BM_ShadeCentrePointUnpruned(benchmark::State& state) {
    RunShade(state, 0, false);
}

} // namespace

BENCHMARK(BM_ShadeSampleGrid);
BENCHMARK(BM_ShadeSampleGridUnpruned);
BENCHMARK(BM_ShadeCentrePoint);
BENCHMARK(BM_ShadeCentrePointUnpruned);
