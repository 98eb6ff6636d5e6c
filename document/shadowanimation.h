#pragma once
// The shadow animation: the model time stepped through the simulation period
// of the model date, a redraw at each step, stoppable from the progress
// window. The document asks nothing of a window itself: the progress window
// (caption ShadowAnimationCaption) shows the step labels through ShowLabel.

#include "core/ttime.h"

#include <functional>
#include <string>
#include <vector>

struct TShadowAnimationHooks {
    // The progress window's label; may be empty.
    std::function<void(const std::string&)> ShowLabel;
    // Redraws the view at the model time; may be empty.
    std::function<void()> OnStep;
    // The pause after a step in milliseconds; the default waits on the clock.
    std::function<void(int milliseconds)> Pause;
};

// The minutes of the day of each step: start, start + step, ... up to and
// including the end (hour and minute of the two times). None for a step
// below 1 or an end before the start.
std::vector<int> ShadowAnimationSteps(const Ttime& start, const Ttime& end, int step);

// "%d/%d %d時%s分を表示中…" for the model time.
std::string ShadowAnimationLabel(const Ttime& time);
std::string ShadowAnimationCaption();

// Steps the model time's clock (its date kept, seconds 0) through the steps;
// before each redraw pending events are processed and the abort flag read.
// The model time is restored afterwards. False when aborted.
bool RunShadowAnimation(Ttime& modelTime, const Ttime& start, const Ttime& end, int step,
                        const TShadowAnimationHooks& hooks);
