/*
 * Drives the real main window through demonstration steps and checks what they open, show,
 * calculate, wait for and leave on disk. The DemoWindow fixture sets up a program folder with one
 * sample project, replaces the window's pause with a recorder, and plays a single step on demand.
 * Tests of whole runs save a script first and then start it, either tick by tick in timer mode or
 * continuously with a pause hook that stops it. DemoEditor opens the script editor on the same
 * window and director. The playing flag, the abort flag and the program values are shared state
 * that both the window and the tests read or set.
 */
#include "app/demodirector.h"
#include "app/demoscriptrows.h"
#include "app/programvalues.h"
#include "app/startupdata.h"
#include "app/tests/appfixture.h"
#include "app/tests/demostep.h"
#include "app/tests/locustrace.h"
#include "app/ui/demosettingsfrm.h"
#include "app/ui/mainform.h"
#include "app/ui/resultpages.h"
#include "app/yieldcommands.h"
#include "cadview/ui/framecadmain.h"
#include "cadview/ui/framecadview.h"
#include "cadview/ui/locussurface.h"
#include "core/programstate.h"
#include "core/progress.h"
#include "core/ui/calabortfrm.h"
#include "core/ui/stringgrid.h"
#include "core/tests/writerrule.h"
#include "core/textutil.h"
#include "core/ui/tests/modalanswers.h"
#include "core/ui/tests/uigrab.h"
#include "document/kage.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "model/panel.h"
#include "model/setubi.h"
#include "platform/codec.h"
#include "platform/files.h"
#include "yield/channels.h"
#include "yield/controlpattern.h"
#include "yield/outputpowercontrol.h"
#include "yield/watt.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolBar>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace app_ui_demowindow_test_file {

namespace {

using namespace AppTest;
using App::TDemoAction;
using App::TDemoDirector;

// Holds a complete application for one test: the core, the main window on it, and the recorded
// pauses. A test may set OnPause to act in the middle of a running demonstration, which is how the
// continuous mode gets stopped from a single thread.
class DemoWindow : public TAppFixture {
protected:
    // The order matters: the folder is filled and made current before the core finishes
    // initialising and the startup data loads, and the window is built last, on a core that is
    // ready.
    DemoWindow() : core(App::TApplicationCore::TOptions{{"vesmira"}, false}) {
        // A program folder with the bundled databases and weather, current
        // as the program makes it.
        for (const char* data : {"Env_data", "TMY3", "MODULE.MDL", "inverters.inv"}) {
            // The databases are linked, not copied, as the tests just read them.
            fs::create_symlink(std::string(VSM_DATA_DIR) + "/" + data, ProgramFile(data));
        }
        fs::create_directories(ProgramFile("demo"));
        // The sample is a real copy because some tests write the project back to this path;
        // through a link that write would reach the shared sample.
        fs::copy_file(std::string(VSM_DATA_DIR) + "/samples/house.vsm", House());
        // The current folder belongs to the whole process, so it is remembered here and put back
        // by the destructor.
        start_ = fs::current_path();
        fs::current_path(ProgramFile(""));
        InstallQtLocusSurfaces();
        core.FinishInitialising();
        App::LoadStartupData(core);
        window = std::make_unique<App::TMainForm>(core);
        // The hook records the milliseconds and returns at once, so no test really waits. OnPause
        // runs after the value is stored: inside it, pauses.size() already counts the current
        // pause, and a size of 3 means the third one.
        window->DemoPause = [this](int milliseconds) {
            pauses.push_back(milliseconds);
            if (OnPause) {
                OnPause();
            }
        };
        // Qt reports a child widget as visible only when its window is shown too, so the
        // visibility checks of the tests depend on this call.
        window->show();
        QApplication::processEvents();
    }
    // The window is destroyed first because its pause hook uses pauses and OnPause, which are
    // declared after it and would otherwise be gone before it. DemoItemsShown is process-wide;
    // clearing it lets the next test start with the demonstration items hidden.
    ~DemoWindow() override {
        window.reset();
        fs::current_path(start_);
        App::ProgramValues().DemoItemsShown = false;
    }
    std::string House() const { return ProgramFile("demo/house.vsm"); }
    std::string Script() const { return ProgramFile("demo/demo.set"); }
    TDemoDirector& Director() { return window->DemoDirector(); }
    // The step played as the director's current one.
    void Play(const TDemoAction& step) {
        // The director's own stepping is bypassed: the step is put in Current, run by the window,
        // and Busy is cleared afterwards so that successive calls start from the same state.
        // Position and the script's Actions are not touched here.
        Director().Current = step;
        window->ExecuteDemoStep();
        Director().Busy = false;
    }

