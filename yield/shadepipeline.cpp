#include "yield/shadepipeline.h"

#include "core/progress.h"
#include "document/cadmanager.h"
#include "document/collisions.h"
#include "document/kage.h"
#include "model/cadtype.h"
#include "model/panel.h"
#include "model/sun.h"
#include "platform/processors.h"
#include "shading/sceneshadowservice.h"
#include "yield/yieldrun.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <stdexcept>

// Keeps the shade that CalcModuleShade passes on: the cells that are shaded
// or have a rate other than +0, which on most steps are few. The hand-over
// passes every cell of every array in list order after one reset; the places
// are those of the run's arrays, so the replay can make the very same calls.
// Every position is taken: the run's thread asks the real system at replay,
// as the hand-over would have.
class TShadePipeline::TRecorder final : public TModuleShadeSystem {
public:
    explicit TRecorder(const std::vector<TCellPlace>& places) : places_(places) {}

    // The next step's entries go to the end of the list.
    void Begin(std::vector<TShadeEntry>& entries) {
        entries_ = &entries;
        next_ = 0;
        resets_ = 0;
    }
    // False unless the step passed one reset and every cell once, in order.
    bool Complete() const { return resets_ == 1 && next_ == places_.size(); }

    bool IsValidIndex(int, int, int) const override { return true; }
    void SetModuleShade(int inverter, int string, int module, bool shaded, double shadeRate,
                        int32_t arrayIndex, int32_t cellIndex, int32_t row) override {
        if (next_ >= places_.size() || resets_ != 1) {
            throw std::logic_error("shade hand-over out of order");
        }
        const TCellPlace& p = places_[next_];
        if (p.inverter != inverter || p.string != string || p.module != module ||
            p.arrayIndex != arrayIndex || p.cellIndex != cellIndex || p.row != row) {
            throw std::logic_error("shade hand-over out of order");
        }
        if (shaded || std::bit_cast<uint64_t>(shadeRate) != 0) {
            entries_->push_back({static_cast<uint32_t>(next_), shaded, shadeRate});
        }
        ++next_;
    }
    void ResetModuleEntries() override { ++resets_; }

private:
    const std::vector<TCellPlace>& places_;
    std::vector<TShadeEntry>* entries_ = nullptr;
    std::size_t next_ = 0;
    int resets_ = 0;
};

// One worker's own model, shadow service and sampling storage.
class TShadePipeline::TWorker {
public:
    TWorker(const TCadManager& model, const TColorSetting& colours,
            const std::vector<TCellPlace>& places)
        : model_(model), colours_(colours), recorder_(places) {
        for (Tbuttai* o : model_.Elements()) {
            if (o->GetCadType() == CAD_PANEL) {
                panels_.push_back(static_cast<Tpanel*>(o));
            }
        }
    }

    void RecordDay(const Ttime& day, const TSettings& settings, int steps, TSlot& slot,
                   const std::atomic<bool>& stopping) {
        if (!shadows_) {
            // Made here, on the worker's thread: the service's storage is
            // large, and the workers make theirs side by side.
            shadows_ = std::make_unique<TSceneShadowService>(model_, colours_);
        }
        slot.entries.clear();
        slot.first.assign(static_cast<std::size_t>(steps), 1);
        slot.last.assign(static_cast<std::size_t>(steps), 0);
        context_.pruneByBounds = settings.pruneByBounds;
        Ttime& time = model_.GetTime();
        Tsun& sun = model_.GetSun();
        const int step = settings.stepMinutes;
        for (int m = TYieldRun::FirstMinute(step), k = 0; m < 1440 && k < steps; m += step, ++k) {
            if (stopping) {
                return;
            }
            // The step's time and sun exactly as the run places them.
            time.SetTotalSeconds(
                Ttime(day.GetYear(), day.GetMonth(), day.GetDay(), m / 60, m % 60, 0)
                    .GetTotalSeconds());
            sun.CalcPosition(model_.GetSetubi(), time);
            if (!sun.IsAboveHorizon(false)) {
                continue;
            }
            slot.first[static_cast<std::size_t>(k)] = slot.entries.size();
            recorder_.Begin(slot.entries);
            {
                TRunTimer timer(settings.measureTimes ? &times.shadowSeconds : nullptr);
                shadows_->CalculatePanelShade(time);
            }
            {
                TRunTimer timer(settings.measureTimes ? &times.samplingSeconds : nullptr);
                ModuleShade::CalcModuleShade(panels_, sun, shadows_->GetPanelShadePieces(),
                                             settings.shadeMode, settings.curve, recorder_,
                                             context_);
            }
            if (!recorder_.Complete()) {
                throw std::logic_error("shade hand-over incomplete");
            }
            slot.last[static_cast<std::size_t>(k)] = slot.entries.size();
        }
    }

