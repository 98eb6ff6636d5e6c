#pragma once
// The I-V calculator of one project document: the conditions of an I-V
// calculation, the electrical size of the system with its I-V system tree,
// the answers of the last calculation (one per inverter), the display
// settings of the I-V graph with up to four picked modules, the module
// information recorded with the results and the diagnosis thresholds.
//
// Stored as top-level section 3 of the project document (without the
// answers; documents up to version 4 hold it in the flat old layout) and its
// answers in the .idt file beside the document.
//
// Files: iv.cpp (members, checks), ivresultfile.cpp (the .idt file),
// ivsection.cpp (section 3), ivsectionold.cpp (the old flat layout),
// ivcalculation.cpp (the calculation command and its ranges), ivgraph.cpp
// (the I-V page's curves and texts), ivcsv.cpp (an answer as CSV), ivimage.cpp
// (the chart with the array boxes as one image), arraypattern.cpp (the array
// boxes on the image and on printed pages).
//
// Every reader reads into a working copy: a damaged record or file changes
// nothing, returns false and sets the file's error flag.

#include "core/color.h"
#include "iv/ivanswer.h"
#include "iv/ivsysinf.h"
#include "iv/ivsystem.h"
#include "iv/warningthreshold.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class IArrayPatternPages;
class TCanvas;
class Tgraph_plot;
class Tkage;
class Tpanel;
struct TRect;

// 1.035 x (1 + 0.005 x (t - 20)); t in degrees C.
double TemperatureFactor(double t);

class TIV {
public:
    using TWatt_IV_data = ::TWatt_IV_data;

    static constexpr int kMaxPicks = 4;
    // The tracking kind (one tracker per string) whose conversion from an old
    // document sets Kind3Legacy.
    static constexpr int32_t kStringMpptKind = 3;
    // Section 3's tags.
    enum : int32_t {
        kTagSystem = 2,
        kTagWiringDirection = 3,
        kTagLegacyKind = 4,
        kTagShadeDensity = 5,
        kTagDiodes = 6,
        kTagFitFlag = 7,
        kTagUnused8 = 8,
        kTagIrradiance = 9,
        kTagRanges = 10,
        kTagShow = 11,
        kTagPicks = 12,
        kTagDirectRatio = 13,
        kTagSysInf = 14,
        kTagThreshold = 15,
        kTagCurveOption = 65280,
    };
    // Sub-sections of the system tree record.
    enum : int32_t { kTreeShadeOnly = 2, kTreeNoKind = 3, kTree = 4 };
    // The tag of the record nested in sections 14 and 15.
    static constexpr int32_t kTagNested = 2;
    // The .idt file's section of the answers.
    static constexpr int32_t kTagAnswers = 2;

    TIV();

    // The initial values again, except ShuntFactor, StandardEstimate,
    // StandardTempRise, WattIvData, SysInf and WarningThreshold.
    void Reset();

    // True (not ready) with an error or warning box for the first condition
    // that fails: irradiance, series and parallel counts, each inverter's
    // wiring, PV arrays present, each array's module parameters.
    bool CheckConditions(const Tkage& document) const;
    bool CheckConditions(const std::vector<const Tpanel*>& panels) const;

    // Sizes the tree by InverterCount, StringCount and SeriesCount and maps
    // every module cell whose wiring names a position of it there, unshaded
    // (the circuit configuration's OK and the design wizard's end).
    void MapPanelCells(const std::vector<const Tpanel*>& panels);

    // The I-V calculation command (ivcalculation.cpp): every array's module
    // afresh from the database and refitted, the conditions checked (nothing
    // more when they fail), the calculation run, the ranges fitted when
    // automatic and the module information recorded.
    void Calculate(Tkage& document, const Tpv& database);
    // The graph ranges from 0: the answers' largest values where they exceed
    // 0.5, else the module data of the strings' arrays (currents and powers
    // times Irradiance), each maximum at least 0.1.
    void FitRanges(const Tkage& document);
    void FitRanges(const std::vector<const Tpanel*>& panels);

    void SetAutoRange() { AutoRange = true; }
    void ClearAutoRange() { AutoRange = false; }
    bool IsAutoRange() const { return AutoRange; }
    // Over Answers; -1 when there are none.
    double MaxAnswerVoc() const;
    double MaxAnswerIsc() const;
    double MaxAnswerPmax() const;
    // The makers and models of the document's PV arrays.
    void UpdateSysInf(const Tkage& document);
    void UpdateSysInf(const std::vector<const Tpanel*>& panels);
    bool IsSysInfValid() const { return SysInfValid; }

    // ---- the .idt file (ivresultfile.cpp) ----
    // Section 2 with every answer, then the end section; returns the bytes written.
    int32_t WriteAnswers(HBINFILE file) const;
    // The tagged layout; one empty answer when the file holds none.
    bool ReadAnswers(HBINFILE file);
    // The packed layout of documents up to version 4.
    bool ReadAnswersOld(HBINFILE file);
    // Documents before version 7 kept every module's values: the picks get
    // their curves from them; picks outside the tree or without an answer are
    // dropped, the others keep their order. The per-module values are released.
    void RebuildPickCurves();
    // Writes to a temporary file beside the path and renames it over it.
    bool SaveResultFile(const std::string& path) const;
    // The layout by the document's format version; a missing file gives one
    // empty answer. False (nothing changed) for a damaged file.
    bool LoadResultFile(const std::string& path, int documentVersion);

