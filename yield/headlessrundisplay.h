#pragma once
// The display of a yield run without a window (batch runs, tests): the step
// being calculated goes to standard error and the run never pauses; there is
// no graph and no cursor. On a terminal one line is rewritten as the run
// goes, once per simulated hour; into a file or a pipe one line a month.

#include "yield/rundisplay.h"

#include <cstdio>
#include <string>

class THeadlessRunDisplay : public TYieldRunDisplay {
public:
    // Lines go to out (standard error unless told).
    explicit THeadlessRunDisplay(std::FILE* out = stderr);
    // The rewritten line (a terminal) or a line a month.
    void SetUpdatingLine(bool updating) { updatingLine_ = updating; }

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
    bool updatingLine_ = false;
    // The month whose line was printed, the simulated hour last shown on the
    // rewritten line, and whether that line needs its end.
    int shownMonth_ = -1;
    long shownHour_ = -1;
    bool lineOpen_ = false;
};