    // Declared before the window so that it outlives it; the window is built on this core and uses
    // it to the end.
    App::TApplicationCore core;
    std::unique_ptr<App::TMainForm> window;
    std::vector<int> pauses;
    std::function<void()> OnPause;

private:
    fs::path start_;
};

TEST_F(DemoWindow, AStepOnTheOpenDocumentOpensAndClosesNothing) {
    // Set by hand, since the step is played directly and no demonstration has been started that
    // would set it.
    DemoPlaying = true;
    Play(DemoStep(App::kDemoOpenCAD, 2, House(), "first line", "second line"));
    ASSERT_TRUE(core.IsDocumentOpen());
    EXPECT_EQ(core.GetDocumentPath(), House());
    EXPECT_EQ(core.GetDocument()->GetSetubi().spareText1, "first line");
    EXPECT_EQ(core.GetDocument()->GetSetubi().spareText2, "second line");
    // The step's wait is in seconds and the pause in milliseconds, so a wait of 2 is recorded as
    // 2000.
    EXPECT_EQ(pauses, std::vector<int>{2000});
    EXPECT_EQ(window->windowTitle().toStdString(),
              App::ProgramValues().ProductCaption + " - Demo");
    // The address is kept to tell the same document from an equal one: had a later step opened the
    // file again, the comparison would be with another object.
    const Tkage* opened = core.GetDocument();
    Play(DemoStep(App::kDemoOpenIV, 2, House()));
    Play(DemoStep(App::kDemoCloseVSMFile, 0, House()));
    EXPECT_EQ(core.GetDocument(), opened);
    EXPECT_TRUE(core.IsDocumentOpen());
    EXPECT_EQ(window->ActivePage(), App::TMainForm::kIvPage);
    // The OpenIV step also waits 2 seconds but records 5000: a step that shows a result page adds
    // 3000 ms to its own wait. The CloseVSMFile step with a wait of 0 adds no entry.
    EXPECT_EQ(pauses, (std::vector<int>{2000, 5000}));

    // A CloseVSMFile step naming another file closes the document.
    Play(DemoStep(App::kDemoCloseVSMFile, 0, App::DemoFolderFile("other.vsm")));
    EXPECT_FALSE(core.IsDocumentOpen());
    // The first step put its captions into the document's spare texts, yet closing raises no
    // question about changes.
    EXPECT_TRUE(Messages().empty());
}

TEST_F(DemoWindow, EconomyStepsShowTheirOwnTabsAndDialogStepsDoNotWait) {
    DemoPlaying = true;
    // Each command is paired with the chart tab it has to bring to the front; all three share the
    // economy page, so checking the page alone would not tell them apart.
    const std::pair<int, QWidget*> steps[] = {{App::kDemoOpenCostYearlyGrp, window->Sht_YearlyGraph},
                                              {App::kDemoOpenRecovGrp, window->Sht_RecovGraph},
                                              {App::kDemoOpenChargeGrp, window->Sht_ChargeGraph}};
    for (const auto& [command, tab] : steps) {
        Play(DemoStep(command, 0, House()));
        EXPECT_EQ(window->ActivePage(), App::TMainForm::kEconomyPage);
        EXPECT_EQ(window->EconomicsChart_PC->currentWidget(), tab) << command;
    }
    // The waits are 0 here, so each 3000 is just the extra time of a result step.
    EXPECT_EQ(pauses, (std::vector<int>{3000, 3000, 3000}));
    pauses.clear();
    // The colour steps carry a wait of 4 seconds on purpose: the list has been emptied, and it
    // must still be empty after both of them.
    Play(DemoStep(App::kDemoMdlColInverter, 4, House()));
    EXPECT_EQ(core.GetDocument()->GetModuleColorMode(), 2);
    Play(DemoStep(App::kDemoMdlColNormal, 4, House()));
    EXPECT_EQ(core.GetDocument()->GetModuleColorMode(), 0);
    EXPECT_TRUE(pauses.empty());
}

TEST_F(DemoWindow, AReflectedLightStepWithoutFlaggedArraysNeitherRunsNorWaits) {
    DemoPlaying = true;
    Play(DemoStep(App::kDemoOpenCAD, 0, House()));
    pauses.clear();
    Tkage& document = *core.GetDocument();
    // Establishes the precondition of the test: no array of the sample is flagged for reflected
    // light. If the sample ever gained one, the step would have work to do and the checks below
    // would mean nothing.
    for (unsigned i = 0; i < document.GetPanelCount(); ++i) {
        ASSERT_FALSE(document.GetPanel(i)->ReflectedLightVisible);
    }
    // The wait of 5 seconds would appear as a pause had the step run; it must be dropped along
    // with the calculation.
    Play(DemoStep(App::kDemoDrawNewHanshaLocus, 5, House()));
    EXPECT_TRUE(document.Loci.empty());
    EXPECT_FALSE(document.ReflectionLoci);
    EXPECT_FALSE(window->IsDemoLocusShown());
    EXPECT_TRUE(pauses.empty());
}

TEST_F(DemoWindow, ALocusStepLeavesItsTraceAndTheNextRunDrawsIt) {
    DemoPlaying = true;
    // The document has no loci yet, so this step simulates them and writes the trace beside the
    // project, under its name with the extension trc.
    Play(DemoStep(App::kDemoDrawLocus, 0, House()));
    ASSERT_FALSE(core.GetDocument()->Loci.empty());
    EXPECT_TRUE(window->IsDemoLocusShown());
    EXPECT_EQ(pauses, std::vector<int>{3000});
    const std::string trace = ProgramFile("demo/house.trc");
    ASSERT_TRUE(Exists(trace));
    // The step shows the loci in the locus view, its menu beside Stop Demo.
    EXPECT_TRUE(window->IsLocusDisplay());
    EXPECT_TRUE(core.GetDocument()->LociShown);
    // Walks the whole menu bar, so it catches an item left visible as well as one wrongly hidden.
    // Three locus items are known by their object names, the fourth by its pointer.
    for (QAction* action : window->menuBar()->actions()) {
        const QString name = action->objectName();
        const bool shown = name == QLatin1String("LocusCloseItem") ||
                           name == QLatin1String("PrintLocusItem") ||
                           name == QLatin1String("LocusIndexItem") || action == window->StopDemoItem;
        EXPECT_EQ(action->isVisible(), shown) << name.toStdString();
    }
    EXPECT_FALSE(window->CAD_x_sclb->isVisible());
    UiGrab::Save(window->grab(), QStringLiteral("demo_locus_step.png"));
    // The next step leaves the locus view; the demonstration keeps its menu
    // and the tool bar to itself.
    Play(DemoStep(App::kDemoOpenCAD, 0, House()));
    EXPECT_FALSE(window->IsDemoLocusShown());
    EXPECT_FALSE(window->IsLocusDisplay());
    // The loci leave memory, but the trace stays on disk; that is what lets the document come back
    // with its loci when it is opened again below.
    EXPECT_TRUE(core.GetDocument()->Loci.empty());
    EXPECT_TRUE(window->CAD_x_sclb->isVisible());
    EXPECT_FALSE(window->ToolBar->isEnabled());
    for (QAction* action : window->menuBar()->actions()) {
        EXPECT_EQ(action->isVisible(), action == window->StopDemoItem)
            << action->objectName().toStdString();
    }

    // Opened again, the sample brings its loci: nothing is simulated.
    Play(DemoStep(App::kDemoCloseVSMFile, 0, App::DemoFolderFile("none.vsm")));
    // The step before named another file, which closes the document. This one therefore really
    // reads the project from disk instead of keeping the open one.
    Play(DemoStep(App::kDemoOpenCAD, 0, House()));
    ASSERT_FALSE(core.GetDocument()->Loci.empty());
    // Read before the file is removed, to show that the trace the document was opened with had
    // content.
    const std::string before = Bytes(trace);
    // With the trace deleted, a file at this path after the next step could come only from a new
    // simulation; its absence shows that the loaded loci were used.
    fs::remove(trace);
    Play(DemoStep(App::kDemoDrawLocus, 0, House()));
    EXPECT_TRUE(window->IsDemoLocusShown());
    EXPECT_FALSE(Exists(trace)) << "simulated again";
    EXPECT_FALSE(before.empty());
}

// The trace the locus step leaves beside the document is written as every
// file of the program: a read-only trace is refused and kept, a link stays
// and the file it leads to takes the trace, and past the file-size limit the
// write fails and keeps the trace that stood there.
TEST_F(DemoWindow, TheLocusTraceIsWrittenAsEveryFileOfTheProgram) {
    DemoPlaying = true;
    Play(DemoStep(App::kDemoDrawLocus, 0, House()));
    const Tkage& document = *core.GetDocument();
    ASSERT_FALSE(document.Loci.empty());
    // The size of a normal trace sets the limit for the failing write: half of it is too small for
    // the whole trace, so the write breaks off part way. The check for more than 64 bytes keeps
    // that half from being trivially small.
    const std::size_t size = Bytes(ProgramFile("demo/house.trc")).size();
    ASSERT_GT(size, 64u);
    WriterRule::ExpectWriterFollowsTheRule(
        Work("rule"), "house.trc",
        [&](const std::string& trace) {
            // The rule's helper hands over the path of the trace, while WriteLocusTrace takes the
            // path of the document. The extension is swapped back, so house.trc is passed on as
            // house.vsm.
            return App::TMainForm::WriteLocusTrace(fs::path(trace).replace_extension(".vsm").string(),
                                              document);
        },
        size / 2);
}

// A sample saved under a new name records the trace it took along. The locus
// step shows the loci of that trace, and when it simulates the day again (its
// loci cleared by the step before) it leaves the recorded trace in place: the
// sample opens again with its own trace and no message.
TEST_F(DemoWindow, ALocusStepLeavesTheTraceADocumentRecords) {
    const std::string source = Work("house.vsm");
    fs::copy_file(House(), source);
    // A trace of one locus with 2 steps. That step count serves as a mark: loci with 2 steps come
    // from this trace, loci with another count come from a simulated day.
    const std::string trace = LocusTrace(2);
    Put(Work("house.trc"), trace);
    ASSERT_TRUE(core.OpenDocumentFile(source));
    const std::string traced = App::DemoFolderFile("traced.vsm");
    const std::string tracedTrace = App::DemoFolderFile("traced.trc");
    // Answers the file dialog of Save As with the new path. It is removed straight after the save,
    // as it refers to a local variable.
    core.AskSavePath = [&](const std::string&) { return traced; };
    core.FileSaveAs();
    core.AskSavePath = nullptr;
    ASSERT_EQ(core.GetDocumentPath(), traced);
    // Save As has to carry the trace along under the new name, byte for byte; everything below
    // rests on that copy.
    ASSERT_EQ(Bytes(tracedTrace), trace);
    core.CloseDocument();

    DemoPlaying = true;
    // Counted after the setup, whose save may have shown messages of its own; the end of the test
    // compares with this number.
    const std::size_t shown = Messages().size();
    Play(DemoStep(App::kDemoDrawLocus, 0, traced));
    ASSERT_EQ(core.GetDocument()->Loci.size(), 1u);
    EXPECT_EQ(core.GetDocument()->Loci.front().stepCount, 2);
    // Clears the loci while the document stays open, so the next locus step finds none in memory
    // and has to simulate the day.
    Play(DemoStep(App::kDemoOpenCAD, 0, traced));
    ASSERT_TRUE(core.GetDocument()->Loci.empty());
    Play(DemoStep(App::kDemoDrawLocus, 0, traced));
    EXPECT_TRUE(window->IsDemoLocusShown());
    ASSERT_FALSE(core.GetDocument()->Loci.empty());
    // A count other than 2 proves that these loci were calculated and not taken from the recorded
    // trace, which makes the comparison of the file's bytes below meaningful.
    EXPECT_NE(core.GetDocument()->Loci.front().stepCount, 2) << "the day was not simulated";
    EXPECT_TRUE(Bytes(tracedTrace) == trace) << "the recorded trace was replaced";

    Play(DemoStep(App::kDemoCloseVSMFile, 0, App::DemoFolderFile("none.vsm")));
    // Opened from disk once more, the document shows 2 steps again: the simulated loci lived in
    // memory and did not reach the recorded file.
    Play(DemoStep(App::kDemoOpenCAD, 0, traced));
    ASSERT_EQ(core.GetDocument()->Loci.size(), 1u);
    EXPECT_EQ(core.GetDocument()->Loci.front().stepCount, 2);
    EXPECT_EQ(Messages().size(), shown);
}

TEST_F(DemoWindow, AYieldStepCalculatesItsDayAndAMissingFileIsReportedOnce) {
    DemoPlaying = true;
    Play(DemoStep(App::kDemoDrawPowerSum, 1, House()));
    const Twatt& watt = core.GetWatt();
    // The step chooses its own day, 21 June, whatever the project was last calculated for.
    EXPECT_EQ(watt.calcMode, 0);
    EXPECT_EQ(watt.calcMonth, 6);
    EXPECT_EQ(watt.calcDay, 21);
    EXPECT_FALSE(watt.results.empty());
    // A wait of 1 second gives exactly 1000: the yield step does not add the 3 seconds of the
    // result pages.
    EXPECT_EQ(pauses, std::vector<int>{1000});

    // Two steps name the same missing file, and one message has to be enough for both. The sample
    // opened before is closed too, so later steps cannot go on with the wrong project.
    const std::string missing = App::DemoFolderFile("sample01.vsm");
    Play(DemoStep(App::kDemoOpenCAD, 0, missing));
    Play(DemoStep(App::kDemoDrawPowerWin, 0, missing));
    EXPECT_FALSE(core.IsDocumentOpen());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find(missing), std::string::npos);
}

