#include "yield/invertershortfall.h"

#include "yield/channels.h"
#include "yield/watt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace yield_invertershortfall_test_file {

namespace {

// A day of three inverters from 6:00 to 18:00: the first stops in the
// morning and the evening, the second is held at its output limit at midday,
// the third runs throughout. The steps of 12:00 to 13:00 hold no weather
// data. Each inverter's stopped, limited and delivered kWh are the sums of
// its steps' powers over the hours with data (each hour the mean of its six
// steps), and an inverter that never stopped or was never limited lost 0.
TEST(InverterShortfall, EachInverterLosesWhatItsStepsDidNotDeliver) {
    Twatt watt;
    watt.useInverterModels = true;
    watt.resultConditions.param.calcMode = 0;
    watt.inverters.assign(3, Tinv(0.9, 200.0));
    watt.inverters[1].OutputLimit = 2.0;
    std::vector<Tinv> running = watt.inverters;
    for (Tinv& inverter : running) {
        inverter.Running = true;
    }
    double stopped[3] = {};
    double limited[3] = {};
    double delivered[3] = {};
    for (int minute = 6 * 60; minute < 18 * 60; minute += 10) {
        TDataEachTime step;
        step.chCount = 46;
        step.time = Ttime(2013, 6, 21, minute / 60, minute % 60, 0);
        step.missing = minute / 60 == 12;
        step.SetInverterCount(3);
        const double dc = 0.5 + 0.01 * (minute - 6 * 60);
        for (int i = 0; i < 3; ++i) {
            const double free = running[static_cast<std::size_t>(i)].GetEfficiency(dc) * dc;
            double ac = free;
            if (i == 0 && (minute < 8 * 60 || minute >= 16 * 60)) {
                ac = 0.0;
                if (!step.missing) {
                    stopped[i] += running[0].GetOutput(dc);
                }
            } else if (i == 1 && free > 2.0) {
                ac = 2.0;
                if (!step.missing) {
                    limited[i] += free - ac;
                }
            }
            step.SetValue(ChDcEnergy, dc, i);
            step.SetValue(ChAcBeforeControl, ac, i);
            step.SetValue(ChAcEnergy, ac, i);
            if (!step.missing) {
                delivered[i] += ac;
            }
        }
        watt.results.push_back(step);
    }
    const std::vector<TInverterShortfall> shortfalls = InverterShortfalls(watt);
    ASSERT_EQ(shortfalls.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TInverterShortfall& s = shortfalls[static_cast<std::size_t>(i)];
        EXPECT_NEAR(s.stopped, stopped[i] / 6.0, 1e-12 * (1.0 + stopped[i]));
        EXPECT_NEAR(s.limited, limited[i] / 6.0, 1e-12 * (1.0 + limited[i]));
        EXPECT_NEAR(s.delivered, delivered[i] / 6.0, 1e-12 * delivered[i]);
    }
    EXPECT_GT(stopped[0], 1.0);
    EXPECT_GT(limited[1], 1.0);
    for (const int i : {1, 2}) {
        EXPECT_EQ(shortfalls[static_cast<std::size_t>(i)].stopped, 0.0);
    }
    for (const int i : {0, 2}) {
        EXPECT_EQ(shortfalls[static_cast<std::size_t>(i)].limited, 0.0);
    }
    // Without the inverter models nothing is told.
    watt.useInverterModels = false;
    EXPECT_TRUE(InverterShortfalls(watt).empty());
}

} // namespace

} // namespace yield_invertershortfall_test_file
