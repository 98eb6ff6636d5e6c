#pragma once
// The system calculation of one yield step: the step's weather channels, each
// PV array's plane-of-array irradiance and module temperature, their means for
// the system and per inverter, the standard-formula estimate (Japanese
// edition), the irradiance corrections, and then the electrical half: every
// inverter's DC operating point, the DC losses, the inverter with its run
// state, output control and the AC loss into the step record.
//
// A TSystemStepContext belongs to one run and one worker. Its first step
// prepares the I-V system once (the module copies of the strings, boosted
// where the inverter boosts) and keeps what a run does not change: the
// arrays' placed areas and capacities, the wiring areas per inverter and row,
// the estimate's module sets, the plane-irradiance calculator. The strings'
// current-scaled module copies are refitted only when the irradiance-effect
// factor changes. Later steps allocate nothing. The document's wiring and
// module records must not change during the run; a new run takes a new
// context (or Reset).

#include "core/ttime.h"
#include "document/orientation.h"
#include "iv/calcsolar.h"
#include "iv/invertermpp.h"
#include "iv/ivprepare.h"
#include "iv/sweeplight.h"
#include "iv/sweeptask.h"
#include "model/pvmodule.h"
#include "yield/systemstep.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class TCalkion;
class TSweepQueue;
class TDataEachTime;
class TIV;
class TivSyst;
class Tkage;
class Twatt;

// The inverter limit of the wiring model.
inline constexpr int kMaxSystemInverters = 400;

class TSystemStepContext {
public:
    TSystemStepContext();
    ~TSystemStepContext();
    TSystemStepContext(const TSystemStepContext&) = delete;
    TSystemStepContext& operator=(const TSystemStepContext&) = delete;

    // The next step prepares afresh.
    void Reset();

    // Threads the step's sweeps may use, the caller's among them; set before
    // a step. With several, the sweeps of a step of several inverters go on
    // beside the run (BeginSystemStep).
    int Workers = 1;
    // The threads of those sweeps, made by the first step that posts one.
    std::unique_ptr<TSweepQueue> Sweeps;
    // The run puts the calculator's tree back when it ends: the sweeps of
    // waiting steps of several inverters leave its strings' search values
    // as they were (nothing reads them during the run).
    bool TreePutBack = false;

    // ---- kept for the run (set by the first step) ----
    bool Prepared = false;
    TPrepareNotices Notices; // a failed refit shows once per run
    std::optional<IV::TCalcSolar> Solar;
    TInverterMppContext Mpp;
    int InverterCount = 0;
    // The strings' module copies as prepared, inverter by inverter.
    std::vector<Tpvmodule> BaseModules;
    // The irradiance-effect factor the strings' copies are scaled by, once Scaled.
    double ScaledFactor = 0.0;
    bool Scaled = false;
    std::vector<double> ArrayPlacedArea;     // m2
    std::vector<unsigned char> ArrayHasCell; // at least one placed cell
    double SystemCapacity = 0.0;             // kW
    std::vector<double> InverterCapacity;    // kW
    // Placed cells of an array wired to one inverter, by grid row (-1: all rows).
    struct TWiredArea {
        int Array = 0;
        int Row = -1;
        int Inverter = 0;
        double Area = 0.0; // m2
    };
    std::vector<TWiredArea> WiredAreas;
    // WiredAreas array by array, each array's in their order: its entries
    // are [first, last) of WiredAreaOrder, first at WiredAreaFirst[array].
    std::vector<int> WiredAreaOrder;
    std::vector<std::size_t> WiredAreaFirst; // one more than arrays
    std::vector<TPV_dir_Tcf> EstimateSets;
    // The tree's module positions on placed cells of the document's arrays,
    // inverter by inverter and string by string, with their cell area.
    struct TWiredPosition {
        int Inverter = 0;
        int Array = 0;
        int Row = -1;
        double Area = 0.0; // m2
        int Light = 0;     // the entry of PositionLights
    };
    std::vector<TWiredPosition> WiredPositions;
    // The distinct array and row lights of the wired positions, read once
    // per step for all positions that share them (a plant's rows have
    // thousands of positions on a few hundred).
    struct TPositionLight {
        int Array = 0;
        int Row = -1;
        double Direct = 0.0, Diffuse = 0.0, Reflected = 0.0; // W/m2 as the array gives them
        double Temperature = 0.0;                            // degC
    };
    std::vector<TPositionLight> PositionLights;
    // Each inverter's wired positions, [first, last) of WiredPositions (they
    // follow one another), and their area summed in that order (m2).
    std::vector<std::size_t> WiredInverterFirst; // one more than inverters
    std::vector<double> WiredInverterAreas;
    // The tree's shade rates by position, as the module shade leaves them
    // (see TIvSystemStep); stale: to be read from the tree.
    std::vector<double> ShadeRates;
    bool ShadeRatesStale = true;
    // The module positions of the tree's strings, in tree order, for the
    // sweeps' light tables (TSweepLight): each one's array and row as the
    // tree held them when the run began, and its entry (-1: no array); the
    // first position of every string, inverter by inverter, and where each
    // inverter's strings begin in it; the distinct arrays and rows.
    struct TSweepPosition {
        int Array = -1;
        int Row = -1;
    };
    std::vector<TSweepPosition> SweepPositions;
    std::vector<int> SweepPositionEntries;
    std::vector<int> SweepStringFirst;
    std::vector<int> SweepInverterStrings;
    std::vector<TSweepPosition> SweepEntries;
    // Sweeps of waiting steps begun on the workers and not yet at their
    // first point: they read the strings' module copies.
    std::atomic<int> BegunSweeps{0};