// The demonstration's yield step runs as the window's Calculate does: its
// project, saved with output control switched on but not yet applied, is
// curtailed by the control (30 % of the PV capacity from 10:00 to 14:00 on
// 21 June), and the report of the step's results names the control and its
// capacity.
TEST_F(DemoWindow, AYieldStepCommitsTheProjectsOutputControl) {
    constexpr double kRate = 30.0;
    ASSERT_TRUE(core.OpenDocumentFile(House()));
    {
        Twatt& watt = core.GetWatt();
        // This is a copy; the changes take effect when it is handed back with
        // SetOutputPowerControl.
        PowerControl::TOutputPowerControl control = watt.GetOutputPowerControl();
        control.Enabled = true;
        control.SetTarget(PowerControl::TargetPv);
        // The existing patterns are fetched first and the new one is appended, so SetPatterns
        // replaces the list without losing any of them.
        std::vector<PowerControl::TPattern> patterns;
        control.GetPatterns(patterns);
        PowerControl::TPattern midday;
        midday.Id = 1;
        // A rate holds from its time until the next entry: 30 % from 10:00, then 100 %, which is
        // no limit, from 14:00.
        midday.SetRate(PowerControl::PatternTimeOf(10, 0), kRate);
        midday.SetRate(PowerControl::PatternTimeOf(14, 0), 100.0);
        patterns.push_back(midday);
        control.SetPatterns(patterns);
        // A pattern acts on the days it is assigned to. The day chosen is the 21 June that the
        // yield step calculates; on another day the control would have nothing to curtail.
        control.SetPatternIdOfDay(Ttime(2016, 6, 21, 0, 0, 0), 1);
        watt.SetOutputPowerControl(control);
        // The state to be saved is a control that is enabled but not applied. If it were applied
        // already, the step could pass without committing anything.
        ASSERT_FALSE(watt.IsOutputControlApplied());
        ASSERT_TRUE(core.WriteDocument(House()));
    }
    core.CloseDocument();

    DemoPlaying = true;
    Play(DemoStep(App::kDemoDrawPowerSum, 0, House()));
    const Twatt& watt = core.GetWatt();
    ASSERT_FALSE(watt.results.empty()) << (Messages().empty() ? "" : Messages().back());
    EXPECT_TRUE(watt.IsOutputControlApplied());
    const double capacity = watt.GetPvCapacity(-1);
    ASSERT_GT(capacity, 1.0);
    // With a capacity of 5.00, for example, the limit is 5.00 * 30 / 100 = 1.50.
    const double limit = capacity * kRate / 100.0;
    // From 10:00 to 14:00 the AC output stops at the limit while the DC
    // output of noon lies well above it.
    double largest = 0.0;
    double noonDc = 0.0;
    for (const TDataEachTime& r : watt.results) {
        // The range leaves out 14:00 itself, because the rate is back at 100 % from that moment.
        if (r.time.GetHour() >= 10 && r.time.GetHour() < 14) {
            largest = std::max(largest, r.GetValue(ChAcEnergy, -1));
        }
        if (r.time.GetHour() == 12 && r.time.GetMinute() == 0) {
            noonDc = r.GetValue(ChDcEnergy, -1);
        }
    }
    // The largest value must equal the limit, not just stay below it: a dull day would also stay
    // below, while equality shows that the control did the cutting. The DC check confirms that
    // more power was there to cut.
    EXPECT_NEAR(largest, limit, 1e-9);
    EXPECT_GT(noonDc, limit + 1.0);
    const std::string csv = ProgramFile("demo/report.csv");
    ASSERT_TRUE(App::SavePowerReportCsv(core, csv));
    std::string bytes;
    ASSERT_TRUE(Platform::Files::ReadWholeFile(csv, bytes));
    const auto& texts = Translation::TransString().GetVesmiraIni()->OutputPowerControl;
    char capacityText[32];
    // The report prints the capacity with two decimals, so the expected text is formatted the same
    // way.
    std::snprintf(capacityText, sizeof capacityText, "%.2f", capacity);
    for (const std::string& line :
         {texts.ReportOutputPowerControl + "," + texts.Valid,
          texts.ReportTargetCapacity + "," + std::string(capacityText)}) {
        // The texts are in UTF-8 and are converted to the report's encoding before the search. The
        // line end is part of the search text, so a longer value starting with the same digits
        // does not match.
        EXPECT_NE(bytes.find(Platform::Codec::FromUtf8(line + "\r\n")), std::string::npos)
            << line << "\n"
            << bytes;
    }
}

