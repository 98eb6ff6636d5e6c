#pragma once
// The display of a yield run without a window (batch runs, tests): the step
// being calculated goes to standard error, once per simulated day, and the
// run never pauses; there is no graph and no cursor.

#include "yield/rundisplay.h"

#include <cstdio>
#include <string>

class THeadlessRunDisplay : public TYieldRunDisplay {
public:
    // Lines go to out (standard error unless told).
    explicit THeadlessRunDisplay(std::FILE* out = stderr) : out_(out) {}

    void SetBusy(bool) override {}
    void Open(const TRunDisplaySettings& settings, const Ttime& start) override;
    void StartDay(const Ttime& day) override;
    void ShowStepProgress(const Ttime& time) override;
    void UpdateDayGraph(const TItemData&, const TDataEachTime*, std::size_t, int) override {}
    void Pause(const Ttime& time) override;
    void Close() override;

    // The progress text of a step, as the progress window shows it.
    static std::string ProgressText(const Ttime& time);

private:
    std::FILE* out_;
    bool dayShown_ = true;
};
