#include "core/numformat.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <locale.h>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace core_numformat_test_file {

namespace {

// Every test sets the separator it wants; the locale's own is read only by the
// test that asks for it.
class NumFormatTest : public ::testing::Test {
protected:
    void SetUp() override { SetThousandSeparatorChar(','); }
    void TearDown() override { ResetThousandSeparatorChar(); }
};

TEST_F(NumFormatTest, ReadNumberPrefixFollowsTheCLibrary) {
    struct Case {
        const char* text;
        std::size_t used;
        double value;
    };
    const Case cases[] = {
        {"", 0, 0},      {"  1.5", 5, 1.5}, {"-2", 2, -2},    {"+3", 2, 3},   {"1e3", 3, 1000},
        {"1e", 1, 1},    {"1e+", 1, 1},     {"5.", 2, 5},     {".5", 2, 0.5}, {".", 0, 0},
        {"-", 0, 0},     {"1,5", 1, 1},     {"12abc", 2, 12}, {"abc", 0, 0},  {"1.2.3", 3, 1.2},
        {"\t7\n", 2, 7}, {"inf", 0, 0},     {"nan", 0, 0},    {"0x10", 1, 0}, {"2E-2x", 4, 0.02},
    };
    for (const Case& c : cases) {
        double value = -99;
        EXPECT_EQ(ReadNumberPrefix(c.text, value), c.used) << c.text;
        EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
    double big = 0;
    ReadNumberPrefix("1e999", big);
    EXPECT_TRUE(std::isinf(big));
    double tiny = 0;
    ReadNumberPrefix("-1e-320", tiny);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(tiny), std::bit_cast<std::uint64_t>(-1e-320));
}

// The value has strtod's bits (its oracle, in the C locale) over random
// decimal texts: signs, long mantissas, halfway cases, exponents out to
// overflow and denormals.
TEST_F(NumFormatTest, ReadNumberPrefixHasStrtodsBits) {
    std::mt19937 random(20261219);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> length(1, 25);
    std::uniform_int_distribution<int> exponent(-340, 330);
    std::uniform_int_distribution<int> coin(0, 3);
    locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    ASSERT_NE(c, static_cast<locale_t>(nullptr));
    for (int trial = 0; trial < 20000; ++trial) {
        std::string text = coin(random) == 0 ? "-" : (coin(random) == 0 ? "+" : "");
        const int digits = length(random);
        const int point = std::uniform_int_distribution<int>(0, digits)(random);
        for (int d = 0; d < digits; ++d) {
            if (d == point && coin(random) != 0) {
                text += '.';
            }
            // Runs of 0 and 9 and a final 5 make ties and carries.
            const int kind = coin(random);
            text += static_cast<char>('0' + (kind == 0 ? 0 : kind == 1 ? 9 : digit(random)));
        }
        if (coin(random) == 0) {
            text += '5';
        }
        if (coin(random) != 0) {
            text += coin(random) == 0 ? "E" : "e";
            text += std::to_string(exponent(random));
        }
        double value = 0;
        ASSERT_EQ(ReadNumberPrefix(text, value), text.size()) << text;
        const double expected = strtod_l(text.c_str(), nullptr, c);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(expected))
            << text;
    }
    freelocale(c);
}

// A decimal-comma locale ("de_DE": '.' groups, ',' separates decimals), built
// into a private folder when the system has none installed.
class DecimalCommaLocaleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (Loads()) {
            available_ = true;
            return;
        }
        folder_ =
            std::filesystem::temp_directory_path() / ("vsm_locale_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        const std::string command =
            "localedef -i de_DE -f UTF-8 '" + (folder_ / kName).string() + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) == 0) {
            setenv("LOCPATH", folder_.c_str(), 1);
            available_ = Loads();
        }
    }
    static void TearDownTestSuite() {
        if (!folder_.empty()) {
            unsetenv("LOCPATH");
            std::filesystem::remove_all(folder_);
        }
    }
    void SetUp() override {
        if (!available_) {
            GTEST_SKIP() << "no decimal-comma locale available";
        }
        saved_ = std::setlocale(LC_NUMERIC, nullptr);
    }
    void TearDown() override {
        if (available_) {
            std::setlocale(LC_NUMERIC, saved_.c_str());
            unsetenv("LC_NUMERIC");
            ResetThousandSeparatorChar();
        }
    }

    static bool Loads() {
        locale_t loc = newlocale(LC_NUMERIC_MASK, kName, static_cast<locale_t>(nullptr));
        if (loc == static_cast<locale_t>(nullptr)) {
            return false;
        }
        freelocale(loc);
        return true;
    }

    static constexpr const char* kName = "de_DE.UTF-8";
    static inline bool available_ = false;
    static inline std::filesystem::path folder_;
    std::string saved_;
};