    // ---- section 3 (ivsection.cpp) ----
    // The section's content (the caller frames it); returns the bytes written.
    int32_t Write(HBINFILE file) const;
    bool Read(HBINFILE file);
    int32_t WriteSystem(HBINFILE file) const;
    bool ReadSystem(HBINFILE file);
    int32_t WriteSysInfRecord(HBINFILE file) const;
    bool ReadSysInfRecord(HBINFILE file);
    int32_t WriteThresholdRecord(HBINFILE file) const;
    bool ReadThresholdRecord(HBINFILE file);
    // Old inverter kind codes: 0 and 1, 2 and 3 swap; others give DefaultMpptKind.
    int32_t ConvertLegacyKind(int32_t code) const;

    // ---- the old flat layout (ivsectionold.cpp) ----
    // Reads the calculator's records from offset 0 of a document up to version 4.
    bool ReadOld(HBINFILE file);

    // ---- the I-V page, CSV, image and printed boxes ----
    // Answer i's curves into the chart: the I-V curve (axis 0, line 0) and the
    // picked modules of that inverter (lines 1 to 4) with ShowIv, the P-V curve
    // (axis 1, line 0) with ShowPv, the maximum power point marked. Points with
    // a load resistance of 0 or below are left out.
    void PlotAnswer(TCanvas& canvas, Tgraph_plot& chart, int answer) const;
    // The chart's eight text items for one answer, or two when second is not
    // -1; an index beyond the answers counts as -1, a first of -1 as 0.
    void SetGraphTexts(const Tkage& document, Tgraph_plot& chart, int first, int second) const;
    void SetGraphTexts(const std::vector<const Tpanel*>& panels, double capacityKw,
                       Tgraph_plot& chart, int first, int second) const;
    // Answer i as CSV: seven header lines, then one line per point with a
    // positive load resistance. Nothing happens without answer i; false with an
    // error box when the file cannot be created or the answer has no points.
    bool SaveCsv(const std::string& path, int answer) const;
    // The chart of one answer with its two lines of values under the title,
    // and below it the band of array boxes; the drawing reaches w / 16 + 1.25 w
    // below the rectangle's top (w its width). False, nothing drawn, when the
    // chart would be under 50 pixels in either direction.
    bool DrawGraphImage(TCanvas& canvas, const TRect& rect, const Tkage& document, void* owner,
                        int answer) const;
    bool DrawGraphImage(TCanvas& canvas, const TRect& rect,
                        const std::vector<const Tpanel*>& panels, void* owner, int answer) const;
    // One box per PV array in the band, lines of boxes about 80 cells wide.
    void DrawArrayPatterns(TCanvas& canvas, const TRect& band,
                           const std::vector<const Tpanel*>& panels, double scale) const;
    // One array's module grid, each module coloured by its wiring and shade.
    void DrawArrayPattern(TCanvas& canvas, const TRect& box, double scale,
                          const Tpanel& array) const;
    // The boxes on printed pages from the first rectangle on, a new page when
    // a box passes the bottom of the page.
    void PrintArrayPatterns(IArrayPatternPages& pages, const TRect& first,
                            const std::vector<const Tpanel*>& arrays, double scale) const;

    // ---- members, initial values as set by the constructor and Reset ----
    bool UseCadIrradiance = false;              // irradiance from the 3D model on a clear day
    double VoltMin = 0.0, VoltMax = 10.0;       // V, graph ranges
    double CurrentMin = 0.0, CurrentMax = 10.0; // A
    double PowerMin = 0.0, PowerMax = 10.0;     // W
    int32_t PickCount = 0;
    std::array<int32_t, kMaxPicks> PickInverter{};
    std::array<int32_t, kMaxPicks> PickString{};
    std::array<int32_t, kMaxPicks> PickModule{};
    std::array<TColor, kMaxPicks> PickColor{0x00FF00, 0x000080, 0xFF00FF, 0x00FFFF};
    bool ShowIv = true;
    bool ShowPv = true;
    int32_t ShowPickCurves = 0;
    int32_t ShowMaxPowerPoint = 1;
    int32_t UseTemperature = 1;
    // Set: the yield step scales the plane irradiance by TemperatureFactor.
    int32_t FitFlag = 0;
    int32_t InverterCount = 1;
    int32_t SeriesCount = 0; // modules per string
    int32_t StringCount = 0; // strings per inverter
    int32_t CircuitModuleCount = 0;
    double SystemCapacity = 0.0; // kW
    TivSyst Syst;
    int32_t DefaultMpptKind = 0;
    double DefaultBoostFactor = TivInv::kDefaultBoostFactor;
    bool WiringDirection = true;
    double Temperature = 25.0; // degC
    double SweepVoltage = 0.0;
    double SweepResistance = 0.0;
    double Irradiance = 1.0;  // kW/m2
    double DirectRatio = 0.7; // direct share of Irradiance
    double AuxValue = 0.0;
    double StringPowerSum = 0.0; // W
    int32_t ShadeDensity = 100;  // percent
    int32_t UseBypassDiode = 1;
    int32_t UseBlockingDiode = 1;
    std::vector<TWatt_IV_data> WattIvData;
    bool GlobalCurveOption = false; // kept in the settings file, not the document
    bool DocCurveOption = false;
    std::array<double, 3> CurveOptionValues{0.01, 0.01, 0.01};
    std::vector<TivAns> Answers; // index = inverter
    bool Kind3Legacy = false;    // an old document's converted kind was 3
    double ShuntFactor = 1.0;
    double LoadResidual = 0.0;
    double VoltageStep = 0.0;
    std::vector<double> StandardEstimate; // per inverter
    double StandardTempRise = 0.0;
    bool AutoRange = true;
    bool SysInfValid = false;
    int32_t LegacyMpptKind = -1;
    double LegacyBoostFactor = -1.0; // negative: not given
    bool TreeLoaded = false;
    TIvSysInf SysInf;
    TWarningThreshold WarningThreshold;
};