// The demonstration's yield step on a project saved with other months
// selected (January to March, as a run of those months leaves it): the day's
// month joins the selection, as it does for the period dialog's day, and the
// report of the step holds the day's rows.
TEST_F(DemoWindow, AYieldStepSelectsTheMonthOfItsDay) {
    ASSERT_TRUE(core.OpenDocumentFile(House()));
    // January to March are selected and June is not, so the day of the step lies outside the saved
    // selection.
    core.GetWatt().monthSelected = {true, true, true, false, false, false,
                                    false, false, false, false, false, false};
    ASSERT_TRUE(core.WriteDocument(House()));
    core.CloseDocument();

    DemoPlaying = true;
    Play(DemoStep(App::kDemoDrawPowerSum, 0, House()));
    const Twatt& watt = core.GetWatt();
    // One day in steps of ten minutes: 24 * 6 = 144 results.
    ASSERT_EQ(watt.results.size(), 144u) << (Messages().empty() ? "" : Messages().back());
    const int month = watt.results.front().time.GetMonth();
    const std::array<bool, 12>& months = watt.GetResultMonths();
    for (int m = 1; m <= 12; ++m) {
        // The array counts from 0 and the months from 1. For a day in June the months 1, 2, 3 and
        // 6 must be set, at the indices 0, 1, 2 and 5, and the other eight must be clear.
        EXPECT_EQ(months[static_cast<std::size_t>(m - 1)], m <= 3 || m == month) << m;
    }
    const std::string csv = ProgramFile("demo/report.csv");
    ASSERT_TRUE(App::SavePowerReportCsv(core, csv));
    std::string bytes;
    ASSERT_TRUE(Platform::Files::ReadWholeFile(csv, bytes));
    // One row an hour, from midnight to 23:00.
    for (const char* hour : {"\r\n00:00,", "\r\n12:00,", "\r\n23:00,"}) {
        // The line break in front ties each hour to the start of a row, so the same digits
        // elsewhere in the report do not count.
        EXPECT_NE(bytes.find(hour), std::string::npos) << hour << "\n" << bytes;
    }
}

// Without its script, or with a script of no steps, the demonstration says
// why it cannot play, naming the file, and plays nothing: the window stays
// as it was, the project is not asked about. (It waited on an empty stage,
// saying nothing, until stopped: the first pause stops it here.)
TEST_F(DemoWindow, WithoutAScriptItSaysWhyItCannotPlay) {
    const auto& texts = Translation::TransString().GetVesmiraIni()->Message;
    OnPause = [this] { window->StopDemoItemClick(); };
    struct TCase {
        const char* name;
        bool file;
        // A reference into the loaded language texts, which outlive the table of cases.
        const std::string& text;
    };
    for (const TCase& c : {TCase{"no script", false, texts.DemoScriptMissing},
                           TCase{"a script of no steps", true, texts.DemoScriptEmpty}}) {
        SCOPED_TRACE(c.name);
        // Removing a file that does not exist is no error, so the first case needs no check of its
        // own.
        fs::remove(Script());
        if (c.file) {
            // A director without actions still writes a file, which gives a script that exists but
            // holds no steps.
            TDemoDirector().Save(Script());
            ASSERT_TRUE(fs::exists(Script()));
        }
        const std::size_t before = Messages().size();
        window->StartDemoItemClick();
        ASSERT_EQ(Messages().size(), before + 1);
        EXPECT_NE(Messages().back().find(Localisation::FormatText(c.text, Script())),
                  std::string::npos)
            << Messages().back();
        EXPECT_TRUE(pauses.empty());
        EXPECT_FALSE(DemoPlaying);
        EXPECT_FALSE(window->StopDemoItem->isVisible());
        EXPECT_TRUE(window->ToolBar->isEnabled());
        EXPECT_TRUE(Director().Actions.empty());
    }
}

TEST_F(DemoWindow, TheTimerModePlaysOneStepATickAndEndsWithNoDocument) {
    TDemoDirector script;
    script.TimerMode = true;
    // Both steps have a wait of 0, and in timer mode the pause hook must not be called even for
    // the page that otherwise adds 3 seconds.
    script.Actions = {DemoStep(App::kDemoOpenCAD, 0, House(), "", "caption"),
                      DemoStep(App::kDemoOpenIV, 0, House())};
    script.Save(Script());
    window->StartDemoItemClick();
    EXPECT_TRUE(DemoPlaying);
    EXPECT_TRUE(window->DemoDispatcher->isActive());
    EXPECT_EQ(window->DemoDispatcher->interval(), 500);
    EXPECT_TRUE(window->StopDemoItem->isVisible());
    EXPECT_FALSE(window->ToolBar->isEnabled());
    for (QAction* action : window->menuBar()->actions()) {
        EXPECT_EQ(action->isVisible(), action == window->StopDemoItem)
            << action->text().toStdString();
    }
    // The tick handler is called directly, so the test does not depend on real time. Each call
    // plays one step and moves Position on by one.
    window->DemoDispatcherTimer();
    EXPECT_TRUE(core.IsDocumentOpen());
    EXPECT_EQ(Director().Position, 1);
    window->DemoDispatcherTimer();
    EXPECT_EQ(window->ActivePage(), App::TMainForm::kIvPage);
    EXPECT_TRUE(pauses.empty()); // waits are the timer's

    // Starting again stops it; the next tick ends it.
    window->StartDemoItemClick();
    // Stopping takes two stages. The click ends the playing state, frees the tool bar and raises
    // Abort; the document and the timer stay until the next tick, which closes the one, stops the
    // other and lowers Abort again.
    EXPECT_FALSE(DemoPlaying);
    EXPECT_TRUE(ProgramState().Abort);
    EXPECT_TRUE(window->ToolBar->isEnabled());
    window->DemoDispatcherTimer();
    EXPECT_FALSE(window->DemoDispatcher->isActive());
    EXPECT_FALSE(core.IsDocumentOpen());
    EXPECT_FALSE(ProgramState().Abort);
    EXPECT_EQ(window->size(), QSize(648, 569));
    EXPECT_FALSE(window->StopDemoItem->isVisible());
    EXPECT_TRUE(window->Item(QStringLiteral("File"))->isVisible());
}

