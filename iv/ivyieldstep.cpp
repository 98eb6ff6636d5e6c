/*
 * Carries the I-V calculator's system tree through a yield run: BeginRun copies the tree,
 * PrepareSystem readies it and lists the positions that hold a module cell, the shade target
 * writes shades into it, and EndRun puts the copy back. A step is either calculated at once by
 * CalcStep or begun by BeginStep and ended later by FinishSteps or FinishOldestStep. Begun steps
 * sit in a ring of halves described by oldest_ and waiting_. The sweeps and the shade target share
 * context_, so a change of the cell mapping first waits for sweeps still beginning.
 */
#include "iv/ivyieldstep.h"

#include "document/kage.h"
#include "iv/iv.h"
#include "iv/liveivchart.h"
#include "iv/paneloperation.h"
#include "document/cadmanager.h"
#include "model/panel.h"
#include "yield/watt.h"

#include <algorithm>
#include <utility>

TIvSystemStep::TIvSystemStep(std::function<TIV&()> calculator)
    : calculator_(std::move(calculator)) {}

void TIvSystemStep::PrepareModuleModel(Tkage& document, int arrayIndex) {
    // The sign is tested before the cast, which would turn -1 into a huge unsigned number. An
    // index outside the document's arrays changes nothing.
    if (arrayIndex < 0 || static_cast<unsigned>(arrayIndex) >= document.GetPanelCount()) {
        return;
    }
    // The record was just refreshed from the database: fit its diode model
    // again, with the fit's messages.
    const IV::TPanelOperation arrays(document.GetCadManager().GetButtaiManager());
    arrays.RefitModule(document.GetPanel(static_cast<unsigned>(arrayIndex)), 0);
}

bool TIvSystemStep::CheckSystem(Tkage& document) {
    // CheckConditions answers true when the system is not ready, after its box.
    return !calculator_().CheckConditions(document);
}

// The count is held within 0 to kMaxSystemInverters because it sizes refs_ and the live curve
// entries: a negative count gives empty lists instead of a huge size after the cast.
int TIvSystemStep::InverterCount() const {
    const int n = calculator_().InverterCount;
    return n < 0 ? 0 : (n > kMaxSystemInverters ? kMaxSystemInverters : n);
}

// Has to run before anything changes the tree, since the copy taken here is the one EndRun
// restores.
void TIvSystemStep::BeginRun() {
    keptTree_.emplace(calculator_().Syst);
    // Shade hand-overs during the run go straight to this tree without asking the getter, so the
    // calculator must stay the same object until EndRun.
    shadeTarget_.Syst = &calculator_().Syst;
    context_.Reset();
    context_.TreePutBack = true;
    oldest_ = 0;
    waiting_ = 0;
}

// Without a BeginRun before it, or when called twice, keptTree_ is empty and the calculator's tree
// stays as it is.
void TIvSystemStep::EndRun() {
    shadeTarget_.Syst = nullptr;
    context_.TreePutBack = false;
    if (keptTree_) {
        calculator_().Syst = std::move(*keptTree_);
        keptTree_.reset();
    }
    context_.Reset();
}

void TIvSystemStep::PrepareSystem(Tkage& document) {
    TIV& iv = calculator_();
    PrepareIvSystem(iv, document, &context_.Notices);
    const int inverters = InverterCount();
    // Each counted inverter gets a list, also when the tree holds fewer inverters; the lists
    // beyond the tree stay empty.
    refs_.assign(static_cast<std::size_t>(inverters), {});
    for (int i = 0; i < inverters && i < static_cast<int>(iv.Syst.Inverters.size()); ++i) {
        for (const TivStr& str : iv.Syst.Inverters[static_cast<std::size_t>(i)].Strings) {
            for (const Tivmodule& m : str.Modules) {
                // Positions without a cell are left out, so the k of ModuleRef counts wired cells,
                // not tree positions: for a string with array indices 4, -1, 7, k = 1 is the
                // module on array 7.
                if (m.ArrayIndex >= 0) {
                    refs_[static_cast<std::size_t>(i)].push_back({m.ArrayIndex, m.CellIndex});
                }
            }
        }
    }
    inverterAreas_.reserve(static_cast<std::size_t>(inverters));
    // The next step prepares again on the tree just built (same notices).
    context_.Prepared = false;
    // Rates noted for the earlier tree must not serve this one. While the flag is set, SetShade
    // notes no rates.
    context_.ShadeRatesStale = true;
}

