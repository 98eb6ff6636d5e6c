#pragma once
// The operating point of one inverter in a yield step: the DC power its
// maximum-power tracking draws from its modules at the irradiance and module
// temperature the document's arrays hold, with the DC voltage at that point.
//
// Trackers per module add up the modules' own maxima; every other inverter
// sweeps the load resistance of its whole array (SolveArrayPoint) inside its
// operating voltage window and refines the best point by a parabola through
// the last three. Nothing allocates once the context has held the largest
// inverter.

#include "iv/arraypoint.h"

#include <cstdint>
#include <vector>

class TIV;
struct TivInv;
struct TWatt_IV_data;
class Tkage;
class Tpvmodule;

// One traced module of a per-module tracker: the string whose module record
// it is (for the maker and model texts) and its values.
struct TModulePowerEntry {
    int String = 0;
    double Irradiance = 0.0;  // ratio of 1 kW/m2
    double Temperature = 0.0; // degC
    double Power = 0.0;       // W
    double Voltage = 0.0;     // V at the maximum
    double EndVoltage = 0.0;  // V, the highest of the trace
};

// The three values of an inverter's point; all 0 when it has none.
struct TInverterPoint {
    double Power = 0.0;      // kW
    double Voltage = 0.0;    // V at the maximum
    double EndVoltage = 0.0; // V of the sweep's last point (near open circuit)
};

// One load sweep: every input it reads, the prepared strings with its
// settings, and what it gave. A sweep is a pure function of these inputs, so
// a sweep with the same bits of every input gives these very results.
struct TSweepRecord {
    bool Valid = false;
    int Strings = 0;
    bool Bypass = false;
    bool Blocking = false;
    int MpptKind = 0;
    double WindowMax = 0.0;
    double WindowMin = 0.0;
    double RScale = 0.0;
    double VBase = 0.0;
    TInverterPoint Start; // the point as the sweep found it
    std::vector<TStringSweep> Sweeps;
    std::vector<std::array<double, 2>> PhotoCurrents;
    std::vector<std::array<double, 2>> JunctionVoltages;
    // The results.
    TInverterPoint Point;
    double SweepResistance = 0.0;
    double SweepVoltage = 0.0;
    double StringPowerSum = 0.0;
};

// What one worker keeps between inverters and steps.
struct TInverterMppContext {
    TSweepContext Sweep;
    // The per-module tracker's traces of one inverter.
    std::vector<TModulePowerEntry> ModuleCache;
    // The last sweep of every inverter: an inverter whose sweep would repeat
    // one of them bit for bit (equal rows of a plant) takes its results;
    // off, every inverter sweeps (the same results).
    bool ShareEqualSweeps = true;
    std::vector<TSweepRecord> SweepRecords;
    long SharedSweeps = 0; // sweeps that took a kept record's results
    // A sweep whose power curve has one peak (every string uniformly lit,
    // one tracker for the array, no live curve) ends once it is well past
    // the peak: the later points change neither the power nor its voltage,
    // and one solve near open circuit gives the end voltage. Off, every
    // sweep runs to its end (the same power and voltage; the end voltage
    // and the calculator's last point from the sweep's own last point).
    bool EndSinglePeakSweeps = true;
    long EndedSweeps = 0; // sweeps ended past their peak
    // A point after three solved in a row starts from the parabola through
    // them (TSweepContext::StartPredicted), and the solve near open circuit
    // of a single-peak sweep from the open-circuit voltage: about a quarter
    // fewer Newton passes, to the same tolerance; where that start fails,
    // the point is solved again from the point before. Off, every point starts from the
    // point before (the same power within a part in a billion on the
    // samples' years, not bit for bit).
    bool PredictStarts = true;
};

// The summed maximum power (W) of the inverter's modules, each at its own
// irradiance and temperature (from the document's arrays with useDocument,
// else the calculator's conditions), the power-weighted mean of their
// maximum-power voltages and the highest module end voltage. Equal modules
// within 0.0004 of each other's irradiance and temperature are traced once.
// 1 (all 0) for an inverter outside the tree, or with useDocument and no
// document or no PV array; else 0.
int ComputeModuleLevelPower(const TIV& iv, bool useDocument, const Tkage* document, int inverter,
                            double& power, double& voltage, double& endVoltage,
                            std::vector<TModulePowerEntry>& cache);

// The per-string search values of a finished sweep, kept in the tree's
// strings for the windows.
void KeepStringSweeps(TivInv& inv, const TSweepContext& ctx, int strings);

