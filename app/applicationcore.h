#pragma once
// The headless owner of the open project: it creates, opens, saves and closes
// the project document with its companion files, keeps the user's settings in
// SETTING.SET between runs and keeps a hidden backup through the auto-save
// service. The main window and batch mode drive it; it asks the user only
// through message dialogs and the dialog hooks below, and reports progress
// through core/progress.h.
//
// The calculation objects join this class as they are built: the I-V
// calculator, the yield engine, the economics model, the result plots and the
// design wizard's record are here; the document reports are not yet. Until then
// their document sections, their result files and their records of the
// settings file are kept as read and written back unchanged (TProjectCarry,
// TSettingCarry), so a project and the user's settings lose nothing.

#include "app/autosave.h"
#include "app/instancelock.h"
#include "app/saveset.h"
#include "cadview/cadoption.h"
#include "core/colorsetting.h"
#include "core/message.h"
#include "core/timeconfig.h"
#include "document/documentfile.h"
#include "document/kage.h"
#include "economics/econo.h"
#include "iv/iv.h"
#include "iv/ivyieldstep.h"
#include "iv/yieldruncheck.h"
#include "model/pvmodule.h"
#include "platform/files.h"
#include "roofplan/fusezuinfo.h"
#include "roofplan/mdlsetparam.h"
#include "yield/rundisplay.h"
#include "yield/systemstep.h"
#include "yield/watt.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class TPowerChohyo;
class TEconoChohyo;
class TCalcCADWizard;

namespace App {

class TDocumentPlots;
struct TModuleConversionDisplay;

// The parts of a project whose owners are not built yet.
struct TProjectCarry {
    // Top-level document sections other than 2 and 17, in file order.
    std::vector<TCarriedSection> Sections;
    // The loci trace (.trc) as read and the document it was read beside; the
    // document holds the loci themselves.
    std::optional<std::string> LociTrace;
    std::string LociTraceSource;
    // The document's record lists the trace saved with it: a trace written
    // beside it later is not that one, and its next open refuses it.
    bool LociTraceRecorded = false;
};

// SETTING.SET records of owners not built yet, by tag, as read.
struct TSettingCarry {
    std::vector<TCarriedSection> Records;
    const TCarriedSection* Find(int32_t tag) const;
    void Put(TCarriedSection record);
};

class TApplicationCore {
public:
    struct TOptions {
        // The command line, the program itself first.
        std::vector<std::string> Arguments;
        // Batch mode: backups are never recovered.
        bool BatchMode = false;
    };

    // Builds the owned objects and the document, recovers backups when no
    // other instance runs, reads the settings file. Writes nothing: the core
    // stays initialising until FinishInitialising.
    explicit TApplicationCore(TOptions options);
    TApplicationCore() : TApplicationCore(TOptions()) {}
    ~TApplicationCore();
    TApplicationCore(const TApplicationCore&) = delete;
    TApplicationCore& operator=(const TApplicationCore&) = delete;

    // From now on the settings file is written.
    void FinishInitialising() { initialising_ = false; }
    bool IsInitialising() const { return initialising_; }

    // ---- command line ----
    // The first argument that names a document (".vsm" in any case) opens;
    // the rest are passed over. False when none opened.
    bool OpenCommandLineDocument();
    // The batch requests of the command line, once: each command file is
    // handed to RunBatchFile in argument order, up to the first that fails.
    // False when one failed or no interpreter was there to run it.
    bool FirstIdle();
    // The batch interpreter: false when the run failed. Without one the
    // first request is reported on standard error and fails.
    std::function<bool(const std::string& commandFile)> RunBatchFile;

