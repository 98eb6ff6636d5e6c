// Output-power control through every path that runs a yield: a project saved
// with control switched on but not yet applied (the control dialog's OK) is
// curtailed alike by the window's Calculate and by a command file, and both
// reports say so, in either edition.
#include "app/batchrunner.h"
#include "app/calccommands.h"
#include "app/yieldcommands.h"
#include "yield/settingsdialogs.h"

#include "app/tests/appfixture.h"
#include "core/binfile.h"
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
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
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

namespace app_outputcontrolrun_test_file {

namespace {

// The yield settings' section as a save writes it.
std::vector<char> YieldSection(const Twatt& watt) {
    HBINFILE file = BinOpenMemory();
    watt.WriteDocument(file);
    const std::string_view bytes = BinMemoryBytes(file);
    std::vector<char> image(bytes.begin(), bytes.end());
    BinClose(file);
    return image;
}

// Where two sections first differ: the tag of the record's section that
// holds the byte (each section a tag and a length before its bytes).
std::string FirstDifferenceOf(const std::vector<char>& a, const std::vector<char>& b) {
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t at = 0;
    while (at < n && a[at] == b[at]) {
        ++at;
    }
    if (at == n && a.size() == b.size()) {
        return "";
    }
    const auto word = [&a](std::size_t i) {
        int32_t v = 0;
        std::memcpy(&v, a.data() + i, sizeof v);
        return v;
    };
    std::size_t section = 0;
    int32_t tag = -1;
    while (section + 8 <= a.size()) {
        const int32_t length = word(section + 4);
        if (length < 0 || section + 8 + static_cast<std::size_t>(length) > at) {
            tag = word(section);
            break;
        }
        section += 8 + static_cast<std::size_t>(length);
    }
    return "section " + std::to_string(tag) + ", byte " + std::to_string(at) + " of " +
           std::to_string(a.size()) + " and " + std::to_string(b.size());
}

} // namespace

// What the run wrote into the yield settings' section is no edit: Undo of
// the step before it takes back the step's setting only, and Redo puts it
// again, so the section and the report are the run's with the step's setting
// of each point, twice over. The steps: what Power > Graph settings' OK
// writes, and capacities typed for the user target, which the control's
// step holds while the run keeps the capacities it took from the design.
TEST_F(OutputControlRun, UndoAndRedoAfterTheRunTakeBackOnlyTheStep) {
    Platform::SetActiveLocale("JPN");
    const std::string controlled = SaveControlledHouse(true);
    // Each edit puts the step's setting (true) or the one before it (false).
    using TEdit = std::function<void(Twatt&, bool)>;
    const std::vector<std::pair<const char*, TEdit>> edits = {
        {"graph settings' rate reference",
         [reference = std::optional<bool>()](Twatt& watt, bool step) mutable {
             reference = reference.value_or(watt.graphControlRateReference);
             watt.graphControlRateReference = step ? !*reference : *reference;
         }},
        {"user capacities typed",
         [typed = std::optional<std::vector<double>>()](Twatt& watt, bool step) mutable {
             PowerControl::TCapacity& capacity = watt.GetOutputPowerControl().Capacity;
             typed = typed.value_or(capacity.UserCapacities);
             capacity.UserCapacities = step ? std::vector<double>{3.0} : *typed;
         }},
    };
    for (const auto& entry : edits) {
        // A copy of each edit: it keeps what it took from the first point.
        const char* name = entry.first;
        TEdit edit = entry.second;
        SCOPED_TRACE(name);
        App::TApplicationCore core;
        core.FinishInitialising();
        ASSERT_TRUE(OpenBundledSample(core, controlled));
        Tkage& document = *core.GetDocument();
        Twatt& watt = core.GetWatt();
        ASSERT_EQ(document.RunProjectStep(
                      [&] {
                          edit(watt, true);
                          return 1;
                      },
                      [] { return std::string("Step"); }),
                  1);
        App::TCalcCommands commands(core);
        commands.Dialogs.RunDisplay = [this]() -> TYieldRunDisplay* { return &display_; };
        YieldSettingsDialogs::SetCalcPeriodDialog(
            [](Tsetubi&, Twatt&, bool, TOutputControlState) { return Message::mrOk; });
        const bool ran = commands.PowerCalc();
        YieldSettingsDialogs::SetCalcPeriodDialog(nullptr);
        ASSERT_TRUE(ran) << LastMessage();
        ASSERT_EQ(document.GetUndoCount(), 1u);
        const auto report = [&] {
            const std::string csv = Work("report.csv");
            EXPECT_TRUE(App::SavePowerReportCsv(core, csv));
            return ReadCsv(csv);
        };
        // The run's section and report, with the setting of before the step.
        const std::vector<char> redone = YieldSection(watt);
        const std::string redoneCsv = report();
        edit(watt, false);
        const std::vector<char> undone = YieldSection(watt);
        const std::string undoneCsv = report();
        edit(watt, true);
        ASSERT_TRUE(undone != redone);
        const double energy = AcEnergy(watt);
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            document.Undo(1);
            EXPECT_EQ(FirstDifferenceOf(YieldSection(watt), undone), "") << "Undo";
            EXPECT_EQ(report(), undoneCsv) << "Undo";
            EXPECT_DOUBLE_EQ(AcEnergy(watt), energy);
            document.Redo(1);
            EXPECT_EQ(FirstDifferenceOf(YieldSection(watt), redone), "") << "Redo";
            EXPECT_EQ(report(), redoneCsv) << "Redo";
            EXPECT_TRUE(watt.IsOutputControlApplied());
        }
    }
}

