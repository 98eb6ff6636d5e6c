#include "core/numutil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace core_numutil_test_file {

namespace {

TEST(NumUtilTest, TextToNumber) {
    EXPECT_DOUBLE_EQ(CharsToDouble(nullptr), 0);
    EXPECT_DOUBLE_EQ(CharsToDouble("  -1.5e2x"), -150);
    EXPECT_DOUBLE_EQ(StrToDouble(""), 0);
    EXPECT_DOUBLE_EQ(StrToDouble("12.5 m"), 12.5);
    EXPECT_EQ(StrToLong(" -42abc"), -42);
    EXPECT_EQ(StrToLong("+7"), 7);
    EXPECT_EQ(StrToLong("3.9"), 3);
    EXPECT_EQ(StrToLong("x1"), 0);
    EXPECT_EQ(StrToLong("99999999999"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(StrToLong("-99999999999"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(StrToLong("-2147483648"), std::numeric_limits<int32_t>::min());
}

TEST(NumUtilTest, RoundToDigits) {
    struct Case {
        double x;
        int n;
        double rounded;
    };
    const Case cases[] = {
        {2.345, 2, 2.35},  {-2.345, 2, -2.35},  {2.34499995, 2, 2.35},
        {2.3449, 2, 2.34}, {-2.3449, 2, -2.34}, {1234.5, 0, 1235},
        {0, 3, 0},         {15, -1, 20},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(RoundToDigits(c.x, c.n), c.rounded) << c.x << " " << c.n;
    }
}

TEST(NumUtilTest, IsBadFloat) {
    for (double bad : {1e-12, 4e38, -4e38, std::nan(""), double(INFINITY), 1.9e-10}) {
        EXPECT_TRUE(IsBadFloat(bad)) << bad;
    }
    for (double ok : {-1e-12, 0.0, 3.2e38, -3.2e38, 2e-10, 1.0}) {
        EXPECT_FALSE(IsBadFloat(ok)) << ok;
    }
}

TEST(NumUtilTest, FormatExpKeepsEveryExponentDigit) {
    struct Case {
        double x;
        const char* text;
    };
    const Case cases[] = {
        {1234, "+1.2e+3"},      {-0.05, "-5.0e-2"}, {1e12, "+1.0e+12"}, {0, "+0.0e+0"},
        {-1e-100, "-1.0e-100"}, {0.95, "+9.5e-1"},  {99.9, "+1.0e+2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatExp(c.x), c.text) << c.x;
    }
}

TEST(NumUtilTest, RoundToNiceStep) {
    struct Case {
        double step;
        double nice;
    };
    const Case cases[] = {
        {0.37, 0.3}, {17, 20},        {64, 50},    {66, 100},   {15.4, 10},
        {-24, -20},  {0.0012, 0.001}, {99.7, 100}, {995, 1000}, {1, 1},
    };
    for (const Case& c : cases) {
        double step = c.step;
        double other = 2 * c.step;
        RoundToNiceStep(step, other);
        EXPECT_DOUBLE_EQ(step, c.nice) << c.step;
        EXPECT_DOUBLE_EQ(other, 2 * c.nice) << c.step;
    }
    double zero = 0;
    double other = 5;
    RoundToNiceStep(zero, other);
    EXPECT_EQ(zero, 0);
    EXPECT_EQ(other, 5);
}

TEST(NumUtilTest, NextNiceStep) {
    struct Case {
        double step;
        double next;
    };
    const Case cases[] = {
        {5, 10}, {0.2, 0.3}, {10, 20}, {30, 50}, {-0.5, -1}, {25, 25}, {3000, 5000},
    };
    for (const Case& c : cases) {
        double step = c.step;
        NextNiceStep(step);
        EXPECT_DOUBLE_EQ(step, c.next) << c.step;
    }
}

TEST(NumUtilTest, CeilToNiceValue) {
    struct Case {
        double x;
        double nice;
    };
    const Case cases[] = {
        {1, 1.2}, {380, 400}, {-0.9, -1},   {0, 0},   {1e-31, 0},
        {4.5, 5}, {9.8, 12},  {0.07, 0.08}, {2, 2.5}, {-1234, -1400},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(CeilToNiceValue(c.x), c.nice) << c.x;
    }
    EXPECT_DOUBLE_EQ(CeilToNiceValue(INFINITY), 0.1);
    EXPECT_DOUBLE_EQ(CeilToNiceValue(-INFINITY), -0.1);
}

TEST(NumUtilTest, GetAxisLabelWidth) {
    int digits = 0;
    int chars = 0;
    int decimals = 0;
    EXPECT_EQ(GetAxisLabelWidth(0.25, 12, digits, chars, decimals, 7), 5 * 7);  // "12.00"
    EXPECT_EQ(digits, 2);
    EXPECT_EQ(decimals, 2);
    EXPECT_EQ(GetAxisLabelWidth(100, -2500, digits, chars, decimals, 6), 5 * 6);  // "-2500"
    EXPECT_EQ(decimals, 0);
    EXPECT_EQ(GetAxisLabelWidth(0.1, 0.3, digits, chars, decimals, 1), 3);  // "0.3"
    EXPECT_EQ(decimals, 1);
}

TEST(NumUtilTest, IndicesAroundAPolygon) {
    EXPECT_EQ(NextIndex(3, 0, 4), 0);
    EXPECT_EQ(NextIndex(1, 0, 4), 2);
    EXPECT_EQ(PrevIndex(0, 0, 4), 3);
    EXPECT_EQ(PrevIndex(2, 0, 4), 1);
    EXPECT_EQ(NextIndex(5, 2, 6), 2);
    EXPECT_EQ(PrevIndex(2, 2, 6), 5);
}

TEST(NumUtilTest, SwapAndDivide) {
    int32_t a = 1;
    int32_t b = 2;
    SwapInt(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    double x = 1.5;
    double y = -2.5;
    SwapPair(x, y);
    EXPECT_EQ(x, -2.5);
    EXPECT_EQ(y, 1.5);

    struct P {
        double x, y, z;
    };
    const P p{0, 0, 0};
    const P q{4, 8, -12};
    P r{};
    DividePoint(p, q, r, 1, 3);  // a quarter of the way from P
    EXPECT_DOUBLE_EQ(r.x, 1);
    EXPECT_DOUBLE_EQ(r.y, 2);
    EXPECT_DOUBLE_EQ(r.z, -3);
}

TEST(NumUtilTest, SplitCsvLine) {
    using V = std::vector<std::string>;
    struct Case {
        const char* line;
        V fields;
    };
    const Case cases[] = {
        {"a,'b,c',d", {"a", "b,c", "d"}},
        {"a,\"b,c\",d", {"a", "b,c", "d"}},
        {"a,,b", {"a", "", "b"}},
        {"'x''y'", {"x\"y"}},
        {"\"x\"\"y\"", {"x\"y"}},
        {",,", {"", "", ""}},
        {"", {""}},
        {" a , b ", {" a ", " b "}},
        {"日本,語", {"日本", "語"}},
    };
    V list{"stale"};
    for (const Case& c : cases) {
        SplitCsvLine(c.line, list);
        EXPECT_EQ(list, c.fields) << c.line;
    }
    // Double quotes only: an apostrophe is a letter.
    const Case doubleQuoted[] = {
        {"a,'b,c',d", {"a", "'b", "c'", "d"}},
        {"O'Neil,\"x, 'y'\"", {"O'Neil", "x, 'y'"}},
        {"\"x\"\"y\",it''s", {"x\"y", "it''s"}},
        {"", {""}},
    };
    for (const Case& c : doubleQuoted) {
        SplitDoubleQuotedCsvLine(c.line, list);
        EXPECT_EQ(list, c.fields) << c.line;
    }
}

}  // namespace

}  // namespace core_numutil_test_file
