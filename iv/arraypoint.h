#pragma once
// The operating point of one inverter's PV array for a load resistance: all
// strings in parallel on one pair of terminals, each a series chain of
// modules with optional bypass diodes and blocking diode.
//
// Each string is reduced to two groups of identical modules, k at the "high"
// irradiance and n - k at its lowest one, with one junction voltage each;
// the bypass diode lets the low group go into reverse. Newton runs on all
// strings together: each string's 2 x 2 block is eliminated, leaving one
// scalar equation for the terminal voltage V, so a step is linear in the
// number of strings.
//
// A sweep is a run of calls for one inverter with growing resistance: the
// first call prepares the strings from the irradiance and temperature of the
// moment and starts from V = 0, every later call starts from what the
// previous one left. The working values live in a TSweepContext owned by the
// caller (one per worker thread); the calculator and the document are only
// read. Nothing allocates once the context has held as many strings.

#include "core/point.h"
#include "core/tolerance.h"

#include <array>
#include <vector>

class TIV;
struct TivInv;
class Tkage;
class Tpanel;
class Tpvmodule;
struct TSweepLight;

// The maker whose modules use reduced temperature laws and a shunt that
// scales with ShuntFactor (compared byte for byte).
inline constexpr char kReducedLawMaker[] = "キャノン";

using TBlock2x2 = std::array<std::array<double, 2>, 2>;

// Values of one string for the whole sweep, set by the first call. Group 0
// is the high group, group 1 the low group.
struct TStringSweep {
    bool Active = false;                      // modules are wired into the string
    bool Uniform = true;                      // k = n: the low group follows the high one
    int ModuleCount = 0;                      // n
    int HighCount = 0;                        // k
    double StringTemperature = 25.0;          // degC
    std::array<double, 2> ShuntConductance{}; // 1/ohm
    double SeriesConductance = 0.0;           // 1 / (n Rs)
    double DiodeSlope = 0.0;                  // 1/V
    double BypassSlope = 0.0;                 // 1/V; 0 without bypass diodes
    double SaturationCurrentT = 0.0;          // A
    double BypassSaturationCurrentT = 0.0;    // A
    std::array<double, 2> PhotoCurrentBase{}; // A, at G = 1 before the temperature factor
    double Rs = 0.0;                          // ohm, of one module
    // The per-string search of the maximum power (one tracker per string).
    TPoint3 RecentPowers{0.0, 0.0, 0.0}; // W, the last three, newest in z
    double MaxPower = 0.0;               // W
    double MaxPowerVoltage = 0.0;        // V
};

// One evaluated string's Newton values in one place: its constants, taken
// from its sweep values when the strings are listed, by the very expressions
// the step used to evaluate on each pass; its junction voltages for the call
// (written back to the context when it returns); the diode exponentials per
// group (the forward diode's and, below 0 V with bypass diodes, the bypass
// diode's); its residuals, block inverse and terms of the terminal equation,
// which its twins add in their own places.
struct TStringEvaluation {
    int String = 0;
    bool Uniform = true;
    double DiodeSlope = 0.0;          // 1/V
    double BypassSlope = 0.0;         // 1/V
    double SaturationCurrent = 0.0;   // A
    double BypassSaturation = 0.0;    // A
    double DiodeDerivative = 0.0;     // -SaturationCurrent DiodeSlope
    double BypassDerivative = 0.0;    // BypassSaturation BypassSlope
    double SeriesConductance = 0.0;   // gs
    double High = 0.0;                // k
    double Low = 0.0;                 // n - k
    double Upper = 0.0;               // -(n - k) gs, the block's [0][1]
    double Lower = 0.0;               // -k gs, a non-uniform block's [1][0]
    std::array<double, 2> PhotoCurrents{};      // A
    std::array<double, 2> ShuntConductance{};   // 1/ohm
    std::array<double, 2> CountConductance{};   // k gs, (n - k) gs
    std::array<double, 2> X{};                  // V
    std::array<std::array<double, 2>, 3> Recent{}; // V, X of the last solved calls, newest last
    std::array<double, 2> Forward{};
    std::array<double, 2> Reverse{};
    std::array<double, 2> Residuals{};          // A
    TBlock2x2 Block{};   // the inverse; a uniform string's [1][1] is not set
    double Current = 0.0;      // A
    double ResidualTerm = 0.0; // A
    double SlopeTerm = 0.0;    // A/V
};

