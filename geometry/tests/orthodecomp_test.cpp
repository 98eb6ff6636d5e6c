/*
 * Splits axis-parallel outlines into one main rectangle and the wings left over. The plate is
 * changed in place to the main rectangle, while the wings come back through the vector and the
 * return value tells whether the outline was accepted. Expected results are compared either as
 * exact vertex lists, which also fix the starting corner, or as bounds alone. The last test looks
 * one level lower, at the chords built from the edges of an L.
 */
#include "geometry/orthodecomp.h"
#include "geometry/plate.h"
#include "platemaker.h"

#include <gtest/gtest.h>

#include <vector>

namespace geometry_orthodecomp_test_file {

namespace {

// The field order matters, as the tests fill it by position: {0, 10, 3, 8} means x from 0 to 10
// and y from 3 to 8.
struct Box {
    double xmin, xmax, ymin, ymax;
};

Box BoundsOf(const Tplate& p) {
    return {p.GetMinX(), p.GetMaxX(), p.GetMinY(), p.GetMaxY()};
}

// Compares vertex count and bounds but not the vertex order or the starting corner; ExpectOutline
// covers those.
void ExpectBox(const Tplate& p, const Box& b) {
    EXPECT_EQ(p.GetPointCount(), 4);
    const Box got = BoundsOf(p);
    EXPECT_NEAR(got.xmin, b.xmin, 1e-12);
    EXPECT_NEAR(got.xmax, b.xmax, 1e-12);
    EXPECT_NEAR(got.ymin, b.ymin, 1e-12);
    EXPECT_NEAR(got.ymax, b.ymax, 1e-12);
}

TEST(SplitIntoRectangles, RectangleIsItsOwnMainRectangle) {
    Tplate r = MakeViewPlate({{0, 0}, {0, 3}, {5, 3}, {5, 0}});
    // Two stale entries, so that the empty result below shows the vector was cleared.
    std::vector<Tplate> wings(2);
    ASSERT_TRUE(r.SplitIntoRectangles(wings));
    EXPECT_TRUE(wings.empty());
    // The corners are the same but the list now starts at the upper left one, (0, 3), and not at
    // (0, 0).
    ExpectOutline(r, {{0, 3}, {5, 3}, {5, 0}, {0, 0}});
}

TEST(SplitIntoRectangles, LShapeTakesTheWiderArm) {
    // Both arms have area 40, 10 x 4 lying and 4 x 10 standing, so the width decides.
    Tplate l = MakeViewPlate({{0, 0}, {0, 10}, {4, 10}, {4, 4}, {10, 4}, {10, 0}});
    l.kind = 4;
    l.color = 0x123456;
    std::vector<Tplate> wings;
    ASSERT_TRUE(l.SplitIntoRectangles(wings));
    ExpectOutline(l, {{0, 4}, {10, 4}, {10, 0}, {0, 0}});
    // The world points stay those of the outline.
    EXPECT_EQ(l.points[1].y, 10.0);
    ASSERT_EQ(wings.size(), 1u);
    ExpectOutline(wings[0], {{0, 4}, {0, 10}, {4, 10}, {4, 4}}); // top wing
    EXPECT_TRUE(wings[0].IsClockwise(false));
    EXPECT_EQ(wings[0].kind, 4);
    EXPECT_EQ(wings[0].color, 0x123456u);
}

TEST(SplitIntoRectangles, EqualAreasPreferTheWiderThenTheHigher) {
    // Two 4 x 4 squares overlapping diagonally: equal width, the higher wins.
    Tplate z = MakeViewPlate({{0, 0}, {0, 4}, {2, 4}, {2, 6}, {6, 6}, {6, 2}, {4, 2}, {4, 0}});
    std::vector<Tplate> wings;
    ASSERT_TRUE(z.SplitIntoRectangles(wings));
    // The upper square wins with area 16; the band through both squares, x 0 to 6 and y 2 to 4,
    // has just 12.
    ExpectBox(z, {2, 6, 2, 6});
}

TEST(SplitIntoRectangles, PlusShapeGivesItsArmsBottomFirst) {
    Tplate plus = MakeViewPlate({{0, 3},
                                 {0, 6},
                                 {3, 6},
                                 {3, 9},
                                 {6, 9},
                                 {6, 6},
                                 {9, 6},
                                 {9, 3},
                                 {6, 3},
                                 {6, 0},
                                 {3, 0},
                                 {3, 3}});
    std::vector<Tplate> wings;
    ASSERT_TRUE(plus.SplitIntoRectangles(wings));
    // The lying and the standing bar both measure 27, and the wider one is kept.
    ExpectBox(plus, {0, 9, 3, 6});
    ASSERT_EQ(wings.size(), 2u);
    ExpectOutline(wings[0], {{6, 3}, {6, 0}, {3, 0}, {3, 3}}); // bottom
    ExpectOutline(wings[1], {{3, 6}, {3, 9}, {6, 9}, {6, 6}}); // top
}

TEST(SplitIntoRectangles, UShapeGivesTwoBottomWingsOnce) {
    Tplate u = MakeViewPlate({{0, 0}, {0, 8}, {10, 8}, {10, 0}, {7, 0}, {7, 3}, {3, 3}, {3, 0}});
    std::vector<Tplate> wings;
    ASSERT_TRUE(u.SplitIntoRectangles(wings));
    // The body is 10 x 5 = 50, against 3 x 8 = 24 for a full-height leg.
    ExpectBox(u, {0, 10, 3, 8});
    ASSERT_EQ(wings.size(), 2u);
    ExpectBox(wings[0], {0, 3, 0, 3});
    ExpectBox(wings[1], {7, 10, 0, 3});
    for (const Tplate& w : wings) {
        EXPECT_TRUE(w.IsClockwise(false));
        // The closing edge lies on the main rectangle's bottom side.
        EXPECT_EQ(w.GetViewPoint(3).y, 3.0);
        EXPECT_EQ(w.GetViewPoint(0).y, 3.0);
    }
}

TEST(SplitIntoRectangles, SideWingsComeRightThenLeft) {
    // A wide body with a short wing on each side.
    Tplate t = MakeViewPlate({{0, 0}, {0, 6}, {8, 6}, {8, 4}, {10, 4}, {10, 2}, {8, 2}, {8, 0}});
    std::vector<Tplate> wings;
    ASSERT_TRUE(t.SplitIntoRectangles(wings));
    ExpectBox(t, {0, 8, 0, 6});
    ASSERT_EQ(wings.size(), 1u);
    ExpectOutline(wings[0], {{8, 4}, {10, 4}, {10, 2}, {8, 2}});
    Tplate mirrored =
        MakeViewPlate({{-2, 2}, {-2, 4}, {0, 4}, {0, 6}, {8, 6}, {8, 0}, {0, 0}, {0, 2}});
    // The vector still holds the wing of the first call; a count of 1 afterwards shows that
    // results replace the old content.
    ASSERT_TRUE(mirrored.SplitIntoRectangles(wings));
    ASSERT_EQ(wings.size(), 1u);
    ExpectOutline(wings[0], {{0, 2}, {-2, 2}, {-2, 4}, {0, 4}});
}

TEST(SplitIntoRectangles, OtherOutlinesAreRefused) {
    for (const auto& pts : {std::vector<XY>{{0, 0}, {0, 4}, {4, 4}, {5, 0}}, // slanted edge
                            std::vector<XY>{{0, 0}, {0, 4}, {4, 4}, {4, 4}, {4, 0}}}) { // repeat
        Tplate p = MakeWorldPlate([&] {
            std::vector<TPoint3> w;
            for (const XY& q : pts) {
                w.emplace_back(q.x, q.y, 0.0);
            }
            return w;
        }());
        const std::vector<XY> before = ViewXY(p);
        // One entry put in beforehand shows that a refusal leaves the vector as it was, unlike a
        // success, which clears it.
        std::vector<Tplate> wings(1);
        EXPECT_FALSE(p.SplitIntoRectangles(wings));
        EXPECT_EQ(wings.size(), 1u);
        ExpectOutline(p, before);
    }
}

TEST(OrthoChords, ChordsExtendAcrossReflexCorners) {
    // The L: the top edge of the low arm, (10, 4) -> (4, 4), runs west into a
    // reflex corner and reaches on to x = 0.
    Tplate l = MakeViewPlate({{0, 0}, {0, 10}, {4, 10}, {4, 4}, {10, 4}, {10, 0}});
    std::vector<TAxisEdge> e(6), h(6), v(6);
    for (int k = 0; k < 6; ++k) {
        // The modulo closes the ring: edge 5 runs from (10, 0) back to (0, 0).
        e[k].Set(l.GetViewPoint(k), l.GetViewPoint((k + 1) % 6));
    }
    BuildOrthoChords(e.data(), h.data(), v.data(), 6);
    EXPECT_EQ(h[3].start.x, 0.0); // edge 3: (4, 4) -> (10, 4)
    EXPECT_EQ(h[3].end.x, 10.0);
    EXPECT_EQ(h[3].length, 10.0);
    // A horizontal edge has no vertical chord, which shows as length 0 at its index.
    EXPECT_EQ(v[3].length, 0.0);
    // The inner vertical edge (4, 10) -> (4, 4) reaches down to y = 0.
    EXPECT_EQ(v[2].start.y, 10.0);
    EXPECT_EQ(v[2].end.y, 0.0);
    // A convex edge ends at its own ends.
    EXPECT_EQ(v[0].start.y, 10.0);
    // Edge 0 itself runs upwards from (0, 0) to (0, 10), yet its chord starts at the top.
    EXPECT_EQ(v[0].end.y, 0.0);
}

} // namespace

}  // namespace geometry_orthodecomp_test_file
