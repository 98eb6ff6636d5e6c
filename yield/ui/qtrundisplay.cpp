/*
 * Shows the progress of a run in a window that lives from Open to Close. Between these,
 * ShowStepProgress refreshes the text at a limited rate without waiting for the user, while Pause
 * blocks in a modal loop at the step it is given. Both do nothing while progress_ is null. The
 * busy cursor is counted separately, so it can be set before Open and outlast Close.
 */
#include "yield/ui/qtrundisplay.h"

#include "core/textutil.h"
#include "core/ui/calabortfrm.h"
#include "localisation/ui/stdcontrols.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "yield/runplacement.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace {

constexpr int kStepCancelLeft = 90; // beside Next
// The least time between two steps shown.
constexpr qint64 kStepShownIntervalMs = 250;

QString StepText(const std::string& format, const Ttime& time) {
    return QString::fromStdString(Localisation::FormatText(
        format, time.GetMonth(), time.GetDay(), time.GetHour(), time.GetMinute()));
}

} // namespace

// The limit at the far edge comes first and the near edge last, so the near edge wins. In an area
// from 0 to 1920, a window 400 wide wanted at 1700 moves to 1520; one 2000 wide gets -80 first and
// then 0. An empty area means no screen is known, and the position is kept.
QPoint KeepInside(const QRect& area, const QPoint& topLeft, const QSize& size) {
    if (area.isEmpty()) {
        return topLeft;
    }
    int x = std::min(topLeft.x(), area.x() + area.width() - size.width());
    int y = std::min(topLeft.y(), area.y() + area.height() - size.height());
    x = std::max(x, area.x());
    y = std::max(y, area.y());
    return {x, y};
}

TQtYieldRunDisplay::TQtYieldRunDisplay(QWidget* mainWindow) : mainWindow_(mainWindow) {}

// Undoes each cursor still set, since Qt keeps override cursors on an application-wide stack that
// outlives this object.
TQtYieldRunDisplay::~TQtYieldRunDisplay() {
    Close();
    while (busy_ > 0) {
        SetBusy(false);
    }
}

void TQtYieldRunDisplay::SetBusy(bool busy) {
    if (busy) {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        // Counts this object's own entries on Qt's cursor stack. An extra SetBusy(false) finds 0
        // and leaves cursors set by others alone.
        ++busy_;
    } else if (busy_ > 0) {
        QApplication::restoreOverrideCursor();
        --busy_;
    }
}

void TQtYieldRunDisplay::Open(const TRunDisplaySettings& settings, const Ttime&) {
    Close();
    // Lets the first step of the new run show at once, however recently the previous run showed
    // one.
    stepShown_.invalidate();
    progress_ = new TCalAbort_frm(mainWindow_);
    progress_->setWindowTitle(
        QString::fromStdString(Translation::TransString().GetVesmiraIni()->Watt.Calculating));
    progress_->RadioGroup->hide();
    progress_->SetAlphaBlend(false);
    // Both conditions are needed: display mode 2 without linked shadows runs like the other modes,
    // without the Next button.
    const bool stepMode = settings.shadowLinked && settings.displayMode == 2;
    if (stepMode) {
        progress_->CancelBtn->move(kStepCancelLeft, progress_->CancelBtn->y());
        progress_->OkBtn->show();
    }
    if (mainWindow_) {
        const QRect main = mainWindow_->frameGeometry();
        const TRunWindowPlacement p = PlaceRunWindows(main.x(), main.y(), main.width(),
                                                      main.height(), false, false,
                                                      progress_->width(), progress_->height());
        QRect area;
        if (const QScreen* screen = mainWindow_->screen()) {
            area = screen->availableGeometry();
        }
        progress_->move(
            KeepInside(area, QPoint(p.progressLeft, p.progressTop), progress_->frameGeometry().size()));
    }
    // In step mode the window stays hidden here, because exec in Pause shows it.
    if (!stepMode) {
        progress_->show();
        progress_->raise();
        progress_->activateWindow();
    }
}

void TQtYieldRunDisplay::ShowStepProgress(const Ttime& time) {
    // Skipped calls do not restart the timer, so the interval counts from the last step shown: of
    // steps at 0, 100, 200 and 300 ms, those at 0 and 300 appear.
    if (!progress_ ||
        (stepShown_.isValid() && stepShown_.elapsed() < kStepShownIntervalMs)) {
        return;
    }
    stepShown_.start();
    progress_->Cal_lbl->setText(StepText(
        Translation::TransString().GetVesmiraIni()->Common.MonDayHourMinCalculating_d_d_d_d,
        time));
    // Paints immediately; update() would wait for the event loop, which a running calculation may
    // not reach.
    progress_->Cal_lbl->repaint();
}

void TQtYieldRunDisplay::Pause(const Ttime& time) {
    if (!progress_) {
        return;
    }
    progress_->Cal_lbl->setText(StepText(
        UnescapeNewlines(Translation::TransString()
                             .GetVesmiraIni()
                             ->Common.MonDayHourMinCalculatingStep_d_d_d_d),
        time));
    // Finds the height the text needs, which the next line keeps while widening the label to the
    // whole window.
    progress_->Cal_lbl->adjustSize();
    progress_->Cal_lbl->setGeometry(0, 8, progress_->width(), progress_->Cal_lbl->height());
    // Showing lays the Cancel button out centred again: it moves beside
    // Next once the window is up. Next closes the window; Cancel requests the
    // abort as well.
    TCalAbort_frm* window = progress_;
    // Runs once exec has started its event loop. With the window as context, the call is dropped
    // if the window is deleted first.
    QTimer::singleShot(0, window, [window] {
        window->CancelBtn->move(kStepCancelLeft, window->CancelBtn->y());
    });
    progress_->exec();
}

void TQtYieldRunDisplay::Close() {
    delete progress_;
    progress_ = nullptr;
}