class TSweepContext {
public:
    // Room for a sweep of n strings; the per-string values become their
    // initial ones. Allocates only beyond the largest n so far.
    void Resize(int strings);
    int StringCount() const { return static_cast<int>(Strings.size()); }
    // The per-string search values back to 0.
    void ClearSearch();

    double SweepResistance = 0.0; // ohm, the load of the next call
    double SweepVoltage = 0.0;    // V, the terminal voltage reached
    double StringPowerSum = 0.0;  // W, of the per-string maxima
    double LoadResidual = 0.0;    // A
    double VoltageStep = 0.0;     // V
    long NewtonPasses = 0;        // summed over the calls
    // A singular block is reported once for the life of the context.
    bool SingularBlockReported = false;
    // Strings whose sweep values are bit for bit equal share one Newton
    // evaluation; off, every string is evaluated (the same results).
    bool ShareEqualStrings = true;
    // One evaluated uniform string (the others its twins), and one or two
    // evaluated strings, run loops of their own; off, the general loop (the
    // same results).
    bool UniformStringPath = true;
    // PrepareArraySweep has prepared the strings for the next first call,
    // which then starts from them instead of preparing them again.
    bool StringsPrepared = false;
    // What the sweep's first call found: the inverter's record and the
    // tree's diode settings, which the later calls through
    // SolveLaterArrayPoint and SolveLaterArrayPointsSideBySide take from here (the tree
    // stays as it is through a sweep). Null before a first call and after
    // Resize.
    const TivInv* SweepInverter = nullptr;
    bool SweepBypass = false;
    bool SweepBlocking = false;
    // Solved calls keep their terminal and junction voltages for predicted
    // starts: the last three, newest last (RecentVoltages, and Recent of
    // each evaluation).
    bool KeepsRecentPoints = false;
    std::array<double, 3> RecentVoltages{};
    // The call starts from the parabola through the last three solved
    // points, taken as equally spaced (a sweep's load steps keep its points
    // about equally far apart along the curve), or from those that
    // StartNearOpenCircuit set, instead of from the point the previous call
    // reached. Its first Newton pass, which measures the
    // extrapolation, never ends the loop; a failure leaves the context as it
    // was before the call, unreported, for the call again without it.
    bool StartPredicted = false;

    // One entry per string of the inverter, [0] the high and [1] the low group.
    std::vector<std::array<double, 2>> StringPhotoCurrents;    // A
    std::vector<std::array<double, 2>> StringJunctionVoltages; // V, the unknowns
    std::vector<TStringSweep> Strings;
    // An earlier string whose sweep values are bit for bit this one's, -1
    // none (set by the first call). A twin is not evaluated: it takes its
    // original's terms and junction voltages, the very values it would get.
    std::vector<int> StringTwins;
    // The active strings that are evaluated, and the active twins, in order.
    std::vector<int> EvaluatedStrings;
    std::vector<int> TwinStrings;
    // Every active string in order.
    std::vector<int> ActiveStrings;
    // One entry per evaluated string, in order, and for every active string
    // in order the entry whose terms it adds (its own or its original's).
    std::vector<TStringEvaluation> Evaluations;
    std::vector<int> TermEvaluations;
    // Scratch of the first call: one string's module irradiances, and the
    // document's arrays.
    std::vector<double> ModuleIrradiances;
    std::vector<const Tpanel*> Arrays;
    // The module light of the first call from a table of the step, not from
    // the document's arrays and the strings' shade (none: from them); not
    // owned.
    const TSweepLight* Light = nullptr;
};

