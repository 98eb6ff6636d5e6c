#include "core/moneyscale.h"

#include "core/currency.h"

#include <gtest/gtest.h>

namespace core_moneyscale_test_file {

namespace {

TEST(MoneyScale, DivisorsAndTexts) {
    struct Case {
        int kind;
        double divisor;
        const char* plain;
        const char* yen;
    };
    const Case cases[] = {{0, 1.0, "1", ""},
                          {1, 1000.0, "1,000 ", "千"},
                          {2, 10000.0, "10,000 ", "万"},
                          {3, 1000000.0, "1,000,000 ", "百万"},
                          {4, 1.0, "", ""},
                          {7, 1.0, "", ""},
                          {-1, 1.0, "", ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(ScaleDivisor(c.kind), c.divisor) << c.kind;
        EXPECT_EQ(ScaleText(c.kind), c.plain) << c.kind;
        EXPECT_EQ(ScaleTextYen(c.kind), c.yen) << c.kind;
    }
}

TEST(MoneyScale, MoneyUnitOfEachCurrency) {
    struct Case {
        int kind;
        const char* currency;
        const char* unit;
    };
    const Case cases[] = {
        {2, "円", "万円"},
        {1, "円", "千円"},
        {3, "円", "百万円"},
        {2, "dollars", "10,000 dollars"},
        {1, "dollars", "1,000 dollars"},
        {2, "1000円", "1000円"},
        {0, "円", "円"},
        {0, "dollars", "dollars"},
        {0, "1000円", "1000円"},
        {9, "dollars", "dollars"},
        {9, "円", "円"},
        // A full-width digit is no digit.
        {1, "１円", "1,000 １円"},
    };
    for (const Case& c : cases) {
        const TCurrency currency(c.currency, 2);
        EXPECT_EQ(MoneyUnitText(c.kind, currency), c.unit) << c.kind << " " << c.currency;
        EXPECT_EQ(MoneyScaleWord(c.kind, currency) + c.currency, c.unit);
    }
}

TEST(MoneyScale, DefaultKindOfTheCurrency) {
    EXPECT_EQ(DefaultScaleKind(TCurrency("円", 0)), 2);
    EXPECT_EQ(DefaultScaleKind(TCurrency("1000円", 0)), 0);
    EXPECT_EQ(DefaultScaleKind(TCurrency("dollars", 2)), 1);
    EXPECT_EQ(DefaultScaleKind(TCurrency("", 2)), 1);
}

TEST(MoneyScale, KindFromTheExactText) {
    const std::pair<const char*, int> cases[] = {
        {"1", 0},          {"1,000 ", 1}, {"千", 1},    {"10,000 ", 2}, {"万", 2},
        {"1,000,000 ", 3}, {"百万", 3},   {"1,000", 0}, {"10,000", 0},  {"", 0},
        {" 1,000 ", 0},    {"千 ", 0},    {"万円", 0},
    };
    for (const auto& [text, kind] : cases) {
        EXPECT_EQ(ScaleKindFromText(text), kind) << "'" << text << "'";
    }
    for (int kind = 0; kind < 4; ++kind) {
        EXPECT_EQ(ScaleKindFromText(ScaleText(kind)), kind);
    }
}

} // namespace

} // namespace core_moneyscale_test_file
