/*
 * Covers small pure helpers: text conversion, fitting a size into a rectangle, and angles. The
 * cases lean on the edges, such as null text, broken UTF-8, zero sizes and values that are not
 * finite.
 */
#include "core/angle.h"
#include "core/fitrect.h"
#include "core/textutil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace core_textutil_test_file {

namespace {

TEST(TextUtilTest, UnescapeNewlines) {
    EXPECT_EQ(UnescapeNewlines(std::string("a\\nb")), "a\r\nb");
    EXPECT_EQ(UnescapeNewlines(std::string("plain")), "plain");
    // Only a backslash followed by a small n is replaced; other pairs and a lone backslash at the
    // end stay.
    EXPECT_EQ(UnescapeNewlines(std::string("a\\Nb\\t")), "a\\Nb\\t");
    EXPECT_EQ(UnescapeNewlines(std::string("\\n\\n")), "\r\n\r\n");
    EXPECT_EQ(UnescapeNewlines(std::string("end\\")), "end\\");
    EXPECT_EQ(UnescapeNewlines("x\\ny"), "x\r\ny");
    EXPECT_EQ(UnescapeNewlines(static_cast<const char*>(nullptr)), "");
}

TEST(TextUtilTest, ToWideString) {
    EXPECT_EQ(ToWideString("abc"), L"abc");
    EXPECT_EQ(ToWideString("日本"), std::wstring({wchar_t(0x65E5), wchar_t(0x672C)}));
    // The emoji is expected as one element, so this relies on a 32-bit wchar_t.
    EXPECT_EQ(ToWideString("é😀"), std::wstring({wchar_t(0xE9), wchar_t(0x1F600)}));
    // The literal is split because "\xFFb" would be read as one longer hex escape.
    EXPECT_EQ(ToWideString("a\xFF"
                           "b"),
              std::wstring({L'a', wchar_t(0xFFFD), L'b'}));
    EXPECT_EQ(ToWideString(""), L"");
}

TEST(FitRectTest, FitsOrCovers) {
    const TRect target(0, 0, 100, 100);
    // Fitting takes the smaller scale, 0.5, giving 100 x 50 centred at y 25; covering takes the
    // larger, 1, and spills over by 50 on both sides.
    EXPECT_EQ(FitSizeInRect(200, 100, target, false), TRect(0, 25, 100, 75));
    EXPECT_EQ(FitSizeInRect(200, 100, target, true), TRect(-50, 0, 150, 100));
    EXPECT_EQ(FitSizeInRect(0, 100, target, false), TRect(0, 0, 0, 0));
    EXPECT_EQ(FitSizeInRect(100, 0, target, true), TRect(0, 0, 0, 0));
    // The scaled width is 25, so the left edge would be 10 + 37.5; the half is dropped.
    EXPECT_EQ(FitSizeInRect(50, 100, TRect(10, 20, 110, 70), false), TRect(47, 20, 72, 70));
    EXPECT_EQ(FitRectInRect(TRect(5, 5, 25, 15), target, false), TRect(0, 25, 100, 75));
}

TEST(AngleTest, NormalizeRadian) {
    const double pi = M_PI;
    EXPECT_NEAR(Angle::NormalizeRadian(-0.5), 2 * pi - 0.5, 1e-12);
    EXPECT_EQ(Angle::NormalizeRadian(Angle::kTwoPi), 0);
    EXPECT_NEAR(Angle::NormalizeRadian(7 * pi), pi, 1e-12);
    EXPECT_NEAR(Angle::NormalizeRadian(-7 * pi), pi, 1e-12);
    EXPECT_EQ(Angle::NormalizeRadian(1.0), 1.0);
    // Taking off one turn at a time would never end here.
    const double far = Angle::NormalizeRadian(1e300);
    EXPECT_GE(far, 0);
    EXPECT_LT(far, Angle::kTwoPi);
    // Adding a turn to -1e-20 rounds to exactly a full turn, which lies outside the half-open
    // range.
    const double tiny = Angle::NormalizeRadian(-1e-20);
    EXPECT_GE(tiny, 0);
    EXPECT_LT(tiny, Angle::kTwoPi);
    // Non-finite input must come back at once.
    EXPECT_TRUE(std::isnan(Angle::NormalizeRadian(INFINITY)));
    EXPECT_TRUE(std::isnan(Angle::NormalizeRadian(-INFINITY)));
    EXPECT_TRUE(std::isnan(Angle::NormalizeRadian(std::nan(""))));
}

TEST(AngleTest, DegreesToRadians) {
    EXPECT_DOUBLE_EQ(Angle::TRadian(Angle::TDegree(180)).Value(), M_PI);
    EXPECT_DOUBLE_EQ(Angle::TRadian(Angle::TDegree(-90)).Value(), -M_PI / 2);
    // Value keeps the sign; only NormalizedValue folds into one turn.
    EXPECT_NEAR(Angle::TRadian(Angle::TDegree(-90)).NormalizedValue(), 1.5 * M_PI, 1e-12);
    EXPECT_EQ(Angle::TDegree(12.5).Value(), 12.5);
    EXPECT_EQ(Angle::TRadian(0.25).Value(), 0.25);
}

}  // namespace

}  // namespace core_textutil_test_file
