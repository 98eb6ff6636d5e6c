#include "core/currency.h"
#include "core/decimaltext.h"
#include "core/numformat.h"
#include "localisation/transstring.h"

#include <gtest/gtest.h>

namespace core_decimaltext_test_file {

namespace {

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
    for (const char* text : {"", "abc", "12abc", "1.2.3", "-", ".", "---", "inf", "nan", "   "}) {
        EXPECT_EQ(FormatDecimalText(text, 2, "fb"), "fb") << text;
        EXPECT_THROW(FormatDecimalText(text, 2), EConvertError) << text;
    }
}

TEST(DecimalText, Pattern) {
    EXPECT_EQ(DecimalPattern(0), "#0");
    EXPECT_EQ(DecimalPattern(2), "#0.00");
    EXPECT_EQ(DecimalPattern(3), "#0.000");
    EXPECT_EQ(DecimalPattern(-4), "#0.0");
}

TEST(Currency, DefaultsFollowTheName) {
    Translation::ResetTransString();
    const TCurrency yen;
    EXPECT_EQ(yen.CurrencyName, "円");
    EXPECT_EQ(yen.SymbolPrefix, "\\");
    EXPECT_EQ(yen.SymbolSuffix, "-");
    EXPECT_EQ(yen.DecimalPlaces, 0);
    EXPECT_TRUE(yen.IsYen());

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
