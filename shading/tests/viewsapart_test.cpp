#include "shading/viewsapart.h"

#include "geometry/clip.h"
#include "geometry/plate.h"
#include "shading/tests/shading_testutil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace shading_viewsapart_test_file {

namespace {

using Calc::Shadow::TViewOutlines;
using shading_test::ViewPlate;

// A clockwise rectangle in the view at depth z.
Tplate Rect(int serial, double x0, double y0, double x1, double y1, double z) {
    return ViewPlate(0, serial, {{x0, y0, z}, {x0, y1, z}, {x1, y1, z}, {x1, y0, z}});
}

bool Apart(const Tplate& a, const Tplate& b) {
    TViewOutlines outlines;
    outlines.Start(2);
    return outlines.Apart(0, a, 1, b);
}

bool SameView(const Tplate& a, const Tplate& b) {
    if (a.GetPointCount() != b.GetPointCount()) {
        return false;
    }
    for (int k = 0; k < a.GetPointCount(); ++k) {
        const TPoint3& p = a.GetViewPoint(k);
        const TPoint3& q = b.GetViewPoint(k);
        if (p.x != q.x || p.y != q.y || p.z != q.z ||
            a.edgeSlope[static_cast<std::size_t>(k)] != b.edgeSlope[static_cast<std::size_t>(k)] ||
            a.edgeIntercept[static_cast<std::size_t>(k)] !=
                b.edgeIntercept[static_cast<std::size_t>(k)]) {
            return false;
        }
    }
    return true;
}

TEST(ViewOutlines, GapAboveTheMarginIsApartTouchingOrBelowIsNot) {
    const double gap = TViewOutlines::kGap;
    // The lower left corner of a unit square beside the unit square at 0.
    struct Case {
        double x;
        double y;
        bool apart;
    };
    for (const Case& c : {Case{1.0 + 2 * gap, 0.0, true}, Case{0.3, -1.0 - 3 * gap, true},
                          Case{1.0 + 0.5 * gap, 0.0, false}, Case{1.0, 0.5, false},
                          Case{0.9, 0.0, false}, Case{1.02, 1.02, true}, Case{1.0, 1.0, false}}) {
        const Tplate a = Rect(1, 0.0, 0.0, 1.0, 1.0, 0.0);
        const Tplate b = Rect(2, c.x, c.y, c.x + 1.0, c.y + 1.0, 1.0);
        EXPECT_EQ(Apart(a, b), c.apart) << c.x << " " << c.y;
        EXPECT_EQ(Apart(b, a), c.apart) << c.x << " " << c.y;
    }
}

TEST(ViewOutlines, BoxNearlyContainingTheOtherFallsBack) {
    // A thin diagonal band and a small square beside it, inside its box.
    const Tplate band = ViewPlate(0, 1, {{0, 0, 0}, {9, 10, 0}, {10, 10, 0}, {1, 0, 0}});
    const Tplate square = Rect(2, 6.0, 1.0, 7.0, 2.0, 1.0);
    EXPECT_FALSE(Apart(band, square));
    // Moved out of the band's box, it is apart.
    const Tplate outside = Rect(2, 11.0, 1.0, 12.0, 2.0, 1.0);
    EXPECT_TRUE(Apart(band, outside));
}

TEST(ViewOutlines, PointsOutOfRangeOrNotNumbersFallBack) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Tplate a = Rect(1, 0.0, 0.0, 1.0, 1.0, 0.0);
    EXPECT_FALSE(Apart(a, Rect(2, 5.0, nan, 6.0, 1.0, 0.0)));
    EXPECT_FALSE(Apart(a, Rect(2, 5.0, 0.0, 2e6, 1.0, 0.0)));
    EXPECT_FALSE(Apart(a, Tplate()));
    EXPECT_TRUE(Apart(a, Rect(2, 5.0, 0.0, 6.0, 1.0, 0.0)));
}

TEST(ViewOutlines, ChangedFaceIsTakenAgain) {
    TViewOutlines outlines;
    outlines.Start(2);
    Tplate a = Rect(1, 0.0, 0.0, 1.0, 1.0, 0.0);
    const Tplate b = Rect(2, 2.0, 0.0, 3.0, 1.0, 0.0);
    EXPECT_TRUE(outlines.Apart(0, a, 1, b));
    a = Rect(1, 0.0, 0.0, 2.5, 1.0, 0.0);
    EXPECT_TRUE(outlines.Apart(0, a, 1, b)); // the kept outline
    outlines.Changed(0);
    EXPECT_FALSE(outlines.Apart(0, a, 1, b));
}

