#pragma once
// Swallows the CAD frame's mouse moves while it lives, so that the view under
// the report library's windows neither highlights nor drags.

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace App {

class TMouseMoveEventBackup : public QObject {
public:
    explicit TMouseMoveEventBackup(QWidget* frame) : frame_(frame) {
        if (frame_) {
            frame_->installEventFilter(this);
        }
    }
    ~TMouseMoveEventBackup() override {
        if (frame_) {
            frame_->removeEventFilter(this);
        }
    }
    TMouseMoveEventBackup(const TMouseMoveEventBackup&) = delete;
    TMouseMoveEventBackup& operator=(const TMouseMoveEventBackup&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        return watched == frame_ && event->type() == QEvent::MouseMove;
    }

private:
    QWidget* frame_;
};

} // namespace App
