#pragma once
// The I-V calculator as the electrical half of the yield run's time step: the
// run's checks and preparations on the calculator, its system tree as the
// module-shade target, and the per-step system calculation. The calculator is
// reached through a getter because the application replaces it with every
// document; one instance per run at a time.

#include "iv/ivsystem.h"
#include "iv/systemstep.h"
#include "yield/systemstep.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

class TIV;

class TLiveIvSink;

class TIvSystemStep : public TSystemStepCalculator {
public:
    explicit TIvSystemStep(std::function<TIV&()> calculator);

    void PrepareModuleModel(Tkage& document, int arrayIndex) override;
    bool CheckSystem(Tkage& document) override;
    int InverterCount() const override;
    void BeginRun() override;
    void EndRun() override;
    void PrepareSystem(Tkage& document) override;
    TModuleShadeSystem& ShadeSystem() override;
    int ModuleRefCount(int inverter) const override;
    TSystemModuleRef ModuleRef(int inverter, int k) const override;
    void CalcStep(const TSystemStepInput& input, TDataEachTime& record) override;
    bool BeginStep(const TSystemStepInput& input, TDataEachTime& record) override;
    void FinishSteps(TDataEachTime* first, TDataEachTime* second) override;
    int WaitingLimit() const override;
    bool EndsOldestFirst() const override;
    void FinishOldestStep(TDataEachTime* record) override;

    // The live I-V chart of a run, not owned; none: no live data. With the
    // calculator's curve option on, every step hands it each inverter's curve.
    void SetLiveIvSink(TLiveIvSink* sink) { liveSink_ = sink; }

private:
    // The calculator's tree as the module shade's target, which also keeps
    // the context's shade rates for the sweeps' light tables.
    class TShadeTarget final : public TModuleShadeSystem {
    public:
        explicit TShadeTarget(TIvSystemStep& owner) : owner_(owner) {}
        bool IsValidIndex(int inverter, int string, int module) const override;
        void SetModuleShade(int inverter, int string, int module, bool shaded, double shadeRate,
                            int32_t arrayIndex, int32_t cellIndex, int32_t row) override;
        void SetCellShades(const Tmodule* cells, int count, int32_t arrayIndex) override;
        void ResetModuleEntries() override;

        // The tree of the calculator, kept for a run (null: asked for each call).
        TivSyst* Syst = nullptr;

    private:
        TivSyst& Tree() const;
        // waited: the sweeps still beginning were waited for in this hand-over.
        void SetShade(Tivmodule& position, int inverter, int string, int module, bool shaded,
                      double shadeRate, int32_t arrayIndex, int32_t cellIndex, int32_t row,
                      bool& waited);
        TIvSystemStep& owner_;
    };

    std::function<TIV&()> calculator_;
    TSystemStepContext context_;
    TShadeTarget shadeTarget_{*this};
    // The tree as it was before the run, put back after it.
    std::optional<TivSyst> keptTree_;
    // Each inverter's wired module positions, strings in order.
    std::vector<std::vector<TSystemModuleRef>> refs_;
    double totalArea_ = 0.0;
    std::vector<double> inverterAreas_;
    TLiveIvSink* liveSink_ = nullptr;
    // The steps whose sweeps wait, in the order begun from oldest_ on, round
    // the ring (a waiting step's sweeps point into its half). One inverter's
    // steps wait two at a time, to be swept side by side; several inverters'
    // up to kMaxWaitingSteps, so that a step's sweeps have the time of the
    // further steps on the workers before the run waits for them (a shaded
    // sweep can outlast several of the run's steps).
    std::array<TSystemStepHalf, kMaxWaitingSteps> halves_;
    TSystemStepHalf& Half(int k) { return halves_[static_cast<std::size_t>(k % kMaxWaitingSteps)]; }
    const TSystemStepHalf& Half(int k) const {
        return halves_[static_cast<std::size_t>(k % kMaxWaitingSteps)];
    }
    int oldest_ = 0;
    int waiting_ = 0;
    Twatt* waitingEngine_ = nullptr;
};