    // ---- the document ----
    Tkage* GetDocument() { return document_.get(); }
    const Tkage* GetDocument() const { return document_.get(); }
    bool IsDocumentOpen() const { return documentOpen_; }
    bool IsNewDocument() const { return newDocument_; }
    const std::string& GetDocumentPath() const { return documentPath_; }
    // The backup of the previous path goes; the new path is logged.
    void SetDocumentPath(const std::string& path);
    // The program version stored in the open document; zeros without one.
    const std::array<int32_t, 4>& GetLoadedVersion() const { return loadedVersion_; }
    // The document's I-V calculator (section 3, .idt).
    TIV& GetIV() { return *iv_; }
    const TIV& GetIV() const { return *iv_; }
    // The live I-V chart of the yield runs, not owned; none: no live data.
    void SetLiveIvSink(TLiveIvSink* sink) { ivSystemStep_.SetLiveIvSink(sink); }
    // The document's yield engine (section 4, .wdt).
    Twatt& GetWatt() { return *watt_; }
    const Twatt& GetWatt() const { return *watt_; }
    // The design wizard's record of the document (section 15): made anew with
    // every new, opened or closed document, on its document, calculator and
    // engine; File New marks it for a new project.
    TCalcCADWizard& GetWizard() { return *wizard_; }
    const TCalcCADWizard& GetWizard() const { return *wizard_; }
    // The document's design wizard on the record, the colours and the working
    // module database. OK enters every wired module cell into the I-V
    // system; any other result replaces the record by a fresh one.
    int RunDesignWizard();
    // The wizard command: a run that does not end with OK leaves the inputs
    // as they were.
    int RunDesignWizardKeepingInputs();
    // The document's economics model (sections 5 and 18, .edt).
    TEcono& GetEcono() { return *econo_; }
    const TEcono& GetEcono() const { return *econo_; }
    // The document's result plots (sections 8 to 14 and 24), new with each
    // new or read document.
    TDocumentPlots& GetPlots() { return *plots_; }
    const TDocumentPlots& GetPlots() const { return *plots_; }
    // The economy run on the yield result, in the money units of the yearly,
    // the cost-recovery and the charge plot.
    void RunEconomy();
    // The economy plots' money units back to the currency's defaults.
    void ResetEcoCurrencyScales();
    // The economy run again, then its three plots prepared: channel names
    // and units anew, and the window's automatic ranges of the economy graph
    // settings (RecalculateEconomyGraphs) when it has them.
    void RecalculateEconomy();
    std::function<void()> RecalculateEconomyGraphs;
    // Without a window (batch mode): the core gives the economy graphs their
    // automatic ranges after each economy run and sets up an older
    // document's graphs again, as the window does (RecalculateEconomyGraphs
    // and RebuildOldEconomyGraphs).
    void FitEconomyGraphsWithoutWindow();
    // After a change of currency: the plots' channel names and units in the
    // new currency, the economy run again, and the money axes fitted to the
    // economy's largest values (the yearly plot's charge reduction, the
    // recovery plot's savings and cost, the charge plot's three charges).
    void ApplyCurrencyToEconomyGraphs();
    // The integrated report of the document (the report library's file, kept
    // as section 23): nothing for a new document, a document without one, or a
    // section that cannot be read (which is then written back as it was).
    std::optional<std::string> IntegratedReport() const;
    // Replaces the report; the section is written anew from the bytes.
    void SetIntegratedReport(std::string_view bytes);
    // The report's section as a save writes it, for the steps that hold it:
    // empty when the document has none; read back, an empty image removes it.
    std::vector<char> IntegratedReportImage() const;
    void ReadIntegratedReportImage(const std::vector<char>& image);
    // The three economy graphs fitted to the tables; for a document older
    // than version 5 their settings rebuilt from the state first.
    void AdjustEconomyGraphs(bool oldDocument = false);
    TProjectCarry& GetCarry() { return carry_; }
    const TProjectCarry& GetCarry() const { return carry_; }

