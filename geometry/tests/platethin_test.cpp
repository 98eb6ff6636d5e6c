// The pre-answer of the sliver test against the test over every edge.

#include "geometry/plate.h"
#include "geometry/platethin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace geometry_platethin_test_file {

namespace {

// A polygon near the threshold: a strip of the given width and length,
// turned in the view plane, with its far side lifted so that the 3D edge
// lengths exceed the 2D ones, and its vertices jittered.
std::vector<TPoint3> Strip(std::mt19937_64& rng, double width, double length) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double turn = unit(rng) * 2.0 * std::numbers::pi;
    const double lift = unit(rng) < 0.5 ? 0.0 : unit(rng) * 3.0;
    const double c = std::cos(turn);
    const double s = std::sin(turn);
    const double ox = (unit(rng) - 0.5) * 200.0;
    const double oy = (unit(rng) - 0.5) * 200.0;
    const double shape[4][2] = {{0.0, 0.0}, {0.0, width}, {length, width}, {length, 0.0}};
    std::vector<TPoint3> v;
    for (const auto& p : shape) {
        const double jitter = (unit(rng) - 0.5) * 1e-8;
        v.emplace_back(ox + c * p[0] - s * p[1] + jitter, oy + s * p[0] + c * p[1],
                       p[1] * lift * width * 1000.0);
    }
    if (unit(rng) < 0.3) {
        // A vertex within the fine tolerance of another, or on it.
        // One draw a statement: a call's arguments are in no set order.
        const double dx = unit(rng) * 2e-9;
        const TPoint3 near = v[1] + TPoint3(dx, unit(rng) * 2e-9, 0.0);
        v.insert(v.begin() + 2, unit(rng) < 0.5 ? v[1] : near);
    }
    return v;
}

std::vector<TPoint3> RandomPolygon(std::mt19937_64& rng) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const int n = 3 + static_cast<int>(unit(rng) * 7.0);
    const double scale = std::pow(10.0, unit(rng) * 7.0 - 5.0); // 1e-5 to 100
    std::vector<TPoint3> v;
    for (int k = 0; k < n; ++k) {
        const double x = unit(rng) * scale;
        double y = unit(rng) * scale;
        y *= unit(rng) < 0.2 ? 1e-3 : 1.0;
        v.emplace_back(x, y, unit(rng) * scale * 10.0);
    }
    return v;
}

TEST(PlateThin, PreAnswerNeverDiffersFromTheEdgeTest) {
    std::mt19937_64 rng(20261217);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int clear = 0;
    int total = 0;
    for (int round = 0; round < 200000; ++round) {
        std::vector<TPoint3> v;
        if (round % 2 == 0) {
            v = RandomPolygon(rng);
        } else {
            // Widths within a few parts in 1e4 of the threshold, either side.
            const double width = 0.001 * (1.0 + (unit(rng) - 0.5) * 4e-4);
            v = Strip(rng, width, 0.0005 + unit(rng) * 5.0);
        }
        const int n = static_cast<int>(v.size());
        const bool thin = IsThinByEdges(v.data(), n);
        if (IsClearlyNotThin(v.data(), n)) {
            ++clear;
            ASSERT_FALSE(thin) << "round " << round;
        }
        Tplate plate;
        plate.SetPointCount(n);
        TPoint3* view = plate.EditViewPoints();
        for (int k = 0; k < n; ++k) {
            view[k] = v[static_cast<std::size_t>(k)];
        }
        ASSERT_EQ(plate.IsThin(), thin) << "round " << round;
        ++total;
    }
    // The pre-answer settles a good share of the cases, or it saves nothing.
    EXPECT_GT(clear, total / 4);
}

TEST(PlateThin, PreAnswerOnTheMargin) {
    // A flat triangle whose smallest height lies just above the pre-answer's
    // bound is answered by it; one just above 0.001 is left to the edges.
    const auto triangle = [](double h) {
        return std::vector<TPoint3>{{0.0, 0.0, 0.0}, {2.0, 0.0, 0.0}, {1.0, h, 0.0}};
    };
    std::vector<TPoint3> v = triangle(0.00100011);
    EXPECT_TRUE(IsClearlyNotThin(v.data(), 3));
    EXPECT_FALSE(IsThinByEdges(v.data(), 3));
    v = triangle(0.00100005);
    EXPECT_FALSE(IsClearlyNotThin(v.data(), 3));
    EXPECT_FALSE(IsThinByEdges(v.data(), 3));
    v = triangle(0.00099999);
    EXPECT_FALSE(IsClearlyNotThin(v.data(), 3));
    EXPECT_TRUE(IsThinByEdges(v.data(), 3));
    // Seen at a slant: the same outline with its apex far behind counts its
    // slanted edges as thin.
    v = {{0.0, 0.0, 0.0}, {2.0, 0.0, 0.0}, {1.0, 0.002, 5.0}};
    EXPECT_FALSE(IsClearlyNotThin(v.data(), 3));
    EXPECT_TRUE(IsThinByEdges(v.data(), 3));
    // No usable edge, huge or undefined coordinates: never answered early.
    v = {{1.0, 1.0, 0.0}, {1.0, 1.0, 0.0}, {1.0, 1.0, 0.0}};
    EXPECT_FALSE(IsClearlyNotThin(v.data(), 3));
    v = {{0.0, 0.0, 0.0}, {2e5, 0.0, 0.0}, {1e5, 1e5, 0.0}};
    EXPECT_FALSE(IsClearlyNotThin(v.data(), 3));
    v = {{0.0, 0.0, 0.0}, {1.0, 0.0, 0.0}, {0.0, std::nan(""), 0.0}};
    EXPECT_FALSE(IsClearlyNotThin(v.data(), 3));
    v = {{0.0, 0.0, 0.0}, {1.0, 0.0, 0.0}, {1.0, 1.0, 0.0}, {0.0, 1.0, 0.0}};
    EXPECT_TRUE(IsClearlyNotThin(v.data(), 4));
}

} // namespace

}  // namespace geometry_platethin_test_file