    TYieldRunTimes times;

private:
    TCadManager model_;
    const TColorSetting& colours_;
    std::unique_ptr<TSceneShadowService> shadows_;
    std::vector<Tpanel*> panels_;
    TModuleShadeContext context_;
    TRecorder recorder_;
};

int TShadePipeline::WorkerCount(int setting, int modules, int inverters) {
    if (setting > 0) {
        return setting;
    }
    return FittedWorkerCount(Platform::Processors::UsableCores(), modules, inverters);
}

int TShadePipeline::FittedWorkerCount(int cores, int modules, int inverters) {
    if (cores <= 1) {
        return 1;
    }
    constexpr int kModulesPerWorker = 375;
    constexpr int kInvertersPerWorker = 2;
    // Even a small scene takes four where the cores allow: a worker shades a
    // whole day, and with fewer the run's thread waits for the long days.
    constexpr int kFewestWorkers = 4;
    // Two workers at least: one would be the run's thread alone.
    constexpr int kFewestShared = 2;
    int most = kFewestShared;
    if (inverters <= 1) {
        // The run's thread calculates every step's electrical part itself,
        // busy as long as a worker: the workers take the other cores.
        most = std::max(kFewestShared, cores - 1);
    } else {
        // The sweep threads (one fewer than the workers, and than the
        // inverters) two to a core, as they sleep while the shading runs;
        // with the shade workers they may take one core more than there are,
        // as the run's thread hands its sweeps out and a worker that is its
        // slots ahead sleeps too.
        const int sweepLimit = inverters - 1;
        const auto fits = [&](int workers) {
            return workers + (std::min(workers - 1, sweepLimit) + 1) / 2 <= cores + 1;
        };
        while (most < cores && fits(most + 1)) {
            ++most;
        }
    }
    return std::clamp(std::max(modules / kModulesPerWorker, inverters / kInvertersPerWorker),
                      std::min(kFewestWorkers, most), most);
}

bool TShadePipeline::CanRunAhead(const Tkage& document) {
    const auto& elements = document.GetCadManager().Elements();
    return std::none_of(elements.begin(), elements.end(), [](const Tbuttai* o) {
        return o->GetCadType() == CAD_PANEL && Collisions::IsTracking(*static_cast<const Tpanel*>(o));
    });
}

TShadePipeline::TShadePipeline(const Tkage& document, const TColorSetting& colours,
                               std::vector<Ttime> days, const TSettings& settings)
    : days_(std::move(days)),
      settings_(settings),
      steps_((1440 - TYieldRun::FirstMinute(settings.stepMinutes) + settings.stepMinutes - 1) /
             settings.stepMinutes) {
    const int workers = std::max(1, settings.workers);
    // Room for every worker's day and one more, so a worker seldom waits for
    // the run's thread.
    slots_.resize(static_cast<std::size_t>(workers) + 1);
    // The places in the hand-over's order, taken from the hand-over itself.
    struct TPlaceList final : TivShadeTarget {
        std::vector<TCellPlace>& places;
        explicit TPlaceList(std::vector<TCellPlace>& p) : places(p) {}
        bool IsValidIndex(int, int, int) const override { return true; }
        void SetModuleShade(int inverter, int string, int module, bool, double, int32_t arrayIndex,
                            int32_t cellIndex, int32_t row) override {
            places.push_back({inverter, string, module, arrayIndex, cellIndex, row});
        }
    } list(places_);
    int32_t arrayIndex = 0;
    for (const Tbuttai* o : document.GetCadManager().Elements()) {
        if (o->GetCadType() == CAD_PANEL) {
            static_cast<const Tpanel*>(o)->PassShadeToIV(list, arrayIndex++);
        }
    }
    std::vector<std::array<int32_t, 3>> positions;
    positions.reserve(places_.size());
    for (const TCellPlace& p : places_) {
        positions.push_back({p.inverter, p.string, p.module});
    }
    std::sort(positions.begin(), positions.end());
    distinctPlaces_ = std::adjacent_find(positions.begin(), positions.end()) == positions.end();
    for (int i = 0; i < workers; ++i) {
        workers_.push_back(
            std::make_unique<TWorker>(document.GetCadManager(), colours, places_));
    }
    for (int i = 0; i < workers; ++i) {
        threads_.emplace_back([this, i] { Work(*workers_[static_cast<std::size_t>(i)]); });
    }
}