TEST(ViewOutlines, CheckedFaceIsTakenAgainOnlyWhenItsOutlineMoved) {
    const Tplate a = Rect(1, 0.0, 0.0, 1.0, 1.0, 0.0);
    const Tplate b = Rect(2, 2.0, 0.0, 3.0, 1.0, 0.0);
    // Each vertex moved in x or in y by the least step, and the rectangle
    // with a fifth vertex: every one is a changed outline.
    std::vector<Tplate> moved;
    for (int v = 0; v < 4; ++v) {
        for (int axis = 0; axis < 2; ++axis) {
            Tplate m = a;
            TPoint3 p = m.GetViewPoint(v);
            double& c = axis == 0 ? p.x : p.y;
            c = std::nextafter(c, 10.0);
            m.SetViewPoint(v, p);
            moved.push_back(m);
        }
    }
    moved.push_back(ViewPlate(0, 1, {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0.5, 0}, {1, 0, 0}}));
    for (const Tplate& m : moved) {
        TViewOutlines outlines;
        outlines.Start(2);
        ASSERT_TRUE(outlines.Apart(0, a, 1, b));
        // Stretched over b: apart only while the old outline is kept.
        Tplate over = Rect(1, 0.0, 0.0, 2.5, 1.0, 0.0);
        outlines.Check(0, m);
        EXPECT_FALSE(outlines.Apart(0, over, 1, b));
    }
    // The same x and y (another depth) keep the outline.
    TViewOutlines outlines;
    outlines.Start(2);
    ASSERT_TRUE(outlines.Apart(0, a, 1, b));
    outlines.Check(0, Rect(1, 0.0, 0.0, 1.0, 1.0, 5.0));
    EXPECT_TRUE(outlines.Apart(0, Rect(1, 0.0, 0.0, 2.5, 1.0, 0.0), 1, b));
}

// Random polygons near each other, some touching, some a hair apart: wherever
// the outlines count as apart, the test clip answers no overlap both ways and
// leaves both plates as they were.
TEST(ViewOutlines, ApartOnlyWhereTheTestClipFindsNoOverlap) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    TClipContext context;
    int apart = 0;
    const auto polygon = [&](int serial, double cx, double cy, double r) {
        // Star-shaped, clockwise, 3 to 7 vertices, on a plane tilted in depth.
        const int n = 3 + static_cast<int>(unit(random) * 5);
        const double tilt = unit(random) - 0.5;
        std::vector<TPoint3> points;
        for (int k = 0; k < n; ++k) {
            const double angle = -2.0 * 3.141592653589793 * (k + 0.8 * unit(random)) / n;
            const double radius = r * (0.4 + 0.6 * unit(random));
            const double x = cx + radius * std::cos(angle);
            const double y = cy + radius * std::sin(angle);
            points.push_back({x, y, serial + tilt * x});
        }
        return ViewPlate(0, serial, points);
    };
    for (int trial = 0; trial < 4000; ++trial) {
        Tplate a = polygon(1, 0.0, 0.0, 1.0);
        const double distance = 0.5 + unit(random) * 2.0;
        const double angle = unit(random) * 6.283185307179586;
        Tplate b = polygon(2, distance * std::cos(angle), distance * std::sin(angle), 1.0);
        if (trial % 5 == 0) {
            // Touching or just apart: b moved along the x axis onto a's reach.
            const double shift =
                a.GetMaxX() - b.GetMinX() + (trial % 10 == 0 ? 0.0 : 1.5 * TViewOutlines::kGap);
            for (int k = 0; k < b.GetPointCount(); ++k) {
                TPoint3 p = b.GetViewPoint(k);
                p.x += shift;
                b.SetViewPoint(k, p);
            }
            b.CalcEdgeEquations(false);
        }
        if (!Apart(a, b)) {
            continue;
        }
        ++apart;
        EXPECT_EQ(Apart(b, a), true);
        const Tplate a0 = a;
        const Tplate b0 = b;
        EXPECT_EQ(TestClipPlates(context, a, b), kClipNoOverlap) << trial;
        EXPECT_EQ(TestClipPlates(context, b, a), kClipNoOverlap) << trial;
        EXPECT_TRUE(SameView(a, a0) && SameView(b, b0)) << trial;
    }
    EXPECT_GT(apart, 1000);
}

} // namespace

}  // namespace shading_viewsapart_test_file