    // ---- per step, zeroed as the step needs ----
    THorizontalSky Horizontal; // the hourly horizontal plane, when computed
    std::vector<const Tpanel*> Arrays; // the document's arrays, in order
    std::vector<double> Direct, Diffuse, Reflected, TemperatureSum, Correction;
    std::vector<double> DcPower, MppVoltage, DcCurrent, EndVoltage;
};

// One yield step at the document's time into step (its inverter records as
// many as the calculator's inverters). monthlyDatabase: the run's weather is
// a monthly database; monthlyMeanAir: the month's mean air temperature
// (degC); airCurve: the day's air-temperature curve. totalArea and
// inverterAreas receive the placed module area of the system and of each
// inverter (m2). Returns 1.
int CalcSystemStep(TSystemStepContext& ctx, TIV& iv, Tkage& document, Twatt& watt,
                   TDataEachTime& step, bool monthlyDatabase, double monthlyMeanAir,
                   const TCalkion& airCurve, double& totalArea, std::vector<double>& inverterAreas);

// The electrical half of the step on the prepared system and the arrays'
// corrected irradiance; gmax is the highest plane irradiance of an array with
// placed modules (at most 0.0001: night). Restores iv.Temperature to
// savedTemperature. Returns 1.
int CalcElectricalStep(TSystemStepContext& ctx, TIV& iv, Tkage& document, Twatt& watt,
                       TDataEachTime& step, double totalArea, double gmax, double savedTemperature,
                       const std::vector<double>& inverterAreas);

struct TSystemStepHalf;

// One inverter's light of a step summed over its wired positions in their
// order, each weighted by its cell area: W/m2 m2, degC m2.
struct TInverterLightSums {
    double Direct = 0.0;
    double Diffuse = 0.0;
    double Reflected = 0.0;
    double Temperature = 0.0;
};

// One inverter's point in a waiting step of several inverters: its own
// context and sweep, or its point whole (a per-module tracker). As a task of
// the sweep queue it begins its sweep and solves it to its first point, or
// solves the rest, or finds the point whole. Begun sweeps read the
// calculator and the document, or with a light table of the step (Step) the
// calculator's settings and strings only; such a task then goes on with the
// rest of its sweep unless an inverter of the step begun before it has the
// same inputs.
struct TInverterSweepSlot final : TSweepTask {
    TInverterMppContext Mpp;
    TSweepRun Sweep;
    TInverterPoint Point;
    bool Swept = false;  // a load sweep was begun
    bool HasKey = false; // begun with kept inputs, under Key
    std::uint64_t Key = 0;
    bool Leads = false;  // solves its own sweep, which others may share
    int Leader = -1;     // the inverter whose sweep of the same key may give this one's results
    bool Shares = false; // the leader's inputs are this one's bit for bit (the leader's task looks)
    // The step's slots, by inverter, for a leader to look at its followers.
    TInverterSweepSlot* Slots = nullptr;
    int SlotCount = 0;
    // What the task reads.
    TIV* Iv = nullptr;
    const Tkage* Document = nullptr;
    int Inverter = 0;
    double WindowMin = 0.0;
    bool Whole = false;  // the task finds the point whole (per-module tracker)
    bool Begins = false; // the task begins the sweep, else solves its rest
    bool KeepOn = false; // the sweep goes to its end after an abort
    // The step whose light table the sweep begins from (null: the document);
    // this inverter's view of the table.
    TSystemStepHalf* Step = nullptr;
    TSweepLight Light;
    // The inverter's light sums of the step, when its task made them.
    TInverterLightSums Sums;
    bool HasSums = false;

