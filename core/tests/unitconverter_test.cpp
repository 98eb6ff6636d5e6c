/*
 * Checks the converter that turns typed text into metres or degrees and formats them back. The
 * chosen unit system is its state: the length methods follow it, while the Check methods answer
 * alike in both systems and the key filters accept feet and inch marks even in metric. One
 * converter is also shared by the whole program, and its reset is tested here too.
 */
#include "core/unitconverter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace core_unitconverter_test_file {

namespace {

class UnitConverterTest : public ::testing::Test {
protected:
    // The framework builds a new fixture, and so a new units, for each test. The global converter
    // outlives them, so it is reset here to keep one test's choice of units out of the next.
    void TearDown() override { ResetGlobalUnitConverter(); }
    UnitConverter::TUnitConverter units;
};

TEST_F(UnitConverterTest, UnitSystemSwitches) {
    EXPECT_TRUE(units.IsImperial());  // until the main window selects metric
    units.SetUnitSystem(0);
    EXPECT_TRUE(units.IsMetric());
    // Of the numbers tried here only 1 leads to imperial; 2 and -1 leave the converter metric.
    units.SetUnitSystem(2);
    EXPECT_TRUE(units.IsMetric());
    units.SetUnitSystem(-1);
    EXPECT_TRUE(units.IsMetric());
    units.SetUnitSystem(1);
    EXPECT_TRUE(units.IsImperial());
    units.SetMetric();
    EXPECT_FALSE(units.IsImperial());
    units.SetMetricFlag(false);
    EXPECT_FALSE(units.IsMetric());
    units.SetImperial();
    EXPECT_TRUE(units.IsImperial());
}

TEST_F(UnitConverterTest, LengthsByUnitSystem) {
    units.SetMetric();
    EXPECT_TRUE(units.IsValidLength("1.5"));
    EXPECT_FALSE(units.IsValidLength("5'"));
    // Metric parsing takes the leading number and drops the rest. Imperial parsing, below, returns
    // 0 for the same text because it fails the check.
    EXPECT_DOUBLE_EQ(units.StringToLength("12abc"), 12);
    EXPECT_EQ(units.LengthToString(1.23456), "1.235");
    EXPECT_TRUE(units.IsValidSmallLength("250"));
    // Small lengths are typed in millimetres but returned in metres, so 250 becomes 0.25.
    EXPECT_DOUBLE_EQ(units.StringToSmallLength("250"), 0.25);
    EXPECT_EQ(units.SmallLengthToString(0.25), "250");

    units.SetImperial();
    EXPECT_TRUE(units.IsValidLength("5'6\""));
    EXPECT_FALSE(units.IsValidLength("5 '"));
    EXPECT_DOUBLE_EQ(units.StringToLength("12abc"), 0);
    EXPECT_NEAR(units.StringToLength("5'6\""), 1.6764, 1e-12);
    // One metre is 39.37 inches: 3 feet, with 3.37 inches left, shown to one decimal.
    EXPECT_EQ(units.LengthToString(1.0), "3'3.4\"");
    EXPECT_TRUE(units.IsValidSmallLength("9.8\""));
    EXPECT_FALSE(units.IsValidSmallLength("393.8\""));
    EXPECT_DOUBLE_EQ(units.StringToSmallLength("393.8\""), 0);
    EXPECT_NEAR(units.StringToSmallLength("1\""), 0.0254, 1e-12);
    EXPECT_EQ(units.SmallLengthToString(0.25), "9.8\"");
}

// Whole turns are removed and the sign is kept: 725 gives 5 and -400 gives -40. A non-zero
// multiple of 360 ends at 360 or -360, not at 0.
TEST_F(UnitConverterTest, DirectionsFoldIntoPlusMinus360) {
    struct Case {
        const char* text;
        double degrees;
    };
    const Case cases[] = {
        {"725", 5},     {"-400", -40}, {"360", 360},   {"-360", -360},  {"720", 360},
        {"-720", -360}, {"0", 0},      {"90.5", 90.5}, {"3600.5", 0.5}, {"-3600.5", -0.5},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(units.StringToDirection(c.text), c.degrees) << c.text;
    }
    // Far and infinite values come back at once.
    const double far = units.StringToDirection("1e300");
    EXPECT_TRUE(far > 0 && far <= 360);
    // The text is too large for a double and reads as infinity, which has no place in a turn, so
    // the result is not a number.
    EXPECT_TRUE(std::isnan(units.StringToDirection("1e999")));
    EXPECT_EQ(units.DirectionToString(-12.345), "-12.35");
}

// Negative input is lifted into the turn, so -30 gives 330 and -390 also gives 330. Positive
// multiples stay at 360, while negative ones give 0.
TEST_F(UnitConverterTest, AnglesFoldIntoOneTurn) {
    struct Case {
        const char* text;
        double degrees;
    };
    const Case cases[] = {
        {"725", 5},  {"-30", 330}, {"360", 360},  {"720", 360},    {"-720", 0},
        {"-360", 0}, {"0", 0},     {"-390", 330}, {"1080.5", 0.5},
    };
    for (const Case& c : cases) {
        const double a = units.StringToAngle(c.text);
        EXPECT_DOUBLE_EQ(a, c.degrees) << c.text;
        // The comparison above treats -0 and 0 as equal, so the sign bit is checked separately; a
        // negative zero could be shown with a minus.
        EXPECT_FALSE(std::signbit(a)) << c.text;
    }
    EXPECT_TRUE(std::isnan(units.StringToAngle("-1e999")));
    EXPECT_EQ(units.AngleToString(5), "5.00");
}

TEST_F(UnitConverterTest, ChecksIgnoreTheUnitSystem) {
    for (bool metric : {true, false}) {
        units.SetMetricFlag(metric);
        EXPECT_TRUE(units.CheckFeetInch("5'6\""));
        EXPECT_FALSE(units.CheckFeetInch("5'6\"x"));
        EXPECT_TRUE(units.CheckInch("393.7\""));
        EXPECT_FALSE(units.CheckInch(".5\""));
        EXPECT_TRUE(units.CheckNumber("-1e3"));
        EXPECT_FALSE(units.CheckValue("1,5"));
        EXPECT_TRUE(units.CheckNonZeroInteger("2.7"));
        EXPECT_FALSE(units.CheckNonZeroInteger("0.4"));
        EXPECT_TRUE(units.IsValidNonNegative("0"));
        EXPECT_FALSE(units.IsValidNonNegative("-1"));
        EXPECT_TRUE(units.IsValidNumber("-1"));
        EXPECT_TRUE(units.IsValidDirection("-400"));
        EXPECT_FALSE(units.IsValidAngle("90deg"));
    }
}

TEST_F(UnitConverterTest, KeyFiltersDoNotLookAtTheUnitSystem) {
    units.SetMetric();
    EXPECT_TRUE(units.IsSignedLengthKey('\''));
    EXPECT_TRUE(units.IsLengthKey('"'));
    EXPECT_FALSE(units.IsLengthKey('-'));
    EXPECT_TRUE(units.IsInchKey('"'));
    EXPECT_FALSE(units.IsInchKey('\''));
    EXPECT_TRUE(units.IsSignedNumberKey('-'));
    EXPECT_FALSE(units.IsNumberKey('-'));
    // 8 is the backspace character, which a key filter must let through or the user couldn't
    // delete.
    EXPECT_TRUE(units.IsNumberKey(8));
}

TEST_F(UnitConverterTest, GlobalConverterResets) {
    GlobalUnitConverter().SetMetric();
    EXPECT_TRUE(GlobalUnitConverter().IsMetric());
    ResetGlobalUnitConverter();
    EXPECT_TRUE(GlobalUnitConverter().IsImperial());
}

}  // namespace

}  // namespace core_unitconverter_test_file