// The demonstration replaces the open project: with unsaved edits it asks the
// question of every replacement first. Cancel keeps the project and plays
// nothing; Save saves it, then the demonstration plays.
TEST_F(DemoWindow, TheDemonstrationAsksAboutTheOpenProjectsEditsFirst) {
    TDemoDirector script;
    script.TimerMode = true;
    script.Actions = {DemoStep(App::kDemoOpenCAD, 0, House())};
    script.Save(Script());
    const std::string mine = Work("mine.vsm");
    fs::copy_file(std::string(VSM_DATA_DIR) + "/samples/house.vsm", mine);
    // Kept to show later that answering Save really changed the file.
    const std::string original = Bytes(mine);
    ASSERT_TRUE(core.OpenDocumentFile(mine));
    // The site data is copied, changed and set back; SetSetubi is what marks the document as
    // modified.
    Tsetubi site = core.GetDocument()->GetSetubi();
    site.spareText1 = "my edit";
    core.GetDocument()->SetSetubi(site);
    ASSERT_TRUE(core.IsDocumentModified());
    const std::string question =
        UnescapeNewlines(Translation::TransString().GetVesmiraIni()->Message.SaveBeforeReplacing) +
        "\n" + mine;

    std::size_t shown = Messages().size();
    // The answer is given before the click, because the question is asked and answered while
    // StartDemoItemClick runs.
    sink_.Answer(Message::mrCancel);
    window->StartDemoItemClick();
    ASSERT_EQ(Messages().size(), shown + 1);
    EXPECT_EQ(Messages().back(), question);
    EXPECT_FALSE(DemoPlaying);
    EXPECT_FALSE(window->DemoDispatcher->isActive());
    EXPECT_EQ(core.GetDocumentPath(), mine);
    EXPECT_EQ(core.GetDocument()->GetSetubi().spareText1, "my edit");

    shown = Messages().size();
    sink_.Answer(Message::mrYes);
    window->StartDemoItemClick();
    EXPECT_EQ(Messages().size(), shown + 2) << "the question and the save's notice";
    EXPECT_TRUE(DemoPlaying);
    EXPECT_NE(Bytes(mine), original);
    // Until this tick the user's project is still open. The first step then replaces it with the
    // sample.
    window->DemoDispatcherTimer();
    EXPECT_EQ(core.GetDocumentPath(), House());
    window->StopDemoItemClick();
    window->DemoDispatcherTimer();
    EXPECT_FALSE(core.IsDocumentOpen());
    {
        // A second core reads the file from disk, which proves that the edit was written and was
        // not just left in the first core's memory.
        App::TApplicationCore reader;
        reader.FinishInitialising();
        ASSERT_TRUE(reader.OpenDocumentFile(mine));
        EXPECT_EQ(reader.GetDocument()->GetSetubi().spareText1, "my edit");
    }
}

TEST_F(DemoWindow, TheContinuousModeHearsTheStopBetweenSteps) {
    TDemoDirector script;
    script.Actions = {DemoStep(App::kDemoOpenCAD, 1, House()),
                      DemoStep(App::kDemoOpenInvGrp, 0, House())};
    script.Save(Script());
    OnPause = [this] {
        // The script starts over after its last step: 1000 for OpenCAD, 3000 for OpenInvGrp, then
        // 1000 for OpenCAD again. The stop comes in that third pause, so the second step of the
        // second round must not run.
        if (pauses.size() == 3) {
            window->StopDemoItemClick();
        }
    };
    window->StartDemoItemClick(); // returns once stopped
    EXPECT_EQ(pauses, (std::vector<int>{1000, 3000, 1000}));
    EXPECT_FALSE(DemoPlaying);
    EXPECT_TRUE(Director().Stopped);
    EXPECT_FALSE(core.IsDocumentOpen());
    EXPECT_EQ(window->size(), QSize(648, 569));

    // Without a script nothing plays and nothing waits: the user is told why
    // (WithoutAScriptItSaysWhyItCannotPlay).
    fs::remove(Script());
    // The steps of the last run are still in memory; they are dropped so that nothing but the
    // missing file decides what happens.
    Director().Actions.clear();
    pauses.clear();
    OnPause = [this] { window->StopDemoItemClick(); };
    window->StartDemoItemClick();
    EXPECT_TRUE(pauses.empty());
}

TEST_F(DemoWindow, TheDeveloperOptionShowsTheDemonstrationItems) {
    EXPECT_FALSE(window->Item(QStringLiteral("StartDemoItem"))->isVisible());
    App::ProgramValues().DemoItemsShown = true;
    // The flag is read when the menu states are updated, so setting it alone would not show the
    // items.
    window->UpdateMenuStates();
    for (const char* name : {"StartDemoItem", "ModifyDemoItem"}) {
        QAction* item = window->Item(QString::fromLatin1(name));
        EXPECT_TRUE(item->isVisible() && item->isEnabled()) << name;
        EXPECT_TRUE(window->IsBuilt(QString::fromLatin1(name))) << name;
    }
}

