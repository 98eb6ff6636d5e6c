/*
 * Keeps the edited period from ending before it starts and holds back an interval that cannot be
 * used. A spin change runs through SpinChange, which raises the end by calling itself again
 * through SetSpin until the times agree. Typed interval text only sets the yellow flag;
 * IntervalExit is what moves it into the working interval. At OK, CanStore has to be asked before
 * Store, which writes without checking.
 */
#include "shading/locustimeinput.h"

#include "core/inputcheck.h"
#include "core/message.h"
#include "core/numformat.h"
#include "document/kage.h"

#include <charconv>
#include <utility>

namespace {

class TTimeWarning : public Message::TMessageDialog {
public:
    Message::TMsgDlgType GetDialogType() const override { return Message::mtWarning; }
    Message::TMsgDlgButtons GetButtons() const override { return {Message::mbOK}; }
};

// A whole number written as digits, an optional minus first.
bool ReadInteger(const std::string& text, int& value) {
    // The whole text must be used up, so "12a" fails although value already holds 12; callers have
    // to overwrite value after a false. A number too large for int fails too and so counts as no
    // number, not as one out of range.
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && at == end;
}

} // namespace

TLocusTimeInput::TLocusTimeInput(const Tkage& document, TLocusTimeMessages messages)
    : messages_(std::move(messages)), interval_(document.SimStep),
      working_{document.SimStart.GetHour(), document.SimStart.GetMinute(),
               document.SimEnd.GetHour(), document.SimEnd.GetMinute()} {
    spins = working_;
    // A stored period that ends before it starts (an old file) opens ending at
    // its start, as any change would leave it.
    if (spins[EndHour] * 60 + spins[EndMinute] < spins[StartHour] * 60 + spins[StartMinute]) {
        spins[EndHour] = working_[EndHour] = spins[StartHour];
        spins[EndMinute] = working_[EndMinute] = spins[StartMinute];
    }
    SetIntervalText(std::to_string(interval_));
}

int TLocusTimeInput::SpinMaximum(TSpin spin) {
    return spin == StartHour || spin == EndHour ? 23 : 59;
}

void TLocusTimeInput::FilterKey(char& key) {
    FilterDigitKey(key);
}

void TLocusTimeInput::SetIntervalText(const std::string& text) {
    intervalText = text;
    intervalYellow = !CheckInputValue(text, kMaxInterval, kMinInterval, InputRangeClosed,
                                      InputKindNumber);
}

void TLocusTimeInput::IntervalExit() {
    int value = 0;
    if (!ReadInteger(intervalText, value)) {
        SetIntervalText(std::to_string(interval_));
        value = interval_;
    }
    // A working interval of 0 put back above fails this test as well and stays 0, which CanStore
    // then refuses.
    if (value < kMinInterval || value > kMaxInterval) {
        TTimeWarning().Show(messages_.IntervalRange);
        SetIntervalText(std::to_string(interval_));
        value = interval_;
    }
    interval_ = value;
}

void TLocusTimeInput::SetSpin(TSpin spin, int value) {
    // The test for a real change ends the recursion between SpinChange and SetSpin.
    if (spins[spin] != value) {
        SpinChange(spin, value);
    }
}

void TLocusTimeInput::SpinChange(TSpin spin, int value) {
    spins[spin] = value;
    working_[spin] = value;
    switch (spin) {
    case StartHour:
        if (working_[EndHour] < value) {
            SetSpin(EndHour, value);
        }
        break;
    case StartMinute:
        if (spins[EndHour] == spins[StartHour] && working_[EndMinute] < value) {
            SetSpin(EndMinute, value);
        }
        break;
    case EndHour:
        if (spins[EndHour] < spins[StartHour]) {
            SetSpin(EndHour, spins[StartHour]);
        }
        break;
    case EndMinute:
        if (spins[EndHour] == spins[StartHour] && spins[EndMinute] < spins[StartMinute]) {
            SetSpin(EndMinute, spins[StartMinute]);
        }
        break;
    }
    // With 9:30 to 10:15, a start hour of 10 passes the hour rule, and this step raises the end to
    // 10:30.
    KeepEndAfterStart();
}

// The hour rules compare hours only: an end hour raised to the start hour
// could still end before the start minute.
void TLocusTimeInput::KeepEndAfterStart() {
    if (spins[EndHour] == spins[StartHour] && spins[EndMinute] < spins[StartMinute]) {
        SetSpin(EndMinute, spins[StartMinute]);
    }
}

// Checks the range only; the order of start and end is kept by SpinChange.
void TLocusTimeInput::SpinExit(TSpin spin, int value) {
    if (value < 0 || value > SpinMaximum(spin)) {
        value = working_[spin];
        spins[spin] = value;
    }
    working_[spin] = value;
}

bool TLocusTimeInput::CanStore() const {
    // Only a value taken from the document can be below 1 here, as IntervalExit accepts none.
    if (interval_ < kMinInterval) {
        TTimeWarning().Show(messages_.IntervalMissing);
        return false;
    }
    return true;
}

void TLocusTimeInput::Store(Tkage& document) const {
    document.SimStep = interval_;
    document.SimStart.SetHour(working_[StartHour]);
    document.SimStart.SetMinute(working_[StartMinute]);
    document.SimEnd.SetHour(working_[EndHour]);
    document.SimEnd.SetMinute(working_[EndMinute]);
}
