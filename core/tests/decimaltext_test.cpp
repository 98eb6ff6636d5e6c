/*
 * Checks how number text gets a fixed count of decimals, how a value is brought from one count of
 * decimals to another, and what a currency takes from its unit name. Text is plainly cut, while
 * RoundToDecimals rounds at the old count before it cuts to the new one. A random test compares
 * this with integer arithmetic. The currency test changes shared translation settings, so it
 * resets them before and after.
 */
#include "core/currency.h"
#include "core/decimaltext.h"
#include "core/numformat.h"
#include "localisation/transstring.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>

namespace core_decimaltext_test_file {

namespace {

// Cutting shows in 2.999, which becomes 2.99 where rounding would give 3.00. Thousands commas,
// outer blanks, a plus sign and an exponent are accepted, and a missing digit on either side of
// the point becomes zero.
TEST(DecimalText, CutsToTheDecimalsWithoutRounding) {
    struct Case {
        const char* text;
        int decimals;
        const char* expected;
    };
    const Case cases[] = {
        {"1,234.5", 2, "1234.50"}, {".5", 1, "0.5"},
        {"-.5", 2, "-0.50"},       {"3", 0, "3"},
        {"3", 2, "3.00"},          {"2.999", 2, "2.99"},
        {"12.75", 0, "12"},        {"12,500", 0, "12500"},
        {"-12.789", 1, "-12.7"},   {"0.0049", 2, "0.00"},
        {" 7.1 ", 3, "7.100"},     {"5.", 1, "5.0"},
        {"+2.5", 1, "2.5"},        {"1e3", 2, "1000.00"},
        {"-1", 0, "-1"},           {"99999999999.99", 2, "99999999999.99"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatDecimalText(c.text, c.decimals, "fb"), c.expected) << c.text;
        EXPECT_EQ(FormatDecimalText(c.text, c.decimals), c.expected) << c.text;
    }
}

TEST(DecimalText, NoNumberGivesTheFallbackOrRaises) {
    // The whole text has to be a number: 12abc fails although it starts with one, and inf and nan
    // fail although strtod would take them.
    for (const char* text : {"", "abc", "12abc", "1.2.3", "-", ".", "---", "inf", "nan", "   "}) {
        EXPECT_EQ(FormatDecimalText(text, 2, "fb"), "fb") << text;
        EXPECT_THROW(FormatDecimalText(text, 2), EConvertError) << text;
    }
}

TEST(DecimalText, Pattern) {
    EXPECT_EQ(DecimalPattern(0), "#0");
    EXPECT_EQ(DecimalPattern(2), "#0.00");
    EXPECT_EQ(DecimalPattern(3), "#0.000");
    // A negative count gives one decimal, not the bare #0 of count zero.
    EXPECT_EQ(DecimalPattern(-4), "#0.0");
}

TEST(DecimalText, RoundToDecimalsRoundsAtTheOldDecimalsThenCuts) {
    struct Case {
        double value;
        int newDecimals;
        int oldDecimals;
        double expected;
    };
    // 1.23456 from 4 to 2 decimals goes over 1.2346 to 1.23, and 2.999999 over 3.0000 to 3. With
    // more new decimals than old ones only the rounding shows: 12.3456 from 2 to 4 gives 12.35.
    const Case cases[] = {
        {1.23456, 2, 4, 1.23}, {2.999999, 2, 4, 3.0}, {1.239, 2, 4, 1.23},    {2.675, 2, 2, 2.68},
        {-0.125, 2, 2, -0.13}, {0.125, 2, 2, 0.13},   {-2.675, 2, 2, -2.68},  {150.5, 0, 2, 150.0},
        {99.99, 0, 2, 99.0},   {0.005, 2, 3, 0.0},    {12.3456, 4, 2, 12.35}, {1e15, 0, 2, 1e15},
        {-0.0049, 2, 4, 0.0},  {7.0, -1, -1, 7.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoundToDecimals(c.value, c.newDecimals, c.oldDecimals), c.expected)
            << c.value << " " << c.newDecimals << " " << c.oldDecimals;
    }
    EXPECT_TRUE(std::isnan(RoundToDecimals(std::nan(""), 2, 4)));
    EXPECT_EQ(RoundToDecimals(-HUGE_VAL, 0, 2), -HUGE_VAL);
}

// The integer k written with decimals places: k / 10^decimals as its digits.
std::string ScaledIntegerText(int64_t k, int decimals) {
    std::string digits = std::to_string(std::llabs(k));
    // Leaves at least one digit before the point: k = -5 with 2 decimals is padded to 005 and ends
    // as -0.05.
    if (digits.size() < static_cast<std::size_t>(decimals) + 1) {
        digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    }
    if (decimals > 0) {
        digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
    }
    return (k < 0 ? "-" : "") + digits;
}

TEST(DecimalText, RoundToDecimalsKeepsExactValuesAndCutsTowardZero) {
    std::mt19937_64 random(20261218);
    std::uniform_int_distribution<int64_t> integers(-9999999999999, 9999999999999);
    std::uniform_int_distribution<int> places(0, 8);
    for (int i = 0; i < 20000; ++i) {
        // A quarter of the values stay below 100000 in size, so that results with leading zeros
        // come up as well.
        const int64_t k = i % 4 == 0 ? integers(random) % 100000 : integers(random);
        const int b = places(random);
        const int a = std::uniform_int_distribution<int>(0, b)(random);
        int64_t scale = 1;
        for (int j = 0; j < b; ++j) {
            scale *= 10;
        }
        const double value = static_cast<double>(k) / static_cast<double>(scale);
        ASSERT_EQ(FormatFixed(RoundToDecimals(value, b, b), b), ScaledIntegerText(k, b))
            << k << " / 10^" << b;
        // cut is 10^(b - a), and integer division drops digits towards zero: -1239 with b 3 and a
        // 2 becomes -123, the text -1.23.
        int64_t cut = 1;
        for (int j = a; j < b; ++j) {
            cut *= 10;
        }
        ASSERT_EQ(FormatFixed(RoundToDecimals(value, a, b), a), ScaledIntegerText(k / cut, a))
            << k << " / 10^" << b << " to " << a;
    }
}

TEST(Currency, DefaultsFollowTheName) {
    Translation::ResetTransString();
    const TCurrency yen;
    EXPECT_EQ(yen.CurrencyName, "円");
    EXPECT_EQ(yen.SymbolPrefix, "\\");
    EXPECT_EQ(yen.SymbolSuffix, "-");
    EXPECT_EQ(yen.DecimalPlaces, 0);
    EXPECT_TRUE(yen.IsYen());

    // A reference into the shared settings: a new name takes effect for the currencies constructed
    // after it.
    std::string& name = Translation::TransString().GetVesmiraIni()->Unit.Currency;
    name = "dollars";
    const TCurrency dollars;
    EXPECT_EQ(dollars.SymbolPrefix, "$");
    EXPECT_EQ(dollars.SymbolSuffix, "-");
    EXPECT_EQ(dollars.DecimalPlaces, 2);
    name = "EUR";
    const TCurrency euro;
    EXPECT_EQ(euro.SymbolPrefix, "");
    EXPECT_EQ(euro.SymbolSuffix, "(EUR)");
    EXPECT_EQ(euro.DecimalPlaces, 2);
    EXPECT_FALSE(euro.BeginsWithDigit());
    name = "1000円";
    EXPECT_TRUE(TCurrency().BeginsWithDigit());
    name = "１円"; // a full-width digit is no digit here
    EXPECT_FALSE(TCurrency().BeginsWithDigit());
    Translation::ResetTransString();
}

} // namespace

}  // namespace core_decimaltext_test_file
