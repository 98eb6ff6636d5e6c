/*
 * Exercises the input state behind a dialog for a simulation period and its interval. An input
 * copies the period from the document when constructed, then keeps shown values beside working
 * ones: edits change what is shown, and leaving a field either accepts the value or restores the
 * working one. The end is held at or after the start throughout. Nothing reaches the document
 * until Store, and CanStore is asked before that. Warnings are read back from a recording sink.
 */
#include "shading/locustimeinput.h"

#include "core/tests/recordingsink.h"
#include "document/kage.h"

#include <gtest/gtest.h>

namespace shading_locustimeinput_test_file {

namespace {

using TInput = TLocusTimeInput;

const TLocusTimeMessages kMessages = {"missing", "range"};

class LocusTimeInput : public ::testing::Test {
protected:
    void SetUp() override {
        document.SimStep = 30;
        document.SimStart = Ttime(2020, 3, 21, 10, 30, 0);
        document.SimEnd = Ttime(2020, 3, 21, 20, 0, 0);
    }
    Tkage document;
    TRecordingSink sink;
};

TEST_F(LocusTimeInput, ShowsTheDocumentsPeriod) {
    TInput input(document, kMessages);
    EXPECT_EQ(input.intervalText, "30");
    EXPECT_FALSE(input.intervalYellow);
    EXPECT_EQ(input.spins, (std::array<int, 4>{10, 30, 20, 0}));

    // An end of 10:00 lies before the 10:30 start, so construction raises it to 10:30, in the
    // working value as well as the shown one.
    document.SimEnd = Ttime(2020, 3, 21, 10, 0, 0);
    TInput reversed(document, kMessages);
    EXPECT_EQ(reversed.spins, (std::array<int, 4>{10, 30, 10, 30}));
    EXPECT_EQ(reversed.Working(TInput::EndMinute), 30);
}

TEST_F(LocusTimeInput, KeyFilterPassesDigitsAndBackspace) {
    for (int c = 1; c < 128; ++c) {
        char key = static_cast<char>(c);
        // The key is passed by reference and set to 0 when it is refused. Code 8 is backspace.
        TInput::FilterKey(key);
        const bool passes = (c >= '0' && c <= '9') || c == 8;
        EXPECT_EQ(key, passes ? static_cast<char>(c) : 0) << c;
    }
}

// Both limits, 1 and 180, belong to the range. The colour follows every edit, before the field is
// left.
TEST_F(LocusTimeInput, IntervalEditTurnsYellowOutsideItsRange) {
    TInput input(document, kMessages);
    for (const auto& [text, yellow] :
         std::vector<std::pair<std::string, bool>>{{"0", true},
                                                   {"1", false},
                                                   {"180", false},
                                                   {"181", true},
                                                   {"", true},
                                                   {"45", false}}) {
        input.SetIntervalText(text);
        EXPECT_EQ(input.intervalYellow, yellow) << text;
    }
}

TEST_F(LocusTimeInput, LeavingTheIntervalRestoresWhatIsNoStep) {
    struct TCase {
        std::string typed;
        std::string shown;
        int working;
        bool warned;
    };
    // Only a number outside 1 to 180 brings the warning. Blank text and digits too long for an
    // integer go back to 30 silently.
    for (const TCase& c : std::vector<TCase>{{"45", "45", 45, false},
                                             {"0", "30", 30, true},
                                             {"181", "30", 30, true},
                                             {"", "30", 30, false},
                                             {"99999999999", "30", 30, false},
                                             {"180", "180", 180, false}}) {
        // A sink for each case starts the message count at zero. It takes the messages in place of
        // the fixture's sink while it lives.
        TRecordingSink local;
        TInput input(document, kMessages);
        input.SetIntervalText(c.typed);
        input.IntervalExit();
        EXPECT_EQ(input.intervalText, c.shown) << c.typed;
        EXPECT_EQ(input.WorkingInterval(), c.working) << c.typed;
        ASSERT_EQ(local.Shown().size(), c.warned ? 1u : 0u) << c.typed;
        if (c.warned) {
            EXPECT_EQ(local.Shown()[0].text, "range");
            EXPECT_EQ(local.Shown()[0].type, Message::mtWarning);
        }
        // Restoring the text also clears the colour the refused text had set.
        EXPECT_FALSE(input.intervalYellow);
    }
}

TEST_F(LocusTimeInput, ChangesKeepTheEndAtOrAfterTheStart) {
    struct TCase {
        TInput::TSpin spin;
        int value;
        std::array<int, 4> shown;
    };
    // From 10:30 .. 20:00.
    for (const TCase& c : std::vector<TCase>{
             {TInput::EndHour, 9, {10, 30, 10, 30}},
             {TInput::EndHour, 10, {10, 30, 10, 30}},
             {TInput::EndHour, 15, {10, 30, 15, 0}},
             {TInput::StartHour, 21, {21, 30, 21, 30}},
             {TInput::StartHour, 20, {20, 30, 20, 30}},
             {TInput::StartHour, 8, {8, 30, 20, 0}},
             {TInput::StartMinute, 59, {10, 59, 20, 0}},
         }) {
        TInput input(document, kMessages);
        input.SpinChange(c.spin, c.value);
        EXPECT_EQ(input.spins, c.shown) << c.spin << " " << c.value;
        // The working values must match the shown ones after each adjustment, since a correction
        // made only on screen would leave an old period behind.
        for (int s = 0; s < 4; ++s) {
            EXPECT_EQ(input.Working(static_cast<TInput::TSpin>(s)), c.shown[s]);
        }
    }
    // On one hour, the minutes follow.
    TInput input(document, kMessages);
    // The end goes to 10:00 and is raised to 10:30, then set to 10:45. Start minute 50 pushes it
    // to 10:50, and asking for 10:10 afterwards brings it back to 10:50.
    input.SpinChange(TInput::EndHour, 10);
    input.SpinChange(TInput::EndMinute, 45);
    input.SpinChange(TInput::StartMinute, 50);
    EXPECT_EQ(input.spins, (std::array<int, 4>{10, 50, 10, 50}));
    input.SpinChange(TInput::EndMinute, 10);
    EXPECT_EQ(input.spins, (std::array<int, 4>{10, 50, 10, 50}));
}

TEST_F(LocusTimeInput, LeavingASpinOutsideItsRangeRestoresIt) {
    TInput input(document, kMessages);
    // Hours run from 0 to 23 and minutes from 0 to 59. A value outside is dropped for the working
    // one, while 59 is taken over.
    input.SpinExit(TInput::StartHour, 24);
    EXPECT_EQ(input.spins[TInput::StartHour], 10);
    input.SpinExit(TInput::EndMinute, 60);
    EXPECT_EQ(input.spins[TInput::EndMinute], 0);
    input.SpinExit(TInput::EndMinute, -1);
    EXPECT_EQ(input.Working(TInput::EndMinute), 0);
    input.SpinExit(TInput::EndMinute, 59);
    EXPECT_EQ(input.Working(TInput::EndMinute), 59);
}

TEST_F(LocusTimeInput, StoreWritesThePeriodAndRefusesNoInterval) {
    TInput input(document, kMessages);
    // Asking for 9:00 gives an end of 10:30, and that corrected time is what Store must write.
    input.SpinChange(TInput::EndHour, 9);
    input.SetIntervalText("15");
    // Leaving the field is what turns the typed 15 into the working interval.
    input.IntervalExit();
    ASSERT_TRUE(input.CanStore());
    input.Store(document);
    EXPECT_EQ(document.SimStep, 15);
    EXPECT_EQ(document.SimStart.GetHour(), 10);
    EXPECT_EQ(document.SimStart.GetMinute(), 30);
    EXPECT_EQ(document.SimEnd.GetHour(), 10);
    EXPECT_EQ(document.SimEnd.GetMinute(), 30);
    // Only the time of day is edited, so the date stays that of the document.
    EXPECT_EQ(document.SimEnd.GetDay(), 21);
    EXPECT_TRUE(sink.Shown().empty());

    document.SimStep = 0;
    // A new input is needed because the document is read at construction. Its interval of 0 is
    // yellow from the start.
    TInput none(document, kMessages);
    EXPECT_TRUE(none.intervalYellow);
    // Besides returning false, CanStore raises the message itself. The sink was empty until here,
    // so exactly one entry is expected.
    EXPECT_FALSE(none.CanStore());
    ASSERT_EQ(sink.Shown().size(), 1u);
    EXPECT_EQ(sink.Shown()[0].text, "missing");
}

} // namespace

}  // namespace shading_locustimeinput_test_file
