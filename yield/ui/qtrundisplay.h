#pragma once
// The display of a yield run in the program window: the progress window
// (core/ui/calabortfrm) with the step being calculated and Cancel, shown
// beside the main window where the run's side windows would stack, and in
// step-by-step mode shown modally after every step until Next. The working
// cursor is shown from the start of the checks to the end of the run. The
// step shown follows the run a few times a second at most. The CAD and I-V
// windows and the live day graph are not shown.

#include "yield/rundisplay.h"

#include <QElapsedTimer>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;
class TCalAbort_frm;

class TQtYieldRunDisplay : public TYieldRunDisplay {
public:
    explicit TQtYieldRunDisplay(QWidget* mainWindow);
    ~TQtYieldRunDisplay() override;
    TQtYieldRunDisplay(const TQtYieldRunDisplay&) = delete;
    TQtYieldRunDisplay& operator=(const TQtYieldRunDisplay&) = delete;

    void SetBusy(bool busy) override;
    void Open(const TRunDisplaySettings& settings, const Ttime& start) override;
    void StartDay(const Ttime&) override {}
    void ShowStepProgress(const Ttime& time) override;
    void UpdateDayGraph(const TItemData&, const TDataEachTime*, std::size_t, int) override {}
    void Pause(const Ttime& time) override;
    void Close() override;

    // The progress window while the run is open; null otherwise.
    TCalAbort_frm* ProgressWindow() const { return progress_; }

private:
    QWidget* mainWindow_;
    TCalAbort_frm* progress_ = nullptr;
    int busy_ = 0;
    // Since the step shown last was shown; invalid until the first.
    QElapsedTimer stepShown_;
};

// The top-left corner moved so that a window of the size lies inside the
// area (its top-left corner kept inside when it is larger than the area).
QPoint KeepInside(const QRect& area, const QPoint& topLeft, const QSize& size);
