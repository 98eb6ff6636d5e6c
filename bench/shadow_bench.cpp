// The shaded yield's hot path: one time step of the scene-shadow service
// (the panel shade list for the sun of the step, as the yield asks for it)
// and the module shade rates from it, stepped through a year of 10-minute
// daylight steps (about 26,000 in Tokyo), for
// - a house: an 8 m building 6 m high with a 30-module array on its roof and
//   a tree beside it;
// - a field: 3,000 modules in 100 arrays of 30, each module its own plate, in
//   ten rows with trees along two sides;
// reflected light off, as the yield runs. Also one painted step of each with
// reflected light on (every face's shadows), and the field's step at growing
// sizes up to 30,000 modules, whose times show how the cost grows with the
// number of plates: the table at the end gives the steps per second of each
// size and the growth from 3,000 to 30,000 modules beside N log N. Every
// field size times the same 48 steps of the year.
//
// Each iteration is a daylight step of the year, a stride of about 0.618 of
// the year's steps after the last (the golden ratio, shifted until it shares
// no factor with the count), so that even a run of a few dozen steps samples
// every season and hour evenly, not the first weeks of the year; the counter
// "year_s" is the time per step times the number of daylight steps.

#include "core/colorsetting.h"
#include "document/cadmanager.h"
#include "document/moduleshade.h"
#include "document/shadecurve.h"
#include "model/build.h"
#include "model/panel.h"
#include "model/sun.h"
#include "model/tree.h"
#include "shading/sceneshadowservice.h"
#include "yield/tests/recorddigest.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace {

// The golden-ratio stride through n steps.
std::size_t EvenStride(std::size_t n) {
    std::size_t s = std::max<std::size_t>(1, static_cast<std::size_t>(0.6180339887 * n));
    while (std::gcd(s, n) != 1) {
        ++s;
    }
    return s;
}

struct TNoSystem : TModuleShadeSystem {
    bool IsValidIndex(int, int, int) const override { return false; }
    void SetModuleShade(int, int, int, bool, double, int32_t, int32_t, int32_t) override {}
    void ResetModuleEntries() override {}
};

// With VSM_BENCH_DIGEST set: a digest of every panel shade piece and of every
// module's shade of every stride-th daylight step, to compare two builds.
void PrintDigest(const char* name, const std::vector<Ttime>& steps, std::size_t stride,
                 TSceneShadowService& service, const std::vector<Tpanel*>& panels,
                 const TShadeCurve& curve, TModuleShadeContext& context) {
    TNoSystem system;
    std::uint64_t h = kDigestStart;
    for (std::size_t k = 0; k < steps.size(); k += stride) {
        service.CalculatePanelShade(steps[k]);
        ModuleShade::CalcModuleShade(panels, service.GetSun(), service.GetPanelShadePieces(), 1,
                                     curve, system, context);
        for (const Tplate* piece : service.GetPanelShadePieces()) {
            for (int v = 0; v < piece->GetPointCount(); ++v) {
                AddToDigest(h, &piece->points[static_cast<std::size_t>(v)], sizeof(TPoint3));
            }
        }
        for (const Tpanel* panel : panels) {
            for (int c = 0; c < panel->GetModuleCount(); ++c) {
                const double rate = panel->Cell(c).ShadeRate;
                const bool shaded = panel->Cell(c).Shaded;
                AddToDigest(h, &rate, sizeof rate);
                AddToDigest(h, &shaded, sizeof shaded);
            }
        }
    }
    std::fprintf(stderr, "%s shade digest %016llx over %zu steps\n", name,
                 static_cast<unsigned long long>(h), (steps.size() + stride - 1) / stride);
}

Tpanel* AddArray(TCadManager& model, int h, int v, double tilt, TPoint3 at, bool modulePlates) {
    auto* p = new Tpanel;
    p->ArrayShape = PANEL_KUKEI;
    p->ModuleNumberHorizontal = h;
    p->ModuleNumberVertical = v;
    p->ModuleWidth = 1.0;
    p->ModuleHeight = 1.65;
    p->PitchHorizontal = 0.02;
    p->PitchVertical = 0.02;
    p->RoofMaterialChecked = modulePlates;
    p->SetTilt(tilt);
    p->SetPosition(at);
    p->ReflectedLightVisible = true;
    model.Add(p);
    return p;
}

