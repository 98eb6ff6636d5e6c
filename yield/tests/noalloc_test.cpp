// The per-step calls of a yield run allocate nothing: the program's
// allocation functions are replaced by counting ones here.
#include "core/progress.h"
#include "document/cadmanager.h"
#include "document/kage.h"
#include "model/build.h"
#include "model/panel.h"
#include "model/pvmodule.h"
#include "model/setubi.h"
#include "teststep.h"
#include "yield/pvtemperature.h"
#include "yield/timeseries.h"
#include "yield/watt.h"
#include "core/tests/countingnew.h"

#include <gtest/gtest.h>

#include <string>

namespace yield_noalloc_test_file {

namespace {

using namespace PvTemprature;

TEST(NoAllocationTest, TemperatureCalcAndChannelAccess) {
    TCalcPvTemprature empty;
    TCalcPvTemprature simple;
    TSimpleParam monthly;
    monthly.annual = false;
    simple.SetSimpleCalc(monthly);
    TCalcPvTemprature jis;
    jis.SetJisCalc({});
    TCalcPvTemprature sandia;
    sandia.SetSandiaCalc({});
    TDataEachTime record;
    record.SetInverterCount(4);
    empty.Calc(1, 1.0, 1.0, 1.0, false); // first use sets up the fallback

    const long before = CountingNew::allocations.load();
    double sum = 0.0;
    for (int step = 0; step < 1000; ++step) {
        const int month = 1 + step % 12;
        const double g = step * 0.001;
        for (const TCalcPvTemprature* holder : {&empty, &simple, &jis, &sandia}) {
            sum += holder->Calc(month, 20.0, g, 2.0, step % 2 == 0);
        }
        sum += simple.GetMeanTemperatureRise(month, {});
        for (int c = 0; c < kChannelCount; ++c) {
            record.SetValue(c, g, step % 4);
            sum += record.GetValue(c, -1);
        }
    }
    EXPECT_EQ(CountingNew::allocations.load(), before);
    EXPECT_GT(sum, 0.0);
    // The counter does count.
    TCalcPvTemprature replaced;
    replaced.SetJisCalc({});
    EXPECT_GT(CountingNew::allocations.load(), before);
}

// A run's steps allocate nothing once warm: a record of one inverter holds it
// in itself, so twice the steps cost only a few allocations (the record list,
// and the shadow pools where they still grow at sun positions not seen
// before); one allocation more per step would be some 144 more. So on each
// way of shading, named here rather than fitted to the machine's cores: the
// run's own thread alone (1, as on one core) and the workers' pipeline.
class NoAllocationOfWorkers : public ::testing::TestWithParam<int> {};

TEST_P(NoAllocationOfWorkers, YieldStepsAllocateOnlyTheirRecords) {
    Tkage document;
    Tsetubi site = document.GetSetubi();
    site.siteLatitude = 35.7;
    site.siteLongitude = 139.7;
    site.meteoDB = 5;
    site.placeName = "Tokyo";
    document.SetSetubi(site);
    auto* building = new Tbuild;
    building->SetDefaultShape();
    building->Height = 5.0;
    building->SetPosition({0.0, -8.0, 0.0});
    document.GetCadManager().Add(building);
    auto* panel = new Tpanel;
    panel->ArrayShape = PANEL_KUKEI;
    panel->ModuleNumberHorizontal = 3;
    panel->ModuleNumberVertical = 2;
    panel->ModuleWidth = 1.0;
    panel->ModuleHeight = 1.5;
    panel->SetTilt(30.0);
    panel->Module.Maker = "Maker";
    panel->Module.Model = "M-1";
    for (int i = 0; i < 6; ++i) {
        panel->Cell(i).CircuitIndex = 0;
        panel->Cell(i).StringIndex = 0;
        panel->Cell(i).StringPosition = i;
    }
    document.GetCadManager().Add(panel);
    Tpv modules;
    Tpvmodule module;
    module.Valid = true;
    module.Maker = "Maker";
    module.Model = "M-1";
    modules.Modules.push_back(module);
    Twatt watt;
    TTestSystemStep step;
    watt.SetSystemStep(&step);
    watt.calcMode = 0;
    watt.calcMonth = 6;
    watt.calcDay = 21;
    watt.shadowLinked = 1;
    watt.displayMode = 1;
    watt.shadeWorkers = GetParam();
    auto allocationsOfRun = [&](int interval) {
        watt.intervalMinutes = interval;
        Progress::ClearAbort();
        const long before = CountingNew::allocations.load();
        EXPECT_TRUE(watt.Calculate(&document, &modules, nullptr));
        return CountingNew::allocations.load() - before;
    };
    allocationsOfRun(10); // the document's own caches fill once
    const long coarse = allocationsOfRun(10);
    const long fine = allocationsOfRun(5);
    EXPECT_EQ(watt.results.size(), 288u);
    EXPECT_GT(step.steps, 200);
    EXPECT_EQ(watt.lastRunWorkers, GetParam());
    EXPECT_LE(fine - coarse, 16);
}

INSTANTIATE_TEST_SUITE_P(NoAllocationTest, NoAllocationOfWorkers, ::testing::Values(1, 2, 4),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Workers" + std::to_string(info.param);
                         });

} // namespace

}  // namespace yield_noalloc_test_file
