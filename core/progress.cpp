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

// Library code that the event loop runs (drawing, the platform's) can leave
// the upper halves of the AVX registers dirty; the calculations' SSE code and
// the maths library then pay a state-transition penalty on every vector
// instruction (a year's yield run took three times as long). Not inlined: no
// vector value is live across the call.
[[gnu::noinline]] void ClearUpperVectorState() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx) {
        asm volatile("vzeroupper");
    }
#endif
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
        ClearUpperVectorState();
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
