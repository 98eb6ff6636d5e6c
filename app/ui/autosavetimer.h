#pragma once
// The timer of the auto-save service: ticks every interval while the service
// is enabled and follows every change of its setting.

#include <memory>

class QTimer;

namespace App {

class TAutoSave;

class TAutoSaveTimer {
public:
    // The service must outlive the timer; its OnTimerChanged is taken over.
    explicit TAutoSaveTimer(TAutoSave& service);
    ~TAutoSaveTimer();
    TAutoSaveTimer(const TAutoSaveTimer&) = delete;
    TAutoSaveTimer& operator=(const TAutoSaveTimer&) = delete;

    bool IsActive() const;
    int Interval() const;

private:
    void Apply();

    TAutoSave& service_;
    std::unique_ptr<QTimer> timer_;
};

} // namespace App
