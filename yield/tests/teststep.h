#pragma once
// A small electrical step for the run's tests: one inverter by default whose
// module positions are the document's wired cells, and a few channels filled
// from the sun so that the loop, the records and the summaries can be
// checked: channel 11 the sine of the solar altitude, 5 and 6 a DC and AC
// power proportional to it and to the module area, 16 the number of shaded
// module positions, 10 the day curve's air temperature.

#include "core/progress.h"
#include "document/kage.h"
#include "document/moduleshade.h"
#include "model/panel.h"
#include "model/sun.h"
#include "yield/calkion.h"
#include "yield/systemstep.h"
#include "yield/timeseries.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <map>
#include <vector>

// Every module position's shaded flag, as the system holds it.
class TTestShadeSystem : public TModuleShadeSystem {
public:
    bool IsValidIndex(int, int, int) const override { return true; }
    void SetModuleShade(int inverter, int string, int module, bool shaded, double, int32_t,
                        int32_t, int32_t) override {
        cells_[{inverter, string, module}] = shaded;
    }
    // The places stay, unshaded: a run's steps then cost the map nothing
    // once each place was seen, as the program's own system costs nothing.
    void ResetModuleEntries() override {
        ++resets;
        for (auto& [place, shaded] : cells_) {
            shaded = false;
        }
    }
    int Shaded() const {
        int n = 0;
        for (const auto& [place, shaded] : cells_) {
            n += shaded ? 1 : 0;
        }
        return n;
    }

    int resets = 0;

private:
    std::map<std::array<int, 3>, bool> cells_;
};

class TTestSystemStep : public TSystemStepCalculator {
public:
    void PrepareModuleModel(Tkage&, int) override { ++prepared; }
    bool CheckSystem(Tkage&) override { return checkResult; }
    int InverterCount() const override { return inverters; }
    void BeginRun() override { ++begun; }
    void EndRun() override { ++ended; }
    // Without refs given by the test: every wired cell of every array, on
    // the inverter of its circuit number (clamped into the inverters).
    void PrepareSystem(Tkage& document) override {
        ++systemsPrepared;
        if (fixedRefs) {
            return;
        }
        refs.assign(static_cast<std::size_t>(inverters), {});
        for (unsigned a = 0; a < document.GetPanelCount(); ++a) {
            const Tpanel& p = *document.GetPanel(a);
            for (int c = 0; c < p.GetModuleCount(); ++c) {
                const Tmodule& cell = p.Cell(c);
                if (cell.StringIndex >= 0) {
                    const int inv = std::clamp(cell.CircuitIndex, 0, inverters - 1);
                    refs[static_cast<std::size_t>(inv)].push_back(
                        {static_cast<int32_t>(a), static_cast<int32_t>(c)});
                }
            }
        }
    }
    TModuleShadeSystem& ShadeSystem() override { return shade; }
    int ModuleRefCount(int inverter) const override {
        return inverter < static_cast<int>(refs.size())
                   ? static_cast<int>(refs[static_cast<std::size_t>(inverter)].size())
                   : 0;
    }
    TSystemModuleRef ModuleRef(int inverter, int k) const override {
        return refs[static_cast<std::size_t>(inverter)][static_cast<std::size_t>(k)];
    }
    void CalcStep(const TSystemStepInput& input, TDataEachTime& record) override {
        ++steps;
        const double s = std::max(0.0, input.document->GetSun().GetSinAltitude());
        double ac = 0.0;
        for (int i = 0; i < inverters; ++i) {
            const double area = (*input.inverterModuleAreas)[static_cast<std::size_t>(i)];
            const double a = 0.15 * area * s * (10.0 / 60.0); // kWh of a 10-minute step
            record.SetValue(6, a, i);
            record.SetValue(5, a / 0.95, i);
            ac += a;
        }
        record.SetValue(11, s, -1);
        record.SetValue(6, ac, -1);
        record.SetValue(5, ac / 0.95, -1);
        record.SetValue(16, shade.Shaded(), -1);
        record.SetValue(10, input.airTemperature->GetTemperature(input.document->GetTime()), -1);
        lastAreaTotal = input.totalModuleArea;
        if (abortAfter > 0 && steps >= abortAfter) {
            Progress::RequestAbort();
        }
    }

    int inverters = 1;
    bool checkResult = true;
    bool fixedRefs = false;
    std::vector<std::vector<TSystemModuleRef>> refs;
    TTestShadeSystem shade;
    int prepared = 0, begun = 0, ended = 0, systemsPrepared = 0, steps = 0;
    int abortAfter = 0; // Cancel pressed during this daytime step
    double lastAreaTotal = 0.0;
};
