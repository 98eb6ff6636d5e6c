// Output-power control through every path that runs a yield: a project saved
// with control switched on but not yet applied (the control dialog's OK) is
// curtailed alike by the window's Calculate and by a command file, and both
// reports say so, in either edition.
#include "app/batchrunner.h"
#include "app/calccommands.h"
#include "app/yieldcommands.h"
#include "yield/settingsdialogs.h"

#include "app/tests/appfixture.h"
#include "localisation/transstring.h"
#include "platform/locale.h"
#include "document/kage.h"
#include "platform/codec.h"
#include "platform/files.h"
#include "yield/controlpattern.h"
#include "yield/headlessrundisplay.h"
#include "yield/outputpowercontrol.h"
#include "yield/channels.h"
#include "yield/watt.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace app_outputcontrolrun_test_file {

namespace {

using namespace AppTest;

const std::string kHouse = std::string(VSM_DATA_DIR) + "/samples/house.vsm";
constexpr double kRate = 30.0;

// kWh of the AC channel: each step holds the kW of its 10 minutes.
double AcEnergy(const Twatt& watt) {
    double sum = 0.0;
    for (const TDataEachTime& r : watt.results) {
        sum += r.GetValue(ChAcEnergy, -1);
    }
    return sum * 10.0 / 60.0;
}

// The largest AC output (kW) of the steps from 10:00 to 13:50.
double LargestControlledStep(const Twatt& watt) {
    double largest = 0.0;
    for (const TDataEachTime& r : watt.results) {
        if (r.time.GetHour() >= 10 && r.time.GetHour() < 14) {
            largest = std::max(largest, r.GetValue(ChAcEnergy, -1));
        }
    }
    return largest;
}

std::string ReadCsv(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(Platform::Files::ReadWholeFile(path, bytes)) << path;
    return bytes;
}

// A line of the CSV's conditions as the file holds it (the ANSI code page).
std::string Line(const std::string& name, const std::string& value) {
    return Platform::Codec::FromUtf8(name + "," + value + "\r\n");
}

class OutputControlRun : public TAppFixture {
protected:
    // The house with control on, 30 % of the PV capacity from 10:00 to
    // 14:00 on 21 June, as the control dialog's OK leaves it (edited, not
    // applied), its period that day, saved as a project.
    std::string SaveControlledHouse(bool controlOn) {
        App::TApplicationCore core;
        core.FinishInitialising();
        EXPECT_TRUE(OpenBundledSample(core, kHouse));
        Twatt& watt = core.GetWatt();
        watt.calcMode = 0;
        watt.calcYear = 2013;
        watt.calcMonth = 6;
        watt.calcDay = 21;
        PowerControl::TOutputPowerControl control = watt.GetOutputPowerControl();
        control.Enabled = controlOn;
        control.SetTarget(PowerControl::TargetPv);
        std::vector<PowerControl::TPattern> patterns;
        control.GetPatterns(patterns);
        PowerControl::TPattern midday;
        midday.Id = 1;
        midday.SetRate(PowerControl::PatternTimeOf(10, 0), kRate);
        midday.SetRate(PowerControl::PatternTimeOf(14, 0), 100.0);
        patterns.push_back(midday);
        control.SetPatterns(patterns);
        control.SetPatternIdOfDay(Ttime(2016, 6, 21, 0, 0, 0), 1);
        watt.SetOutputPowerControl(control);
        EXPECT_FALSE(watt.IsOutputControlApplied());
        const std::string path = Work(controlOn ? "controlled.vsm" : "free.vsm");
        EXPECT_TRUE(core.WriteDocument(path));
        return path;
    }

    struct TOutcome {
        double energy = 0.0;
        double largest = 0.0;
        double capacity = 0.0;
        bool applied = false;
        // The whole CSV: conditions, arrays, the table and its sums.
        std::string csv;
    };

    static TOutcome OutcomeOf(const App::TApplicationCore& core, const std::string& csv) {
        const Twatt& watt = core.GetWatt();
        TOutcome outcome{AcEnergy(watt), LargestControlledStep(watt), watt.GetPvCapacity(-1),
                         watt.IsOutputControlApplied(), {}};
        outcome.csv = ReadCsv(csv);
        return outcome;
    }

    // The real batch runner: the project opened by the command file, the
    // bundled modules and weather, then the run and the power report.
    TOutcome RunBatch(const std::string& project, const std::string& run) {
        App::TApplicationCore core;
        core.FinishInitialising();
        App::TBatchRunner runner(core);
        App::WireYieldCommands(runner, core, display_, nullptr);
        const std::string open = Work("open.txt");
        std::ofstream(open) << "OpenVsm " << project << "\n";
        EXPECT_TRUE(runner.RunFile(open)) << LastMessage();
        EXPECT_TRUE(UseBundledModulesAndWeather(core));
        const std::string csv = Work("batch.csv");
        const std::string commands = Work("run.txt");
        std::ofstream(commands) << run << "\nOutPowerCSV " << csv << "\n";
        EXPECT_TRUE(runner.RunFile(commands)) << LastMessage();
        return OutcomeOf(core, csv);
    }

