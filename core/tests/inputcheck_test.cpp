/*
 * Checks how text typed into a field is judged against limits, first with explicit limits, modes
 * and kinds, then with the ready-made entries of InputBounds. Lengths pass through the global unit
 * converter, so the same text can be accepted in one unit system and refused in the other. That
 * converter is shared state, and the fixture sets it before a test and resets it afterwards.
 */
#include "core/inputbounds.h"
#include "core/inputcheck.h"
#include "core/unitconverter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace core_inputcheck_test_file {

namespace {

class InputCheckTest : public ::testing::Test {
protected:
    // The tests assume metric input unless they switch to imperial themselves, so the starting
    // system is set here and not inherited from whatever ran before.
    void SetUp() override { GlobalUnitConverter().SetMetric(); }
    void TearDown() override { ResetGlobalUnitConverter(); }
};

TEST_F(InputCheckTest, RangeModes) {
    struct Case {
        const char* text;
        int mode;
        bool accepted;
    };
    // lo 0, hi 10
    const Case cases[] = {
        {"0", 0, true},    {"10", 0, true},   {"10.01", 0, false}, {"-0.01", 0, false},
        {"0", 1, true},    {"10", 1, false},  {"0", 2, false},     {"10", 2, true},
        {"0", 3, false},   {"10", 3, false},  {"5", 3, true},      {"99", 7, true},
        {"-99", -1, true}, {"abc", 7, false},
    };
    for (const Case& c : cases) {
        // The upper limit comes before the lower one in this call: 10, then 0. Modes 7 and -1 drop
        // the range test, so 99 and -99 pass, but the text must still be a number.
        EXPECT_EQ(CheckInputValue(c.text, 10, 0, c.mode, InputKindNumber), c.accepted)
            << c.text << " mode " << c.mode;
    }
}

TEST_F(InputCheckTest, EmptyTextIsZero) {
    EXPECT_TRUE(CheckInputValue("", 10, 0, InputRangeClosed, InputKindLength));
    EXPECT_FALSE(CheckInputValue("", 10, 0, InputRangeOpenLow, InputKindLength));
    EXPECT_TRUE(CheckInputValue("", 10, 0, InputRangeClosed, InputKindNumber));
    EXPECT_FALSE(CheckInputValue("", 10, 0, InputRangeOpen, InputKindNumber));
    // Zero lies inside the closed range 0 to 10, yet a count refuses it, unlike a length or a
    // plain number.
    EXPECT_FALSE(CheckInputValue("", 10, 0, InputRangeClosed, InputKindCount));
}

TEST_F(InputCheckTest, AzimuthBounds) {
    const TInputBounds& b = InputBounds::Azimuth;
    for (const char* bad : {"360", "-360", "360.01", "x"}) {
        EXPECT_FALSE(CheckInputValue(bad, b)) << bad;
    }
    for (const char* ok : {"359.99", "-359.99", "0", ""}) {
        EXPECT_TRUE(CheckInputValue(ok, b)) << ok;
    }
}

TEST_F(InputCheckTest, CountsAreJudgedByTheirRoundedLeadingNumber) {
    const TInputBounds& b = InputBounds::ModuleCount;  // 0 < v <= 400
    for (const char* bad : {"0", "0.4", "-1", "abc", "400.2"}) {
        // 0.4 is above the open lower limit but rounds to 0, so it fails. 400.2 would round to 400
        // and fails because the unrounded number exceeds the limit.
        EXPECT_FALSE(CheckInputValue(bad, b)) << bad;
    }
    for (const char* ok : {"2.7", "3abc", "400", "0.5"}) {
        EXPECT_TRUE(CheckInputValue(ok, b)) << ok;
    }
    // The range takes the unrounded number.
    EXPECT_FALSE(CheckInputValue("2.7", 2.5, 0, InputRangeClosed, InputKindCount));
}

TEST_F(InputCheckTest, OpenHighBound) {
    const TInputBounds& b = InputBounds::ElectricityAmount;
    EXPECT_TRUE(CheckInputValue("0", b));
    EXPECT_FALSE(CheckInputValue("10000000000", b));
    EXPECT_TRUE(CheckInputValue("9999999999.9", b));
}

TEST_F(InputCheckTest, LengthsFollowTheUnitSystem) {
    const TInputBounds& b = InputBounds::PositionXY;
    EXPECT_TRUE(CheckInputValue("-12.5", b));
    EXPECT_FALSE(CheckInputValue("5'6\"", b));
    EXPECT_FALSE(CheckInputValue("10000.1", b));
    // The limits stay in metres while the text is now read as feet: 32808 * 0.3048 is 9999.88 and
    // passes, 32809 gives 10000.18 and fails.
    GlobalUnitConverter().SetImperial();
    EXPECT_TRUE(CheckInputValue("5'6\"", b));
    EXPECT_TRUE(CheckInputValue("-12", b));     // 12 feet
    EXPECT_FALSE(CheckInputValue("32809", b));  // 10000.18 m
    EXPECT_TRUE(CheckInputValue("32808", b));   // 9999.88 m
    EXPECT_FALSE(CheckInputValue("5 '", b));
}

TEST_F(InputCheckTest, SmallLengthsFollowTheUnitSystem) {
    const TInputBounds& b = InputBounds::ModulePitch;  // metres 0..10
    EXPECT_TRUE(CheckInputValue("250", b));            // millimetres
    EXPECT_FALSE(CheckInputValue("10001", b));
    EXPECT_FALSE(CheckInputValue("-1", b));
    GlobalUnitConverter().SetImperial();
    EXPECT_TRUE(CheckInputValue("9.8\"", b));
    EXPECT_FALSE(CheckInputValue("-1\"", b));
    // Half an inch is about 0.013 m and within the limits, so it is the missing leading digit that
    // gets this refused.
    EXPECT_FALSE(CheckInputValue(".5\"", b));
}

TEST_F(InputCheckTest, UnknownKindRejects) {
    // The value 1 fits the range, so the refusal comes from the kind alone.
    EXPECT_FALSE(CheckInputValue("1", 10, 0, InputRangeClosed, 4));
}

TEST_F(InputCheckTest, BothSlopeFormsShareTheirMaximum) {
    // Converts the largest slope in degrees to a rise over a run of 10, the form the other limit
    // uses. The two must be changed together.
    const double rise = 10 * std::tan(InputBounds::RoofSlopeDegrees.hi * M_PI / 180);
    EXPECT_NEAR(rise, InputBounds::RoofSlopeRise.hi, 0.005);
}

}  // namespace

}  // namespace core_inputcheck_test_file