    // ---- the power reports (powerreports.cpp) ----
    // The document's power report (its columns are document section 6) and
    // the standard one, whose columns the settings file keeps and new
    // documents take; both read the open document's engine.
    TPowerChohyo& GetPowerReport() { return *powerReport_; }
    TPowerChohyo& GetStandardPowerReport() { return *standardPowerReport_; }
    // The document report's columns replaced by the standard ones, through
    // the column settings' Standard and OK steps, unshown.
    void TakeStandardPowerReportColumns();
    // The document report's columns loaded and written back (packed, rows
    // without a channel dropped) through the column settings' show and OK
    // steps, unshown. Its inverter becomes the result's selected one when
    // inverterCount offers a choice (2 or more), else the whole system.
    void NormalisePowerReportColumns(int inverterCount = 0);

    // ---- the economy reports (economyreports.cpp) ----
    // The document's economy report (its columns are document section 7) and
    // the standard one, whose columns the settings file keeps (record 14) and
    // new documents take; both read the open document's economics model.
    TEconoChohyo& GetEconomyReport() { return *economyReport_; }
    TEconoChohyo& GetStandardEconomyReport() { return *standardEconomyReport_; }
    // The document report's rows anew from the last economy run, for the
    // system capacity of the last yield result.
    void RebuildEconomyReport();
    // The document report's columns replaced by the standard ones, through
    // the column settings' Standard and OK steps, unshown.
    void TakeStandardEconomyReportColumns();

    // ---- the yield calculation ----
    // The module database of calculations: the user's database followed by
    // the modules the documents use beyond it.
    Tpv WorkingModuleDatabase() const;
    // After a yield run, completed or not: the power page's graph of the
    // calculation mode the run had (a year for twelve representative days),
    // all inverters, the result period and display selection from the
    // settings, the document report's rows rebuilt for the whole system.
    void FinishPowerCalculation(int calcMode);
    // The electrical half of the yield step, not owned; every yield engine
    // of the core gets it. Without one a calculation refuses to run.
    void SetSystemStep(TSystemStepCalculator* step);
    // The steps before every yield run, whoever starts it (the window's
    // Calculate and the demonstration through it, batch mode's Calculation
    // and CalcSpecificDay): the output-control capacities taken from the
    // design, a control target without its capacities refused (its error
    // shown), then the control settings committed, so that the reports name
    // the control the run limits by; the mark of imported measured results
    // cleared and the previous results dropped. CalculateYield takes them
    // first. False when refused.
    bool PrepareYieldRun();
    // The yield run of the document with the engine's settings and the
    // module database (with the documents' extra modules), after
    // PrepareYieldRun; on success the result conditions record the run's
    // weather files. False when the run did not take place (its message was
    // shown).
    bool CalculateYield(TYieldRunDisplay* display);
    // A yield run as every path runs it: the auto-save service held,
    // CalculateYield, then FinishPowerCalculation with the calculation mode
    // the run had, whether it ran, failed or threw.
    bool RunYield(TYieldRunDisplay* display);
    // After a run: a warning naming the energy each inverter did not deliver
    // (stopped or over its output limit), when it is worth telling.
    void ReportInverterShortfalls() const;
    // The one-day run of the date (mode 0); the day becomes the report and
    // result-page period.
    bool CalculateSpecificDay(int year, int month, int day, TYieldRunDisplay* display);
    // The engine's period becomes the one day (mode 0), its month selected
    // (the others keep theirs); the day also becomes the report and
    // result-page period.
    void SetSpecificDay(int year, int month, int day);
    // What the check before a yield run (iv/yieldruncheck.h) works on: this
    // core's document, I-V system, engine and colours.
    RunCheck::TSubject RunCheckSubject();

