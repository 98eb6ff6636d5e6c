// The edge equations with collinear vertices removed, against a plain
// reference that recomputes every equation and rescans every vertex triple
// after each removal.

#include "core/tolerance.h"
#include "geometry/plate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace geometry_plateedges_test_file {

namespace {

// Working state of the reference. World and view points are parallel lists and lose entries
// together; slope and intercept i belong to the edge from vertex i to the next one. The result is
// 0 for an unchanged outline, 1 after removals and -1 when fewer than three vertices remained.
struct TEdgeList {
    std::vector<TPoint3> world;
    std::vector<TPoint3> view;
    std::vector<double> slope;
    std::vector<double> intercept;
    int result = 0;
};

void Equations(TEdgeList& e) {
    const std::size_t n = e.view.size();
    e.slope.assign(n, 0.0);
    e.intercept.assign(n, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        const TPoint3& p = e.view[i];
        const TPoint3& q = e.view[(i + 1) % n];
        const double dx = q.x - p.x;
        if (std::fabs(dx) < kFineTolerance) {
            // A vertical edge has no slope, so the slope stays 0 and the intercept holds x. The
            // edge from (2, 0) to (2, 3) thus stores 0 and 2, just like a horizontal edge at y =
            // 2; only the vertices tell them apart.
            e.intercept[i] = p.x;
        } else {
            e.slope[i] = (q.y - p.y) / dx;
            // For the edge from (1, 1) to (3, 2) the slope is 1 / 2 = 0.5 and the intercept 1 -
            // 0.5 * 1 = 0.5.
            e.intercept[i] = p.y - e.slope[i] * p.x;
        }
    }
}

TEdgeList Reference(std::vector<TPoint3> world, std::vector<TPoint3> view) {
    TEdgeList e{std::move(world), std::move(view), {}, {}, 0};
    for (;;) {
        // Runs at the start of every pass, so when no further vertex is found the equations
        // already match the remaining vertices.
        Equations(e);
        const std::size_t n = e.view.size();
        std::size_t found = n;
        for (std::size_t i = 0; i < n && found == n; ++i) {
            const TPoint3& a = e.view[i];
            const TPoint3& b = e.view[(i + 1) % n];
            const TPoint3& c = e.view[(i + 2) % n];
            // Twice the signed area of the triangle a, b, c, which is 0 for (0, 0), (1, 1), (2, 2)
            // and also when two of the points coincide. Rounding can decide a nearly straight
            // case, so regrouping the terms may change which vertex goes.
            const double twice =
                a.x * b.y - b.x * a.y + b.x * c.y - c.x * b.y + c.x * a.y - a.x * c.y;
            if (std::fabs(twice) < kFineTolerance) {
                // The middle vertex is the one to drop. The index wraps: with n = 4 and i = 3 it
                // is vertex 0, which covers the closing edge.
                found = (i + 1) % n;
            }
        }
        if (found == n) {
            return e;
        }
        e.world.erase(e.world.begin() + static_cast<std::ptrdiff_t>(found));
        e.view.erase(e.view.begin() + static_cast<std::ptrdiff_t>(found));
        e.result = 1;
        if (e.view.size() < 3) {
            // Only the view list is emptied. The world points and equations keep old entries,
            // which does no harm because the test compares no more entries than the view list has.
            e.view.clear();
            e.result = -1;
            return e;
        }
    }
}

bool SameBits(double a, double b) {
    // Compares the stored bytes, so even 0.0 and -0.0 count as different. The plate has to
    // reproduce the reference's arithmetic exactly, not just closely.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool SameBits(const TPoint3& a, const TPoint3& b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}

// Outlines on a coarse grid with vertices added along their edges, exactly
// or nearly on them, and repeated: runs of collinear vertices anywhere,
// across the closing edge too.
std::vector<TPoint3> Outline(std::mt19937_64& rng) {
    std::uniform_int_distribution<int> grid(0, 4);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // Gives 3 to 5 corners. On a grid this coarse corners often coincide or line up, which is
    // wanted here.
    const int corners = 3 + grid(rng) % 3;
    std::vector<TPoint3> corner;
    for (int k = 0; k < corners; ++k) {
        // One draw a statement: a call's arguments are in no set order.
        const double x = grid(rng) * 0.5;
        const double y = grid(rng) * 0.5;
        corner.emplace_back(x, y, unit(rng));
    }
    std::vector<TPoint3> v;
    for (int k = 0; k < corners; ++k) {
        const TPoint3& a = corner[static_cast<std::size_t>(k)];
        const TPoint3& b = corner[static_cast<std::size_t>((k + 1) % corners)];
        v.push_back(a);
        const int extra = grid(rng) % 3;
        for (int m = 1; m <= extra; ++m) {
            // Half of the added points are evenly spaced, at 1/3 and 2/3 when there are two. The
            // others fall anywhere along the edge, so two of them can be out of order and make the
            // outline run back on itself.
            const double t = unit(rng) < 0.5 ? m / (extra + 1.0) : unit(rng);
            // About three in ten points are shifted in x by up to 1e-8 either way, to get triples
            // that are only nearly collinear.
            const double off = unit(rng) < 0.7 ? 0.0 : (unit(rng) - 0.5) * 2e-8;
            v.emplace_back(a.x + (b.x - a.x) * t + off, a.y + (b.y - a.y) * t, a.z);
        }
    }
    // Start anywhere along the outline.
    std::rotate(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(grid(rng) % v.size()), v.end());
    return v;
}

TEST(PlateEdges, CollinearRemovalMatchesFullRescans) {
    // The seed is fixed, so the round number in a failure message is enough to find the outline
    // again with the same standard library.
    std::mt19937_64 rng(77);
    int removals = 0;
    int collapsed = 0;
    for (int round = 0; round < 20000; ++round) {
        const std::vector<TPoint3> view = Outline(rng);
        std::vector<TPoint3> world;
        for (std::size_t k = 0; k < view.size(); ++k) {
            // The world points are made different from the view points, with the old index as x.
            // If the plate removed the wrong world point, the comparison would show it.
            world.emplace_back(static_cast<double>(k), -view[k].y, 2.0 * view[k].z);
        }
        const TEdgeList expected = Reference(world, view);
        const int n = static_cast<int>(view.size());
        Tplate plate;
        plate.Reserve(n);
        plate.SetPointCount(n);
        TPoint3* v = plate.EditViewPoints();
        for (int k = 0; k < n; ++k) {
            v[k] = view[static_cast<std::size_t>(k)];
            plate.points[static_cast<std::size_t>(k)] = world[static_cast<std::size_t>(k)];
        }
        ASSERT_EQ(plate.CalcEdgeEquations(true), expected.result) << "round " << round;
        // The comparison adds 1 or 0, which counts the rounds with each outcome.
        removals += expected.result == 1;
        collapsed += expected.result == -1;
        // After a collapse the expected count is 0 and the loop below compares nothing.
        ASSERT_EQ(plate.GetPointCount(), static_cast<int>(expected.view.size()));
        for (int k = 0; k < plate.GetPointCount(); ++k) {
            const auto s = static_cast<std::size_t>(k);
            ASSERT_TRUE(SameBits(plate.GetViewPoint(k), expected.view[s])) << "round " << round;
            ASSERT_TRUE(SameBits(plate.points[s], expected.world[s])) << "round " << round;
            ASSERT_TRUE(SameBits(plate.edgeSlope[s], expected.slope[s])) << "round " << round;
            ASSERT_TRUE(SameBits(plate.edgeIntercept[s], expected.intercept[s]))
                << "round " << round;
        }
    }
    // The cases reach both outcomes, many times.
    EXPECT_GT(removals, 5000);
    EXPECT_GT(collapsed, 100);
}

} // namespace

}  // namespace geometry_plateedges_test_file
