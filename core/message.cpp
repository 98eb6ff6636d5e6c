/*
 * Carries a message from a dialog object to the installed sink and brings back the modal result of
 * the chosen button. TMessageDialog::Show asks the derived class for kind and buttons, then calls
 * the sink directly or through MainThread::Synchronize. With no sink installed, the headless one
 * writes to standard error and answers through DefaultButton and ModalResultOf. The sink pointer
 * is atomic, and the questions kept by TDataLossQuestion have their own mutex, since dialogs may
 * be shown from several threads.
 */
#include "core/message.h"

#include "core/mainthread.h"
#include "localisation/transstring.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace Message {

namespace {

std::atomic<IMessageSink*> g_sink{nullptr};

THeadlessMessageSink& HeadlessSink() {
    static THeadlessMessageSink sink;
    return sink;
}

std::mutex g_keptMutex;
std::vector<std::string> g_kept;

constexpr TMsgDlgBtn kAllButtons[] = {mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore};

}  // namespace

int ModalResultOf(TMsgDlgBtn button) {
    switch (button) {
    case mbYes:
        return mrYes;
    case mbNo:
        return mrNo;
    case mbOK:
        return mrOk;
    case mbCancel:
        return mrCancel;
    case mbAbort:
        return mrAbort;
    case mbRetry:
        return mrRetry;
    case mbIgnore:
        return mrIgnore;
    }
    return mrNone;
}

// A button set has no order of its own, so the fallback goes by kAllButtons: Abort with Ignore
// gives Abort, while Abort, Retry and Ignore give Retry from the first loop. An empty set gives
// OK.
TMsgDlgBtn DefaultButton(TMsgDlgButtons buttons) {
    for (TMsgDlgBtn b : {mbOK, mbYes, mbRetry}) {
        if (buttons.Contains(b)) {
            return b;
        }
    }
    for (TMsgDlgBtn b : kAllButtons) {
        if (buttons.Contains(b)) {
            return b;
        }
    }
    return mbOK;
}

// Yes with No gives No here but Yes in DefaultButton. Abort, Retry and Ignore contain none of the
// three, so the result is the default, Retry.
TMsgDlgBtn CancelButton(TMsgDlgButtons buttons) {
    for (TMsgDlgBtn b : {mbCancel, mbNo, mbOK}) {
        if (buttons.Contains(b)) {
            return b;
        }
    }
    return DefaultButton(buttons);
}

std::string DialogCaption(TMsgDlgType type) {
    const auto& consts = Translation::TransString().GetResourceStringIni()->Consts;
    switch (type) {
    case mtWarning:
        return consts.SMsgDlgWarning;
    case mtError:
        return consts.SMsgDlgError;
    case mtInformation:
        return consts.SMsgDlgInformation;
    case mtConfirmation:
        return consts.SMsgDlgConfirm;
    case mtCustom:
        break;
    }
    return std::string();
}

std::string ButtonText(TMsgDlgBtn button) {
    const auto& consts = Translation::TransString().GetResourceStringIni()->Consts;
    switch (button) {
    case mbYes:
        return consts.SMsgDlgYes;
    case mbNo:
        return consts.SMsgDlgNo;
    case mbOK:
        return consts.SMsgDlgOK;
    case mbCancel:
        return consts.SMsgDlgCancel;
    case mbAbort:
        return consts.SMsgDlgAbort;
    case mbRetry:
        return consts.SMsgDlgRetry;
    case mbIgnore:
        return consts.SMsgDlgIgnore;
    }
    return std::string();
}

int THeadlessMessageSink::ShowMessage(const std::string& text, TMsgDlgType type,
                                      TMsgDlgButtons buttons) {
    // Shared by all headless sinks, so messages from several threads do not mix on standard error.
    static std::mutex mutex;
    const std::string caption = DialogCaption(type);
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (caption.empty()) {
            std::fprintf(stderr, "%s\n", text.c_str());
        } else {
            std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
        }
        std::fflush(stderr);
    }
    return ModalResultOf(DefaultButton(buttons));
}

void SetMessageSink(IMessageSink* sink) {
    g_sink.store(sink);
}

IMessageSink& GetMessageSink() {
    // Loaded once, so the test and the use see the same pointer even if the sink is exchanged in
    // between.
    IMessageSink* sink = g_sink.load();
    return sink ? *sink : HeadlessSink();
}

int TMessageDialog::Show(const std::string& text) {
    text_ = text;
    // Kind and buttons are fetched on the calling thread, before any hand-over.
    const TMsgDlgType type = GetDialogType();
    const TMsgDlgButtons buttons = GetButtons();
    int result = mrNone;
    IMessageSink& sink = GetMessageSink();
    if (sink.NeedsMainThread() && !MainThread::IsMainThread()) {
        // The sink is looked up again on the user-interface thread, where it
        // may only be exchanged.
        MainThread::Synchronize(
            [&] { result = GetMessageSink().ShowMessage(text_, type, buttons); });
    } else {
        result = sink.ShowMessage(text_, type, buttons);
    }
    // Reached when the sink has answered; if it throws, also by way of Synchronize, text_ is
    // already the new text but result_ keeps its earlier value.
    result_ = result;
    return result_;
}

int TDataLossQuestion::Show(const std::string& text) {
    // The question goes to the sink only if somebody can answer it; otherwise it would get the
    // default button, which for Yes and No is Yes. On the automatic No, Text() and Result() keep
    // their earlier values.
    if (!GetMessageSink().AnswersByItself()) {
        return TConfirmDialog::Show(text);
    }
    {
        std::lock_guard<std::mutex> lock(g_keptMutex);
        g_kept.push_back(text);
    }
    return mrNo;
}

std::vector<std::string> TakeKeptAnswers() {
    std::lock_guard<std::mutex> lock(g_keptMutex);
    std::vector<std::string> kept;
    // The swap hands over the list and empties it in one step under the lock, so each question is
    // returned once.
    kept.swap(g_kept);
    return kept;
}

// Heading "A" with lines "x" and "y" gives "A\n\nx\ny".
std::string TMessageList::GetText(const std::string& heading) const {
    std::string text = heading + "\n";
    for (const std::string& line : lines_) {
        text += "\n";
        text += line;
    }
    return text;
}

int TMessageList::ShowIfAny(TMessageDialog& dialog, const std::string& heading) const {
    if (lines_.empty()) {
        // The same value as mrNone, which no button maps to, so it cannot be mistaken for an
        // answer.
        return 0;
    }
    return dialog.Show(GetText(heading));
}

}  // namespace Message
