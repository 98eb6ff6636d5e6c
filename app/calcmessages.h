#pragma once
// The message boxes of the calculation commands and the texts they show.

#include "core/message.h"
#include "localisation/transstring.h"

#include <string>

namespace App::CalcMessages {

using Translation::Texts;

class TWarningBox : public Message::TMessageDialog {
public:
    Message::TMsgDlgType GetDialogType() const override { return Message::mtWarning; }
    Message::TMsgDlgButtons GetButtons() const override { return {Message::mbOK}; }
};

// A box without a type, OK only.
class TPlainBox : public Message::TMessageDialog {
public:
    Message::TMsgDlgType GetDialogType() const override { return Message::mtCustom; }
    Message::TMsgDlgButtons GetButtons() const override { return {Message::mbOK}; }
};

// The collision pre-checks' question: OK shows the collision, Cancel goes back.
class TErrorOkCancelBox : public Message::TMessageDialog {
public:
    Message::TMsgDlgType GetDialogType() const override { return Message::mtError; }
    Message::TMsgDlgButtons GetButtons() const override {
        return {Message::mbOK, Message::mbCancel};
    }
};

inline void Warn(const std::string& text) {
    TWarningBox().Show(text);
}
inline void Error(const std::string& text) {
    Message::TErrorDialog().Show(text);
}

} // namespace App::CalcMessages
