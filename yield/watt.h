#pragma once
// The yield engine of one project document: every setting of the yield
// calculation, the user standards the program settings file keeps, the stored
// results of the last calculation with their conditions, and the view
// selections of the result page and the power report.
//
// The document section (current 32-bit form and the 16-bit form of documents
// of version 7 and earlier) is in wattdocument.cpp and wattlegacy.cpp, the
// result file (.wdt) in wattresults.cpp, the accessors in wattaccess.cpp and
// the pieces of the settings file in wattstandards.cpp.

#include "core/binfile.h"
#include "core/monthly.h"
#include "core/ttime.h"
#include "equipment/inverter.h"
#include "weather/measuredmeteo.h"
#include "yield/calkion.h"
#include "yield/lossfactor.h"
#include "yield/outputpowercontrol.h"
#include "yield/pvtemperature.h"
#include "yield/resultrow.h"
#include "yield/runtimes.h"
#include "yield/sysinf.h"
#include "yield/timeseries.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class Tkage;
class Tpanel;
class Tpv;
class TSystemStepCalculator;
class TYieldRunDisplay;

// JIS C 8907 coefficients of the estimate of item 37.
struct TJisCoefficients {
    double annualIrradiationVariation = 0.97;
    double ageing = 0.95;
    double arrayCircuit = 0.97;
    double arrayLoadMatching = 0.94;

    // The block: 2 = variation, ageing; 3 = circuit, load matching; end.
    // Returns the bytes written.
    int32_t Write(HBINFILE file) const;
    // A missing section keeps its two values; a damaged block changes nothing
    // and returns false.
    bool Read(HBINFILE file);
    bool operator==(const TJisCoefficients&) const = default;
};

// What the result page or the power report shows.
struct TResultViewSelection {
    int32_t periodKind = 0; // as calcMode
    int32_t inverter = -1;
    int32_t year = 1970;
    int32_t month = 1;
    int32_t day = 1;
    int32_t dayKind = 0; // 0 the chosen day, 1 the day of maximum, 2 of minimum
    bool valid = false;  // read from the document: used unchanged
    bool operator==(const TResultViewSelection&) const = default;
};

class TResultConditionSource;
class Tpanel;

class Twatt {
public:
    static constexpr int32_t kUserFileTextBytes = 500;

    Twatt();
    ~Twatt() = default;
    // Editing dialogs build their own Twatt and copy the members they edit.
    Twatt(const Twatt&) = delete;
    Twatt& operator=(const Twatt&) = delete;

    int32_t selectedInverter = -1; // -1: the whole system
    std::array<bool, 3> graphAutoRange{true, true, true};
    bool graphControlRateReference = false;
    TMeasuredMeteo measuredMeteo;
    bool resultConditionsLoaded = false;
    TSysInf resultConditions;
    // [0] the project's (the one a calculation uses), [1] the user standard for
    // weather data without wind, [2] with wind.
    std::array<PvTemprature::TCalcPvTemprature, 3> pvTempCalc;
    std::array<PvTemprature::TPvTempSelection, 3> pvTempSelection{};
    std::array<TLossFactor, 2> lossFactors; // [0] project, [1] user standard
    PowerControl::TOutputPowerControl outputControl;
    std::vector<TDataEachTime> results;
    TItemData items;
    double totalModuleArea = 0.0; // m²
    std::vector<double> inverterModuleAreas;
    Ttime resultStart;
    Ttime resultEnd;
    int32_t stepCount = 0;
    std::vector<Tinv> inverters;
    bool useInverterModels = false;
    double fixedInverterEfficiency = 0.945;
    bool showCadWindow = true;
    int32_t shadowLinked = 1;
    int32_t stdShadowLinked = 1;
    int32_t displayMode = 0; // 0 continuous, 1 none, 2 step by step
    int32_t stdDisplayMode = 0;
    int32_t intervalMinutes = 10;
    int32_t stdIntervalMinutes = 10;
    std::vector<int32_t> spareIntList;
    TJisCoefficients jisCoefficients;
    TJisCoefficients stdJisCoefficients;
    bool useMeasuredFile = false;
    std::string userFileText; // at most 499 bytes stored
    bool measuredResultsLoaded = false;
    int32_t calcYear = 1970;
    int32_t calcMonth = 1;
    int32_t calcDay = 15;
    int32_t dialogYear = 1970;
    int32_t dialogMonth = 1;
    int32_t dialogDay = 15;
    std::array<bool, 12> monthSelected{};
    int32_t calcMode = 2; // 0 one day, 1 one month, 2 twelve representative days, 3 selected months
    double defaultInverterRating = -1.0;
    int32_t averageDayPattern = 0;
    bool useHaspFile = false;
    bool useJwaFile = false;
    bool printing = false;
    bool resultsFromMonthlyMeanData = false;
    TResultViewSelection reportSelection;
    TResultViewSelection pageSelection;