    // ---- the document file ----
    // Writes the document file (no companions) at the path; the previous file
    // stays when anything fails. Also the auto-save service's writer.
    bool WriteDocument(const std::string& path);
    // The bytes WriteDocument would write; empty when they cannot be made.
    std::string DocumentImage();
    // The document and its companion files at the document path, with the
    // messages of a save. False (after "CantSave") when the document or the
    // yield results could not be written.
    bool SaveDocument();
    // Reads the document at the path with its companion files, through
    // temporary copies, into fresh objects that replace the open ones only when
    // the file could be read. Parts that were damaged are dropped and named in
    // a message. False, with a message and nothing changed, when the file
    // cannot be read.
    bool ReadDocument(const std::string& path);
    // The last ReadDocument opened a document with damaged parts.
    bool IsLastReadDamaged() const { return lastReadDamaged_; }
    // The files beside the document the last save left as they were (a
    // refused file without its copy, one not read), each said with its name;
    // empty when it wrote them all.
    const std::vector<std::string>& LastSaveLeftFiles() const { return lastSaveLeft_; }
    // File Save asks for a name: the open document was read damaged (saving
    // over it would lose what could not be read) or lies in the program
    // folder (a bundled sample), and no name has been chosen since.
    bool SaveAsksName() const { return saveAsksName_; }

    // ---- file commands ----
    // Opens a document by path (File Open, command line, dropped files):
    // false without a message when the path is no document; false with the
    // reader's message when it could not be read.
    bool OpenDocumentFile(const std::string& path);
    // Before anything closes or replaces the open project at the user's
    // request (File New and the wizard's new project, File Open, a dropped
    // file, File Close, Exit, the demonstration): true without unsaved edits,
    // else Save (true once saved), Don't save (true) or Cancel (false).
    // Batch runs open without asking.
    bool ConfirmReplaceDocument();
    // The same with its own question (Exit's).
    bool ConfirmReplaceDocument(const std::string& question);
    // The open document holds changes that a save would keep: what a save
    // would write differs from what was opened, created or saved last.
    bool IsDocumentModified();
    // Back to no document: settings written, fresh objects.
    void CloseDocument();
    // A demonstration's document: an open document of another path closes;
    // then, unless the step closes the document, the document at the path is
    // read and becomes the open one (the document folder stays). False, with
    // no document open, when it could not be read.
    bool OpenDemoDocument(const std::string& path, bool stepClosesDocument);
    void FileNew();
    void FileOpen();
    void FileClose();
    void FileSave();
    void FileSaveAs();

    // Dialogs of the user interface: each returns the chosen path, empty when
    // cancelled. Without them a command that needs one does nothing.
    std::function<std::string(const std::string& folder)> AskOpenPath;
    std::function<std::string(const std::string& folder)> AskSavePath;
    // The window's refreshes after a document was created, read or closed.
    std::function<void()> OnShowDocument;
    std::function<void()> OnCloseDocument;
    // The document's notifications, rebound to every new document.
    std::function<void()> OnHistoryChange;
    // The open document is about to be deleted (views bound to it let go), and
    // a new one has taken its place.
    std::function<void()> OnDocumentDeleting;
    std::function<void()> OnDocumentReplaced;
    // A document before version 5 was read: the window's economy graph
    // settings (automatic ranges and series) are rebuilt from the three
    // economy plots after the economy run.
    std::function<void()> RebuildOldEconomyGraphs;
    // The demonstration timer runs (File Close asks nothing then).
    std::function<bool()> IsDemoTimerRunning;

    // ---- the settings file ----
    enum TSettingResult : int {
        kSettingsRead = 0,
        kNoSettingFile = 6,
        kSettingsCutShort = 7,
        kSettingsTooOld = 8,
    };
    // GetSettingsDir()/SETTING.SET.
    static std::string UserSettingPath();
    // Writes the settings file (nothing while initialising or without a
    // document) through a temporary file renamed over it.
    bool WriteSettingFile();
    void SaveSettings() { WriteSettingFile(); }
    // The user's copy, else the program folder's.
    int ReadSettingFile();
    // ReadSettingFile, then the program folder's file in the old form when
    // the first read was not complete and that file is one.
    void LoadSettings();
    // LoadSettings after a project was read: the settings file's default
    // currency is the next new project's, the project keeps its own.
    void LoadSettingsKeepingProjectCurrency();
    // Reads the old 16-bit form from the file; false when it is not one.
    bool ReadOldSettingFile(const std::string& path);

