#include "model/heightadjust.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Skyline;

namespace {

constexpr double kDeg = 3.141592653589793 / 180.0;

THorizon Profile(std::initializer_list<std::pair<double, double>> points) {
    THorizon h;
    for (const auto& [azimuth, elevation] : points) {
        h.Insert(Angle::TDegree(azimuth), Angle::TDegree(elevation));
    }
    return h;
}

} // namespace

TEST(HeightTarget, ExceptionsCarryTheirTexts) {
    EXPECT_STREQ(TExceptionTooNear().what(), "Too Near");
    EXPECT_STREQ(TExceptionRightAngle().what(), "Right Angle");
    EXPECT_STREQ(TExceptionZeroAltitude().what(), "Zero Altitude");
    EXPECT_STREQ(TExceptionUnderHeight().what(), "Under Height(");
}

TEST(HeightTarget, BuildingTakesTheLowestVertexResult) {
    // 10 degrees everywhere, 30 degrees towards the east.
    const THorizon h = Profile({{0, 10}, {80, 10}, {90, 30}, {100, 10}});
    const TPoint3 eye(0.0, 0.0, 1.5);
    TCalcBuilding target({{0.0, 20.0}, {20.0, 0.0}}, Angle::TRadian(0.0));
    EXPECT_NEAR(target.Calc(eye, h), std::tan(10 * kDeg) * 20.0 + 1.5, 1e-9);

    // A vertex 0.005 m from the eye fails the whole building.
    TCalcBuilding tooNear({{50.0, 0.0}, {0.005, 0.0}}, Angle::TRadian(0.0));
    EXPECT_THROW(tooNear.Calc(eye, h), TExceptionTooNear);
    // A vertex in a direction of 90 degrees elevation.
    TCalcBuilding rightAngle({{0.0, 5.0}}, Angle::TRadian(0.0));
    EXPECT_THROW(rightAngle.Calc(eye, Profile({{0, 90}})), TExceptionRightAngle);
    // An empty profile at eye height 0.
    EXPECT_THROW(target.Calc(TPoint3(0, 0, 0), THorizon()), TExceptionZeroAltitude);
    // No vertices.
    TCalcBuilding none({}, Angle::TRadian(0.0));
    EXPECT_EQ(none.Calc(eye, h), std::numeric_limits<double>::max());
}

TEST(HeightTarget, SiteAzimuthTurnsTheLookup) {
    const THorizon h = Profile({{0, 0}, {80, 0}, {90, 30}, {100, 0}});
    // Due north of the eye; with the plan turned by 90 degrees it is looked up
    // towards the east.
    TCalcBuilding target({{0.0, 10.0}}, Angle::TRadian(90 * kDeg));
    EXPECT_NEAR(target.Calc(TPoint3(0, 0, 1), h), std::tan(30 * kDeg) * 10.0 + 1.0, 1e-9);
}

TEST(HeightTarget, TreeTakesTheHighestElevationOverItsCrown) {
    const THorizon h = Profile({{0, 5}, {10, 5}, {14, 20}, {18, 5}, {180, 5}});
    const TPoint3 eye(0.0, 0.0, 0.0);
    // A crown 10 m north with radius 3 spans about +-17.5 degrees.
    TCalcTree tree(TPoint3(0.0, 10.0, 0.0), 3.0, Angle::TRadian(0.0));
    EXPECT_NEAR(tree.Calc(eye, h), std::tan(h.GetElevation(14 * kDeg)) * 10.0, 1e-6);
    // Radius 0: only the centre's direction.
    TCalcTree thin(TPoint3(0.0, 10.0, 0.0), 0.0, Angle::TRadian(0.0));
    EXPECT_NEAR(thin.Calc(eye, h), std::tan(5 * kDeg) * 10.0, 1e-9);
    // The eye inside the crown circle.
    TCalcTree inside(TPoint3(0.0, 1.0, 0.0), 3.0, Angle::TRadian(0.0));
    EXPECT_THROW(inside.Calc(eye, h), TExceptionTooNear);
}

TEST(HeightTarget, SectorAcrossNorthIsSplit) {
    auto range = CalcTree::MakeAngleRange(355 * kDeg, 365 * kDeg);
    EXPECT_NE(dynamic_cast<CalcTree::TRangeReverse*>(range.get()), nullptr);
    EXPECT_NEAR(range->from, 355 * kDeg, 1e-12);
    EXPECT_NEAR(range->to, 5 * kDeg, 1e-12);
    EXPECT_NE(dynamic_cast<CalcTree::TRangeOrder*>(CalcTree::MakeAngleRange(1, 2).get()), nullptr);
    // The highest sample of both halves counts.
    const THorizon north = Profile({{0, 4}, {3, 6}, {180, 2}, {357, 9}});
    EXPECT_NEAR(range->GetMaxElevation(north), 9 * kDeg, 1e-6);
    const THorizon east = Profile({{0, 4}, {3, 12}, {180, 2}, {357, 9}});
    EXPECT_NEAR(range->GetMaxElevation(east), 12 * kDeg, 1e-6);
}