    // Result conditions and view selections.
    const TSysInf& GetSysInf() const { return resultConditions; }
    int32_t GetResultCalcMode() const { return resultConditions.param.calcMode; }
    bool UsesMeasuredMeteo() const { return resultConditions.param.useMeasuredFile; }
    bool UsesHaspFile() const { return resultConditions.param.useHaspFile; }
    bool UsesJwaFile() const { return resultConditions.param.useJwaFile; }
    void CopyModuleAreasToConditions();
    void RecordFileConditions();
    // The month selection with the result, taken when a run has made it.
    void RecordRunMonths();
    // The months of the result: those recorded with it, else (results of
    // documents that hold none) the current selection.
    const std::array<bool, 12>& GetResultMonths() const;
    void SnapshotReportSelection();
    void SnapshotPageSelection();
    bool HasLoadedResultConditions() const { return resultConditionsLoaded; }

    // PV temperature. (standard, withWind) chooses the slot: standard false
    // → [0] whatever withWind says; true → [1] without wind, [2] with wind.
    static int PvTempSlot(bool standard, bool withWind);
    PvTemprature::TSimpleParam GetSimpleParam(bool standard, bool withWind) const;
    PvTemprature::TJisParam GetJisParam(bool standard, bool withWind) const;
    PvTemprature::TSandiaParam GetSandiaParam(bool standard, bool withWind) const;
    void SetSimplePvTempCalc(const PvTemprature::TSimpleParam& param, bool standard, bool withWind);
    void SetJisPvTempCalc(const PvTemprature::TJisParam& param, bool standard, bool withWind);
    void SetSandiaPvTempCalc(const PvTemprature::TSandiaParam& param, bool standard, bool withWind);
    PvTemprature::TPvTempSelection GetPvTempSelection(bool standard, bool withWind) const;
    void SetPvTempSelection(int32_t formulaKind, int32_t installMode, int32_t moduleType,
                            bool standard, bool withWind);
    bool UsesWindFormula() const;
    static bool IsSimpleInstallMode(int32_t installMode);
    void ResetPvTempToSimple();
    // Gives to a calculator of the same formula and parameters as from.
    static void CopyPvTempCalc(const PvTemprature::TCalcPvTemprature& from,
                               PvTemprature::TCalcPvTemprature& to);
    // Three values b1, b2, b3 over the default simple parameters.
    void SetLegacySimpleCoefficients(const std::vector<Tmonthly_val>& coefficients, bool standard,
                                     bool withWind);
    // i = 0 or 1 for slot [1] or [2].
    void EnsureStdPvTempCalc(int i);
    // standards false: slot [0]; true: slots [1] then [2]. Read returns false
    // for a damaged block; what was read before it stays.
    int32_t WritePvTemp(HBINFILE file, bool standards);
    bool ReadPvTemp(HBINFILE file, bool standards);
    double CalcPvTemperature(int month, double ambientTemperature, double irradiance,
                             double windSpeed, bool hourlyData, bool meanDay) const;

    // Loss and correction factors: [0] (standard false) or [1].
    std::vector<Tmonthly_val> GetLossFactors(bool standard) const;
    void SetLossFactors(const std::vector<Tmonthly_val>& factors, bool standard);
    bool ReadLossFactors(HBINFILE file, bool standard);
    int32_t WriteLossFactors(HBINFILE file, bool standard) const;
    void ResetLossFactors(bool standard);