    // ---- owned settings ----
    TColorSetting ColorSetting;
    TTimeConfig TimeConfig;
    Cad::TCadOption CadOption;
    TSettingCarry SettingCarry;
    // The user's defaults for roof plans, handed to the plan editors: the
    // settings of a plan (record 38) and the automatic-layout parameters of
    // house roofs and of racks on buildings (record 40).
    TFusezu_info DefaultPlanSettings;
    Tmdl_set_param HouseLayoutDefaults;
    Tmdl_set_param RackLayoutDefaults;
    // A flag kept only in the settings file (record 10).
    bool SettingsFlag = false;
    bool PhotonData = false;
    bool PeriodChoicePanelVisible = false;
    // The user module database and the modules documents use beyond it.
    Tpv ModuleDatabase;
    std::vector<Tpvmodule> ExtraModules;
    // ---- the outside publisher's module data (photondata.cpp) ----
    // Its database, read from the program folder's MODULE.MDLP the first time
    // the switch is on; while on, calculations and module lists take its
    // modules after the user's.
    Tpv PhotonModules;
    static std::string PhotonModuleFile();
    static bool HasPhotonModuleFile();
    // "Photonデータ使用": the switch set, the database read when needed, the
    // settings file written.
    void SetPhotonData(bool on);
    // The database read once while the switch is on (start-up, after the
    // settings file).
    void LoadPhotonModules();
    // ---- the module-data conversion (moduleconversion.cpp) ----
    // At start-up and after the module database editor's OK, on the user
    // database: the fixed corrections, the notice of entries that need new
    // data, and when entries are not yet adjusted the question whether to
    // convert them (batch runs answer No); on Yes the optimiser runs over
    // them with the display, and the database is saved when one succeeded.
    // Returns the number converted.
    int ConvertModuleData(const TModuleConversionDisplay& display);

    TAutoSave& GetAutoSave() { return *autoSave_; }
    // The auto-save settings dialog closed: with its edited copy (OK) the
    // service takes that setting, then a backup is written and logged when it
    // is on or deleted when it is off; cancelled (null) nothing changes. The
    // settings file is written either way.
    void AutoSaveSettingChosen(const TAutoSave* chosen);
    const TInstanceLock& GetInstanceLock() const { return instanceLock_; }

private:
    bool photonModulesLoaded_ = false;
    // A new document bound to the core's settings and notifications.
    std::unique_ptr<Tkage> CreateZuzi();
    // The parts of the project the document's undo steps record beside its
    // model: the I-V calculator, the yield settings and the wizard's record.
    std::vector<Tkage::TProjectPart> ProjectParts();
    // A new I-V calculator at its initial values with the settings file's
    // curve option.
    std::unique_ptr<TIV> CreateIV() const;
    // A new yield engine with the user standards of the current one, which
    // the settings file keeps.
    std::unique_ptr<Twatt> CreateWatt() const;
    // A new economics model: the default currency and the summary-sheet
    // settings of the settings file kept, the tariff at its defaults in that
    // currency (with the settings file's tariff defaults outside the
    // Japanese edition).
    std::unique_ptr<TEcono> CreateEcono() const;
    // New power reports on the open document and engine; the standard
    // report's columns stay, the document report's with keepDocumentColumns.
    void RebindPowerReports(bool keepDocumentColumns);
    // New economy reports on the economics model; the standard report's
    // columns stay, the document report's go back to the standard layout.
    void RebindEconomyReports();
    // The carried sections with the owned ones written in their place.
    std::vector<TCarriedSection> SectionsToWrite() const;
    void DeleteZuzi();
    // Fresh document and calculation objects in place of the open ones.
    void ReplaceWithFresh();
    void ReadSettingRecord(HBINFILE file, int32_t tag, int32_t length, bool& refused);
    void WriteSettingRecords(HBINFILE file) const;
    // The folders the settings file cannot keep, said once a run each.
    void SayFoldersNotKept();
    std::set<std::string> foldersNotKeptSaid_;
    // The document and its companions at the path, with the save's messages.
    bool SaveDocumentTo(const std::string& path);
    // Before a save over the document this window read or saved last: true
    // when the file is as it left it, else the user's answer to replacing it.
    bool ConfirmSavingOver(const std::string& path);
    // The file at the path is the version this window knows.
    void KeepDocumentStamp(const std::string& path);
    // Keeps the copy of a refused file whose copy could not be made at the
    // open; true when it is kept now (or the file is gone).
    bool KeepRefusedCopy(const std::string& file, unsigned mode);
    // The document file with the record of the result files saved with it.
    bool WriteDocument(const std::string& path, const SaveSet::TSaveRecord* results);