TModuleShadeSystem& TIvSystemStep::ShadeSystem() {
    return shadeTarget_;
}

TivSyst& TIvSystemStep::TShadeTarget::Tree() const {
    return Syst ? *Syst : owner_.calculator_().Syst;
}

bool TIvSystemStep::TShadeTarget::IsValidIndex(int inverter, int string, int module) const {
    return Tree().IsValidIndex(inverter, string, module);
}

void TIvSystemStep::TShadeTarget::SetShade(Tivmodule& position, int inverter, int string,
                                           int module, bool shaded, double shadeRate,
                                           int32_t arrayIndex, int32_t cellIndex, int32_t row,
                                           bool& waited) {
    // Handing over the same array, cell and row again changes just the two shade fields and needs
    // no wait. A different cell replaces the whole position, mapping included.
    if (position.ArrayIndex == arrayIndex && position.CellIndex == cellIndex &&
        position.Row == row) {
        // Sweeps still beginning on the workers read the position's cell: a
        // new shade leaves it untouched.
        position.Shaded = shaded;
        position.ShadeRate = shadeRate;
    } else {
        // Only the run's thread begins sweeps: once none is beginning, none
        // begins while the shade is handed over.
        if (!waited) {
            WaitForBegunSweeps(owner_.context_);
            waited = true;
        }
        position = Tivmodule(shaded, shadeRate, arrayIndex, cellIndex, row);
    }
    // Kept only while the sweeps read light tables (else always stale).
    if (!owner_.context_.ShadeRatesStale) {
        NoteModuleShade(owner_.context_, inverter, string, module, shadeRate, arrayIndex, row);
    }
}

void TIvSystemStep::TShadeTarget::SetModuleShade(int inverter, int string, int module, bool shaded,
                                                 double shadeRate, int32_t arrayIndex,
                                                 int32_t cellIndex, int32_t row) {
    if (Tivmodule* position = Tree().Find(inverter, string, module)) {
        bool waited = false;
        SetShade(*position, inverter, string, module, shaded, shadeRate, arrayIndex, cellIndex, row,
                 waited);
    }
}

// The tree is taken once for the array's cells.
void TIvSystemStep::TShadeTarget::SetCellShades(const Tmodule* cells, int count,
                                                int32_t arrayIndex) {
    TivSyst& tree = Tree();
    // Shared by all cells of this call, so the sweeps are waited for at most once, and not at all
    // when no position changes its cell.
    bool waited = false;
    for (int i = 0; i < count; ++i) {
        const Tmodule& cell = cells[i];
        // A cell whose inverter, string or position is negative or beyond the tree is skipped. The
        // loop index itself becomes the position's CellIndex.
        if (Tivmodule* position =
                tree.Find(cell.CircuitIndex, cell.StringIndex, cell.StringPosition)) {
            SetShade(*position, cell.CircuitIndex, cell.StringIndex, cell.StringPosition,
                     cell.Shaded, cell.ShadeRate, arrayIndex, i, cell.Row, waited);
        }
    }
}

// The reset wipes the mapping of every position, which sweeps still beginning read, so the wait
// has to come first.
void TIvSystemStep::TShadeTarget::ResetModuleEntries() {
    WaitForBegunSweeps(owner_.context_);
    Tree().ResetModuleEntries();
    owner_.context_.ShadeRatesStale = true;
}

int TIvSystemStep::ModuleRefCount(int inverter) const {
    return inverter >= 0 && inverter < static_cast<int>(refs_.size())
               ? static_cast<int>(refs_[static_cast<std::size_t>(inverter)].size())
               : 0;
}

TSystemModuleRef TIvSystemStep::ModuleRef(int inverter, int k) const {
    if (k < 0 || k >= ModuleRefCount(inverter)) {
        return {};
    }
    return refs_[static_cast<std::size_t>(inverter)][static_cast<std::size_t>(k)];
}