    void WriteSpareIntList(HBINFILE file) const;
    // False, the list unchanged, for a count beyond what the file holds.
    bool ReadSpareIntList(HBINFILE file);

    // Measured data.
    int GetMeasuredMode() const { return measuredMeteo.GetKind(); }
    void SetMeasuredMode(int mode) { measuredMeteo.SetKind(mode); }
    // 0 the measured file covers the calculation period, 3 it does not.
    int CheckMeasuredCoverage() const;

    // The yield-settings section of the project document (current form).
    // documentModuleArea is the document's area of wired module cells;
    // forceInverterModels is the I-V calculator's legacy-inverter flag.
    int32_t WriteDocument(HBINFILE file) const;
    // False for a damaged section: then nothing has changed and the file's
    // error flag is set.
    bool ReadDocument(HBINFILE file, double documentModuleArea, bool forceInverterModels);
    // The 16-bit form of documents of version 7 and earlier: from the file
    // position to the end of the file or the read limit (version 4 and
    // earlier: the whole file from offset 0).
    bool ReadLegacyDocument(HBINFILE file, int32_t version, double documentModuleArea,
                            bool forceInverterModels);
    // The nested legacy block: read and discarded.
    static void ReadLegacyExtras(HBINFILE file);
    void WriteResultConditions(HBINFILE file) const;
    bool ReadResultConditions(HBINFILE file);

    // The result file (.wdt), from its first byte. WriteResults returns false
    // when the file could not be written; ReadResults false for a damaged file,
    // which loads nothing and changes nothing. A file cut off inside a record
    // loads the whole records before the cut; cutAt (when given) then tells
    // the byte where they end, else -1.
    bool WriteResults(HBINFILE file) const;
    bool ReadResults(HBINFILE file, int32_t version, int32_t* cutAt = nullptr);
    // Writes the result file beside a temporary file and renames it over path.
    bool SaveResults(const std::string& path) const;

    // ---- Result periods (resultperiods.cpp) ----
    using TResultRange = std::pair<std::vector<TDataEachTime>::const_iterator,
                                   std::vector<TDataEachTime>::const_iterator>;
    // The results [first, last) of one day (kind 0), one month (1) or the
    // year of the first result (2, 3); the year of month and day is the first
    // result's. An empty list gives both at its end.
    static TResultRange FindResultRange(const std::vector<TDataEachTime>& results,
                                        int32_t periodKind, int32_t month, int32_t day);
    // The results of the result's own calculation period: the day of the
    // first result (mode 0), its month (1) or the whole year (2, 3).
    TResultRange GetResultRange() const;
    TResultRange GetReportPeriodRange() const;
    TResultRange GetGraphPeriodRange() const;
    // The days of the largest and the smallest AC energy (channel 6) among
    // the selected months, for an inverter (-1: the whole system); the
    // earliest of equal days. False, the outputs unchanged, when no day of
    // the results lies in a selected month.
    bool FindMaxMinDays(int32_t& maxMonth, int32_t& maxDay, int32_t& minMonth, int32_t& minDay,
                        int inverter) const;