// The control switched on and applied to the stored results from its dialog
// (one step), then Undo and Redo: the results stay curtailed and keep the
// control they were curtailed by, while the switch the user edited follows
// the step; a run after Undo gives the results and report of the run before.
TEST_F(OutputControlRun, UndoOfTheControlAppliedToTheResultsKeepsTheirControl) {
    Platform::SetActiveLocale("JPN");
    const std::string free = SaveControlledHouse(false);
    App::TApplicationCore core;
    core.FinishInitialising();
    ASSERT_TRUE(OpenBundledSample(core, free));
    Tkage& document = *core.GetDocument();
    Twatt& watt = core.GetWatt();
    App::TCalcCommands commands(core);
    commands.Dialogs.RunDisplay = [this]() -> TYieldRunDisplay* { return &display_; };
    const auto run = [&] {
        YieldSettingsDialogs::SetCalcPeriodDialog(
            [](Tsetubi&, Twatt&, bool, TOutputControlState) { return Message::mrOk; });
        const bool ran = commands.PowerCalc();
        YieldSettingsDialogs::SetCalcPeriodDialog(nullptr);
        return ran;
    };
    const auto report = [&] {
        const std::string csv = Work("report.csv");
        EXPECT_TRUE(App::SavePowerReportCsv(core, csv));
        return ReadCsv(csv);
    };
    ASSERT_TRUE(run()) << LastMessage();
    ASSERT_FALSE(watt.IsOutputControlApplied());
    const double freeEnergy = AcEnergy(watt);
    const std::string freeCsv = report();
    ASSERT_EQ(document.GetUndoCount(), 0u);

    commands.Dialogs.OutputPowerControl = [](const PowerControl::TOutputPowerControl&,
                                             PowerControl::TOutputPowerControl& edited) {
        edited.Enabled = true;
        return App::kOutputControlReflected;
    };
    ASSERT_EQ(commands.OutputPowerControlSetting(), App::kOutputControlReflected);
    ASSERT_EQ(document.GetUndoCount(), 1u);
    ASSERT_TRUE(watt.IsOutputControlApplied());
    const double capacity = watt.GetPvCapacity(-1);
    ASSERT_GT(capacity, 1.0);
    const double curtailed = AcEnergy(watt);
    EXPECT_LT(curtailed, freeEnergy - 1.0);
    EXPECT_LE(LargestControlledStep(watt), capacity * kRate / 100.0 + 1e-9);
    const std::string curtailedCsv = report();
    const auto& texts = Translation::TransString().GetVesmiraIni()->OutputPowerControl;
    char capacityText[32];
    std::snprintf(capacityText, sizeof capacityText, "%.2f", capacity);
    EXPECT_NE(curtailedCsv.find(Line(texts.ReportOutputPowerControl, texts.Valid)),
              std::string::npos);
    EXPECT_NE(curtailedCsv.find(Line(texts.ReportTargetCapacity, capacityText)),
              std::string::npos);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        document.Undo(1);
        EXPECT_FALSE(watt.GetOutputPowerControl().Enabled);
        EXPECT_TRUE(watt.IsOutputControlApplied());
        EXPECT_DOUBLE_EQ(AcEnergy(watt), curtailed);
        EXPECT_EQ(report(), curtailedCsv);
        document.Redo(1);
        EXPECT_TRUE(watt.GetOutputPowerControl().Enabled);
        EXPECT_TRUE(watt.IsOutputControlApplied());
        EXPECT_DOUBLE_EQ(AcEnergy(watt), curtailed);
        EXPECT_EQ(report(), curtailedCsv);
    }
    document.Undo(1);
    ASSERT_TRUE(run()) << LastMessage();
    EXPECT_FALSE(watt.IsOutputControlApplied());
    EXPECT_DOUBLE_EQ(AcEnergy(watt), freeEnergy);
    EXPECT_EQ(report(), freeCsv);
}

} // namespace app_outputcontrolrun_test_file

