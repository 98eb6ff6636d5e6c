#pragma once
// The rules of the circuit configuration outside its array list: the three
// size edits with their limits, the wiring commands over all arrays, the
// diagnosis labels with the shortage or excess text, the PCS labels and
// efficiency edit, and the per-inverter booster lists.

#include "equipment/inverter.h"
#include "iv/ivsystem.h"
#include "model/wiringcontrol.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace CircuitSizes {

inline constexpr int kMaxInverters = TwiringControl::kMaxInverters;     // 400
inline constexpr int kMaxPerCount = TwiringControl::kMaxPerCount;       // 160000
inline constexpr int64_t kMaxPositions = TwiringControl::kMaxPositions; // 320000

// The texts of the three size edits.
struct TSizeTexts {
    std::string Pcs;
    std::string Series;
    std::string Parallel;
};

// A whole decimal number (digits only, optional sign) that fits an int.
bool ParseInteger(const std::string& text, int& value);

bool InverterCountAccepted(int64_t pcs, int64_t series, int64_t parallel);
bool SeriesParallelAccepted(int64_t pcs, int64_t series, int64_t parallel);

// Grown by copies of the last record (a default record when there is none),
// shrunk from the end.
void ResizeInverterRecords(std::vector<Tinv>& records, int count);

// Leaving the PCS edit: repairs its text, and an accepted new count resizes
// the wiring (removing all wiring) and the records. A partner edit that holds
// no whole number stands for the wiring's current value. True when the
// wiring was resized.
bool InverterEditExit(TSizeTexts& texts, TwiringControl& wiring, std::vector<Tinv>& records);
// Leaving the series (tag 1) or parallel (tag 2) edit, likewise.
bool SeriesParallelEditExit(int tag, TSizeTexts& texts, TwiringControl& wiring);
// "全アレイ結線消去": the sizes of the edits again, all wiring removed; false
// (nothing changed) when an edit holds no whole number.
bool DeleteAllWiring(const TSizeTexts& texts, TwiringControl& wiring);

// The size edits' colours: yellow when empty or 0; the string detail and
// automatic wiring commands need all three filled.
struct TSizeEditState {
    bool PcsYellow = false;
    bool SeriesYellow = false;
    bool ParallelYellow = false;
    bool CommandsEnabled = false;
};
TSizeEditState CheckSizeEdits(const TSizeTexts& texts);

// "全アレイ自動結線": the arrays (indexes of the document's list) in the order
// given, then every string cut to the modules wired into it.
void AutoWireAll(TwiringControl& wiring, const std::vector<int>& arrayOrder);

// Per inverter, each string's places (wired plus empty).
std::vector<std::vector<int>> GetStringLengths(const TwiringControl& wiring);
int CircuitModuleCount(const TwiringControl& wiring);
// Per inverter record, per string, the modules fully wired; an inverter the
// wiring does not have gets an empty list.
std::vector<std::vector<int>> CountStringWiredModules(const TwiringControl& wiring,
                                                      int inverterRecords);

// The diagnosis labels.
struct TSummary {
    std::string Pcs, Series, Parallel; // the size edits
    std::string Positions;             // PCS x series x parallel
    std::string Capacity;              // kW, 2 decimals
    std::string AllModules, DummyModules, RealModules;
    int CircuitModules = 0;
    std::string CircuitModulesText;
    std::string Alert; // shortage or excess, else empty
};
TSummary UpdateSummary(const TwiringControl& wiring);

// "---" in simple mode or when a capacity is unknown (-1).
std::string PvRatioText(bool detailed, const std::vector<Tinv>& records, double wiredCapacity);
// The distinct non-empty models in order; fits tells whether a text fits
// beside the button, else the first model and the "他" text.
std::string PcsModelLabel(bool detailed, int pcsCount, const std::vector<Tinv>& records,
                          const std::function<bool(const std::string&)>& fits);
// The PCS models for the string detail: empty unless detailed.
std::vector<std::string> InverterModelNames(bool detailed, int pcsCount,
                                            const std::vector<Tinv>& records);

// "#0.000".
std::string FormatEfficiency(double value);
// A real number 0..1 is taken; the edit then always shows the stored value.
std::string EfficiencyEditExit(const std::string& text, double& efficiency);

// ---- booster lists ----
struct TBoosterListPair {
    std::vector<TMpptBooster> Kinds;
    std::vector<double> Values;
};
TBoosterListPair MakeEffectiveBoosterList(const std::vector<TMpptBooster>& kinds,
                                          const std::vector<double>& values,
                                          const std::vector<Tinv>& records,
                                          TMpptBooster defaultKind, double defaultValue);
TBoosterListPair RestoreInverterBoosters(const std::vector<TMpptBooster>& newKinds,
                                         const std::vector<double>& newValues,
                                         const std::vector<TMpptBooster>& kinds,
                                         const std::vector<double>& values,
                                         TMpptBooster defaultKind, double defaultValue);

} // namespace CircuitSizes