    TOptions options_;
    bool initialising_ = true;
    bool documentOpen_ = false;
    // What a save would have written when the document was opened, created or
    // saved last.
    std::string savedImage_;
    void MarkDocumentSaved();
    bool newDocument_ = false;
    bool firstIdleDone_ = false;
    bool lastReadDamaged_ = false;
    bool saveAsksName_ = false;
    std::string documentPath_;
    // The document file as this window read or saved it last, at stampPath_.
    std::string stampPath_;
    std::optional<Platform::Files::TFileStamp> documentStamp_;
    // Its size and digest, so that the same bytes written again count as unchanged.
    std::optional<std::pair<int64_t, uint64_t>> documentDigest_;
    // Refused result files beside the document whose copy could not be made:
    // a save leaves them until it can be, or the user agrees.
    std::set<std::string> uncopiedRefused_;
    // Result files beside the document that stood there and could not be
    // read when it was opened: a save leaves them as they are, and records
    // each as the save it was opened with recorded it (none when that save
    // recorded no file of its kind), so that it is the project's own still
    // once it can be read.
    std::map<std::string, std::optional<SaveSet::TResultEntry>> unreadResults_;
    // The last save left such a file in place: the project stays unsaved.
    bool lastSaveLeftFiles_ = false;
    // What it said of each file it left, naming it.
    std::vector<std::string> lastSaveLeft_;
    std::array<int32_t, 4> loadedVersion_{};
    std::unique_ptr<Tkage> document_;
    std::unique_ptr<TIV> iv_;
    std::unique_ptr<Twatt> watt_;
    std::unique_ptr<TEcono> econo_;
    std::unique_ptr<TCalcCADWizard> wizard_;
    // The module database a wizard run shows, alive while it runs.
    Tpv wizardModules_;
    std::unique_ptr<TPowerChohyo> powerReport_;
    std::unique_ptr<TDocumentPlots> plots_;
    // The plots' defaults bound to the open objects and the document path.
    void ResetPlots(const std::string& documentPath);
    // A fresh wizard record on the current document, calculator and engine.
    void ResetWizard();
    // The plot sections of the carried ones read into the plots (the older
    // layout's from the document copy), a damaged one named to damaged.
    void ReadPlotSections(int version, const std::string& documentPath,
                          const std::string& documentCopy,
                          const std::function<void(int32_t tag)>& damaged);
    std::unique_ptr<TPowerChohyo> standardPowerReport_;
    std::unique_ptr<TEconoChohyo> economyReport_;
    std::unique_ptr<TEconoChohyo> standardEconomyReport_;
    // The electrical half of the yield step: the I-V calculator of the open
    // document, unless a caller sets another.
    TIvSystemStep ivSystemStep_{[this]() -> TIV& { return *iv_; }};
    TSystemStepCalculator* systemStep_ = &ivSystemStep_;
    TProjectCarry carry_;
    TInstanceLock instanceLock_;
    std::unique_ptr<TAutoSave> autoSave_;
};

} // namespace App
