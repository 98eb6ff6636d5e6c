#include "core/ui/aftershown.h"

#include <QTimer>
#include <QWidget>

void AfterShown(QWidget* window, std::function<void()> act) {
    // Queued behind the show: the window is shown when the loop next turns.
    QTimer::singleShot(0, window, std::move(act));
}
