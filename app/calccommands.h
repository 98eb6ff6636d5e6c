#pragma once
// The calculation commands of the main window on the application core: the
// continuous shadow display, the day lists and pre-checks of the shadow locus
// run, the I-V and power menus with the guarded start of the yield run, and
// the import of a measured day in place of a calculated one.
//
// Nothing here opens a window of its own. The main window installs its
// refreshes and its dialogs as the hooks below (a test, scripted stand-ins);
// a refresh that is not installed does nothing, a dialog that is not
// installed counts as cancelled. Every refusal is a message box shown before
// anything changes.
//
// Files: calccommands.cpp (checks shared by the commands), calcshadow.cpp
// (continuous display, reference time), calccollisions.cpp (the collision
// walks over a period), calclocus.cpp (locus day lists and pre-checks),
// calcpower.cpp (I-V and power menus, the yield start), calcimport.cpp
// (measured day import).

#include "core/ttime.h"
#include "iv/yieldruncheck.h"
#include "shading/calctime.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class Tkage;
class TTimeConfig;
class TYieldRunDisplay;
class Tbuttai;
namespace Shadow {
class TReflectionRecorder;
}
class Tpanel;
class Tpv;
namespace PowerControl {
class TOutputPowerControl;
}

namespace App {

class TApplicationCore;

// The output-control dialog's result for "applied to the stored results".
constexpr int kOutputControlReflected = 8;

// The ranges the live graph of a yield run starts with.
struct TLiveGraphLimits {
    double power = 0.0;       // kW
    double current = 0.0;     // A
    double irradiance = 0.0;  // kW/m2
    double stringVoltage = 0.0; // V, the largest of a wired string
};

// The main window's side of the commands.
struct TCalcWindowHooks {
    // The 3D view leaves its mouse-rotation mode.
    std::function<void()> CancelRotation;
    std::function<int()> ActivePage;
    // Makes the page active and sets up its controls.
    std::function<void(int page)> ShowPage;
    // Sets up the controls of a page (the tool buttons of mode 0..3).
    std::function<void(int mode)> SetupPageControls;
    std::function<void()> InvalidateView;
    std::function<void()> RepaintActivePage;
    std::function<void()> SetTimeTrackBars;
    std::function<void(bool enabled)> EnableWindow;
    // Whether the time bar is on, and its panel shown or hidden for a run.
    std::function<bool()> IsTimeBarOn;
    std::function<void(bool shown)> ShowTimeBarPanel;
    // The continuous display's frame: the 3D view redrawn at once.
    std::function<void()> RedrawView;
    // The continuous display's pause after a frame; without one the clock is
    // waited on.
    std::function<void(int milliseconds)> Pause;
    // The continuous display's progress label.
    std::function<void(const std::string& label)> ShowProgressLabel;
    // The I-V page painted after a calculation.
    std::function<void()> PaintIvPage;
    // The power graph drawn at once, and the period choice rebuilt.
    std::function<void()> DrawPowerGraph;
    std::function<void()> SetupPeriodChoice;
    // The live graph of the yield run preset with these ranges.
    std::function<void(const TLiveGraphLimits& limits)> PresetLiveGraphRanges;
    // After a yield run: the economy results recalculated.
    std::function<void()> RecalculateEconomy;
    // The conditions list window refreshed when it is showing.
    std::function<void()> RefreshConditionsList;
    // The page-change handler of the page control: the active page's
    // controls set up and the page redrawn.
    std::function<void()> PageChange;
};

struct TCalcDialogs {
    // The shadow simulation's start, end and step of the document; modal result.
    std::function<int(Tkage& document)> SimulationTime;
    // The reference-time settings on the configuration; modal result.
    std::function<int(TTimeConfig& config)> ReferenceTime;
    // The measured file to read with the filter ("text|pattern|..."); empty
    // when cancelled.
    std::function<std::string(const std::string& filter)> AskMeasuredFile;
    // The I-V results window; modal result.
    std::function<int()> IvResults;
    // The shade-pattern window; modal result.
    std::function<int()> ShadePattern;
    // The I-V graph settings (whether the system is ready, the working module
    // database); modal result.
    std::function<int(bool ready, const Tpv& modules)> IvGraph;
    // The export file to write (filter "text|pattern|...", default
    // extension, folder to start in) and the filter chosen (1 the first);
    // an empty path when cancelled.
    struct TExportChoice {
        std::string path;
        int filterIndex = 1;
    };
    std::function<TExportChoice(const std::string& filter, const std::string& extension,
                                const std::string& folder)>
        AskExportPath;
    // The locus settings dialog on the document; modal result.
    std::function<int(Tkage& document)> LocusSettings;
    // The I-V page drawn into the bitmap file; false when it was not written.
    std::function<bool(const std::string& path)> SaveIvBitmap;
    // The display of a yield run; none runs without one.
    std::function<TYieldRunDisplay*()> RunDisplay;
    // The output-power-control dialog on a copy of the engine's control:
    // its result (1 OK, 8 applied to the results, else cancelled) with the
    // edited copy in edited.
    std::function<int(const PowerControl::TOutputPowerControl& source,
                      PowerControl::TOutputPowerControl& edited)>
        OutputPowerControl;
    // The title of the dialog a hook above showed last: the name of the undo
    // step of a dialog whose edit the commands finish after it.
    std::string ShownTitle;
};

// The main window's side of a locus run.
struct TLocusRunHooks {
    // The model day's locus from the document's locus start to its end by its
    // step, with the 3D view's parameters, appended to the document's list;
    // the recorder takes the day's reflections.
    std::function<void(Shadow::TReflectionRecorder& recorder)> AddDayLocus;
    // A picture of the locus at the index, at twice the view's size.
    std::function<void(int index)> AddDayPicture;
    // The output window over the run's days, recorder and pictures.
    std::function<void(const std::vector<Shadow::TCalcTime>& days,
                       const Shadow::TReflectionRecorder& recorder)>
        ShowOutput;
    // The pictures freed.
    std::function<void()> ReleasePictures;
};

class TCalcCommands {
public:
    explicit TCalcCommands(TApplicationCore& core) : core_(core) {}
    TCalcCommands(const TCalcCommands&) = delete;
    TCalcCommands& operator=(const TCalcCommands&) = delete;