TEST_F(DecimalCommaLocaleTest, NumbersIgnoreTheProcessLocale) {
    ASSERT_NE(std::setlocale(LC_NUMERIC, kName), nullptr);
    char printed[16];
    std::snprintf(printed, sizeof printed, "%.2f", 1.25);
    ASSERT_STREQ(printed, "1,25");  // the locale is in force for the C library
    EXPECT_DOUBLE_EQ(LeadingNumber("1.25"), 1.25);
    double value = 0;
    EXPECT_EQ(ReadNumberPrefix("1,25", value), 1u);
    EXPECT_EQ(FormatFixed(1.25, 2), "1.25");
    EXPECT_DOUBLE_EQ(LeadingNumber(FormatFixed(-1234.5678, 3)), -1234.568);
}

TEST_F(DecimalCommaLocaleTest, ThousandsSeparatorIsNotTheDecimalPoint) {
    setenv("LC_NUMERIC", kName, 1);
    ResetThousandSeparatorChar();
    EXPECT_EQ(GetThousandSeparatorChar(), ' ');
    EXPECT_EQ(FormatNumber(1234567.5, 1), "1 234 567.5");
    EXPECT_DOUBLE_EQ(ParseNumber(FormatNumber(1234567.5, 1)), 1234567.5);
    EXPECT_DOUBLE_EQ(ParseNumberOrZero(FormatNumber(-9876.25, 2)), -9876.25);
}

TEST_F(NumFormatTest, FormatFixedRoundsHalfAwayFromZero) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {1234.5, 0, "1235"},   {-1234.5, 0, "-1235"}, {2.675, 2, "2.68"},
        {0.125, 2, "0.13"},    {-999.4, 0, "-999"},   {-0.4, 0, "0"},
        {-0.0004, 3, "0.000"}, {0, 2, "0.00"},        {9.9999, 3, "10.000"},
        {0.0005, 3, "0.001"},  {0.00049, 3, "0.000"}, {1e20, 0, "100000000000000000000"},
        {0.5, 0, "1"},         {0.05, 1, "0.1"},      {123.456, -1, "123"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.value << " " << c.decimals;
    }
    EXPECT_EQ(FormatFixed(NAN, 2), "nan");
    EXPECT_EQ(FormatFixed(-INFINITY, 2), "-inf");
}

TEST_F(NumFormatTest, FormatNumberGroupsWithTheSeparator) {
    EXPECT_EQ(FormatNumber(1234567.891, 2), "1,234,567.89");
    EXPECT_EQ(FormatNumberPlain(1234567.891, 2), "1234567.89");
    EXPECT_EQ(FormatNumber(1234.5, 0), "1,235");
    EXPECT_EQ(FormatNumber(-999.4, 0), "-999");
    EXPECT_EQ(FormatNumber(-1234567, 0), "-1,234,567");
    EXPECT_EQ(FormatNumber(999.999, 2), "1,000.00");
    EXPECT_EQ(FormatNumber(100, 1), "100.0");

    SetThousandSeparatorChar(' ');
    EXPECT_EQ(FormatNumber(1234567.891, 2), "1 234 567.89");
    SetThousandSeparatorChar(0);
    EXPECT_EQ(FormatNumber(1234567.891, 2), "1234567.89");
}

TEST_F(NumFormatTest, WhatIsWrittenReadsBack) {
    for (char sep : {',', ' ', '\'', '\0'}) {
        SetThousandSeparatorChar(sep);
        for (double v : {0.0, 1234567.89, -98765.4, 1000.0, 0.25}) {
            EXPECT_DOUBLE_EQ(ParseNumber(FormatNumber(v, 2)), v) << "sep " << int(sep);
            EXPECT_DOUBLE_EQ(ParseNumberOrZero(FormatNumber(v, 2)), v);
        }
    }
}

