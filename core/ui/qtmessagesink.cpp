/*
 * Turns a message request into a modal QMessageBox and the clicked button back into a modal
 * result. Installing records the calling thread as the main one, registers a wake-up that queues
 * CheckSynchronize on the application's event loop, and only then makes the one static sink
 * current. Uninstalling goes the other way round: the sink is taken away first, then the wake-up.
 */
#include "core/ui/qtmessagesink.h"

#include "core/mainthread.h"

#include <QApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QPushButton>

#include <map>

namespace Message {

namespace {

QMessageBox::Icon MessageBoxIcon(TMsgDlgType type) {
    switch (type) {
    case mtWarning:
        return QMessageBox::Warning;
    case mtError:
        return QMessageBox::Critical;
    case mtInformation:
        return QMessageBox::Information;
    case mtConfirmation:
        return QMessageBox::Question;
    case mtCustom:
        break;
    }
    return QMessageBox::NoIcon;
}

// Cancel and Abort share one role, as do OK, Retry and Ignore, so a role cannot tell which button
// was clicked; ShowMessage keeps its own map for that.
QMessageBox::ButtonRole MessageBoxRole(TMsgDlgBtn button) {
    switch (button) {
    case mbYes:
        return QMessageBox::YesRole;
    case mbNo:
        return QMessageBox::NoRole;
    case mbCancel:
    case mbAbort:
        return QMessageBox::RejectRole;
    case mbOK:
    case mbRetry:
    case mbIgnore:
        break;
    }
    return QMessageBox::AcceptRole;
}

TQtMessageSink& QtSink() {
    static TQtMessageSink sink;
    return sink;
}

}  // namespace

int TQtMessageSink::ShowMessage(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons) {
    QMessageBox box(MessageBoxIcon(type), QString::fromStdString(DialogCaption(type)),
                    QString::fromStdString(text), QMessageBox::NoButton,
                    QApplication::activeWindow());
    // The default and escape buttons are chosen from this set, so it gets its OK before they are
    // looked up.
    if (buttons.Empty()) {
        buttons = {mbOK};
    }
    std::map<QAbstractButton*, TMsgDlgBtn> chosen;
    QPushButton* defaultButton = nullptr;
    QPushButton* escapeButton = nullptr;
    const TMsgDlgBtn defaultId = DefaultButton(buttons);
    const TMsgDlgBtn escapeId = CancelButton(buttons);
    for (TMsgDlgBtn b : {mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore}) {
        if (!buttons.Contains(b)) {
            continue;
        }
        QPushButton* button =
            box.addButton(QString::fromStdString(ButtonText(b)), MessageBoxRole(b));
        chosen[button] = b;
        if (b == defaultId) {
            defaultButton = button;
        }
        if (b == escapeId) {
            escapeButton = button;
        }
    }
    box.setDefaultButton(defaultButton);
    box.setEscapeButton(escapeButton);
    box.exec();
    // A box closed without one of the added buttons counts as the escape choice.
    const auto it = chosen.find(box.clickedButton());
    return ModalResultOf(it != chosen.end() ? it->second : escapeId);
}

void InstallQtMessageSink() {
    MainThread::SetMainThread();
    MainThread::SetWakeMainThread([] {
        // The wake-up may run on another thread, so the call is queued and runs in the
        // application's own thread. Without an application object nothing is posted.
        if (QCoreApplication* app = QCoreApplication::instance()) {
            QMetaObject::invokeMethod(
                app, [] { MainThread::CheckSynchronize(); }, Qt::QueuedConnection);
        }
    });
    SetMessageSink(&QtSink());
}

void UninstallQtMessageSink() {
    SetMessageSink(nullptr);
    MainThread::SetWakeMainThread(nullptr);
}

}  // namespace Message