// Calculates the step completely before returning. Without a document, engine or air temperature
// it returns with the record untouched.
void TIvSystemStep::CalcStep(const TSystemStepInput& input, TDataEachTime& record) {
    if (!input.document || !input.engine || !input.airTemperature) {
        return;
    }
    TIV& iv = calculator_();
    // Curves are collected only when there is a sink and the calculator's curve option is on;
    // BeginStep tests the same pair.
    const bool live = liveSink_ && iv.GlobalCurveOption;
    if (live) {
        // A fresh entry per inverter for this step; the vectors keep their room.
        iv.WattIvData.resize(static_cast<std::size_t>(std::max(0, InverterCount())));
        for (TWatt_IV_data& data : iv.WattIvData) {
            data.Voltages.clear();
            data.LoadResistances.clear();
            data.OperatingPower = 0.0;
            data.OperatingVoltage = 0.0;
            data.SweepCurrent = 0.0;
        }
    }
    context_.Workers = input.workers;
    CalcSystemStep(context_, iv, *input.document, *input.engine, record, input.monthlyPattern,
                   input.monthMeanTemperature, *input.airTemperature, totalArea_,
                   inverterAreas_);
    if (input.horizontal) {
        *input.horizontal = context_.Horizontal;
    }
    if (live) {
        liveSink_->UpdateCurves(iv.WattIvData);
    }
}

// Returns true when the step's sweeps wait for a later finish. With inputs missing, the ring at
// its limit or live curves wanted, it hands the step to CalcStep and returns false.
bool TIvSystemStep::BeginStep(const TSystemStepInput& input, TDataEachTime& record) {
    TIV& iv = calculator_();
    if (!input.document || !input.engine || !input.airTemperature || waiting_ >= WaitingLimit() ||
        (liveSink_ && iv.GlobalCurveOption)) {
        CalcStep(input, record);
        return false;
    }
    // The first free slot after the waiting steps. It counts as taken only once waiting_ is raised
    // below, so a step that does not wait leaves it for the next.
    TSystemStepHalf& half = Half(oldest_ + waiting_);
    context_.Workers = input.workers;
    const bool waits = BeginSystemStep(context_, iv, *input.document, *input.engine, record,
                                       input.monthlyPattern, input.monthMeanTemperature,
                                       *input.airTemperature, totalArea_, inverterAreas_, half);
    if (input.horizontal) {
        *input.horizontal = context_.Horizontal;
    }
    if (waits) {
        ++waiting_;
        // One engine is kept for all waiting steps, the one of the step begun last.
        waitingEngine_ = input.engine;
    }
    return waits;
}

// Ends the oldest step and, when exactly two wait and a second record is given, both together.
// Nothing waits afterwards; oldest_ can stay where it is, because the next step begun takes that
// slot.
void TIvSystemStep::FinishSteps(TDataEachTime* first, TDataEachTime* second) {
    if (waiting_ > 0 && first && waitingEngine_) {
        const bool two = waiting_ == 2 && second;
        FinishSystemSteps(context_, calculator_(), *waitingEngine_, *first, Half(oldest_),
                          two ? second : nullptr, two ? &Half(oldest_ + 1) : nullptr);
    }
    waiting_ = 0;
}

// The oldest waiting step decides: without its Several flag, or with nothing waiting, the limit is
// 2, and a third BeginStep calculates its step at once.
int TIvSystemStep::WaitingLimit() const {
    return waiting_ > 0 && Half(oldest_).Several ? kMaxWaitingSteps : 2;
}

bool TIvSystemStep::EndsOldestFirst() const {
    return waiting_ == WaitingLimit() && Half(oldest_).Several;
}

// Frees one slot, so that another step can be begun while the later ones keep waiting. A null
// record gives up the slot without finishing the step.
void TIvSystemStep::FinishOldestStep(TDataEachTime* record) {
    if (waiting_ == 0) {
        return;
    }
    if (record && waitingEngine_) {
        FinishSystemSteps(context_, calculator_(), *waitingEngine_, *record, Half(oldest_),
                          nullptr, nullptr);
    }
    // Wraps round the ring: from the last slot, kMaxWaitingSteps - 1, the oldest step moves on to
    // slot 0.
    oldest_ = (oldest_ + 1) % kMaxWaitingSteps;
    --waiting_;
}