    void Run() override;
};

// A step between its two halves: its load sweeps, begun and solved to their
// first points, wait here (from then on they read neither the document nor
// the step's time, nor the strings' shade unless they track per string) with
// what the step's end reads. One inverter: its sweep waits for the next
// step's, to go side by side. Several (Several): the sweeps are begun on the
// context's workers from the step's light table (the module light of the
// arrays and the strings' shade rates as the step left them), while the run
// goes on with the next step; then each sweep whose inputs no earlier
// inverter of the step shares goes on there too. With a per-module tracker
// the step is begun from the document, and the run waits until it is.
struct TSystemStepHalf {
    bool Waiting = false;
    bool Night = false; // no array has light: no sweep
    TInverterMppContext Mpp; // the sweep's own context
    TSweepRun Run;
    TInverterPoint Point;
    Ttime Time;
    double TotalArea = 0.0;
    double SavedTemperature = 0.0;
    std::vector<double> InverterAreas;
    std::vector<double> StandardEstimate;
    bool Several = false;
    bool Aborted = false; // the run was stopped when the step began
    std::vector<TInverterSweepSlot> Slots; // by inverter
    std::vector<TSweepTask*> Tasks;        // a hand-over to the workers, room for every slot
    std::atomic<int> Pending{0}; // posted sweeps not yet solved
    // With a light table: the module light of the step and the shade rates
    // of the tree's positions; the input keys of the step's leading sweeps
    // with their inverters, claimed as the sweeps are begun (under the lock).
    std::vector<TSweepLightEntry> Lights;
    std::vector<double> ShadeRates;
    std::vector<std::uint64_t> ClaimKeys;
    std::vector<int> ClaimInverters;
    std::atomic<bool> ClaimLocked{false};
    std::atomic<int>* BegunSweeps = nullptr; // the context's
    // The inverters' light sums are made at the step's end, by the tasks
    // where they ran, from the positions' light of the step.
    bool SumsLater = false;
    std::vector<TSystemStepContext::TPositionLight> PositionLights;
    const TSystemStepContext* Context = nullptr;
};

// CalcSystemStep in two halves, so that a run can hand two steps' sweeps over
// together, or let them go on while it begins the next step: with one
// inverter that sweeps (no per-module or per-string tracker, no live curve),
// or with several inverters, none tracking per string, no live curve and
// ctx.Workers above 1, the step is done up to its sweeps, which wait in half
// (true); otherwise the step is done whole (false).
bool BeginSystemStep(TSystemStepContext& ctx, TIV& iv, Tkage& document, Twatt& watt,
                     TDataEachTime& step, bool monthlyDatabase, double monthlyMeanAir,
                     const TCalkion& airCurve, double& totalArea,
                     std::vector<double>& inverterAreas, TSystemStepHalf& half);
// The waiting steps a and then b (if given) to their ends, into their
// records: the same values as CalcSystemStep gives each, the two sweeps side
// by side.
void FinishSystemSteps(TSystemStepContext& ctx, TIV& iv, Twatt& watt, TDataEachTime& stepA,
                       TSystemStepHalf& a, TDataEachTime* stepB, TSystemStepHalf* b);

// Until the begun sweeps of every waiting step are at their first points: from
// then on they no longer read the strings' module copies nor the tree's cells.
void WaitForBegunSweeps(const TSystemStepContext& ctx);

// The module shade of a tree position, just set in the tree, into the
// context's shade rates; a position the context does not hold as the tree
// does makes them stale.
void NoteModuleShade(TSystemStepContext& ctx, int inverter, int string, int module, double rate,
                     int arrayIndex, int row);

// The inverters' DC power (kW) of ctx.DcPower into AC in place, with their
// run state, output control and the AC loss factor f4: channels 43, 42, 44
// (with control) and 6.
void ApplyInverterOutput(TSystemStepContext& ctx, TDataEachTime& step, Twatt& watt, double f4,
                         const Ttime& time);

// Every string module copy of the inverters below count with Isc and Ipm
// times f, refitted; nothing when f lies within 0.0004 of 1. A failed fit
// keeps the previous fitted values and shows its message unless
// notices.RefitFailureShown, which it then sets.
void ScaleModuleCurrents(TivSyst& syst, int count, double f, TPrepareNotices& notices);