// The operating point of the inverter's array at ctx.SweepResistance into
// ctx.SweepVoltage. 0 solved (converged within 5000 steps with V > 0), 1
// failed; the values reached stay for the next call either way, unless the
// start was predicted (ctx.StartPredicted). useCad takes
// module irradiance and temperature from the document's arrays: 1 at once
// without a document or without arrays (a later call's light is prepared, so
// there it only checks). An inverter outside the tree gives 0
// and does nothing. A singular block fails the point, raises the calculation
// abort flag and shows "計算エラー" once per context.
int SolveArrayPoint(const TIV& iv, TSweepContext& ctx, bool first, bool useCad,
                    const Tkage* document, int inverter);

// SolveArrayPoint's later call (not the first of a sweep) without useCad, the
// tree's inverter, strings and diode settings being those of the sweep's
// first call (they are taken as it found them).
int SolveLaterArrayPoint(const TIV& iv, TSweepContext& ctx, int inverter);

// What drives one sweep's later points for SolveLaterArrayPointsSideBySide.
class TSweepPoints {
public:
    // Takes the answer of the point just solved (0 solved); while the sweep
    // has points left, puts the next one's load and start into its context
    // and returns true.
    virtual bool Next(int solved) = 0;

protected:
    ~TSweepPoints() = default;
};

// The later points (not the first) of two sweeps of the inverter, each with
// its own context whose next load is set, until one of them has no more: each
// point is solved as SolveLaterArrayPoint solves it (a failed predicted start
// again from the point before) and handed to its sweep's Next, so that each
// sweep gets the answers and values it gets alone. Where both sweeps' first
// calls were for this inverter of this tree and take a fixed loop, the two
// loops' passes alternate, and a sweep whose point ends begins its next one
// while the other's point goes on; otherwise the points take turns. When one
// sweep has no more points, the other's point in progress is finished and
// taken: the other may still have points, its next load set.
void SolveLaterArrayPointsSideBySide(const TIV& iv, int inverter, TSweepContext& a,
                                     TSweepPoints& pointsA, TSweepContext& b,
                                     TSweepPoints& pointsB);

// The recent points of ctx set so that the next predicted call starts near
// open circuit: each evaluated string's groups at the junction voltage whose
// diode current equals the light's (the shunt neglected), the terminal at the
// highest string voltage of them. For a solve near open circuit, far beyond
// the points before.
void StartNearOpenCircuit(TSweepContext& ctx);

// The first call's preparation of the strings on its own, so that the caller
// can look at them before the sweep: the next first call of SolveArrayPoint
// with the same arguments starts from them. False (nothing prepared for the
// next call) where that call would fail before its first Newton step or
// return 0 at once.
bool PrepareArraySweep(const TIV& iv, TSweepContext& ctx, bool useCad, const Tkage* document,
                       int inverter);
// Every value of two strings' sweep records bit for bit; with the strings'
// photocurrents and junction voltages, a prepared string's every input of
// the sweep.
bool SameStringSweep(const TStringSweep& a, const TStringSweep& b);
// SameBits (core/tolerance.h) of each of the two values.
bool SameBits(const std::array<double, 2>& a, const std::array<double, 2>& b);

// The inverse in place; false (nothing changed) for a singular matrix.
// Entries above 1e150 are scaled first.
bool InvertBlock2x2(TBlock2x2& m);
// InvertBlock2x2 of a uniform string's block {{d, c}, {-1, 1}}, the same bits
// in [0][0], [0][1] and [1][0]; [1][1] is not to be read.
bool InvertUniformBlock2x2(TBlock2x2& m);

// (k, high irradiance) of the two-level reduction of a string's module
// irradiances, sorted descending in place: the k brightest modules at the
// k-th highest irradiance, k maximising k x G_hi (ties the smaller k); k = n
// when all lie within 0.0004 of the lowest or fewer than two are given.
struct THighGroup {
    int k = 0;
    double high = 0.0;
    double low = 0.0;
};
THighGroup ReduceToTwoLevels(std::vector<double>& irradiances, int n);