    TCalcWindowHooks Window;
    TCalcDialogs Dialogs;
    // Whether two objects with their plates made for the model time collide;
    // Tbuttai::Intersects unless replaced (tests).
    std::function<bool(const Tbuttai& a, const Tbuttai& b)> CollisionTest;

    // ---- checks shared by the commands ----
    // The I-V system has inverters, strings and modules per string, and with
    // the wiring of the document's PV arrays every inverter has a wired
    // string. Asks nothing and changes nothing.
    bool IsIvSystemReady() const;
    // The document's list of overlapping pairs, rebuilt from the model.
    void RefreshIntersections();

    // ---- the shadow menu (calcshadow.cpp) ----
    // "連続表示": false when refused, cancelled or aborted.
    bool ShadowSimulation();
    // "基準時間選択": the reference-time dialog on the core's configuration;
    // OK writes the settings file.
    void TimeSettings();
    // The tracking pre-check of the continuous display: the model date from
    // the simulation's start to its end. True (after the message) when a
    // tracking array collides.
    bool CheckSimulationTrackingCollisions();

    // ---- the collision walks (calccollisions.cpp) ----
    // The days of the yield period, in order: one day, the month's days, the
    // representative days or every day of the selected months.
    std::vector<Ttime> YieldPeriodDays() const;
    // The yield run's pre-checks over its period; true stops the run.
    bool CheckTrackingCollisions();
    bool CheckTreeCollisions();

    // ---- the locus run (calclocus.cpp) ----
    // Appends the days of the document's period kind.
    static void BuildLocusTimeList(const Tkage& document, std::vector<Shadow::TCalcTime>& list);
    // The pre-checks over a locus list; true stops the run.
    bool CheckLocusTrackingCollisions(const std::vector<Shadow::TCalcTime>& list);
    bool CheckLocusTreeCollisions(const std::vector<Shadow::TCalcTime>& list);
    // The refusals of "影軌跡" before its dialog: true when the run may start.
    bool CanStartLocus();
    // "影軌跡": the refusals, then the run with its pre-checks.
    void ShadowLocus();
    // The run: without shadow casters refused; unless silent the locus
    // dialog first (anything but OK ends it) and the output window after;
    // a silent run keeps its loci in the document. False when it did not run.
    bool RunLocus(bool checks, bool silent);
    // The reflection record of a run written where the user chooses: CSV, or
    // a workbook through a temporary CSV (filter 2). False when cancelled or
    // not written.
    bool WriteLocusRecord(const Shadow::TReflectionRecorder& recorder);
    TLocusRunHooks Locus;

