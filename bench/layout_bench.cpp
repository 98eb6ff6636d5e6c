// The automatic layouts as they run on a click: one module layout of a
// 10 x 5 m roof face with 1 x 1.6 m cells where little fits (the
// centimetre searches cross most of the face before they find a row), centre
// alignment; and the racks of a 40 x 30 m flat roof with ten roof-top
// structures. Each with the reference scan (argument 0) and the fast search
// (argument 1), which choose the same cells.

#include "roofplan/entotu.h"
#include "roofplan/fusezu.h"
#include "roofplan/layoutscan.h"
#include "roofplan/yanemen.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

TYanemen RectangleFace(double width, double depth, double tilt) {
    Tplate outline;
    outline.SetPointCount(4);
    const double t = std::tan(tilt);
    outline.SetPoint(0, TPoint3(0.0, 0.0, 0.0));
    outline.SetPoint(1, TPoint3(0.0, depth, t * depth));
    outline.SetPoint(2, TPoint3(width, depth, t * depth));
    outline.SetPoint(3, TPoint3(width, 0.0, 0.0));
    TYanemen face;
    face.number = 0;
    face.SetPlate(outline);
    return face;
}

TLayoutSearch SearchOf(const benchmark::State& state) {
    return state.range(0) == 0 ? TLayoutSearch::Reference : TLayoutSearch::Fast;
}

void BM_AutoLayoutFace(benchmark::State& state) {
    const double tilt = 0.5;
    TYanemen face = RectangleFace(10.0, 5.0 * std::cos(tilt), tilt);
    Tmdl_set_param params;
    params.mdl_xw = 1.0;
    params.mdl_yw = 1.6;
    params.pitch_LR = 0.0;
    params.pitch_UD = 0.0;
    params.yoko = 1;
    params.tate = 1;
    face.BuildLayoutAreas(params, {}, {}, {});
    // No-install areas (plane frame) over all but a pocket at the upper
    // right, and two chimneys in the pocket.
    const auto rect = [](double x1, double y1, double x2, double y2) {
        Tplate plate;
        plate.SetRect(x1, y1, x2, y2);
        plate.UpdateEdgeEquations();
        return plate;
    };
    face.obstacles.push_back(rect(0.0, 0.0, 7.6, 5.0));
    face.obstacles.push_back(rect(7.6, 0.0, 10.0, 2.9));
    face.obstacles.push_back(rect(8.75, 4.0, 8.9, 4.2));
    face.obstacles.push_back(rect(9.6, 3.2, 9.7, 3.3));
    const TLayoutSearch search = SearchOf(state);
    int32_t modules = 0;
    for (auto _ : state) {
        const TF_Panel array = face.AutoLayout(params, search);
        modules = array.maisu;
        benchmark::DoNotOptimize(modules);
    }
    state.counters["modules"] = modules;
}
BENCHMARK(BM_AutoLayoutFace)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_AutoLayoutRacks(benchmark::State& state) {
    TYanemen face = RectangleFace(40.0, 30.0, 0.0);
    TFusezu plan;
    Tmdl_set_param& params = plan.mdl_set_param;
    params.mdl_xw = 1.0;
    params.mdl_yw = 1.6;
    params.pitch_LR = 0.02;
    params.pitch_UD = 0.02;
    params.keijo_LR = 4;
    params.keijo_UD = 2;
    params.ksha = 20.0;
    params.muki = 15.0;
    params.p_pitch_LR = 4.5;
    params.p_pitch_UD = 4.0;
    params.yoko = 1;
    params.tate = 1;
    std::vector<TEntotu> structures(10);
    std::vector<TEntotu*> list;
    for (int i = 0; i < 10; ++i) {
        const double x = 3.0 + (i % 5) * 7.5;
        const double y = 5.0 + (i / 5) * 14.0;
        structures[static_cast<std::size_t>(i)].Place(TPoint2(x, y), TPoint2(x + 1.5, y + 2.5),
                                                      face, true, 1, 0.0);
        list.push_back(&structures[static_cast<std::size_t>(i)]);
    }
    face.BuildLayoutAreas(params, list, {}, {});
    const TLayoutSearch search = SearchOf(state);
    std::size_t racks = 0;
    for (auto _ : state) {
        const auto result = face.AutoLayoutRacks(plan, search);
        racks = result.size();
        benchmark::DoNotOptimize(racks);
    }
    state.counters["racks"] = static_cast<double>(racks);
}
BENCHMARK(BM_AutoLayoutRacks)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
