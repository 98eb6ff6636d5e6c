#pragma once
// Message dialogs that model code shows without knowing the user interface.
// A dialog object (TInfoDialog, TConfirmDialog, TErrorDialog) hands its text,
// kind and buttons to the installed message sink: the headless sink (standard
// error, answered with the default button) unless the program installs the
// window sink of core/ui. A sink that shows windows is always called on the
// user-interface thread: a call from another thread is handed over there and
// the caller waits until the user closed the dialog (core/mainthread.h).

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace Message {

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore };

class TMsgDlgButtons {
public:
    constexpr TMsgDlgButtons() = default;
    constexpr TMsgDlgButtons(std::initializer_list<TMsgDlgBtn> buttons) {
        for (TMsgDlgBtn b : buttons) {
            bits_ |= Bit(b);
        }
    }
    constexpr bool Contains(TMsgDlgBtn b) const { return (bits_ & Bit(b)) != 0; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr bool operator==(const TMsgDlgButtons&) const = default;

private:
    static constexpr uint32_t Bit(TMsgDlgBtn b) { return 1u << static_cast<int>(b); }
    uint32_t bits_ = 0;
};

// Modal results.
constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;
constexpr int mrAbort = 3;
constexpr int mrRetry = 4;
constexpr int mrIgnore = 5;
constexpr int mrYes = 6;
constexpr int mrNo = 7;

int ModalResultOf(TMsgDlgBtn button);
// The button a dialog answers with when the user just confirms it: OK when
// offered, else Yes, else Retry, else the first button offered.
TMsgDlgBtn DefaultButton(TMsgDlgButtons buttons);
// The button that Escape and closing the window stand for: Cancel when
// offered, else No, else OK, else the default button.
TMsgDlgBtn CancelButton(TMsgDlgButtons buttons);

// The caption of a dialog of the kind, from the resource-string table
// ("警告", "エラー", "情報", "確認"); empty for mtCustom.
std::string DialogCaption(TMsgDlgType type);
// The text of a button from the resource-string table ("はい(&Y)", "OK", ...).
std::string ButtonText(TMsgDlgBtn button);

class IMessageSink {
public:
    virtual ~IMessageSink() = default;
    // Shows the message and returns the modal result of the button chosen.
    virtual int ShowMessage(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons) = 0;
    // True when ShowMessage must run on the user-interface thread.
    virtual bool NeedsMainThread() const = 0;
    // True when nobody reads the messages and the sink answers by itself
    // (batch mode): a question whose Yes gives up data is not put to it.
    virtual bool AnswersByItself() const { return false; }
};

// Writes "caption: text" to standard error and answers with the default button.
// Safe from any thread.
class THeadlessMessageSink : public IMessageSink {
public:
    int ShowMessage(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons) override;
    bool NeedsMainThread() const override { return false; }
    bool AnswersByItself() const override { return true; }
};

// Installs a sink (not owned; it must outlive its use); nullptr returns to the
// headless sink.
void SetMessageSink(IMessageSink* sink);
IMessageSink& GetMessageSink();

class TMessageDialog {
public:
    virtual TMsgDlgType GetDialogType() const = 0;
    virtual TMsgDlgButtons GetButtons() const = 0;

    // Shows the text modally and returns the modal result, which also stays in
    // the object.
    int Show(const std::string& text);

    const std::string& Text() const { return text_; }
    int Result() const { return result_; }

protected:
    TMessageDialog() = default;
    TMessageDialog(const TMessageDialog&) = default;
    TMessageDialog& operator=(const TMessageDialog&) = default;
    ~TMessageDialog() = default;

private:
    std::string text_;
    int result_ = mrNone;
};

class TInfoDialog : public TMessageDialog {
public:
    TMsgDlgType GetDialogType() const override { return mtInformation; }
    TMsgDlgButtons GetButtons() const override { return {mbOK}; }
};

class TConfirmDialog : public TMessageDialog {
public:
    TMsgDlgType GetDialogType() const override { return mtConfirmation; }
    TMsgDlgButtons GetButtons() const override { return {mbYes, mbNo}; }
};

// A question whose Yes gives up data: replaces a file that was not kept,
// another program's save, records that cannot be written again. Where the
// sink answers by itself (batch mode) it is answered No, which keeps the data,
// and the question is kept for TakeKeptAnswers: the batch line fails with it.
class TDataLossQuestion : public TConfirmDialog {
public:
    int Show(const std::string& text);
};

// The questions answered No by themselves since the last call, oldest first.
std::vector<std::string> TakeKeptAnswers();

class TErrorDialog : public TMessageDialog {
public:
    TMsgDlgType GetDialogType() const override { return mtError; }
    TMsgDlgButtons GetButtons() const override { return {mbOK}; }
};

// Message lines collected during a long operation and shown together.
class TMessageList {
public:
    void Add(const std::string& line) { lines_.push_back(line); }
    void Clear() { lines_.clear(); }
    bool Empty() const { return lines_.empty(); }
    // The heading, a line feed, then a line feed before each line: an empty
    // line between the heading and the first line, no line feed at the end.
    std::string GetText(const std::string& heading) const;
    // Shows GetText through the dialog and returns its result; 0 without
    // showing anything when the list is empty.
    int ShowIfAny(TMessageDialog& dialog, const std::string& heading) const;

private:
    std::vector<std::string> lines_;
};

}  // namespace Message
