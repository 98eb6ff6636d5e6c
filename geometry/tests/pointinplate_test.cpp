#include "geometry/pointinplate.h"

#include "geometry/plate.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <random>

namespace geometry_pointinplate_test_file {

namespace {

// A random polygon in the view: star-shaped about the origin, or with its
// vertices in random order (self-crossing), some vertices repeated.
Tplate RandomPolygon(std::mt19937& random, bool crossing, double offset = 0.0) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const int n = 3 + static_cast<int>(unit(random) * 9);
    Tplate p;
    p.SetPointCount(n);
    for (int k = 0; k < n; ++k) {
        const double a = crossing ? unit(random) * 2 * std::numbers::pi
                                  : 2 * std::numbers::pi * (k + 0.8 * unit(random)) / n;
        const double r = 0.2 + unit(random) * 3;
        p.SetViewPoint(k, {offset + r * std::cos(a), offset - r * std::sin(a), 0.0});
    }
    if (n > 4 && unit(random) < 0.2) {
        p.SetViewPoint(2, p.GetViewPoint(1));
    }
    return p;
}

// Points anywhere, on and near the vertices and edges, and on edge lines
// beyond the edges.
std::vector<TPoint2> ProbePoints(std::mt19937& random, const Tplate& p, double offset = 0.0) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<TPoint2> points;
    for (int k = 0; k < 40; ++k) {
        points.emplace_back(offset + unit(random) * 8 - 4, offset + unit(random) * 8 - 4);
    }
    const int n = p.GetPointCount();
    for (int e = 0; e < n; ++e) {
        const TPoint3& a = p.GetViewPoint(e);
        const TPoint3& b = p.GetViewPoint((e + 1) % n);
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double length = std::hypot(dx, dy);
        points.emplace_back(a.x, a.y);
        // About the vertex at distances either side of the margin's 0.0004.
        // Beside the vertex on the sides of the widened edge boxes too.
        for (const double r : {-2.001e-3, -1.999e-3, 1.999e-3, 2.0e-3, 2.001e-3}) {
            points.emplace_back(a.x + r, a.y + unit(random) * 1e-3);
            points.emplace_back(a.x + unit(random) * 1e-3, a.y + r);
        }
        for (const double r : {3.8e-4, 3.99999e-4, 4e-4, 4.00001e-4, 4.2e-4, 9.9e-4}) {
            const double angle = unit(random) * 2 * std::numbers::pi;
            points.emplace_back(a.x + r * std::cos(angle), a.y + r * std::sin(angle));
        }
        for (const double t : {0.5, unit(random), -0.3, 1.4}) {
            for (const double off :
                 {0.0, 1e-9, 3e-4, -3e-4, 3.99999e-4, -4.00001e-4, 9e-4, 1.1e-3, -2e-3, 1.999e-3,
                  2.001e-3}) {
                const double nx = length > 0 ? -dy / length : 0.0;
                const double ny = length > 0 ? dx / length : 0.0;
                points.emplace_back(a.x + t * dx + off * nx, a.y + t * dy + off * ny);
            }
        }
    }
    return points;
}

TEST(PointInPlate, AnswersAsTheAngleSumDoes) {
    std::mt19937 random(17);
    int inside = 0;
    for (int trial = 0; trial < 600; ++trial) {
        Tplate plate = RandomPolygon(random, trial % 3 == 0);
        TPointInPlate test;
        test.Set(plate);
        for (const TPoint2& q : ProbePoints(random, plate)) {
            const bool contains = plate.Contains(q.x, q.y);
            ASSERT_EQ(test.Contains(q.x, q.y), contains) << trial << " " << q.x << " " << q.y;
            ASSERT_EQ(test.ContainsWithMargin(q.x, q.y), plate.ContainsWithMargin(q.x, q.y))
                << trial << " " << q.x << " " << q.y;
            inside += contains ? 1 : 0;
        }
    }
    EXPECT_GT(inside, 1000);
}

// Far from the origin too (the angle sum itself is too coarse near 1e6);
// rows through vertices; and whole rows of points at once.
TEST(PointInPlate, AnswersAsTheAngleSumDoesFarOutAndRowByRow) {
    std::mt19937 random(29);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int inside = 0;
    for (int trial = 0; trial < 400; ++trial) {
        const double offset = std::array{0.0, -1.5e5, 6.1e4, 3.7e4}[trial % 4];
        Tplate plate = RandomPolygon(random, trial % 3 == 0, offset);
        TPointInPlate test;
        test.Set(plate);
        const std::vector<TPoint2> probes = ProbePoints(random, plate, offset);
        for (std::size_t k = 0; k < probes.size(); ++k) {
            const TPoint2& q = probes[k];
            ASSERT_EQ(test.Contains(q.x, q.y), plate.Contains(q.x, q.y))
                << trial << " " << q.x << " " << q.y;
            ASSERT_EQ(test.ContainsWithMargin(q.x, q.y), plate.ContainsWithMargin(q.x, q.y))
                << trial << " " << q.x << " " << q.y;
            // The row through the probe: itself, its neighbours' x and a few
            // random ones, some of them left out.
            constexpr int kRow = 8;
            double xs[kRow];
            bool use[kRow];
            for (int i = 0; i < kRow; ++i) {
                xs[i] = i < 3 ? probes[(k + i) % probes.size()].x : offset + unit(random) * 8 - 4;
                use[i] = i == 0 || unit(random) < 0.8;
            }
            bool row[kRow];
            test.ContainsRow(q.y, xs, use, kRow, row);
            for (int i = 0; i < kRow; ++i) {
                const bool expected = use[i] && plate.Contains(xs[i], q.y);
                ASSERT_EQ(row[i], expected) << trial << " " << xs[i] << " " << q.y;
                inside += expected ? 1 : 0;
            }
        }
    }
    EXPECT_GT(inside, 1000);
}

TEST(PointInPlate, PlatesWithoutAreaContainNothing) {
    Tplate two;
    two.SetPointCount(2);
    two.SetViewPoint(0, {0.0, 0.0, 0.0});
    two.SetViewPoint(1, {1.0, 1.0, 0.0});
    TPointInPlate test;
    test.Set(two);
    EXPECT_FALSE(test.Contains(0.5, 0.5));
    const double xs[] = {0.5, 0.0};
    const bool use[] = {true, true};
    bool row[] = {true, true};
    test.ContainsRow(0.5, xs, use, 2, row);
    EXPECT_FALSE(row[0]);
    EXPECT_FALSE(row[1]);
    EXPECT_EQ(test.ContainsWithMargin(0.5, 0.5), two.ContainsWithMargin(0.5, 0.5));
}

} // namespace

}  // namespace geometry_pointinplate_test_file