// SweepInverterMpp as a run of points: Begin (which may end the sweep at
// once: an inverter outside the tree, or a kept sweep's results taken), then
// the points, then Finish, which keeps the results in the tree. Two runs can
// go on side by side; each holds the caller's context and point until it has
// finished.
class TSweepRun : private TSweepPoints {
public:
    void Begin(TIV& iv, TInverterMppContext& ctx, const Tkage* document, int inverter,
               TInverterPoint& point, double windowMax, double windowMin, double rScale,
               double vBase);
    // Points are left to solve.
    bool Active() const;
    // Solves points until one is solved: the first may read the document.
    void SolveToFirstPoint();
    // Solves the remaining points and ends the sweep.
    void Finish();
    // Solves the remaining points only: from the second point on, a sweep
    // reads and writes nothing but its context and point, so that it can go
    // on on another thread (unless it tracks per string, whose points read
    // the strings' shade). Finish then ends it.
    void SolveRest();
    // The sweep goes to its end even after an abort: a step's sweep that
    // waits for the next step's belongs to a step the run has already taken.
    void KeepOnAfterAbort(bool keepOn = true) { stopsOnAbort_ = !keepOn; }
    // Off, the end leaves the tree's strings' search values as they were
    // (the calculator's last-sweep values are still set): for a run that
    // puts the tree back when it ends and reads them nowhere meanwhile.
    void KeepStringsInTree(bool keep) { keepsStrings_ = keep; }

    // A begun run with points left whose prepared inputs are kept (sweeps are
    // shared, no live curve, no per-string tracker): it can take the results
    // of another with the same inputs.
    bool HasKeptInputs() const { return Active() && record_ != nullptr; }
    // A digest of the kept inputs: equal inputs, equal keys.
    std::uint64_t InputKey() const;
    // Both were begun with kept inputs, and they are the same bit for bit
    // (reads only what Begin set: other may be solving its points meanwhile).
    bool SameInputs(const TSweepRun& other) const;
    // Ends this begun run (Finish then does nothing more than End) with the
    // results of a finished run with the same inputs, as a kept sweep's
    // results are taken.
    void TakeResultsOf(const TSweepRun& finished);

private:
    friend void FinishSweepsSideBySide(TSweepRun& a, TSweepRun& b);
    // Take, and the next load while points are left.
    bool Next(int solved) override;
    void SetLoad();
    int SolvePoint();
    // One solve's answer (0 solved): the next load, the power search and
    // whether the sweep goes on.
    void Take(int solved);
    // Whether the prepared strings give a power curve with one peak.
    bool HasSinglePeak() const;
    void End();

    TIV* iv_ = nullptr; // set from Begin to End
    TInverterMppContext* context_ = nullptr;
    const Tkage* document_ = nullptr;
    int inverter_ = 0;
    TInverterPoint* point_ = nullptr;
    double windowMax_ = 0.0;
    double windowMin_ = 0.0;
    double rScale_ = 0.0;
    double vBase_ = 0.0;
    int strings_ = 0;
    bool stringMppt_ = false;
    bool hasMin_ = false;
    bool hasMax_ = false;
    TWatt_IV_data* live_ = nullptr;
    TSweepRecord* record_ = nullptr;
    bool active_ = false;
    bool stopsOnAbort_ = true;
    bool keepsStrings_ = true;
    bool cutShort_ = false;
    // The last three points, newest (v2, p2); the one before the first is (-1, -1).
    double v0_ = -1.0, v1_ = -1.0, v2_ = -1.0;
    double p0_ = -1.0, p1_ = -1.0, p2_ = -1.0;
    bool first_ = true;
    double firstCurrent_ = 0.0;
    double vPrev_ = 0.0, iPrev_ = 0.0, vScale_ = 0.0, iScale_ = 0.0;
    int solved_ = 0;
    double r_ = 0.0;
    bool singlePeak_ = false; // may end past its peak (set at the first point)
    bool endSolve_ = false;   // the next point is the solve near open circuit
    double resumeLoad_ = 0.0; // the sweep's own next load, should that solve fail
    int inRow_ = 0;           // points solved in a row, up to 3 (with PredictStarts)
};

// Both runs finished (each begun): their points after the first go side
// by side when they sweep the same inverter of the same calculator and
// document with two contexts; either way each gets what its own run gives.
void FinishSweepsSideBySide(TSweepRun& a, TSweepRun& b);

// The load sweep of the inverter's array from 0.0001 rScale to 10000 rScale.
// Raises point.Power (kW, the caller zeroes it) with point.Voltage when a
// better point lies in the window [windowMin, windowMax] (an end of 0 or
// less is open); point.EndVoltage follows every solved point. The calculator's
// live curve data of the inverter are filled when a curve option is set, and
// the tree's strings get the per-string search values.
void SweepInverterMpp(TIV& iv, TInverterMppContext& ctx, const Tkage* document, int inverter,
                      TInverterPoint& point, double windowMax, double windowMin, double rScale,
                      double vBase);

// The point of inverter i for the step: per module, or the sweep with vBase
// the highest string voltage of the arrays' Voc, rScale vBase over the
// strings' summed Isc (10 ohm without), the window minimum from the inverter
// record (windowMin; 0 none). An inverter outside the tree keeps all 0.
TInverterPoint InverterOperatingPoint(TIV& iv, TInverterMppContext& ctx, const Tkage& document,
                                      int inverter, double windowMin);

// InverterOperatingPoint's sweep of inverter i (in the tree, not tracking per
// module) begun in run, with the same scales and window.
void BeginInverterSweep(TSweepRun& run, TIV& iv, TInverterMppContext& ctx, const Tkage& document,
                        int inverter, double windowMin, TInverterPoint& point);