namespace app_outputcontrolrun_test_file {

namespace {

// The CSV without its second line, the site's area: a core that knows the
// weather folder at the open (as the reopening one does, once a save wrote
// the settings) names the station's state there, one that learns it after
// the open does not.
std::string WithoutArea(std::string csv) {
    const std::size_t first = csv.find("\r\n");
    const std::size_t second = csv.find("\r\n", first + 2);
    EXPECT_NE(second, std::string::npos);
    return csv.erase(first, second - first);
}

} // namespace

// The period's step (June instead of 21 June), the run of the controlled
// house, Undo of the step, then File > Save As and the saved file opened
// again: the report of the month's results, curtailed, stays the run's after
// the Undo and in the file opened again, whose results keep their month
// while its settings hold the day, in both editions.
TEST_F(OutputControlRun, UndoOfThePeriodThenSaveAsKeepsTheRunsReport) {
    for (const char* locale : {"JPN", "USA"}) {
        SCOPED_TRACE(locale);
        Platform::SetActiveLocale(locale);
        const std::string controlled = SaveControlledHouse(true);
        App::TApplicationCore core;
        core.FinishInitialising();
        ASSERT_TRUE(OpenBundledSample(core, controlled));
        Tkage& document = *core.GetDocument();
        Twatt& watt = core.GetWatt();
        App::TCalcCommands commands(core);
        commands.Dialogs.RunDisplay = [this]() -> TYieldRunDisplay* { return &display_; };
        // The period dialog's OK with the month chosen, as the dialog leaves it.
        YieldSettingsDialogs::SetCalcPeriodDialog(
            [](Tsetubi&, Twatt& period, bool, TOutputControlState) {
                period.calcMode = 1;
                period.SnapshotReportSelection();
                period.SnapshotPageSelection();
                return Message::mrOk;
            });
        const bool ran = commands.PowerCalc();
        YieldSettingsDialogs::SetCalcPeriodDialog(nullptr);
        ASSERT_TRUE(ran) << LastMessage();
        ASSERT_EQ(watt.GetResultCalcMode(), 1);
        ASSERT_EQ(document.GetUndoCount(), 1u);
        const std::string csv = Work("month.csv");
        ASSERT_TRUE(App::SavePowerReportCsv(core, csv));
        const std::string run = ReadCsv(csv);
        const auto& texts = Translation::TransString().GetVesmiraIni()->OutputPowerControl;
        ASSERT_NE(run.find(Line(texts.ReportOutputPowerControl, texts.Valid)), std::string::npos);
        document.Undo(1);
        EXPECT_EQ(watt.calcMode, 0) << "the step undone";
        ASSERT_TRUE(App::SavePowerReportCsv(core, csv));
        EXPECT_EQ(ReadCsv(csv), run) << "after Undo";
        const std::string saved = Work("undone as.vsm");
        core.AskSavePath = [&saved](const std::string&) { return saved; };
        core.FileSaveAs();
        App::TApplicationCore reopened;
        reopened.FinishInitialising();
        ASSERT_TRUE(OpenBundledSample(reopened, saved));
        const Twatt& read = reopened.GetWatt();
        EXPECT_EQ(read.calcMode, 0);
        EXPECT_EQ(read.GetResultCalcMode(), 1);
        EXPECT_EQ(read.results.size(), watt.results.size());
        EXPECT_TRUE(read.IsOutputControlApplied());
        const std::string again = Work("again.csv");
        ASSERT_TRUE(App::SavePowerReportCsv(reopened, again));
        EXPECT_EQ(WithoutArea(ReadCsv(again)), WithoutArea(run)) << "opened again";
    }
}

} // namespace app_outputcontrolrun_test_file
