/*
 * Watches one line edit through an event filter that is also its child, and turns a genuine focus
 * loss into a call of the stored handler.
 */
#include "core/ui/editexitfilter.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>

TEditExitFilter::TEditExitFilter(QLineEdit* edit, const QObject* context,
                                 std::function<void()> exit)
    : QObject(edit), edit_(edit), context_(context), exit_(std::move(exit)) {
    edit_->installEventFilter(this);
}

bool TEditExitFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
            edit_->isEnabled() && context_ && exit_) {
            exit_();
        }
    }
    // Passes the event on, so the edit handles its own focus loss after exit_ has run.
    return QObject::eventFilter(watched, event);
}
