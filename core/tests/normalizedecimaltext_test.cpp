#include "core/decimaltext.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>

namespace core_normalizedecimaltext_test_file {

namespace {

TEST(NormalizeDecimalText, NumbersInRangeAreRoundedHalfAwayFromZero) {
    const struct {
        const char* text;
        unsigned decimals;
        const char* expected;
    } cases[] = {
        {"5.4", 2, "5.40"}, {"5.405", 2, "5.41"},         {"5.404999", 2, "5.40"},
        {"0", 2, "0.00"},   {"1000000", 2, "1000000.00"}, {".5", 0, "1"},
        {"2.5", 0, "3"},    {" 12.345 ", 1, "12.3"},      {"1e3", 2, "1000.00"},
        {"-0", 2, "0.00"},  {"0.125", 2, "0.13"},         {"7", 3, "7.000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NormalizeDecimalText(c.text, 9.0, c.decimals), c.expected) << c.text;
    }
}

TEST(NormalizeDecimalText, EmptyStaysEmptyAndTheRestGivesTheFallback) {
    EXPECT_EQ(NormalizeDecimalText("", 3.0, 2), "");
    EXPECT_EQ(NormalizeDecimalText("", -1.0, 2), "");
    for (const char* text : {"abc", "12abc", "1.2.3", "-0.01", "1000000.01", "2000000", "1e999",
                             "inf", "nan", "   "}) {
        EXPECT_EQ(NormalizeDecimalText(text, 3.456, 2), "3.46") << text;
        EXPECT_EQ(NormalizeDecimalText(text, 0.0, 2), "0.00") << text;
        EXPECT_EQ(NormalizeDecimalText(text, -0.5, 2), "") << text;
    }
    // the fallback has no upper bound of its own
    EXPECT_EQ(NormalizeDecimalText("x", 2000000.0, 1), "2000000.0");
}

// Texts of three decimals rounded to two, against the rounding of their digits
// as integers.
TEST(NormalizeDecimalText, MatchesIntegerRoundingOfTheDigits) {
    std::mt19937 random(102);
    std::uniform_int_distribution<long> thousandths(0, 1000000000L);
    for (int i = 0; i < 20000; ++i) {
        const long v = thousandths(random);
        char text[32];
        std::snprintf(text, sizeof text, "%ld.%03ld", v / 1000, v % 1000);
        const long cents = (v + 5) / 10;
        char expected[32];
        std::snprintf(expected, sizeof expected, "%ld.%02ld", cents / 100, cents % 100);
        ASSERT_EQ(NormalizeDecimalText(text, 0.0, 2), expected) << text;
    }
}

} // namespace

} // namespace core_normalizedecimaltext_test_file
