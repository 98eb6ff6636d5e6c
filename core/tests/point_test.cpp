#include "core/floatarray.h"
#include "core/point.h"

#include "scratchfile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace core_point_test_file {

namespace {

constexpr double pi = std::numbers::pi;

TEST(PointTest, DefaultPointsSitNextToTheOrigin) {
    const TPoint2 p2;
    EXPECT_EQ(p2.x, 1e-10);
    EXPECT_EQ(p2.y, 1e-10);
    EXPECT_TRUE(p2 == TPoint2(0.0, 0.0));

    TPoint3 p3;
    EXPECT_EQ(p3.z, 1e-10);
    EXPECT_TRUE(p3 == TPoint3(0.0, 0.0, 0.0));
    p3.Set(4, 5, 6);
    p3.Reset();
    EXPECT_EQ(p3.x, 1e-10);
    EXPECT_EQ(p3.y, 1e-10);
    EXPECT_EQ(p3.z, 1e-10);
}

struct TEqualityCase {
    double dx, dy, dz;
    bool equal;
};

class PointEqualityTest : public ::testing::TestWithParam<TEqualityCase> {};

TEST_P(PointEqualityTest, CoordinatesCompareWithinTheCoarseTolerance) {
    const TEqualityCase& c = GetParam();
    EXPECT_EQ(TPoint3(c.dx, c.dy, c.dz) == TPoint3(0, 0, 0), c.equal);
    EXPECT_EQ(TPoint3(0, 0, 0) == TPoint3(c.dx, c.dy, c.dz), c.equal);
    if (c.dz == 0.0) {
        EXPECT_EQ(TPoint2(c.dx, c.dy) == TPoint2(0.0, 0.0), c.equal);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boundary, PointEqualityTest,
    ::testing::Values(TEqualityCase{0.0004, 0, 0, false}, TEqualityCase{0.00039, 0, 0, true},
                      TEqualityCase{-0.0004, 0, 0, false}, TEqualityCase{0, 0.0004, 0, false},
                      TEqualityCase{0, -0.00039, 0, true}, TEqualityCase{0, 0, 0.0004, false},
                      TEqualityCase{0.0003, 0.0003, 0.0003, true}));

TEST(PointTest, ArithmeticAndDivisionByZero) {
    const TPoint2 p(3.0, -4.0);
    EXPECT_TRUE(p / 0.0 == TPoint2(0.0, 0.0));
    EXPECT_EQ((p / 0.0).x, 0.0);
    const TPoint2 tiny = p / 1e-6;
    EXPECT_DOUBLE_EQ(tiny.x, 3e6);
    EXPECT_DOUBLE_EQ(tiny.y, -4e6);
    EXPECT_DOUBLE_EQ((p + 1.0).y, -3.0);
    EXPECT_DOUBLE_EQ((p - TPoint2(1.0, 1.0)).x, 2.0);
    EXPECT_DOUBLE_EQ(p.Distance(0.0, 0.0), 5.0);

    TPoint2 q(1.0, 2.0);
    q.Add(1.0, 1.0).Subtract(0.5, 0.5);
    q *= 2.0;
    q.Scale(1.0, 10.0);
    EXPECT_DOUBLE_EQ(q.x, 3.0);
    EXPECT_DOUBLE_EQ(q.y, 50.0);

    TPoint3 r(1, 2, 3);
    EXPECT_TRUE(r.AssignXY(7, 8) == TPoint3(7, 8, 3));
    EXPECT_TRUE(r.AddXY(1, 1) == TPoint3(8, 9, 3));
    r += TPoint3(1, 1, 1);
    r *= 2.0;
    EXPECT_TRUE(r == TPoint3(18, 20, 8));
    EXPECT_DOUBLE_EQ(TPoint3(3, 4, 12).Length(), 13.0);
    EXPECT_DOUBLE_EQ(TPoint3(3, 4, 100).Distance2D(0, 0), 5.0);
}

TEST(PointTest, ToTPointTruncatesTowardZero) {
    const TPoint p = TPoint2(-0.7, 2.9).ToTPoint();
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 2);
    const TPoint q = TPoint2(-3.99, 3.99).ToTPoint();
    EXPECT_EQ(q.x, -3);
    EXPECT_EQ(q.y, 3);
}

TEST(PointTest, NormalizeLeavesTheZeroVector) {
    TPoint3 zero(0, 0, 0);
    zero.Normalize();
    EXPECT_EQ(zero.x, 0.0);
    EXPECT_EQ(zero.y, 0.0);
    EXPECT_EQ(zero.z, 0.0);
    TPoint3 v(0, 3, 4);
    v.Normalize();
    EXPECT_DOUBLE_EQ(v.y, 0.6);
    EXPECT_DOUBLE_EQ(v.z, 0.8);
}

TEST(PointTest, RotationsTurnCounterclockwise) {
    TPoint2 p(1.0, 0.0);
    p.Rotate(pi / 2);
    EXPECT_NEAR(p.x, 0.0, 1e-12);
    EXPECT_NEAR(p.y, 1.0, 1e-12);
    TPoint2 q(2.0, 1.0);
    q.RotateAbout(pi, 1.0, 1.0);
    EXPECT_NEAR(q.x, 0.0, 1e-12);
    EXPECT_NEAR(q.y, 1.0, 1e-12);

    TPoint3 v(1, 0, 0);
    v.RotateAboutAxis(pi / 2, TPoint3(0, 0, 1));
    EXPECT_NEAR(v.x, 0.0, 1e-12);
    EXPECT_NEAR(v.y, 1.0, 1e-12);
    EXPECT_NEAR(v.z, 0.0, 1e-12);
    TPoint3 w(2, 0, 5);
    w.RotateAboutAxisAt(pi, TPoint3(0, 0, 1), TPoint3(1, 0, 0));
    EXPECT_NEAR(w.x, 0.0, 1e-12);
    EXPECT_NEAR(w.y, 0.0, 1e-12);
    EXPECT_NEAR(w.z, 5.0, 1e-12);
}

TEST(PointTest, CrossAndDotProducts) {
    const TPoint3 c = VectorCross(TPoint3(1, 0, 0), TPoint3(0, 1, 0));
    EXPECT_TRUE(c == TPoint3(0, 0, 1));
    const TPoint3 d = VectorCross(TPoint3(1, 2, 3), TPoint3(4, 5, 6));
    EXPECT_DOUBLE_EQ(d.x, -3.0);
    EXPECT_DOUBLE_EQ(d.y, 6.0);
    EXPECT_DOUBLE_EQ(d.z, -3.0);
    EXPECT_DOUBLE_EQ(VectorDot(TPoint3(1, 2, 3), TPoint3(4, 5, 6)), 32.0);
    EXPECT_TRUE(IsSamePoint2(TPoint2(1.0, 1.0), TPoint2(1.0003, 0.9997)));
    EXPECT_FALSE(IsSamePoint2(TPoint2(0.0, 0.0), TPoint2(0.0, 0.0004)));
}

struct TAngleCase {
    double x, y, expected;
};

class ScreenAngleTest : public ::testing::TestWithParam<TAngleCase> {};

TEST_P(ScreenAngleTest, MeasuresWithTheYAxisDown) {
    const TAngleCase& c = GetParam();
    EXPECT_NEAR(ScreenAngle(TPoint2(c.x, c.y)), c.expected, 1e-12);
    if (c.x != 0.0 || c.y != 0.0) {
        EXPECT_NEAR(ScreenAngle(TPoint2(c.x, c.y)), std::atan2(0.0 - c.y, c.x), 1e-12);
    }
}

INSTANTIATE_TEST_SUITE_P(Quadrants, ScreenAngleTest,
                         ::testing::Values(TAngleCase{0, 0, pi / 2}, TAngleCase{1, 1, -pi / 4},
                                           TAngleCase{-1, 1, -3 * pi / 4}, TAngleCase{-1, 0, pi},
                                           TAngleCase{0, 2, -pi / 2}, TAngleCase{0, -2, pi / 2},
                                           TAngleCase{-1, -1, 3 * pi / 4}));

TEST(PointFileTest, CoordinatesAreStoredAsFloats) {
    TScratchFile file;
    TPoint2(1.5, -2.25).Write(file);
    const TPoint3 written(123456.789, 0.1, -7.0);
    written.Write(file);
    EXPECT_EQ(BinTell(file), 8 + 12);

    file.Rewind();
    TPoint2 p2;
    p2.Read(file);
    EXPECT_EQ(p2.x, 1.5);
    EXPECT_EQ(p2.y, -2.25);
    TPoint3 p3;
    p3.Read(file);
    EXPECT_EQ(p3.x, static_cast<double>(static_cast<float>(123456.789)));
    EXPECT_NE(p3.x, 123456.789);
    EXPECT_EQ(p3.y, static_cast<double>(0.1f));
    EXPECT_EQ(p3.z, -7.0);
}

TEST(FloatArrayTest, Statistics) {
    const std::vector<float> values = {3.0f, -1.0f, 7.5f, 7.5f, 2.0f};
    EXPECT_EQ(FloatArrayMax(values.data(), 5), 7.5f);
    EXPECT_EQ(FloatArrayMin(values.data(), 5), -1.0f);
    EXPECT_EQ(FloatArraySum(values.data(), 5), 19.0f);
    EXPECT_EQ(FloatArrayMean(values.data(), 5), 3.8f);
    EXPECT_EQ(FloatArrayMean(values.data(), 0), 0.0f);
    EXPECT_EQ(FloatArrayMax(nullptr, 0), 0.0f);
    EXPECT_EQ(FloatArrayMin(nullptr, 0), 0.0f);
}

TEST(FloatArrayTest, SumRoundsToFloatAfterEveryAddition) {
    const std::vector<float> tenths(1000000, 0.1f);
    const float sum = FloatArraySum(tenths.data(), 1000000);
    float expected = 0.0f;
    for (float v : tenths) {
        expected += v;
    }
    EXPECT_EQ(sum, expected);
    EXPECT_GT(std::fabs(sum - 100000.0f), 100.0f);
}

} // namespace

}  // namespace core_point_test_file