    // The window's Calculate command with the period dialog accepted as it
    // stands.
    TOutcome RunWindow(const std::string& project) {
        App::TApplicationCore core;
        core.FinishInitialising();
        EXPECT_TRUE(OpenBundledSample(core, project));
        App::TCalcCommands commands(core);
        commands.Dialogs.RunDisplay = [this]() -> TYieldRunDisplay* { return &display_; };
        YieldSettingsDialogs::SetCalcPeriodDialog(
            [](Tsetubi&, Twatt&, bool, TOutputControlState) { return Message::mrOk; });
        const bool ran = commands.PowerCalc();
        YieldSettingsDialogs::SetCalcPeriodDialog(nullptr);
        EXPECT_TRUE(ran) << LastMessage();
        const std::string csv = Work("window.csv");
        EXPECT_TRUE(App::SavePowerReportCsv(core, csv));
        return OutcomeOf(core, csv);
    }

    std::string LastMessage() const { return Messages().empty() ? "" : Messages().back(); }

    std::FILE* progress_ = std::tmpfile();
    THeadlessRunDisplay display_{progress_};

public:
    ~OutputControlRun() override { std::fclose(progress_); }
};

// In both editions and through both batch commands of a run: the command
// file's day is the window's, curtailed to 30 % from 10:00 to 14:00, and both
// reports head the CSV with the control in force and its capacity.
TEST_F(OutputControlRun, BatchAndWindowCurtailAndReportAlike) {
    for (const char* locale : {"JPN", "USA"}) {
        SCOPED_TRACE(locale);
        Platform::SetActiveLocale(locale);
        const std::string controlled = SaveControlledHouse(true);
        const TOutcome free = RunBatch(SaveControlledHouse(false), "CalcSpecificDay 20130621");
        const TOutcome window = RunWindow(controlled);
        ASSERT_GT(window.capacity, 1.0);
        EXPECT_TRUE(window.applied);
        EXPECT_LE(window.largest, window.capacity * kRate / 100.0 + 1e-9);
        EXPECT_GT(free.largest, window.capacity * kRate / 100.0 + 0.5);
        EXPECT_LT(window.energy, free.energy - 1.0);
        const auto& texts = Translation::TransString().GetVesmiraIni()->OutputPowerControl;
        // The state and the capacity lines, with the PV capacity to 2 places.
        char capacity[32];
        std::snprintf(capacity, sizeof capacity, "%.2f", window.capacity);
        EXPECT_NE(window.csv.find(Line(texts.ReportOutputPowerControl, texts.Valid)),
                  std::string::npos)
            << window.csv;
        EXPECT_NE(window.csv.find(Line(texts.ReportTargetCapacity, capacity)), std::string::npos)
            << window.csv;
        for (const char* run : {"CalcSpecificDay 20130621", "Calculation"}) {
            SCOPED_TRACE(run);
            const TOutcome batch = RunBatch(controlled, run);
            EXPECT_TRUE(batch.applied);
            EXPECT_DOUBLE_EQ(batch.energy, window.energy);
            EXPECT_DOUBLE_EQ(batch.largest, window.largest);
            EXPECT_EQ(batch.csv, window.csv);
        }
        // Without control the report says so, in the Japanese edition; the
        // other edition, which offers no control, names none.
        EXPECT_EQ(free.csv.find(Line(texts.ReportOutputPowerControl, texts.Valid)), std::string::npos);
        EXPECT_EQ(free.csv.find(Line(texts.ReportOutputPowerControl, texts.Invalid)) !=
                      std::string::npos,
                  std::string(locale) == "JPN")
            << free.csv;
    }
}

} // namespace

// A step on the yield settings before the run (what Power > Graph settings'
// OK makes), then the run, then Undo: the results stay those of the run,
// curtailed, and so does the control their reports name.
TEST_F(OutputControlRun, AnUndoAfterTheRunKeepsTheControlOfItsResults) {
    Platform::SetActiveLocale("JPN");
    const std::string controlled = SaveControlledHouse(true);
    App::TApplicationCore core;
    core.FinishInitialising();
    ASSERT_TRUE(OpenBundledSample(core, controlled));
    Tkage& document = *core.GetDocument();
    Twatt& watt = core.GetWatt();
    ASSERT_EQ(document.RunProjectStep(
                  [&watt] {
                      watt.graphControlRateReference = !watt.graphControlRateReference;
                      return 1;
                  },
                  [] { return std::string("Graph settings"); }),
              1);
    ASSERT_EQ(document.GetUndoCount(), 1u);
    App::TCalcCommands commands(core);
    commands.Dialogs.RunDisplay = [this]() -> TYieldRunDisplay* { return &display_; };
    YieldSettingsDialogs::SetCalcPeriodDialog(
        [](Tsetubi&, Twatt&, bool, TOutputControlState) { return Message::mrOk; });
    const bool ran = commands.PowerCalc();
    YieldSettingsDialogs::SetCalcPeriodDialog(nullptr);
    ASSERT_TRUE(ran) << LastMessage();
    ASSERT_TRUE(watt.IsOutputControlApplied());
    const double energy = AcEnergy(watt);
    document.Undo(1);
    EXPECT_DOUBLE_EQ(AcEnergy(watt), energy); // the run's results, curtailed
    EXPECT_TRUE(watt.IsOutputControlApplied());
    const std::string csv = Work("undone.csv");
    ASSERT_TRUE(App::SavePowerReportCsv(core, csv));
    const auto& texts = Translation::TransString().GetVesmiraIni()->OutputPowerControl;
    EXPECT_NE(ReadCsv(csv).find(Line(texts.ReportOutputPowerControl, texts.Valid)),
              std::string::npos);
}

} // namespace app_outputcontrolrun_test_file