    // ---- Output-power control (outputcontrol.cpp) ----
    PowerControl::TOutputPowerControl& GetOutputPowerControl() { return outputControl; }
    const PowerControl::TOutputPowerControl& GetOutputPowerControl() const { return outputControl; }
    void SetOutputPowerControl(const PowerControl::TOutputPowerControl& control);
    bool IsOutputControlEnabled() const { return outputControl.Enabled; }
    bool IsOutputControlApplied() const { return outputControl.AppliedEnabled; }
    bool IsOutputControlInEffect() const { return outputControl.IsApplied(); }
    // Makes the edited settings the applied ones; before every run.
    void CommitOutputControl() { outputControl.Apply(); }
    // The capacities from the inverters and the document's PV capacity per
    // inverter; the inverter ratings count only with the inverter models.
    void UpdateControlCapacities(const PowerControl::TPvCapacityOf& pvCapacityOf);
    // An inverter's AC output of one step (kW) limited by the control.
    double ControlOutputPower(double value, const Ttime& time, int inverter) const {
        return outputControl.LimitPower(value, time, inverter);
    }
    // kW of the applied target (-1: the whole system); 0 while not applied.
    double GetControlledCapacity(int inverter) const;
    double GetPvCapacity(int inverter) const { return outputControl.GetPvCapacity(inverter); }
    bool IsControlCapacityPlausible() const { return outputControl.IsRatioAcceptable(); }
    // The error text when control is on and its target lacks its
    // capacities; empty otherwise.
    std::string OutputControlTargetFault() const;
    // True unless control is on and its target lacks its capacities; then
    // false after the error box of OutputControlTargetFault.
    bool CheckOutputControlTargets() const;
    // Per cent: the highest applied rate from 04:00 to 20:00 of the result
    // page's day.
    double GetMaxControlRateOfGraphDay() const;
    // The output-control record inside the yield settings.
    int32_t WriteOutputControl(HBINFILE file) const { return outputControl.Write(file, false); }
    bool ReadOutputControl(HBINFILE file) { return outputControl.Read(file); }
    // Applies the control and the AC-side correction again to the stored
    // results, from the output before both (channel 43).
    void ApplyOutputControl();
    bool HasNoResults() const { return results.empty(); }
    // The reports, the report window and the result graphs name the output
    // control: always in the Japanese edition, which offers it; in the other,
    // which hides its menu, whenever the results were curtailed (a project
    // may carry control switched on), so that no curtailed figure goes
    // unexplained.
    bool ReportsOutputControl() const;
    std::string GetOutputControlStateText() const;
    std::string GetOutputControlOnOffText() const;
    // "#0.00" of the controlled capacity while applied, else the text of an
    // invalid capacity.
    std::string FormatControlledCapacity(int inverter) const;

    // ---- the yield run (yieldrun.cpp, yieldstep.cpp) ----
    // The day's air-temperature curve of the run.
    TCalkion airTemperature;
    // The electrical half of the step, not owned; none: Calculate refuses.
    void SetSystemStep(TSystemStepCalculator* step) { systemStep_ = step; }
    TSystemStepCalculator* GetSystemStep() const { return systemStep_; }
    // Worker threads of a shaded run's shadow work: 0 as many as the scene
    // needs (within the cores), 1 none.
    // The results do not depend on it. Not stored.
    int32_t shadeWorkers = 0;
    // Off only to compare with the unpruned shade sampling. Not stored.
    bool pruneShadeSampling = true;
    // A one-inverter system's sweeps of two steps go side by side on one
    // thread; off only to compare (the same results). Not stored.
    bool pairStepSweeps = true;
    // Sweeps with one power peak end past it; off only to compare with full
    // sweeps (the same records). Not stored.
    bool endSinglePeakSweeps = true;
    // A sweep's load points start from the curve of the points before them;
    // off only to compare with starts from the point before (each step's AC
    // within a part in a billion, not bit for bit). Not stored.
    bool predictSweepStarts = true;
    // A run of several workers solves the sweeps of several inverters on
    // them; off only to compare (the same records). Not stored.
    bool sweepsOnWorkers = true;
    // Threads that shaded the last run ahead of its steps; 0 when the run
    // shaded its steps itself.
    int32_t lastRunShadeWorkers = 0;
    // Threads the last run used, its own among them.
    int32_t lastRunWorkers = 0;
    // When set, a run sums where its time goes into lastRunTimes.
    bool measureRunTimes = false;
    TYieldRunTimes lastRunTimes;
    // The run over the period of calcMode and the dates: true when it took
    // place (also when stopped by Cancel), false when a check or a day's
    // weather failed (after its message). display may be null (nothing shown).
    bool Calculate(Tkage* document, const Tpv* moduleDatabase, TYieldRunDisplay* display);
    // True while Calculate runs: the records are the run's so far, not yet a
    // result, and nothing may tell them as a run that stopped.
    bool RunInProgress() const { return runInProgress_; }
    // Builds the step's system from the document and fills areas with the
    // module area (m2) of each inverter's counted modules: wired, not
    // excluded, of an array in the document. Returns the inverter count.
    int ComputeInverterModuleAreas(Tkage& document, std::vector<double>& areas) const;
    // Module length times width of the array's module, m2.
    static double GetModuleArea(const Tpanel& panel);

