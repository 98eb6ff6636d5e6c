#include "core/progress.h"

#include "core/programstate.h"

namespace Progress {

namespace {

int& OpenWindows() {
    static int count = 0;
    return count;
}

int& RunningWindows() {
    static int count = 0;
    return count;
}

std::function<void()>& ProcessEventsHook() {
    static std::function<void()> hook;
    return hook;
}

} // namespace

bool TAbortToken::IsAborted() const {
    return ProgramState().Abort;
}

bool TAbortToken::Poll() const {
    ProcessPendingEvents();
    return IsAborted();
}

void RequestAbort() {
    ProgramState().Abort = true;
}

void ClearAbort() {
    ProgramState().Abort = false;
}

TProgressScope::TProgressScope(bool shown) : shown_(shown) {
    if (RunningWindows() == 0) {
        ClearAbort();
    }
    ++OpenWindows();
    if (shown_) {
        ++RunningWindows();
    }
}

TProgressScope::~TProgressScope() {
    --OpenWindows();
    if (shown_) {
        --RunningWindows();
    }
}

void TProgressScope::SetShown(bool shown) {
    if (shown != shown_) {
        RunningWindows() += shown ? 1 : -1;
        shown_ = shown;
    }
}

void TProgressScope::Restart() {
    if (RunningWindows() - (shown_ ? 1 : 0) == 0) {
        ClearAbort();
    }
}

int TProgressScope::OpenCount() {
    return OpenWindows();
}

int TProgressScope::RunningCount() {
    return RunningWindows();
}

void SetProcessEventsHook(std::function<void()> hook) {
    ProcessEventsHook() = std::move(hook);
}

void ProcessPendingEvents() {
    if (const std::function<void()>& hook = ProcessEventsHook()) {
        hook();
    }
}

TStepProgressHooks& StepProgressHooks() {
    static TStepProgressHooks hooks;
    return hooks;
}

void ResetStepProgress() {
    SetStepProgressMaximum(0);
}

void SetStepProgressMaximum(int steps) {
    if (const auto& hook = StepProgressHooks().SetMaximum) {
        hook(steps);
    }
}

void StepProgress() {
    if (const auto& hook = StepProgressHooks().Step) {
        hook();
    }
}

TStopDemoLink& StopDemoLink() {
    static TStopDemoLink link;
    return link;
}

} // namespace Progress