TEST_F(DemoWindow, FromTheMenuTheEditorsScriptPlaysUntilStopDemo) {
    App::ProgramValues().DemoItemsShown = true;
    window->UpdateMenuStates();
    // デモ編集: three steps typed in, OK.
    TestDriver::TModalAnswers answers({[](QWidget* modal) {
        auto* editor = qobject_cast<App::TDemoSettings_frm*>(modal);
        ASSERT_NE(editor, nullptr);
        // The files are given by bare name; the editor places them in the demo folder.
        editor->SetRow(1, {"OpenCAD", "1", "house.vsm", "", "The house sample"});
        editor->SetRow(2, {"MdlColString", "0", "house.vsm", "", ""});
        editor->SetRow(3, {"OpenInvGrp", "0", "house.vsm", "", ""});
        editor->BtnOK->click();
    }});
    window->Item(QStringLiteral("ModifyDemoItem"))->trigger();
    EXPECT_TRUE(answers.Done());
    TDemoDirector saved;
    saved.Load(Script());
    ASSERT_EQ(saved.Actions.size(), 3u);

    // デモ開始 plays it, the captions on the view, until Stop Demo.
    int orange = 0;
    OnPause = [&] {
        // The picture is taken during the first pause, when the step with the caption is the
        // current one. The pending events are processed first so that the view has been painted.
        if (pauses.size() == 1) {
            QApplication::processEvents();
            const QImage view = window->Frame3dCad->grab().toImage();
            for (int y = 0; y < view.height(); ++y) {
                for (int x = 0; x < view.width(); ++x) {
                    // Counts pixels of exactly the caption's colour. Blended pixels at the edges
                    // of the letters are missed, so the test asks for more than 100 and not for an
                    // exact number.
                    orange += view.pixel(x, y) == qRgb(255, 90, 0) ? 1 : 0;
                }
            }
        }
        if (pauses.size() == 4) {
            window->StopDemoItem->trigger();
        }
    };
    window->Item(QStringLiteral("StartDemoItem"))->trigger();
    // Three steps leave two pauses a round, because the colour step does not wait: 1000 and 3000,
    // then the same again until the stop in the fourth.
    EXPECT_EQ(pauses, (std::vector<int>{1000, 3000, 1000, 3000}));
    EXPECT_GT(orange, 100);
    EXPECT_FALSE(DemoPlaying);
    EXPECT_FALSE(core.IsDocumentOpen());
    EXPECT_TRUE(window->Item(QStringLiteral("StartDemoItem"))->isVisible());
}

TEST_F(DemoWindow, TheProgressWindowsCancelStopsTheDemonstration) {
    TDemoDirector script;
    script.TimerMode = true;
    script.Actions = {DemoStep(App::kDemoOpenCAD, 0, House())};
    script.Save(Script());
    // The item as the Japanese language file names it: the progress window's
    // button reads the same.
    window->StopDemoItem->setText(QString::fromUtf8("デモ停止(&D)"));
    window->StartDemoItemClick();
    // Starting the demonstration fills this link, through which the progress window can stop it
    // without knowing the main window.
    ASSERT_TRUE(Progress::StopDemoLink().StopDemo);
    {
        // Created while the demonstration plays, it takes the text of its button from the menu
        // item, including the shortcut mark.
        TCalAbort_frm progress(window.get());
        EXPECT_EQ(progress.CancelBtn->text().toStdString(), "デモ停止(&D)");
    }
    // Stopping through the link leaves the same state as the menu item: playing ends and Abort is
    // raised, and the next tick stops the timer.
    Progress::StopDemoLink().StopDemo();
    EXPECT_FALSE(DemoPlaying);
    EXPECT_TRUE(ProgramState().Abort);
    window->DemoDispatcherTimer();
    EXPECT_FALSE(window->DemoDispatcher->isActive());
}

// ---- the script editor ----

class DemoEditor : public DemoWindow {
protected:
    std::unique_ptr<App::TDemoSettings_frm> Open() {
        // FormShow is called by hand to fill the grid without putting the form on the screen.
        // Tests that look at visibility or layout call show() themselves.
        auto form = std::make_unique<App::TDemoSettings_frm>(window.get(), Director());
        form->FormShow();
        return form;
    }
    static void Fill(App::TDemoSettings_frm& form, int row, const App::TDemoRow& texts) {
        form.SetRow(row, texts);
    }
};

TEST_F(DemoEditor, ApplySavesTheRowsWithACommandAndAFile) {
    auto form = Open();
    // Cells takes the column first and the row second, while setCurrentCell below takes the row
    // first. Row 0 holds the headers and column 0 the row numbers, so the steps begin at row 1.
    EXPECT_EQ(form->DemoActsGrid->Cells(1, 0), "操作");
    EXPECT_EQ(form->DemoActsGrid->Cells(0, 100), "100");
    ASSERT_EQ(form->ChSelect_CB->count(), 28);
    EXPECT_EQ(form->ChSelect_CB->itemText(0), "OpenCAD");
    EXPECT_EQ(form->ChSelect_CB->itemText(27), "ReadXqbat");
    // Rows 2 and 4 lack a file or a command and must be left out; the remaining three move up to
    // the indices 0, 1 and 2. The unknown command in row 5 still counts as a command, so that row
    // is kept.
    Fill(*form, 1, {"OpenCAD", "2", "house.vsm", "one", "two"});
    Fill(*form, 2, {"OpenIV", "3", "", "no file", ""});
    Fill(*form, 3, {"DrawPowerSum", "", "sub\\x.vsm", "", ""});
    Fill(*form, 4, {"", "1", "house.vsm", "", ""});
    Fill(*form, 5, {"NoSuchCommand", "abc", "house.vsm", std::string(120, 'c'), ""});
    form->BtnApply->click();

    TDemoDirector saved;
    saved.Load(Script());
    ASSERT_EQ(saved.Actions.size(), 3u);
    EXPECT_EQ(saved.Actions[0].GetCommand(), App::kDemoOpenCAD);
    EXPECT_EQ(saved.Actions[0].GetWait(), 2);
    EXPECT_EQ(saved.Actions[0].GetFile(), House());
    EXPECT_EQ(saved.Actions[1].GetWait(), 0); // an empty wait
    // The script file keeps the bare file name: sub\x.vsm is read back as x.vsm, though the
    // director in memory still has the sub-folder.
    EXPECT_EQ(saved.Actions[1].GetFile(), App::DemoFolderFile("x.vsm"));
    EXPECT_EQ(saved.Actions[2].GetCommand(), App::kDemoNoCommand);
    EXPECT_EQ(saved.Actions[2].GetWait(), 0); // no number
    // The window's script is the applied one, in memory with its sub-folder.
    ASSERT_EQ(Director().Actions.size(), 3u);
    EXPECT_EQ(Director().Actions[1].GetFile(), App::DemoFolderFile("sub\\x.vsm"));

    // Opened again: the saved script, an unknown command as an empty cell.
    auto again = Open();
    EXPECT_EQ(again->Row(2), (App::TDemoRow{"DrawPowerSum", "0", "x.vsm", "", ""}));
    EXPECT_EQ(again->DemoActsGrid->Cells(1, 3), "");
    // The caption was typed with 120 characters; 99 of them survive in the script.
    EXPECT_EQ(again->DemoActsGrid->Cells(4, 3), std::string(99, 'c'));
    EXPECT_EQ(again->DemoActsGrid->Cells(1, 4), "");
}