    // ---- summaries of the stored results (wattsummaries.cpp) ----
    // The stored results were made with a measured, HASP or JWA file.
    bool UsesUserWeatherFile() const;
    // Raises (lowers) the row's values to the largest (smallest) of the
    // range: per record for period code 0, per period row for the other
    // codes; records and periods without weather data are left out.
    void FindChannelMaximaInRange(Tch& row, int periodCode,
                                  std::vector<TDataEachTime>::const_iterator first,
                                  std::vector<TDataEachTime>::const_iterator last,
                                  int inverter) const;
    void FindChannelMinimaInRange(Tch& row, int periodCode,
                                  std::vector<TDataEachTime>::const_iterator first,
                                  std::vector<TDataEachTime>::const_iterator last,
                                  int inverter) const;
    void FindChannelMaxima(Tch& row, int periodCode, const std::vector<TDataEachTime>& series,
                           int inverter) const;
    void FindChannelMinima(Tch& row, int periodCode, const std::vector<TDataEachTime>& series,
                           int inverter) const;
    // kWh of AC energy of a twelve-day or selected-months run; 0 otherwise.
    double GetAnnualAcEnergy() const;

    // ---- Result system information (sysinfrecord.cpp) ----
    // The results were made from loaded NEDO measured-output data.
    bool useNedoData = false;
    // The snapshot of the result's conditions into resultConditions, from the
    // document and its I-V calculator (source; its system tree is refreshed)
    // and the PV arrays in document order. withHourlyFlag also records whether
    // the weather source is hourly (after a run and for a power report).
    void RecordSystemInformation(TResultConditionSource& source,
                                 const std::vector<const Tpanel*>& arrays, bool withHourlyFlag);
    void RecordInverterEfficiencies(const TResultConditionSource& source);
    void CheckUniformEfficiency(const TResultConditionSource& source);
    int32_t GetResultDayKind() const { return resultConditions.param.averageDayPattern; }
    bool UsesNedoData() const { return resultConditions.nedoData; }
    int32_t GetResultMeteoDBKind() const { return resultConditions.facilities.meteoDB; }
    bool ResultUsesMetpvDB() const;
    bool ResultUsesHourlyDB() const;

private:
    void NameItems();
    void FindChannelExtremes(Tch& row, int periodCode,
                             std::vector<TDataEachTime>::const_iterator first,
                             std::vector<TDataEachTime>::const_iterator last, int inverter,
                             bool maxima) const;

    TSystemStepCalculator* systemStep_ = nullptr;
    bool runInProgress_ = false;
};

// Editing copies. The yield-settings dialog's members: run display, step,
// their standards, the user weather file and its flags, both JIS sets, both
// loss-factor sets and the PV temperature calculators with their selections
// (the project's; with standards also the two user standards).
void CopyYieldDialogMembers(const Twatt& from, Twatt& to, bool standards);
// The circuit-configuration dialog's members: the inverters and their efficiency.
void CopyCircuitDialogMembers(const Twatt& from, Twatt& to);

// Shows the error of a measured-data check: 1 cannot open, 2 not numeric,
// 3 the period is not covered; any other code shows nothing.
void ShowMeasuredDataError(int code);

// The user standards of the yield settings in the program settings file: the
// payload of one settings-file section (26, 27, 32, 33, 43, 44; older files
// also 22, 24, 25, which are read only). Section 32 holds the CAD-window flag
// followed by a flag of the I-V calculator, which is the caller's. Write
// returns false for a section it does not write; Read returns false for a
// section it does not know or a damaged payload, which changes nothing.
bool WriteWattStandard(Twatt& watt, int32_t section, HBINFILE file);
bool ReadWattStandard(Twatt& watt, int32_t section, HBINFILE file);

// Channel names and units of per-step tables, where a step's energy reads as
// a power; empty for channels without one. The item is not read.
std::string GetInstantaneousChannelName(const TItemData& item, int channel);
std::string GetInstantaneousChannelUnit(const TItemData& item, int channel);
