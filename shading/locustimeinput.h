#pragma once
// The time inputs of the locus simulation dialog and of the shadow simulation
// time dialog: the interval edit and the start and end hour and minute spins.
// The rules work on working copies taken from the document and on the values
// the controls show, which the dialogs mirror; Store writes the working
// copies back.

#include <array>
#include <string>

class Tkage;

// The two warnings; each dialog takes them from its own string section.
struct TLocusTimeMessages {
    std::string IntervalMissing; // Msg0, at OK with no interval
    std::string IntervalRange;   // Msg1, on leaving an interval outside 1..180
};

class TLocusTimeInput {
public:
    enum TSpin { StartHour = 0, StartMinute = 1, EndHour = 2, EndMinute = 3 };
    static constexpr int kMinInterval = 1;
    static constexpr int kMaxInterval = 180;

    TLocusTimeInput(const Tkage& document, TLocusTimeMessages messages);

    // ---- What the controls show ----
    std::string intervalText;
    bool intervalYellow = false;  // the text is not a number from 1 to 180
    std::array<int, 4> spins{};   // by TSpin

    int WorkingInterval() const { return interval_; }
    int Working(TSpin spin) const { return working_[spin]; }
    // 23 for the hours, 59 for the minutes; every spin starts at 0.
    static int SpinMaximum(TSpin spin);

    // ---- The user's actions ----
    // Digits and backspace (8) pass; any other key becomes 0.
    static void FilterKey(char& key);
    void SetIntervalText(const std::string& text);
    // A text that is no whole number comes back as the working interval
    // silently; one outside 1..180 after the warning Msg1. The working
    // interval then takes the text's value.
    void IntervalExit();
    // The spin shows the value; the end is raised to the start.
    void SpinChange(TSpin spin, int value);
    // A value outside the spin's range comes back as the working copy; the
    // working copy then takes the value.
    void SpinExit(TSpin spin, int value);

    // OK: false after the warning Msg0 while the working interval is below 1.
    bool CanStore() const;
    // The interval and the hours and minutes of the simulation period.
    void Store(Tkage& document) const;

private:
    void SetSpin(TSpin spin, int value);
    void KeepEndAfterStart();

    TLocusTimeMessages messages_;
    int interval_ = 0;
    std::array<int, 4> working_{};
};