void AddTree(TCadManager& model, TPoint3 at) {
    auto* tree = new TTree;
    tree->SetDefaultShape();
    tree->SetPosition(at);
    model.Add(tree);
}

class TScene {
public:
    TScene() {
        Tsetubi site = model.GetSetubi();
        site.siteLatitude = 35.7;
        site.siteLongitude = 139.7;
        model.SetSetubi(site);
    }

    void MakeHouse() {
        auto* building = new Tbuild;
        building->SetDefaultShape();
        building->Height = 6.0;
        model.Add(building);
        panels.push_back(AddArray(model, 6, 5, 30.0, {1.0, 1.0, 6.05}, false));
        AddTree(model, {-6.0, -4.0, 0.0});
    }

    void MakeField(int rows) {
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < 10; ++c) {
                panels.push_back(
                    AddArray(model, 10, 3, 20.0, {c * 11.0, r * 6.0, 0.5}, true));
            }
        }
        for (int k = 0; k < rows; ++k) {
            AddTree(model, {-8.0, k * 6.0, 0.0});
        }
        for (int k = 0; k < 10; ++k) {
            AddTree(model, {k * 11.0 + 5.0, -9.0, 0.0});
        }
    }

    // The daylight steps of a year at 10 minutes.
    std::vector<Ttime> DaylightSteps() const {
        std::vector<Ttime> steps;
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= 31; ++day) {
                const Ttime date(2023, month, day, 0, 0, 0);
                if (date.GetMonth() != month) {
                    continue;
                }
                for (int m = 0; m < 24 * 60; m += 10) {
                    const Ttime t(2023, month, day, m / 60, m % 60, 0);
                    if (Tsun::CalcAltitudeAt(model.GetSetubi(), t) > 0.01 * 3.14159265 / 180) {
                        steps.push_back(t);
                    }
                }
            }
        }
        return steps;
    }

    TCadManager model;
    TColorSetting colours;
    std::vector<Tpanel*> panels;
};

// Per field size in modules (grid scan): the seconds per step and the plates.
std::map<std::size_t, std::pair<double, std::size_t>>& FieldStepTimes() {
    static std::map<std::size_t, std::pair<double, std::size_t>> times;
    return times;
}

// The field sizes all time these many steps, the same steps of the year
// (their stride depends only on the year's daylight steps): the cost of a
// step varies with the sun many times over, so sizes timed over different
// steps (a large field's one step against a small field's hundreds) would
// not compare.
constexpr benchmark::IterationCount kFieldSteps = 48;

// reference: every pair scanned and tested in full, for comparison.
void RunYear(benchmark::State& state, TScene& scene, bool reference) {
    const std::vector<Ttime> steps = scene.DaylightSteps();
    TSceneShadowService service(scene.model, scene.colours);
    service.GetCalculator().SetReferenceScan(reference);
    TModuleShadeContext context;
    TNoSystem system;
    const TShadeCurve curve = ShadeCurves::Default();
    // The framework calls a benchmark several times: the digest once.
    static std::vector<std::string> digested;
    const std::string name = std::to_string(scene.panels.size()) + " arrays (" +
                             (reference ? "full scan" : "grid") + ")";
    if (std::getenv("VSM_BENCH_DIGEST") &&
        std::find(digested.begin(), digested.end(), name) == digested.end()) {
        digested.push_back(name);
        // Every step of the house, every 13th of the larger scenes.
        PrintDigest(name.c_str(), steps, scene.panels.size() > 1 ? 13 : 1, service,
                    scene.panels, curve, context);
    }
    const std::size_t stride = EvenStride(steps.size());
    // Warm: the pools grow to what the year's steps need; with a fixed
    // count, to what the steps to be timed need.
    if (state.max_iterations <= kFieldSteps) {
        for (std::size_t w = 0, k = 0; w < static_cast<std::size_t>(state.max_iterations); ++w) {
            service.CalculatePanelShade(steps[k]);
            k = (k + stride) % steps.size();
        }
    } else {
        for (std::size_t w = 0; w < steps.size(); w += 97) {
            service.CalculatePanelShade(steps[w]);
        }
    }
    std::size_t k = 0;
    std::size_t plates = 0;
    const int leftOutBefore = service.GetCalculator().GetScansLeftOut();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        service.CalculatePanelShade(steps[k]);
        ModuleShade::CalcModuleShade(scene.panels, service.GetSun(),
                                     service.GetPanelShadePieces(), 1, curve, system, context);
        benchmark::DoNotOptimize(service.GetPanelShadePieces().data());
        plates = service.GetScenePlates().size();
        k = (k + stride) % steps.size();
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!reference && scene.panels.size() > 1 && state.iterations() > 0) {
        std::size_t modules = 0;
        for (const Tpanel* p : scene.panels) {
            modules += static_cast<std::size_t>(p->GetModuleCount());
        }
        FieldStepTimes()[modules] = {seconds / static_cast<double>(state.iterations()), plates};
    }
    state.counters["steps"] = static_cast<double>(steps.size());
    // The share of steps whose clipping scan was left out (no face reaches an array).
    state.counters["left_out"] =
        static_cast<double>(service.GetCalculator().GetScansLeftOut() - leftOutBefore) /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["plates"] = static_cast<double>(plates);
    // Seconds per step times the steps of the year.
    state.counters["year_s"] =
        benchmark::Counter(1.0 / static_cast<double>(steps.size()),
                           benchmark::Counter::kIsIterationInvariantRate |
                               benchmark::Counter::kInvert);
}

