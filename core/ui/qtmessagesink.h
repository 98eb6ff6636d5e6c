#pragma once
// The window side of the message dialogs: a QMessageBox with the caption and
// button texts of the resource-string table. The program installs it once its
// application object exists; calls from other threads reach it on the
// user-interface thread through the wake-up installed with it.

#include "core/message.h"

namespace Message {

class TQtMessageSink : public IMessageSink {
public:
    int ShowMessage(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons) override;
    bool NeedsMainThread() const override { return true; }
};

// On the user-interface thread, with the QApplication built: makes this thread
// the user-interface thread, installs the window sink and lets requests from
// other threads wake the event loop.
void InstallQtMessageSink();
// Back to the headless sink, without the wake-up.
void UninstallQtMessageSink();

}  // namespace Message
