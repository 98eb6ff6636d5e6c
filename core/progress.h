#pragma once
// What a long calculation sees of its progress window: the abort flag and a
// way to let the user interface deliver pending input between steps. Model
// code never sees the window:
//
//   Progress::TAbortToken abort;
//   for (...) {
//       Step();
//       if (abort.Poll()) {   // pending events first (a click on Cancel), then the flag
//           break;
//       }
//   }
//
// The flag is ProgramState().Abort. It is set by the Cancel button of the
// progress window, by the Escape key and the Stop Demo command of the main
// window and by the wizard's abort button (RequestAbort). It is cleared when a
// progress window opens or shows compact, unless another progress window is
// running (shown, or a run without a window): a cancel given to an outer run
// must still reach that run's loop, while a hidden window that was never
// freed runs nothing and keeps no cancel alive. The main window clears it when
// its construction ends (ClearAbort). A cancelled run leaves it set until then.

#include <functional>
#include <string>

namespace Progress {

class TAbortToken {
public:
    bool IsAborted() const;
    // Processes pending events, then tells whether the run must stop.
    bool Poll() const;
};

void RequestAbort();
void ClearAbort();

// Held by each progress window while it exists. A scope counts as running
// while it is shown; a run without a window is shown from the start.
class TProgressScope {
public:
    // Clears the flag when no other progress window is running.
    explicit TProgressScope(bool shown = true);
    ~TProgressScope();
    TProgressScope(const TProgressScope&) = delete;
    TProgressScope& operator=(const TProgressScope&) = delete;

    // The window was shown or hidden.
    void SetShown(bool shown);
    // The compact show: clears the flag when no other progress window runs.
    void Restart();

    // Scopes that exist, and those of them that run.
    static int OpenCount();
    static int RunningCount();

private:
    bool shown_;
};

// "Process pending events": the program installs the event loop's; without a
// hook (batch mode, tests) nothing happens.
void SetProcessEventsHook(std::function<void()> hook);
void ProcessPendingEvents();

// The status-bar progress of document reads and saves: the main window
// installs the hooks; without them (batch mode, tests) nothing is shown.
// SetMaximum(0) resets the bar, SetMaximum(n) gives it n steps, Step advances one.
struct TStepProgressHooks {
    std::function<void(int)> SetMaximum;
    std::function<void()> Step;
};
TStepProgressHooks& StepProgressHooks();
void ResetStepProgress();
void SetStepProgressMaximum(int steps);
void StepProgress();

// The main window's Stop Demo command and the caption of its menu item. While
// a demonstration plays, the progress window's Cancel button reads like that
// item and runs the command as well.
struct TStopDemoLink {
    std::function<void()> StopDemo;
    std::string Caption = "Stop Demo(&D)";
};
TStopDemoLink& StopDemoLink();

} // namespace Progress
