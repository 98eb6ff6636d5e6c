#pragma once
// The display of a yield run from the main window: the progress window of
// yield/ui, and with the I-V calculator's curve option the live I-V chart,
// which the run's electrical step feeds at every step. The chart is shown
// only when shading is linked and the display is not switched off, and is
// destroyed when the run closes. With the animation option the calculation
// view shows the document beside the main window, below the I-V chart. The live day graph draws on the power page
// of the main window (its paint box WattGraph_Pb) and keeps the last day.

#include "app/ui/livedaygraph.h"
#include "yield/ui/qtrundisplay.h"

class TWatt_CAD_Form;
class TWatt_IV;

namespace App {

class TApplicationCore;

class TMainRunDisplay : public TYieldRunDisplay {
public:
    TMainRunDisplay(QWidget* mainWindow, TApplicationCore& core);
    ~TMainRunDisplay() override;
    TMainRunDisplay(const TMainRunDisplay&) = delete;
    TMainRunDisplay& operator=(const TMainRunDisplay&) = delete;

    void SetBusy(bool busy) override { progress_.SetBusy(busy); }
    void Open(const TRunDisplaySettings& settings, const Ttime& start) override;
    void StartDay(const Ttime& day) override;
    void ShowStepProgress(const Ttime& time) override;
    void UpdateDayGraph(const TItemData& labels, const TDataEachTime* first, std::size_t count,
                        int stepsPerDay) override {
        progress_.UpdateDayGraph(labels, first, count, stepsPerDay);
        dayGraph_.Update(labels, first, count, stepsPerDay);
    }
    void Pause(const Ttime& time) override { progress_.Pause(time); }
    void Close() override;

    // The calculation view while a run with the animation option is open.
    TWatt_CAD_Form* CalculationView() const { return cadView_; }
    // The live I-V chart while a run with the curve option is open.
    TWatt_IV* LiveIvChart() const { return liveIv_; }
    // From Open to Close.
    bool IsOpen() const { return open_; }
    // The live day graph, also after the run.
    TLiveDayGraph& DayGraph() { return dayGraph_; }
    const TLiveDayGraph& DayGraph() const { return dayGraph_; }

private:
    QWidget* mainWindow_;
    TApplicationCore& core_;
    TQtYieldRunDisplay progress_;
    TWatt_IV* liveIv_ = nullptr;
    TWatt_CAD_Form* cadView_ = nullptr;
    TLiveDayGraph dayGraph_;
    bool open_ = false;
};

} // namespace App