TShadePipeline::~TShadePipeline() {
    Stop();
}

TYieldRunTimes TShadePipeline::Stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& t : threads_) {
        t.join();
    }
    threads_.clear();
    TYieldRunTimes sum;
    for (const auto& worker : workers_) {
        sum += worker->times;
    }
    return sum;
}

void TShadePipeline::Work(TWorker& worker) {
    while (true) {
        std::size_t day = 0;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            changed_.wait(lock, [this] {
                return stopping_ || nextDay_ >= days_.size() ||
                       nextDay_ < released_ + slots_.size();
            });
            if (stopping_ || nextDay_ >= days_.size()) {
                return;
            }
            day = nextDay_++;
        }
        TSlot& slot = SlotOf(day);
        try {
            worker.RecordDay(days_[day], settings_, steps_, slot, stopping_);
        } catch (...) {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!failure_) {
                failure_ = std::current_exception();
            }
            stopping_ = true;
            changed_.notify_all();
            return;
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            slot.day = day;
            slot.ready = true;
        }
        changed_.notify_all();
    }
}

bool TShadePipeline::BeginDay(std::size_t day) {
    std::unique_lock<std::mutex> lock(mutex_);
    current_ = day;
    while (true) {
        if (failure_) {
            std::rethrow_exception(failure_);
        }
        const TSlot& slot = SlotOf(day);
        if (slot.ready && slot.day == day) {
            return true;
        }
        if (stopping_ || day >= days_.size()) {
            return false;
        }
        changed_.wait_for(lock, std::chrono::milliseconds(50));
        lock.unlock();
        Progress::ProcessPendingEvents();
        const bool aborted = Progress::TAbortToken().IsAborted();
        lock.lock();
        if (aborted) {
            return false;
        }
    }
}

int TShadePipeline::StepIndex(int minute) const {
    return (minute - TYieldRun::FirstMinute(settings_.stepMinutes)) / settings_.stepMinutes;
}

bool TShadePipeline::Replay(int minute, TModuleShadeSystem& system) {
    const int k = StepIndex(minute);
    if (k < 0 || k >= steps_) {
        return false;
    }
    const TSlot& slot = SlotOf(current_);
    const std::size_t first = slot.first[static_cast<std::size_t>(k)];
    const std::size_t last = slot.last[static_cast<std::size_t>(k)];
    if (first > last) {
        return false;
    }
    const TShadeEntry* entry = slot.entries.data() + first;
    const TShadeEntry* const end = slot.entries.data() + last;
    const auto pass = [&system, this](std::size_t cell, bool shaded, double rate) {
        const TCellPlace& p = places_[cell];
        if (system.IsValidIndex(p.inverter, p.string, p.module)) {
            system.SetModuleShade(p.inverter, p.string, p.module, shaded, rate, p.arrayIndex,
                                  p.cellIndex, p.row);
        }
    };
    if (replayed_ == &system && distinctPlaces_) {
        // The system holds the last replayed step: only the cells whose shade
        // differs go again, which leaves it as the whole hand-over would.
        // Both lists run in cell order.
        const TShadeEntry* before = replayedEntries_.data();
        const TShadeEntry* const beforeEnd = before + replayedEntries_.size();
        for (const TShadeEntry* now = entry; now != end; ++now) {
            for (; before != beforeEnd && before->cell < now->cell; ++before) {
                pass(before->cell, false, 0.0);
            }
            if (before != beforeEnd && before->cell == now->cell) {
                const bool same = before->shaded == now->shaded &&
                                  std::bit_cast<uint64_t>(before->rate) ==
                                      std::bit_cast<uint64_t>(now->rate);
                ++before;
                if (same) {
                    continue;
                }
            }
            pass(now->cell, now->shaded, now->rate);
        }
        for (; before != beforeEnd; ++before) {
            pass(before->cell, false, 0.0);
        }
    } else {
        system.ResetModuleEntries();
        for (std::size_t i = 0; i < places_.size(); ++i) {
            bool shaded = false;
            double rate = 0.0;
            if (entry != end && entry->cell == i) {
                shaded = entry->shaded;
                rate = entry->rate;
                ++entry;
            }
            pass(i, shaded, rate);
        }
        entry = slot.entries.data() + first;
    }
    replayed_ = &system;
    replayedEntries_.assign(entry, end);
    return true;
}

void TShadePipeline::EndDay() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        SlotOf(current_).ready = false;
        released_ = current_ + 1;
    }
    changed_.notify_all();
}
