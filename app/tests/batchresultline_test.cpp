// The line batch mode writes after a Calculation: "Annual AC energy" only
// for a run that covers a whole year; a run of some months writes its AC
// energy without calling it the year's.
#include "app/batchrunner.h"
#include "app/yieldcommands.h"

#include "app/tests/appfixture.h"
#include "platform/locale.h"
#include "yield/channels.h"
#include "yield/headlessrundisplay.h"
#include "yield/watt.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace app_batchresultline_test_file {

namespace {

using namespace AppTest;

const std::string kData = VSM_DATA_DIR;

class BatchResultLine : public TAppFixture {};

TEST_F(BatchResultLine, OnlyAWholeYearsEnergyIsCalledAnnual) {
    Platform::SetActiveLocale("USA");
    struct TPeriodCase {
        const char* what;
        int mode;
        int first;  // the months selected (a run of selected months), from 1
        int last;
        bool annual;
    };
    const TPeriodCase cases[] = {
        {"January to March", 3, 1, 3, false},
        {"March alone", 3, 3, 3, false},
        {"every month selected", 3, 1, 12, true},
        {"the year's transition", 2, 1, 12, true},
        {"the transition's days of January to March", 2, 1, 3, false},
    };
    for (const TPeriodCase& c : cases) {
        SCOPED_TRACE(c.what);
        App::TApplicationCore core;
        core.FinishInitialising();
        ASSERT_TRUE(OpenBundledSample(core, kData + "/samples/house.vsm"));
        Twatt& watt = core.GetWatt();
        watt.calcMode = c.mode;
        watt.monthSelected.fill(false);
        for (int m = c.first; m <= c.last; ++m) {
            watt.monthSelected[static_cast<std::size_t>(m - 1)] = true;
        }
        std::FILE* results = std::tmpfile();
        ASSERT_NE(results, nullptr);
        std::FILE* progress = std::tmpfile();
        THeadlessRunDisplay display(progress);
        App::TBatchRunner runner(core);
        App::WireYieldCommands(runner, core, display, results);
        runner.YieldCommands.Calculation();
        ASSERT_FALSE(watt.results.empty());
        double kwh = 0.0;
        for (const TDataEachTime& step : watt.results) {
            kwh += step.GetValue(ChAcEnergy, -1);
        }
        kwh *= watt.intervalMinutes / 60.0;
        // The transition's days each stand for their month: its energy is the
        // year's of the months' sums.
        if (c.mode == 2) {
            kwh = watt.GetAnnualAcEnergy();
        }
        ASSERT_GT(kwh, 0.0);
        std::rewind(results);
        char buffer[256] = {};
        const std::size_t read = std::fread(buffer, 1, sizeof buffer - 1, results);
        std::fclose(results);
        std::fclose(progress);
        const std::string written(buffer, read);
        char expected[128];
        std::snprintf(expected, sizeof expected, "%s: %.3f kWh\n",
                      c.annual ? "Annual AC energy" : "AC energy", kwh);
        EXPECT_EQ(written.rfind(expected, 0), 0u) << written;
    }
}

} // namespace

} // namespace app_batchresultline_test_file
