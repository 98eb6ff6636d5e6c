/*
 * Checks the projection of points into a view given by two angles and a centre, and its inverse
 * for ground points. Fixed cases pin down axes and signs, while random ones with fixed seeds
 * compare the ground shortcut with the full projection and undo a projection again.
 */
#include "geometry/projection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

namespace geometry_projection_test_file {

namespace {

constexpr double pi = std::numbers::pi;

} // namespace

TEST(PointProjection, ElevationViewSwapsDepthAndHeight) {
    TPoint3 out;
    ProjectPoint3(TPoint3(1, 2, 3), out, 0, 0, 0, 5);
    EXPECT_DOUBLE_EQ(out.x, 1);
    EXPECT_DOUBLE_EQ(out.y, 3 + 5);
    EXPECT_DOUBLE_EQ(out.z, 2 + 5);
}

TEST(PointProjection, GroundPointMatchesFullProjection) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> value(-4, 4);
    for (int k = 0; k < 100; ++k) {
        const double x = value(random), y = value(random);
        const double a = value(random), b = value(random), cx = value(random), cy = value(random);
        TPoint3 full;
        ProjectPoint3(TPoint3(x, y, 0), full, a, b, cx, cy);
        // ProjectGroundPoint overwrites its arguments, so it works on copies.
        double gx = x, gy = y;
        ProjectGroundPoint(gx, gy, a, b, cx, cy);
        EXPECT_NEAR(gx, full.x, 1e-12);
        EXPECT_NEAR(gy, full.y, 1e-12);
    }
}

TEST(PointProjection, PlanViewTurnedAQuarter) {
    double x = 1, y = 0;
    ProjectGroundPoint(x, y, pi / 2, pi / 2, 0, 0);
    EXPECT_NEAR(x, 0, 1e-15);
    EXPECT_DOUBLE_EQ(y, -1);
}

TEST(PointProjection, UnprojectRoundTrip) {
    std::mt19937 random(3);
    std::uniform_real_distribution<double> value(-10, 10);
    // The second angle stays clear of 0 and pi, where the ground is seen edge-on and the view's y
    // no longer tells where a point lies.
    std::uniform_real_distribution<double> tilt(0.01, pi - 0.01);
    for (int k = 0; k < 200; ++k) {
        const double x = value(random), y = value(random);
        const double a = value(random), b = (k % 2 ? 1 : -1) * tilt(random);
        const double cx = value(random), cy = value(random);
        double vx = x, vy = y;
        ProjectGroundPoint(vx, vy, a, b, cx, cy);
        double u = 0, w = 0;
        UnprojectGroundPoint(vx - cx, vy - cy, a, b, u, w);
        // The caller takes the centre off the view point first. What returns is x - cx but y + cy,
        // because the centre enters the two axes with opposite signs.
        EXPECT_NEAR(u, x - cx, 1e-9);
        EXPECT_NEAR(w, y + cy, 1e-9);
    }
}

TEST(PointProjection, EdgeOnViewIgnoresY) {
    double u1 = 0, w1 = 0, u2 = 0, w2 = 0;
    UnprojectGroundPoint(2, 0, 0.3, 0, u1, w1);
    // A tilt of 3e-9 is treated like 0, so a y of 50 changes nothing instead of being blown up by
    // a tiny divisor.
    UnprojectGroundPoint(2, 50, 0.3, 3e-9, u2, w2);
    EXPECT_DOUBLE_EQ(u1, u2);
    EXPECT_DOUBLE_EQ(w1, w2);
    EXPECT_DOUBLE_EQ(u1, std::cos(0.3) * 2);
    EXPECT_DOUBLE_EQ(w1, -std::sin(0.3) * 2);
}

}  // namespace geometry_projection_test_file