// Texts the edition's code page cannot hold would reach the script file as
// '?': Apply and OK refuse them, name the row and leave the file as it was;
// the Japanese edition takes the Japanese caption the Western one refused.
TEST_F(DemoEditor, ACaptionTheCodePageCannotHoldIsRefusedNotWrittenAsQuestionMarks) {
    struct TCase {
        const char* locale;
        App::TDemoRow row;
        bool refused;
    };
    // Each edition has its own limits: the Western code page holds é and the euro sign but neither
    // Japanese letters nor the Greek omega, and the Japanese one holds no é. The third case puts
    // the foreign letter in the file name, which must be checked like the captions.
    const TCase cases[] = {
        {"USA", {"OpenCAD", "1", "house.vsm", "影の影響", ""}, true},
        {"USA", {"OpenCAD", "1", "house.vsm", "", "Ω tracking"}, true},
        {"USA", {"OpenCAD", "1", "家.vsm", "", ""}, true},
        {"USA", {"OpenCAD", "1", "house.vsm", "Café à Zürich", "€ 5"}, false},
        {"JPN", {"OpenCAD", "1", "house.vsm", "影の影響", "発電量"}, false},
        {"JPN", {"OpenCAD", "1", "house.vsm", "Café", ""}, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.row[2] + " " + c.row[3] + c.row[4]);
        // Set before the script is saved and the editor opened, so that both use the code page of
        // this case.
        Platform::SetActiveLocale(c.locale);
        TDemoDirector before;
        // Every case starts from a fresh script with one step, so an accepted case does not leak
        // into the next one.
        before.Actions = {DemoStep(App::kDemoOpenIV, 0, House(), "kept", "")};
        before.Save(Script());
        const std::string bytes = Bytes(Script());
        auto form = Open();
        form->show();
        // The new text goes into row 2, which is the number the refusal has to name; row 1 shows
        // the step already in the script.
        Fill(*form, 2, c.row);
        const std::size_t shown = Messages().size();
        form->BtnOK->click();
        QApplication::processEvents();
        if (c.refused) {
            ASSERT_EQ(Messages().size(), shown + 1);
            EXPECT_EQ(Messages().back(),
                      Localisation::FormatText(
                          Translation::Texts().DemoSettings_frm.NotInCodePage, 2));
            EXPECT_EQ(Bytes(Script()), bytes);
            EXPECT_TRUE(form->isVisible()); // OK kept the editor open
            EXPECT_EQ(form->Row(2), c.row); // with what was typed
        } else {
            EXPECT_EQ(Messages().size(), shown);
            TDemoDirector saved;
            saved.Load(Script());
            ASSERT_EQ(saved.Actions.size(), 2u);
            EXPECT_EQ(saved.Actions[1].GetFile(), App::DemoFolderFile(c.row[2]));
            EXPECT_EQ(saved.Actions[1].GetCaption(0), c.row[3]);
            EXPECT_EQ(saved.Actions[1].GetCaption(1), c.row[4]);
        }
    }
}

