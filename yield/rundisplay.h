#pragma once
// What the user sees of a yield run: the progress window with the step being
// calculated and its Cancel button, the pause of step-by-step mode and the
// live graph of the day. The run calls these; a sink shows what it has (the
// headless one prints the progress on standard error and never pauses).
// Cancel is the abort flag of core/progress.h, which the run polls.

#include "core/ttime.h"

#include <cstddef>

class TDataEachTime;
struct TItemData;

// The settings of the run that decide what is shown.
struct TRunDisplaySettings {
    bool showCadWindow = false;
    bool shadowLinked = false;
    int displayMode = 0; // 0 continuous, 1 none, 2 step by step
    int calcMode = 0;
    int selectedInverter = -1;
    int inverterCount = 0;
};

class TYieldRunDisplay {
public:
    virtual ~TYieldRunDisplay() = default;

    // The working cursor from the start of the checks to the end of the run.
    virtual void SetBusy(bool busy) = 0;
    // Once, when the start date of the run is set (start is 00:00 of its
    // first day).
    virtual void Open(const TRunDisplaySettings& settings, const Ttime& start) = 0;
    // At the start of every simulated day.
    virtual void StartDay(const Ttime& day) = 0;
    // Every step, before the sun is placed (not in step-by-step mode with
    // shading, whose pause shows the step instead).
    virtual void ShowStepProgress(const Ttime& time) = 0;
    // The day's records so far with the item's names, when the live graph
    // draws this step.
    virtual void UpdateDayGraph(const TItemData& labels, const TDataEachTime* first,
                                std::size_t count, int stepsPerDay) = 0;
    // Step-by-step mode with shading, after every step: until Next; Cancel
    // also requests the abort.
    virtual void Pause(const Ttime& time) = 0;
    // Once, at the end of the run (also after a cancel or a failed day).
    virtual void Close() = 0;
};

// The live graph draws a step when the sun is above -3 degrees, for the
// first step after sunset, and at every step in step-by-step mode.
bool DrawsDayGraph(double altitudeDeg, double previousAltitudeDeg, int displayMode);
