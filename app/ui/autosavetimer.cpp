/*
 * Runs a QTimer that calls the service's OnTimer, and starts or stops it through Apply whenever
 * the service reports a change.
 */
#include "app/ui/autosavetimer.h"

#include "app/autosave.h"

#include <QTimer>

namespace App {

TAutoSaveTimer::TAutoSaveTimer(TAutoSave& service)
    : service_(service), timer_(std::make_unique<QTimer>()) {
    QObject::connect(timer_.get(), &QTimer::timeout, [this] { service_.OnTimer(); });
    service_.OnTimerChanged = [this] { Apply(); };
    Apply();
}

TAutoSaveTimer::~TAutoSaveTimer() {
    // The callback captures this and must not outlast it.
    service_.OnTimerChanged = nullptr;
}

void TAutoSaveTimer::Apply() {
    if (service_.IsEnabled()) {
        // Starting a running QTimer begins its interval anew.
        timer_->start(service_.GetIntervalMs());
    } else {
        timer_->stop();
    }
}

bool TAutoSaveTimer::IsActive() const {
    return timer_->isActive();
}

int TAutoSaveTimer::Interval() const {
    return timer_->interval();
}

} // namespace App
