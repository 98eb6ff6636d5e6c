#pragma once
// The shadow work of a shaded yield run, done ahead on worker threads. Each
// worker holds its own copy of the model with its shadow service and sampling
// context, takes the next day of the run and records the module shade of
// every step with the sun above the horizon; the run's thread replays the
// records into the electrical step's system in step order. A step's shade
// depends only on its time and the scene, so the replayed shade equals what
// the run would have calculated itself, bit for bit.
//
// For runs whose scene does not turn with the sun (no tracking arrays) and
// whose step times are known before the run (no measured data, no step-by-step
// display): see CanRunAhead.

#include "core/ttime.h"
#include "document/moduleshade.h"
#include "document/shadecurve.h"
#include "yield/runtimes.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class TCadManager;
class TColorSetting;
class Tkage;

class TShadePipeline {
public:
    struct TSettings {
        int stepMinutes = 10;
        int workers = 1;
        int shadeMode = 1;
        TShadeCurve curve;
        bool pruneByBounds = true;
        bool measureTimes = false;
    };

    // The document's model is copied once per worker here, on the calling
    // thread (each worker makes its shadow service from its copy on its own
    // thread); days are the midnights of the run's shaded days in run order.
    TShadePipeline(const Tkage& document, const TColorSetting& colours, std::vector<Ttime> days,
                   const TSettings& settings);
    // Stops the workers and waits for them.
    ~TShadePipeline();
    TShadePipeline(const TShadePipeline&) = delete;
    TShadePipeline& operator=(const TShadePipeline&) = delete;

    // The worker threads a run uses for a setting (0: fitted to the scene
    // and to the cores the run may use, see FittedWorkerCount) with the
    // scene's placed modules and inverters.
    static int WorkerCount(int setting, int modules, int inverters);
    // Enough workers to keep the run's thread fed: a worker shades about 375
    // modules' steps in the time the run's thread takes for a step, and with
    // several inverters the same count of threads begins and solves their
    // sweeps, two inverters' to a thread; at least 4 where the cores allow,
    // as a worker shades a whole day and the long days keep the run's thread
    // waiting on fewer (a house year 7 to 24 % slower on 2 than on 4, the
    // plant year 15 to 25 % slower on 6 than on 7 to 13, on a quiet host).
    // At most: with one inverter the cores but the run's own thread, which
    // is busy with every step's electrical part (the house ran 9 to 22 %
    // slower on 3 workers than on 2 on 3 cores); with several, the shade
    // workers and the sweep threads (one fewer than the workers) two to a
    // core within one core more than the cores, as they sleep while the
    // shading runs and the run's thread hands its sweeps out (on 3 cores the
    // plant and the field of 30,000 modules ran 8 to 12 % slower on 2 than
    // on 3; on 13 the field 6 to 14 % slower on 7 than on 8, 18 % on 13).
    // Never fewer than 2 on two cores or more: 1 is the run's thread alone.
    // More only compete for the cores and copy the model.
    static int FittedWorkerCount(int cores, int modules, int inverters);
    // The run's scene stays as it is and its times are known ahead.
    static bool CanRunAhead(const Tkage& document);

    // Waits until the day's shade is recorded, keeping the window alive; false
    // when the run was aborted meanwhile. A worker's exception is thrown here.
    // Days are begun in list order, each once.
    bool BeginDay(std::size_t day);
    // Replays the step that starts at the minute of the current day into the
    // system, as CalcModuleShade would have passed it; false when the worker
    // recorded none (the sun was down). Once a step was replayed into the
    // system, the next replay passes only the cells whose shade changed: the
    // caller tells (ForgetReplay) when the system's shade was set otherwise.
    bool Replay(int minute, TModuleShadeSystem& system);
    void ForgetReplay() { replayed_ = nullptr; }
    // The current day's slot goes to a later day.
    void EndDay();
    // Stops the workers and waits for them; then the time they spent.
    TYieldRunTimes Stop();

private:
    // What the hand-over passes for a module cell besides its shade, the same
    // at every step: a run that goes ahead has no tracking arrays and its
    // wiring does not change.
    struct TCellPlace {
        int32_t inverter, string, module;
        int32_t arrayIndex, cellIndex, row;
    };
    // A cell's shade when it is other than unshaded with rate +0: the cell's
    // place in the hand-over order, its flag and rate.
    struct TShadeEntry {
        uint32_t cell;
        bool shaded;
        double rate;
    };
    struct TSlot {
        std::size_t day = 0;
        bool ready = false;
        std::vector<TShadeEntry> entries;
        // Per step: first entry and one past the last; first > last when the
        // worker recorded none.
        std::vector<std::size_t> first, last;
    };
    class TRecorder;
    class TWorker;

    void Work(TWorker& worker);
    TSlot& SlotOf(std::size_t day) { return slots_[day % slots_.size()]; }
    const TSlot& SlotOf(std::size_t day) const { return slots_[day % slots_.size()]; }
    int StepIndex(int minute) const;

    const std::vector<Ttime> days_;
    const TSettings settings_;
    const int steps_;
    // Every module cell of every array, in the order of the hand-over.
    std::vector<TCellPlace> places_;
    // No two cells share a module position, so that a cell's shade can be
    // passed alone.
    bool distinctPlaces_ = true;
    // The system the last replay passed its step to, and that step's entries.
    const TModuleShadeSystem* replayed_ = nullptr;
    std::vector<TShadeEntry> replayedEntries_;
    std::vector<TSlot> slots_;
    std::size_t nextDay_ = 0;     // the next day a worker takes
    std::size_t current_ = 0;     // the day the run replays
    std::size_t released_ = 0;    // days whose slots are free again
    std::atomic<bool> stopping_{false};
    std::exception_ptr failure_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::unique_ptr<TWorker>> workers_;
    std::vector<std::thread> threads_;
};
