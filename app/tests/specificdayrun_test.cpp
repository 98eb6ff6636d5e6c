// A command file's CalcSpecificDay on a project saved with other months
// selected (as a run of selected months leaves it): the day's month joins the
// selection, as the period dialog's day does, so that the run's reports hold
// the day.
#include "app/batchrunner.h"
#include "app/yieldcommands.h"

#include "app/tests/appfixture.h"
#include "platform/files.h"
#include "platform/locale.h"
#include "yield/channels.h"
#include "yield/headlessrundisplay.h"
#include "yield/watt.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

namespace app_specificdayrun_test_file {

namespace {

using namespace AppTest;

const std::string kHouse = std::string(VSM_DATA_DIR) + "/samples/house.vsm";

class SpecificDayRun : public TAppFixture {
protected:
    // The house saved with the given months selected and a year's period.
    std::string SaveHouse(const std::array<bool, 12>& months, const std::string& name) {
        App::TApplicationCore core;
        core.FinishInitialising();
        EXPECT_TRUE(OpenBundledSample(core, kHouse));
        Twatt& watt = core.GetWatt();
        watt.monthSelected = months;
        watt.calcMode = 3;
        const std::string path = Work(name);
        EXPECT_TRUE(core.WriteDocument(path));
        return path;
    }

    struct TOutcome {
        std::array<bool, 12> selected{};
        std::array<bool, 12> resultMonths{};
        std::size_t records = 0;
        double june21 = 0.0; // kW summed over the day's steps
        std::string csv;
    };

    // The project opened and run by command files, then its power report.
    TOutcome RunBatch(const std::string& project) {
        App::TApplicationCore core;
        core.FinishInitialising();
        App::TBatchRunner runner(core);
        App::WireYieldCommands(runner, core, display_, nullptr);
        const std::string open = Work("open.txt");
        std::ofstream(open) << "OpenVsm " << project << "\n";
        EXPECT_TRUE(runner.RunFile(open));
        EXPECT_TRUE(UseBundledModulesAndWeather(core));
        const std::string csv = Work("day.csv");
        const std::string commands = Work("run.txt");
        std::ofstream(commands) << "CalcSpecificDay 20130621\nOutPowerCSV " << csv << "\n";
        EXPECT_TRUE(runner.RunFile(commands)) << (Messages().empty() ? "" : Messages().back());
        TOutcome outcome;
        const Twatt& watt = core.GetWatt();
        outcome.selected = watt.monthSelected;
        outcome.resultMonths = watt.GetResultMonths();
        outcome.records = watt.results.size();
        for (const TDataEachTime& r : watt.results) {
            if (r.time.GetMonth() == 6 && r.time.GetDay() == 21) {
                outcome.june21 += r.GetValue(ChAcEnergy, -1);
            }
        }
        EXPECT_TRUE(Platform::Files::ReadWholeFile(csv, outcome.csv));
        return outcome;
    }

    std::FILE* progress_ = std::tmpfile();
    THeadlessRunDisplay display_{progress_};

public:
    ~SpecificDayRun() override { std::fclose(progress_); }
};

TEST_F(SpecificDayRun, TheDaysMonthJoinsTheSelectionAndTheReportHoldsTheDay) {
    for (const char* locale : {"JPN", "USA"}) {
        SCOPED_TRACE(locale);
        Platform::SetActiveLocale(locale);
        std::array<bool, 12> all{};
        all.fill(true);
        // January to March, as a run of those months leaves the selection.
        std::array<bool, 12> winter{};
        winter[0] = winter[1] = winter[2] = true;
        const TOutcome whole = RunBatch(SaveHouse(all, "all.vsm"));
        const TOutcome chosen = RunBatch(SaveHouse(winter, "winter.vsm"));
        // The day of the whole selection: 144 steps of ten minutes, lit.
        ASSERT_EQ(whole.records, 144u);
        ASSERT_GT(whole.june21, 10.0);
        std::array<bool, 12> joined = winter;
        joined[5] = true;
        EXPECT_EQ(chosen.selected, joined);
        EXPECT_EQ(chosen.resultMonths, joined);
        EXPECT_EQ(chosen.records, whole.records);
        EXPECT_DOUBLE_EQ(chosen.june21, whole.june21);
        // The report of the day is the same report, its rows among it.
        EXPECT_EQ(chosen.csv.size(), whole.csv.size());
        EXPECT_EQ(chosen.csv, whole.csv);
    }
}

} // namespace

} // namespace app_specificdayrun_test_file
