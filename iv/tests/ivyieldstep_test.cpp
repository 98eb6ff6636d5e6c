#include "iv/ivyieldstep.h"

#include "iv/iv.h"
#include "iv/tests/ivdocument.h"
#include "model/pvmodule.h"
#include "model/setubi.h"
#include "yield/timeseries.h"
#include "yield/watt.h"

#include <gtest/gtest.h>

namespace iv_ivyieldstep_test_file {

using namespace IvTest;

namespace {

// A yield run of one June day through the I-V calculator: one array of 8
// modules in two strings of four on one inverter.
struct TOneDayRun {
    TOneDayRun() {
        Tpanel array = WiredArray(module, 8, Strings({4, 4}));
        array.SetTilt(30.0);
        document.AddObject(&array);
        document.RatedPower = [](const Tpanel& p) { return p.Module.Pmax; };
        Tsetubi site = document.GetSetubi();
        site.siteLatitude = 35.7;
        site.siteLongitude = 139.7;
        site.placeName = "Tokyo";
        document.SetSetubi(site);
        SizeCalculator(iv, document, 1, 2, 4);
        database.Modules.push_back(module);
        watt.SetSystemStep(&step);
        watt.calcMode = 0;
        watt.calcYear = 2013;
        watt.calcMonth = 6;
        watt.calcDay = 21;
    }
    // kWh: the steps hold the power of their 10 minutes in kW.
    double Energy(int channel) const {
        double sum = 0.0;
        for (const TDataEachTime& r : watt.results) {
            sum += r.GetValue(channel, -1);
        }
        return sum * 10.0 / 60.0;
    }

    Tpvmodule module = FittedModule();
    Tkage document;
    TIV iv;
    Twatt watt;
    Tpv database;
    TIvSystemStep step{[this]() -> TIV& { return iv; }};
};

TEST(IvYieldStepTest, ADayOfTheRunGivesPlausibleEnergyAndKeepsTheTree) {
    TOneDayRun run;
    const TivSyst before = run.iv.Syst;
    ASSERT_TRUE(run.watt.Calculate(&run.document, &run.database, nullptr));
    ASSERT_EQ(run.watt.results.size(), 144u);
    const double dc = run.Energy(5);
    const double ac = run.Energy(6);
    // Eight modules cannot give more than their rating over the hours of daylight.
    const double ratedKw = 8 * run.module.Pmax / 1000.0;
    EXPECT_GT(ac, 0.0);
    EXPECT_LT(ac, dc);
    EXPECT_LT(dc, ratedKw * 15.0);
    // The run puts the calculator's system tree back.
    ASSERT_EQ(run.iv.Syst.Inverters.size(), before.Inverters.size());
    EXPECT_EQ(run.iv.Syst.Inverters[0].Strings.size(), before.Inverters[0].Strings.size());
}

TEST(IvYieldStepTest, TheSameRunTwiceGivesTheSameRecords) {
    TOneDayRun run;
    ASSERT_TRUE(run.watt.Calculate(&run.document, &run.database, nullptr));
    const std::vector<TDataEachTime> first = run.watt.results;
    ASSERT_TRUE(run.watt.Calculate(&run.document, &run.database, nullptr));
    ASSERT_EQ(run.watt.results.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        for (int ch : {5, 6, 9, 10}) {
            EXPECT_EQ(run.watt.results[i].GetValue(ch, -1), first[i].GetValue(ch, -1)) << i;
        }
    }
}

TEST(IvYieldStepTest, AModuleMissingFromTheDatabaseIsRefused) {
    TOneDayRun run;
    run.database.Modules.clear();
    EXPECT_FALSE(run.watt.Calculate(&run.document, &run.database, nullptr));
    EXPECT_TRUE(run.watt.results.empty());
}

} // namespace

}  // namespace iv_ivyieldstep_test_file
