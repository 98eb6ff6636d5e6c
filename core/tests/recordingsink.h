#pragma once
// A message sink for tests: records every message and answers from a script.

#include "core/message.h"

#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class TRecordingSink : public Message::IMessageSink {
public:
    struct TShown {
        std::string text;
        Message::TMsgDlgType type;
        Message::TMsgDlgButtons buttons;
        std::thread::id thread;
    };

    explicit TRecordingSink(bool needsMainThread = false) : needsMainThread_(needsMainThread) {
        Message::SetMessageSink(this);
    }
    ~TRecordingSink() override { Message::SetMessageSink(nullptr); }

    // Answers of the next calls, in order; mrOk when the script is used up.
    void Answer(int result) { answers_.push_back(result); }
    // Says it answers by itself, as batch mode's sink does.
    void AnswerByItself(bool byItself) { byItself_ = byItself; }
    bool AnswersByItself() const override { return byItself_; }

    int ShowMessage(const std::string& text, Message::TMsgDlgType type,
                    Message::TMsgDlgButtons buttons) override {
        std::lock_guard<std::mutex> lock(mutex_);
        shown_.push_back({text, type, buttons, std::this_thread::get_id()});
        if (answers_.empty()) {
            return Message::mrOk;
        }
        const int r = answers_.front();
        answers_.pop_front();
        return r;
    }
    bool NeedsMainThread() const override { return needsMainThread_; }

    std::vector<TShown> Shown() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return shown_;
    }
    // The texts shown so far, in order.
    std::vector<std::string> Texts() const {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<std::string> texts;
        for (const TShown& shown : shown_) {
            texts.push_back(shown.text);
        }
        return texts;
    }

private:
    bool needsMainThread_;
    bool byItself_ = false;
    mutable std::mutex mutex_;
    std::deque<int> answers_;
    std::vector<TShown> shown_;
};