TEST_F(NumFormatTest, LocaleSeparatorIsUsableAndCached) {
    ResetThousandSeparatorChar();
    const char sep = GetThousandSeparatorChar();
    EXPECT_NE(sep, '.');  // never the decimal point
    EXPECT_FALSE(sep >= '0' && sep <= '9');
    EXPECT_EQ(GetThousandSeparatorChar(), sep);
    EXPECT_DOUBLE_EQ(ParseNumber(FormatNumber(1234567.5, 1)), 1234567.5);
}

TEST_F(NumFormatTest, ParseNumberIsStrict) {
    EXPECT_DOUBLE_EQ(ParseNumber("1,234.5"), 1234.5);
    EXPECT_DOUBLE_EQ(ParseNumber(" 12 "), 12);
    EXPECT_DOUBLE_EQ(ParseNumber("-1e3"), -1000);
    for (const char* bad : {"", " ", "12abc", "abc", "1.2.3", "-", "inf"}) {
        EXPECT_THROW(ParseNumber(bad), EConvertError) << bad;
    }
    EXPECT_DOUBLE_EQ(ParseNumberOrZero(""), 0);
    EXPECT_DOUBLE_EQ(ParseNumberOrZero("12abc"), 12);
    EXPECT_DOUBLE_EQ(ParseNumberOrZero("  1,000.5 kWh"), 1000.5);
    EXPECT_DOUBLE_EQ(ParseNumberOrZero("x1"), 0);
}

TEST_F(NumFormatTest, RemoveCommasKeepsEverythingElse) {
    EXPECT_EQ(RemoveCommas("1,234,567"), "1234567");
    EXPECT_EQ(RemoveCommas(" 1.5, 2 "), " 1.5 2 ");
}

TEST_F(NumFormatTest, KeyFilters) {
    using TFilter = void (*)(char&);
    struct Case {
        TFilter filter;
        const char* allowed;
    };
    const Case cases[] = {
        {[](char& k) { FilterNumericKey(k); }, "0123456789-.,\b"},
        {FilterDigitKey, "0123456789\b"},
        {FilterDecimalKey, "0123456789.,\b"},
        {FilterSignedIntKey, "0123456789-,\b"},
        {FilterUnsignedDecimalKey, "0123456789.\b"},
        {RejectKey, ""},
    };
    const std::string probe = "0123456789-.,\b a+eE'\"";
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        for (char c : probe) {
            char key = c;
            cases[i].filter(key);
            const bool allowed = std::string(cases[i].allowed).find(c) != std::string::npos;
            EXPECT_EQ(key, allowed ? c : '\0') << "filter " << i << " key " << int(c);
        }
    }
    char minus = '-';
    EXPECT_TRUE(FilterNumericKey(minus));
    char letter = 'x';
    EXPECT_FALSE(FilterNumericKey(letter));
    EXPECT_EQ(letter, '\0');
    EXPECT_TRUE(IsNumericKey(','));
    EXPECT_FALSE(IsNumericKey('+'));
}

TEST_F(NumFormatTest, SplitText) {
    using V = std::vector<std::string>;
    EXPECT_EQ(SplitText("a,,b", ',', 3), (V{"a", "", "b"}));
    EXPECT_EQ(SplitText("a,b,", ',', 0), (V{"a", "b"}));
    EXPECT_EQ(SplitText("", ',', 4), V{});
    EXPECT_EQ(SplitText("abc", ',', 1), V{"abc"});
    EXPECT_EQ(SplitText(",", ',', 1), V{""});
    EXPECT_EQ(SplitText("1\t2", '\t', 2), (V{"1", "2"}));
}

TEST_F(NumFormatTest, SplitQuotedText) {
    using V = std::vector<std::string>;
    EXPECT_EQ(SplitQuotedText("\"x,y\",z", ',', '"', '"'), (V{"x,y", "z"}));
    EXPECT_EQ(SplitQuotedText("\"a\"\"b\"", ',', '"', '"'), V{"a\"b"});
    EXPECT_EQ(SplitQuotedText("", ',', '"', '"'), V{""});
    EXPECT_EQ(SplitQuotedText("a,", ',', '"', '"'), (V{"a", ""}));
    // Text around a quoted part stays in the field.
    EXPECT_EQ(SplitQuotedText("pre\"x,y\"post,z", ',', '"', '"'), (V{"prex,ypost", "z"}));
    // A separate escape character.
    EXPECT_EQ(SplitQuotedText("'a\\'b',c", ',', '\'', '\\'), (V{"a'b", "c"}));
}

}  // namespace

}  // namespace core_numformat_test_file
