/*
 * Plays the day in steps by writing each minute into the caller's model time and calling the
 * hooks. Each step shows its label, polls for an abort, redraws and then pauses, in that order.
 * The model time is the state shared with the redraw, so it is saved before the loop and put back
 * after it.
 */
#include "document/shadowanimation.h"

#include "core/progress.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"

#include <chrono>
#include <cstdio>

std::vector<int> ShadowAnimationSteps(const Ttime& start, const Ttime& end, int step) {
    std::vector<int> steps;
    if (step < 1) {
        return steps;
    }
    const int e = end.GetHour() * 60 + end.GetMinute();
    // The end counts only when a step lands on it: 9:00 to 10:00 by 25 gives 540, 565 and 590, as
    // 615 lies past 600.
    for (int m = start.GetHour() * 60 + start.GetMinute(); m <= e; m += step) {
        steps.push_back(m);
    }
    return steps;
}

std::string ShadowAnimationLabel(const Ttime& time) {
    char minute[16];
    // The minute is put in as text so that it keeps its leading zero, as in 9 and 05.
    std::snprintf(minute, sizeof minute, "%02d", time.GetMinute());
    return Localisation::FormatText(Translation::TransString().GetVesmiraIni()->Zuzi_Draw.ShowTime,
                                    time.GetMonth(), time.GetDay(), time.GetHour(),
                                    std::string(minute));
}

std::string ShadowAnimationCaption() {
    return Translation::TransString().GetVesmiraIni()->Zuzi_Draw.Zuzi_Renzoku;
}

namespace {
void WaitOnClock(int milliseconds) {
    // The steady clock is used so that a change of the system time cannot lengthen or cut the
    // wait.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < until) {
    }
}
} // namespace

bool RunShadowAnimation(Ttime& modelTime, const Ttime& start, const Ttime& end, int step,
                        const TShadowAnimationHooks& hooks) {
    // Returns before the progress scope is opened, and counts as completed.
    if (step < 1) {
        return true;
    }
    const Progress::TProgressScope progress;
    const Progress::TAbortToken abort;
    const Ttime saved = modelTime;
    bool completed = true;
    for (const int m : ShadowAnimationSteps(start, end, step)) {
        // Minute 565 of the day becomes 9:25.
        modelTime.SetHour(m / 60);
        modelTime.SetMinute(m % 60);
        modelTime.SetSecond(0);
        if (hooks.ShowLabel) {
            hooks.ShowLabel(ShadowAnimationLabel(modelTime));
        }
        if (abort.Poll()) {
            // An abort skips the redraw of this step but still reaches the restore below the loop.
            completed = false;
            break;
        }
        if (hooks.OnStep) {
            hooks.OnStep();
        }
        if (hooks.Pause) {
            // Five milliseconds for each minute of the step, so a 30-minute step pauses for 150.
            hooks.Pause(step * 5);
        } else {
            WaitOnClock(step * 5);
        }
    }
    modelTime = saved;
    return completed;
}