// A script that stands there and was not read whole (cut inside its last
// step, or after a whole step, with fewer steps than its count says) or not
// shown whole (more steps than the editor's rows) shows what could be read,
// and Apply keeps it as demo.set.damaged before it writes the script anew,
// and says where; a whole script is written without a copy or a word.
TEST_F(DemoEditor, AScriptNotReadWholeIsKeptBeforeApplyWritesIt) {
    TDemoDirector script;
    script.Actions = {DemoStep(App::kDemoOpenIV, 1, House()),
                      DemoStep(App::kDemoOpenCAD, 2, House()),
                      DemoStep(App::kDemoOpenIV, 3, House())};
    script.Save(Script());
    const std::string whole = Bytes(Script());
    // The records: a 16-bit tag and a 16-bit length; the last is the third step.
    std::size_t lastStep = 0;
    // Each record has a header of 4 bytes, with the length in the bytes 2 and 3, low byte first:
    // 0x2C 0x01 is 300, so the next record starts 304 bytes further on. When the loop ends,
    // lastStep is the offset of the last record.
    for (std::size_t at = 0; at + 4 <= whole.size();) {
        lastStep = at;
        at += 4 + (static_cast<unsigned char>(whole[at + 2]) |
                   static_cast<std::size_t>(static_cast<unsigned char>(whole[at + 3])) << 8);
    }
    ASSERT_GT(lastStep, 0u);
    // One step more than the editor's 100 rows: the last is not shown.
    TDemoDirector longer;
    for (int i = 0; i < 101; ++i) {
        // The second step is OpenCAD here as well, so the check of row 2 below holds for all four
        // cases.
        const int32_t command = i == 1 ? App::kDemoOpenCAD : App::kDemoOpenIV;
        longer.Actions.push_back(DemoStep(command, i, House()));
    }
    longer.Save(Script());
    const std::string tooLong = Bytes(Script());
    const std::string copy = Script() + ".damaged";
    const struct {
        const char* what;
        std::string bytes;
        std::size_t steps;  // shown
    } cases[] = {
        {"whole", whole, 3},
        {"cut after a whole step", whole.substr(0, lastStep), 2},
        {"cut inside its last step", whole.substr(0, whole.size() - 3), 2},
        {"more steps than rows", tooLong, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The copy left by the case before must go, or it could be taken for one made by this
        // case.
        fs::remove(copy);
        Put(Script(), c.bytes);
        auto form = Open();
        EXPECT_EQ(form->DemoActsGrid->Cells(1, 2), "OpenCAD");
        // With 2 steps readable the third row is empty; otherwise it shows the third step.
        EXPECT_EQ(form->DemoActsGrid->Cells(1, 3), c.steps == 2 ? "" : "OpenIV");
        const std::size_t shown = Messages().size();
        form->BtnApply->click();
        TDemoDirector saved;
        saved.Load(Script());
        // For the script of 101 steps this means that Apply writes the 100 rows on show. The step
        // left out survives in the copy, whose bytes are compared below.
        EXPECT_EQ(saved.Actions.size(), c.steps);
        if (c.bytes == whole) {
            EXPECT_FALSE(Exists(copy));
            EXPECT_EQ(Messages().size(), shown);
        } else {
            EXPECT_TRUE(Bytes(copy) == c.bytes);
            ASSERT_EQ(Messages().size(), shown + 1);
            EXPECT_EQ(Messages().back(),
                      Localisation::FormatText(Translation::Texts().Message.DamagedKept, Script(),
                                               copy));
        }
    }
}

TEST_F(DemoEditor, DefaultThenCancelLeavesTheFileAndTheTimerBoxActsAtOnce) {
    TDemoDirector script;
    script.Actions = {DemoStep(App::kDemoOpenIV, 0, House())};
    script.Save(Script());
    const std::string before = Bytes(Script());
    auto form = Open();
    EXPECT_EQ(form->DemoActsGrid->Cells(1, 1), "OpenIV");
    // The default script fills the rows 1 to 32. It replaces what the grid shows but not the file,
    // as the unchanged bytes after Cancel prove.
    form->BtnDefault->click();
    EXPECT_EQ(form->DemoActsGrid->Cells(1, 1), "OpenCAD");
    EXPECT_EQ(form->DemoActsGrid->Cells(3, 32), "house.vsm");
    EXPECT_EQ(form->DemoActsGrid->Cells(1, 33), "");
    // The timer box writes to the director on the click itself, without Apply, and Cancel does not
    // take it back.
    form->TimerAvailable_cb->click();
    EXPECT_TRUE(Director().TimerMode);
    form->BtnCancel->click();
    EXPECT_EQ(Bytes(Script()), before);
    EXPECT_TRUE(Director().TimerMode);
}

TEST_F(DemoEditor, RowCommandsAskWhereTheyLoseARow) {
    auto form = Open();
    Fill(*form, 1, {"OpenCAD", "1", "a.vsm", "x", ""});
    Fill(*form, 2, {"OpenIV", "2", "b.vsm", "", ""});
    form->DemoActsGrid->setCurrentCell(1, 1);
    // The empty row goes in at the current row and pushes the others down by one: OpenCAD moves
    // from 1 to 2, OpenIV from 2 to 3.
    form->InsertItemClick(); // the last row is empty: nothing asked
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(form->Row(1), App::TDemoRow{});
    EXPECT_EQ(form->Row(2)[0], "OpenCAD");
    EXPECT_EQ(form->Row(3)[0], "OpenIV");

    // Fills the last row, so that another insertion would push this step out of the grid and has
    // to be confirmed.
    Fill(*form, 100, {"OpenIV", "0", "last.vsm", "", ""});
    sink_.Answer(Message::mrNo);
    form->InsertItemClick();
    EXPECT_EQ(Messages().size(), 1u);
    // The answer was No, so nothing has moved.
    EXPECT_EQ(form->Row(2)[0], "OpenCAD");
    sink_.Answer(Message::mrYes);
    form->InsertItemClick();
    EXPECT_EQ(form->Row(3)[0], "OpenCAD");
    // After Yes row 100 holds what row 99 held, which is nothing; the step typed there is lost.
    EXPECT_EQ(form->Row(100)[0], "");

    // Row 3 now holds OpenCAD and row 4 OpenIV. Deleting row 3 closes the gap, and OpenIV moves
    // up.
    form->DemoActsGrid->setCurrentCell(3, 1);
    sink_.Answer(Message::mrYes);
    form->DeleteItemClick();
    EXPECT_EQ(form->Row(3)[0], "OpenIV");

    form->CopyItemClick();
    form->DemoActsGrid->setCurrentCell(10, 1);
    form->PasteItemClick();
    EXPECT_EQ(form->Row(10), form->Row(3));
    // Cut does not fill the row clipboard.
    form->DemoActsGrid->setCurrentCell(3, 1);
    form->CutItemClick();
    EXPECT_EQ(form->Row(3), App::TDemoRow{});
    form->DemoActsGrid->setCurrentCell(11, 1);
    form->PasteItemClick();
    EXPECT_EQ(form->Row(11)[0], "OpenIV");
}

TEST_F(DemoEditor, TheCommandChooserSitsOnTheCellAndWritesIt) {
    auto form = Open();
    form->show();
    // Row 4, column 1: the chooser appears on the command column and goes away on the wait column
    // beside it.
    form->DemoActsGrid->setCurrentCell(4, 1);
    ASSERT_TRUE(form->ChSelect_CB->isVisible());
    EXPECT_EQ(form->ChSelect_CB->currentIndex(), 0);
    form->ChSelect_CB->setCurrentIndex(form->ChSelect_CB->findText("DrawIV"));
    // The exit handler is called directly; it is what carries the chosen text into the cell.
    form->ChSelect_CBExit();
    EXPECT_EQ(form->DemoActsGrid->Cells(1, 4), "DrawIV");
    form->DemoActsGrid->setCurrentCell(4, 2);
    EXPECT_FALSE(form->ChSelect_CB->isVisible());
    form->DemoActsGrid->setCurrentCell(4, 1);
    // Coming back to the cell, the chooser takes its selection from the cell's text.
    EXPECT_EQ(form->ChSelect_CB->currentText(), "DrawIV");
    // Scrolled out of sight, it goes.
    form->DemoActsGrid->scrollToBottom();
    EXPECT_FALSE(form->ChSelect_CB->isVisible());

    const std::string reference = App::TDemoSettings_frm::CommandReferenceText();
    // 27 lines for the 28 commands of the chooser: ReadXqbat can be chosen but is left out of the
    // reference.
    EXPECT_EQ(std::count(reference.begin(), reference.end(), '\n'), 27);
    EXPECT_EQ(reference.find("ReadXqbat"), std::string::npos);
    EXPECT_EQ(reference.substr(0, reference.find('\n')),
              "OpenCAD             " + App::DemoCommandDescription(App::kDemoOpenCAD));
}

TEST_F(DemoEditor, TheDefaultScriptInBothEditions) {
    for (const char* locale : {"JPN", "USA"}) {
        Platform::SetActiveLocale(locale);
        // Built after the locale is set, so its header texts come from that edition.
        auto form = Open();
        form->show();
        form->BtnDefault->click();
        // Puts the command chooser on a cell, so that the saved picture shows it in place.
        form->DemoActsGrid->setCurrentCell(2, 1);
        QApplication::processEvents();
        EXPECT_EQ(form->DemoActsGrid->Cells(2, 0),
                  std::string(locale) == "JPN" ? "ウェイト(秒)" : "Wait(Sec)");
        // The wait column fits its header.
        EXPECT_GE(form->DemoActsGrid->columnWidth(2),
                  form->DemoActsGrid->fontMetrics().horizontalAdvance(
                      QString::fromStdString(form->DemoActsGrid->Cells(2, 0))));
        // The grid must end within the form, whatever the widths its columns take from the header
        // texts.
        EXPECT_LE(form->DemoActsGrid->geometry().right(), form->width());
        UiGrab::Save(form->grab().toImage(),
                     QStringLiteral("demosettings_%1.png").arg(QString::fromLatin1(locale)));
    }
}

TEST_F(DemoWindow, ThePlayingWindowDrawsTheCaptionsOverTheView) {
    TDemoDirector script;
    script.TimerMode = true;
    script.Actions = {DemoStep(App::kDemoOpenCAD, 0, House(), "Captions over the view",
                               "the second line, a little to the right")};
    script.Save(Script());
    // Gives the view enough width for the captions.
    window->resize(1000, 700);
    window->StartDemoItemClick();
    window->DemoDispatcherTimer();
    QApplication::processEvents();
    ASSERT_TRUE(core.IsDocumentOpen());
    // The view holds a pointer to the window's own director and draws the captions from it, so
    // that director must live as long as the view may paint.
    EXPECT_EQ(window->CadFrame()->DemoCaption, &Director());
    const QImage view = window->Frame3dCad->grab().toImage();
    // The captions' orange is on the view.
    int orange = 0;
    for (int y = 0; y < view.height(); ++y) {
        for (int x = 0; x < view.width(); ++x) {
            const QColor c = view.pixelColor(x, y);
            orange += c.red() == 255 && c.green() == 90 && c.blue() == 0 ? 1 : 0;
        }
    }
    EXPECT_GT(orange, 100);
    UiGrab::Save(window->grab().toImage(), QStringLiteral("demo_playing.png"));
    // A stop in timer mode is completed by the next tick, which closes the document; without it
    // the test would end in the middle of a demonstration.
    window->StopDemoItemClick();
    window->DemoDispatcherTimer();
    EXPECT_FALSE(core.IsDocumentOpen());
}

} // namespace

} // namespace app_ui_demowindow_test_file