    // ---- the I-V and power menus (calcpower.cpp) ----
    // "計算" of the I-V menu: false when refused.
    bool IVPVCalculation();
    // "計算結果": the results window (modal result); OK writes the settings file.
    void Result();
    // "CSV保存" and "BMP保存": the file asked for in the export folder, which
    // then becomes the chosen file's folder (settings written); the I-V
    // results of the first inverter written there. False when cancelled or
    // the file could not be written.
    bool SaveInCsv();
    bool SaveInBmp();
    // "影パターン": refused while the system is not ready or a PV array
    // overlaps an object.
    void ShadowPattern();
    // "グラフ設定" of the I-V menu: OK on a ready system calculates again.
    void GraphConfig();
    // "電気回路構成" and "パラメータ": through the document's dialogs.
    void ModuleStructure();
    void Parameter();
    // "電力計算設定".
    void SettingsForPowerCalc();
    // "出力制御設定": OK takes the dialog's settings; "発電量に反映" also
    // applies them to the stored results and refreshes what shows them.
    // Returns the dialog's result.
    int OutputPowerControlSetting();
    // "計算" of the power menu, the guarded yield run: false when it did not
    // run (refused, cancelled, a pre-check stopped it, or the run failed).
    bool PowerCalc();
    // The body of a power calculation: the power graph emptied and drawn,
    // the yield run with the core's module database, then, whether it
    // completed or not, the selections from the calculation settings and the
    // report's rows; the caller sets up the period choice once the run flag
    // is clear. False when the run failed or was cancelled (its message was
    // shown).
    bool RunPowerCalculation();
    // The guarded run's part after its checks and its period dialog: the
    // output control applied, auto-save held and the window disabled, the
    // power page (from the I-V and economy pages), the live graph preset, the
    // run, then the economy, the graph and the period choice. Also the
    // demonstration's day. False when the run failed or was cancelled.
    bool RunAndShowPowerCalculation();
    // The demonstration's yield run: the whole check before a yield run
    // without questions (a refusal shows its message and nothing runs), then
    // RunAndShowPowerCalculation. False when it did not run.
    bool RunCheckedPowerCalculation();
    // The module model fits with the light-irradiation factor of every month
    // of the period; false after the fit's message.
    bool CheckModuleFitForPeriod();
    // The ranges of the live graph from the system and the weather source.
    TLiveGraphLimits LiveGraphLimits() const;
    // The axis range (minimum, maximum) of a result item of the live graph;
    // false for an item whose axis is left as it is.
    static bool LiveGraphAxisRange(int item, const TLiveGraphLimits& limits, double& minimum,
                                   double& maximum);
    // The yield run is under way (the power page does not paint).
    bool IsPowerCalcRunning() const { return powerCalcRunning_; }

    // ---- measured data (calcimport.cpp) ----
    // The file filters of the two modes (0 NEDO measurement file, 1 converted).
    static std::string MeasuredDataFilter(int mode);
    // "NEDOデータ" (mode 0) and "変換データ" (mode 1): false when cancelled.
    bool LoadMeasuredData(int mode);

private:
    // What the check before a yield run works on, with CollisionTest.
    RunCheck::TSubject RunCheckSubject();
    // The check's stage or one rule, its refusal shown (a collision with its
    // question) and a far station asked about; false when the run stops.
    bool PassesRunCheck(RunCheck::TStage stage);
    bool PassesRunRule(RunCheck::TRule rule);
    // The refusal's message; false.
    bool ShowRefusal(const RunCheck::TFinding& finding);
    // The model moved to the collision and shown, then the question: OK
    // leaves it there on page 0, Cancel gives the model its instant back.
    // True either way.
    bool AnswerCollisionAt(const std::string& text, const Ttime& instant);
    // A walk's collision answered; false without one.
    bool AnswerWalk(const std::optional<Ttime>& found, const std::string& text);
    // After a collision was found: the message, then OK leaves the model at
    // it on page 0 and Cancel calls restore. True either way.
    bool AnswerCollision(const std::string& text, const std::function<void()>& restore);
    void ShowModelTime();
    void Call(const std::function<void()>& hook) const {
        if (hook) {
            hook();
        }
    }
    int ActivePage() const { return Window.ActivePage ? Window.ActivePage() : 0; }
    void ShowPage(int page);

    // The measured day of the file at the period set made the yield result;
    // false, said, when the file cannot be read (calcimport.cpp).
    bool ImportMeasuredDay(int mode, const std::string& path);
    // The module database of a command: the user's, then the documents' extra modules.
    Tpv WorkingModules() const;
    // The export path chosen in the export folder, which then follows it.
    TCalcDialogs::TExportChoice AskExport(const std::string& filter, const std::string& extension);

    TApplicationCore& core_;
    bool powerCalcRunning_ = false;
};

} // namespace App
