/*
 * Checks the free functions beneath the unit conversions: tests of typed text, parsing to metres,
 * formatting, rounding and keystroke filters. Most tests are lists of accepted and refused texts
 * or tables of values, and the failing entry is printed. Parsing and formatting are also run
 * against each other, so a change to the written form must be made on both sides.
 */
#include "core/units.h"

#include <gtest/gtest.h>

#include <string>

namespace core_units_test_file {

namespace {

TEST(UnitsTest, NumberTexts) {
    // Empty text passes as a number, and so does a leading space, but a trailing one does not.
    for (const char* ok : {"", " 1.5", "-2", "1e3", "5.", ".5", "+4", "0"}) {
        EXPECT_TRUE(IsNumberText(ok)) << ok;
    }
    for (const char* bad : {"1.5 ", "1,5", "abc", " ", "-", ".", "1e", "inf", "1.2.3", "5'"}) {
        EXPECT_FALSE(IsNumberText(bad)) << bad;
    }
    EXPECT_TRUE(IsNonNegativeNumberText("0"));
    EXPECT_TRUE(IsNonNegativeNumberText(""));
    EXPECT_FALSE(IsNonNegativeNumberText("-0.1"));
    EXPECT_FALSE(IsNonNegativeNumberText("2x"));
}

TEST(UnitsTest, NonZeroIntegerTexts) {
    // The results match adding 0.5 to the leading number and cutting toward zero: 0.5 becomes 1
    // and passes, 0.4 becomes 0 and fails. For negatives this means -1 gives 0 and is refused,
    // while -2 gives -1 and passes.
    for (const char* ok : {"1", "2.7", "0.5", "3abc", "-2", "400"}) {
        EXPECT_TRUE(IsNonZeroIntegerText(ok)) << ok;
    }
    for (const char* bad : {"0", "0.4", "-1", "", "abc", "-0.9"}) {
        EXPECT_FALSE(IsNonZeroIntegerText(bad)) << bad;
    }
}

// The accepted form is an optional minus at the very front, then feet, then inches, with each mark
// used at most once and nothing after the inch mark. Either part may be left out, but a decimal
// point needs a digit before it.
TEST(UnitsTest, FeetInchTexts) {
    // The inch mark is written as \" below.
    for (const char* ok : {"5'6.5\"", "5'6.5", "5'", "-5'6\"", "6\"", "-3\"", "12", "'6\"", "",
                           "-0'3.9\"", "1'0.0\""}) {
        EXPECT_TRUE(IsFeetInchText(ok)) << ok;
    }
    for (const char* bad : {".5'", "5'.5\"", "5'6\"x", "6\"5'", "5--", "5 '", "\"6", "-.5", "5'6'",
                            "5'6\"\"", "5'-6\"", "a'", "5'6.5.5\"", "-5-'"}) {
        EXPECT_FALSE(IsFeetInchText(bad)) << bad;
    }
}

TEST(UnitsTest, ParseFeetInch) {
    struct Case {
        const char* text;
        double metres;
    };
    // A number with no mark is feet, so 12 gives 3.6576, but after a foot mark it is inches: 5'6.5
    // is 66.5 inches, or 1.6891 metres.
    const Case cases[] = {
        {"5'6\"", 1.6764},
        {"6\"", 0.1524},
        {"12", 3.6576},
        {"-5'6\"", -1.6764},
        {"-3\"", -0.0762},
        {"5'", 1.524},
        {"'6\"", 0.1524},
        {"5'6.5", 1.6891},
        {"", 0},
        // The minus of -0 feet applies to the inches (FormatFeetInch writes it).
        {"-0'3.9\"", -0.09906},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ParseFeetInch(c.text), c.metres, 1e-12) << c.text;
    }
}

TEST(UnitsTest, FormatFeetInch) {
    struct Case {
        double metres;
        const char* text;
    };
    // Inches are rounded before feet are split off, so twelve inches are never shown: 0.3047
    // metres is 11.996 inches, which rounds to 12.0 and is written as 1'0.0".
    const Case cases[] = {
        {1.0, "3'3.4\""},    {0.3048, "1'0.0\""}, {0, "0'0.0\""},        {-0.1, "-0'3.9\""},
        {-2.0, "-6'6.7\""},  {0.0254, "0'1.0\""}, {0.3047, "1'0.0\""},   {-0.3047, "-1'0.0\""},
        {0.0762, "0'3.0\""}, {100, "328'1.0\""},  {-1.6764, "-5'6.0\""},
        // Less than a twentieth of an inch below zero shows as zero.
        {-0.0001, "0'0.0\""}, {-0.0026, "-0'0.1\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatFeetInch(c.metres), c.text) << c.metres;
    }
}

TEST(UnitsTest, FeetInchRoundTripKeepsTheSign) {
    // Values between -1 and 0 feet matter most here, as their feet part is zero and the minus has
    // to survive as -0.
    for (double m : {-0.1, -0.25, -0.01, -2.0, -1.0, 0.1, 2.5, -30.48}) {
        const std::string text = FormatFeetInch(m);
        ASSERT_TRUE(IsFeetInchText(text)) << text;
        EXPECT_NEAR(ParseFeetInch(text), m, 0.0026) << text;  // within a tenth of an inch
    }
    // A text read and shown again stays as it was.
    for (double m : {-0.0001, -0.00001, -0.1, 0.0, 1.23456, -30.48, -0.0014}) {
        const std::string text = FormatFeetInch(m);
        EXPECT_EQ(FormatFeetInch(ParseFeetInch(text)), text) << m;
    }
}

TEST(UnitsTest, InchTexts) {
    for (const char* ok : {"393.7\"", "1.0\"", "5", "-2\"", "5\"abc", ""}) {
        EXPECT_TRUE(IsInchText(ok)) << ok;
    }
    // The limit of 393.7 applies to the size of the number whatever its sign. Text after the inch
    // mark is ignored, so 5"abc passes above.
    for (const char* bad : {"393.8\"", ".5\"", "1.2.3\"", "-393.8", "a\"", "1 \""}) {
        EXPECT_FALSE(IsInchText(bad)) << bad;
    }
    EXPECT_NEAR(ParseInches("10\""), 0.254, 1e-12);
    EXPECT_NEAR(ParseInches("2.5"), 0.0635, 1e-12);
}

TEST(UnitsTest, FormatInches) {
    struct Case {
        double metres;
        const char* text;
    };
    // Formatting has no upper limit, unlike the text check: 3000 metres is written in full
    // although IsInchText would refuse it.
    const Case cases[] = {
        {0.02, "0.8\""}, {0.0254, "1.0\""}, {-0.05, "-2.0\""},    {0, "0.0\""},
        {0.25, "9.8\""}, {0.001, "0.0\""},  {3000, "118110.2\""}, {0.0013, "0.1\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatInches(c.metres), c.text) << c.metres;
    }
}

TEST(UnitsTest, FixedFormats) {
    EXPECT_EQ(FormatMetres(1.23456), "1.235");
    // A value that rounds to zero loses its minus sign.
    EXPECT_EQ(FormatMetres(-0.0004), "0.000");
    EXPECT_EQ(FormatMillimetres(249.5), "250");
    // Rounding up to 360.00 is kept and not folded back to 0.
    EXPECT_EQ(FormatAngle(359.996), "360.00");
    EXPECT_EQ(FormatDirection(-12.345), "-12.35");
    EXPECT_EQ(DoubleToText(3.4000000000000004), "3.4");
    EXPECT_EQ(DoubleToText(1234567), "1.23457e+06");
}

// The value is scaled by a power of ten, then moved half a unit away from zero; the fraction is
// not cut off. With -2, 3.37 becomes 33.7 and then 34.2, whose whole part is the rounded number. A
// result smaller than 1 is returned as 0: 0.04 gives 0.9, hence 0, while 0.05 reaches 1.0.
TEST(UnitsTest, ScaleAndRound) {
    EXPECT_EQ(ScaleAndRound(0.04, -2), 0);
    EXPECT_EQ(ScaleAndRound(0.05, -2), 1.0);
    EXPECT_EQ(ScaleAndRound(-0.05, -2), -1.0);
    EXPECT_EQ(ScaleAndRound(-0.04, -2), 0);
    EXPECT_DOUBLE_EQ(ScaleAndRound(3.37, -2), 34.2);
    EXPECT_DOUBLE_EQ(ScaleAndRound(3.37, 0), 3.87);  // k = 0
    EXPECT_DOUBLE_EQ(ScaleAndRound(1.234, -3), 123.9);
}

TEST(UnitsTest, KeystrokeFilters) {
    using TFilter = bool (*)(char);
    struct Case {
        TFilter filter;
        const char* allowed;
    };
    const Case cases[] = {
        {IsSignedFeetInchChar, "0123456789\b\"'-."},
        {IsFeetInchChar, "0123456789\b\"'."},
        {IsInchChar, "0123456789\b\"."},
        {IsSignedNumberChar, "0123456789\b-."},
        {IsNumberChar, "0123456789\b."},
    };
    // Holds every allowed key plus some that all filters refuse. The letter e is among these, so
    // an exponent can't be typed even though IsNumberText accepts 1e3.
    const std::string probe = "0123456789\b\"'-.,+ ae";
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        for (char c : probe) {
            const bool allowed = std::string(cases[i].allowed).find(c) != std::string::npos;
            // The key is printed as a number because a backspace would be invisible.
            EXPECT_EQ(cases[i].filter(c), allowed) << "filter " << i << " key " << int(c);
        }
    }
}

}  // namespace

}  // namespace core_units_test_file
