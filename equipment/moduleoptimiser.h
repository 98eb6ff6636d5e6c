#pragma once
// Tunes the inputs of a module's diode fit so that its single-diode model
// behaves like a module of its cell type: UsedVoc until the fit succeeds, Dn
// until the model's Pmax temperature coefficient is the registered one,
// UsedIsc until the shunt resistance exceeds 1 ohm, the shunt damping law
// (RpDumpA, RpDumpB) after the cell type's low-irradiance efficiency, then the
// negative-shunt handling and the expected specific yield from annual-yield
// comparisons.
//
// The module model's maximum power comes from the I-V calculation, which sits
// above this library; its owner hands it in (TModulePowerFunction). Every
// diode fit here is quiet. A run polls the abort flag of core/progress once
// per pass and once per fallback pass.

#include "equipment/moduledatabase.h"
#include "model/pvmodule.h"

#include <array>
#include <functional>
#include <string>

// Pmax (W) of the module's model at irradiance g (kW/m2, 1.0 at standard
// conditions) and cell temperature t (degC), with the negative-shunt fold on
// or off and its factor.
using TModulePowerFunction =
    std::function<double(const Tpvmodule& module, double g, double t, bool fold, double factor)>;

class TPVmdl_SetParameters {
public:
    static constexpr int kCellTypeCount = 9;
    static constexpr int kRateCount = 9;
    static constexpr int kBinCount = 50;
    static constexpr int kMaxPasses = 10000;
    // The secant search of the temperature match gives up after this many
    // steps and counts as not settled.
    static constexpr int kMaxSecantSteps = 10000;

    explicit TPVmdl_SetParameters(TModulePowerFunction power);

    // The whole run on a copy of module. True with the tuned record in
    // *result. False: with the record handed in, Valid and Adjusted cleared,
    // when a step cannot go on (the one message, when showMessage, only for a
    // missing Dn bracket at the start); with the record handed in unchanged
    // after an abort or 10000 passes; and, *result untouched, while another
    // run of this object is in progress.
    bool SearchOptimum(Tpvmodule module, Tpvmodule* result, bool showMessage);
    bool IsRunning() const { return running_; }

    // TempCoef when HasTempCoef, else the cell type's (types outside 0..8 as 0).
    static double GetTempCoefficient(const Tpvmodule& module);
    static double GetLowLightFactor(const Tpvmodule& module);
    // Relative efficiency targets at 0.1 ... 0.9 kW/m2.
    void SetTargetRates(double lowLightFactor);
    // kWh of one module over the reference irradiance distribution.
    double CalcAnnualYield(const Tpvmodule& module, bool useTemperature, bool negativeRp,
                           double iscCorrection) const;
    // Fits the record, then the model's Pmax coefficient in %/degC.
    double CalcTempCoefficient(Tpvmodule& module) const;
    // The secant step towards target; the midpoint when f1 and f2 are equal
    // or the arithmetic fails.
    static double SecantEstimate(double x1, double f1, double x2, double f2, double target);

    // The steps of a run on a record; the Voc and Isc steps read the data
    // sheet of input. The bool results tell whether the tuned value changed.
    bool FindDnRange(Tpvmodule& module);
    bool AdjustVoc(Tpvmodule& module);
    void StepVoc(Tpvmodule& module) const;
    bool MatchTempCoefficient(Tpvmodule& module, double target, bool& settled);
    void RetryDnRange(Tpvmodule& module, double target);
    bool AdjustIsc(Tpvmodule& module);
    void FitRpDump(Tpvmodule& module);

    Tpvmodule input;
    Tpvmodule work;
    double dnLow = 0.0;
    double dnHigh = 0.0;
    std::array<double, kRateCount> targetRate{};
    bool failed = false;

private:
    double Pmax(const Tpvmodule& module, double g, double t, bool fold = false,
                double factor = 1.0) const {
        return power_(module, g, t, fold, factor);
    }

    TModulePowerFunction power_;
    bool running_ = false;
};

// What the pass over a database shows of its progress window; any may be
// empty (batch runs, tests). Cancel reaches the runs through the abort flag.
struct TModuleOptimiserProgress {
    std::function<void()> Open;
    // Before each entry's run: the entry, the runs that succeeded and failed so far.
    std::function<void(const Tpvmodule& entry, int tuned, int failed)> Step;
    std::function<void()> Close;
};

// The pass of the program's start-up and of the database editor's OK: every
// entry with Valid set and Adjusted clear is tuned (with the run's message),
// each success written back, until the abort flag is set (the running entry
// ends first and counts as failed); the database is saved to the user folder
// when at least one run succeeded. Returns the number of entries tuned.
int OptimiseModuleDatabase(Tpv& database, TPVmdl_SetParameters& optimiser,
                           const TModuleOptimiserProgress& progress,
                           const TEquipmentFolders& folders = DefaultEquipmentFolders());