void BM_HouseYearStep(benchmark::State& state) {
    TScene scene;
    scene.MakeHouse();
    RunYear(state, scene, state.range(0) != 0);
}
// Argument 1: the full scan, for comparison.
BENCHMARK(BM_HouseYearStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_FieldYearStep(benchmark::State& state) {
    TScene scene;
    scene.MakeField(static_cast<int>(state.range(0)));
    RunYear(state, scene, state.range(1) != 0);
}
// 10 rows: the 3,000-module field; fewer rows, and 100 (30,000 modules), show
// the growth with the plates. Second argument 1: the full scan, for comparison.
BENCHMARK(BM_FieldYearStep)
    ->Args({100, 0})
    ->Args({10, 0})
    ->Args({5, 0})
    ->Args({2, 0})
    ->Args({10, 1})
    ->Args({5, 1})
    ->Args({2, 1})
    ->Iterations(kFieldSteps)
    ->Unit(benchmark::kMillisecond);

void RunPainted(benchmark::State& state, TScene& scene) {
    TSceneShadowService service(scene.model, scene.colours);
    scene.model.GetTime().SetTotalSeconds(Ttime(2023, 12, 21, 9, 0, 0).GetTotalSeconds());
    scene.model.GetSun().CalcPosition(scene.model.GetSetubi(), scene.model.GetTime());
    std::vector<Tplate*> plates = scene.model.MakeScenePlates(scene.colours, false);
    service.CalculateView(scene.model, plates, scene.colours);
    for (auto _ : state) {
        service.CalculateView(scene.model, plates, scene.colours);
        benchmark::DoNotOptimize(service.GetLitPlates().data());
    }
    state.counters["lit"] = static_cast<double>(service.GetLitPlates().size());
}

void BM_HousePaintedStep(benchmark::State& state) {
    TScene scene;
    scene.MakeHouse();
    RunPainted(state, scene);
}
BENCHMARK(BM_HousePaintedStep)->Unit(benchmark::kMicrosecond);

void BM_FieldPaintedStep(benchmark::State& state) {
    TScene scene;
    scene.MakeField(10);
    RunPainted(state, scene);
}
BENCHMARK(BM_FieldPaintedStep)->Unit(benchmark::kMillisecond);

} // namespace

// Steps per second by field size, and the growth of a step's cost from 3,000
// to 30,000 modules beside N log N in plates (the goal: no worse).
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    const auto& times = FieldStepTimes();
    if (!times.empty()) {
        std::printf("\nfield shadow steps: modules, plates, ms per step, steps per second\n");
        for (const auto& [modules, t] : times) {
            std::printf("  %6zu %7zu %10.3f %10.1f\n", modules, t.second, 1000.0 * t.first,
                        t.first > 0.0 ? 1.0 / t.first : 0.0);
        }
    }
    const auto small = times.find(3000);
    const auto large = times.find(30000);
    if (small != times.end() && large != times.end() && small->second.first > 0.0) {
        const double n1 = static_cast<double>(small->second.second);
        const double n2 = static_cast<double>(large->second.second);
        std::printf("  3,000 to 30,000 modules: a step costs %.1f x, N log N in plates %.1f x\n",
                    large->second.first / small->second.first,
                    n2 * std::log(n2) / (n1 * std::log(n1)));
    }
    benchmark::Shutdown();
    return 0;
}
