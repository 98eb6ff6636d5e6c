/*
 * Exercises the area geometry of plate outlines: point containment with and without a border band,
 * relations between two faces, removal of collinear points, merging, moving edges inwards, and
 * sorting single edges by axis direction. The outlines are small enough to check by hand and are
 * built through MakeViewPlate; changed outlines are compared point by point with ExpectOutline, so
 * the starting vertex and the winding matter as well as the shape. The tests share no state and
 * can run in any order.
 */
#include "geometry/axisedge.h"
#include "geometry/plate.h"
#include "platemaker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace geometry_platecontain_test_file {

namespace {

Tplate UnitSquare() {
    return MakeViewPlate({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
}

// L shape with the notch at the top right.
Tplate LShape() {
    return MakeViewPlate({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
}

} // namespace

TEST(PlateContains, UnitSquare) {
    const Tplate square = UnitSquare();
    EXPECT_TRUE(square.Contains(0.5, 0.5));
    EXPECT_TRUE(square.Contains(0.999, 0.001));
    EXPECT_FALSE(square.Contains(0, 0)); // a vertex is outside
    EXPECT_FALSE(square.Contains(2, 2));
    EXPECT_FALSE(square.Contains(1.5, 0.5));
    // Clockwise outlines give the same answers.
    const Tplate clockwise = MakeViewPlate({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    EXPECT_TRUE(clockwise.Contains(0.5, 0.5));
    EXPECT_FALSE(clockwise.Contains(1, 1));
}

TEST(PlateContains, ConcaveNotch) {
    const Tplate l = LShape();
    // The point (1.5, 1.5) lies in the notch: within the bounding box 0 to 2 on both axes, yet
    // outside the outline. A check of the box alone would wrongly accept it.
    EXPECT_FALSE(l.Contains(1.5, 1.5));
    EXPECT_EQ(l.ContainsWithMargin(1.5, 1.5), -1);
    EXPECT_TRUE(l.Contains(0.5, 1.5));
    EXPECT_EQ(l.ContainsWithMargin(1.5, 0.5), 1);
}

TEST(PlateContains, FewerThanThreePoints) {
    // Two points enclose no area, so Contains is false even for a point on the segment. The margin
    // version still measures the distance to the segment and answers 0 within the band, while a
    // plate with no points has nothing to be near and answers -1.
    const Tplate segment = MakeViewPlate({{0, 0}, {1, 0}});
    EXPECT_FALSE(segment.Contains(0.5, 0));
    EXPECT_EQ(segment.ContainsWithMargin(0.5, 0.0001), 0);
    EXPECT_EQ(segment.ContainsWithMargin(0.5, 0.0003), 0);
    EXPECT_EQ(Tplate().ContainsWithMargin(0, 0), -1);
}

TEST(PlateContainsWithMargin, UnitSquareBand) {
    const Tplate square = UnitSquare();
    struct Case {
        double x;
        double y;
        int expected;
    };
    // The answers are 1 for inside, 0 for on the border band and -1 for outside. The rows bracket
    // the band's half width: 0.0003 from an edge is still on it, 0.0004 inwards already counts as
    // inside, and 0.0005 outwards as outside.
    const Case cases[] = {
        {0.5, 0.5, 1},
        {0.5, 0.0003, 0},
        {0.0002, 0.0002, 0},
        {0.5, -0.0003, 0},
        {0.5, -0.001, -1},
        {1.0005, 0.5, -1},
        {1.0003, 0.5, 0},
        {0.5, 0.9997, 0},
        {0.5, 0.0004, 1},
        {1, 1, 0},
        {0.5, 1.0005, -1},
        {0.3, 0.7, 1},
        {3, 3, -1},
        // Around a corner the band is round: 0.00028 from the vertex is on it,
        // 0.00042 is outside although both coordinates lie in the widened box.
        {-0.0002, -0.0002, 0},
        {-0.0003, -0.0003, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(square.ContainsWithMargin(c.x, c.y), c.expected) << c.x << ", " << c.y;
        // The point overload has to give the same answer as the one taking two numbers.
        EXPECT_EQ(square.ContainsWithMargin(TPoint2(c.x, c.y)), c.expected);
    }
}

TEST(PlateFaceRelations, InsideOverlapAndCrossing) {
    const Tplate big = MakeViewPlate({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    const Tplate small = MakeViewPlate({{1, 1}, {2, 1}, {2, 2}, {1, 2}});
    // The left side of this face runs along x = 0, so two of its vertices are on the boundary of
    // big. IsInside accepts that, although Contains treats a vertex as outside.
    const Tplate touching = MakeViewPlate({{0, 1}, {2, 1}, {2, 2}, {0, 2}}); // on big's edge
    const Tplate crossing = MakeViewPlate({{3, 1}, {5, 1}, {5, 2}, {3, 2}});
    const Tplate corner = MakeViewPlate({{4, 4}, {5, 4}, {5, 5}, {4, 5}});
    const Tplate away = MakeViewPlate({{6, 6}, {7, 6}, {7, 7}, {6, 7}});
    const Tplate bar = MakeViewPlate({{-1, 1.5}, {5, 1.5}, {5, 2.5}, {-1, 2.5}}); // plus shape
    const Tplate post = MakeViewPlate({{1.5, -1}, {2.5, -1}, {2.5, 5}, {1.5, 5}});

    EXPECT_TRUE(big.IsInside(small));
    EXPECT_TRUE(big.IsInside(touching));
    EXPECT_FALSE(big.IsInside(crossing));
    EXPECT_FALSE(big.IsInside(away));
    EXPECT_FALSE(small.IsInside(big));

    EXPECT_TRUE(big.Overlaps(small));
    EXPECT_TRUE(big.Overlaps(crossing));
    EXPECT_TRUE(big.Overlaps(corner)); // the shared corner is on the boundary
    EXPECT_FALSE(big.Overlaps(away));
    EXPECT_TRUE(bar.Overlaps(post)); // no vertex inside the other, but the edges cross
    EXPECT_FALSE(small.Overlaps(big)); // no vertex of big inside small, no edges cross
    // Overlaps depends on which face is asked, as the line above shows. Meets gives the same
    // answer in both orders, so it suits callers who do not know which face is the larger.
    EXPECT_TRUE(small.Meets(big));
    EXPECT_TRUE(big.Meets(small));
    EXPECT_TRUE(corner.Meets(big));
    EXPECT_FALSE(away.Meets(big));
    EXPECT_FALSE(big.Meets(away));

    EXPECT_TRUE(bar.EdgesCross(post));
    // The sides y = 1 and y = 2 of the crossing face pass through x = 4 in the middle of big's
    // right edge, which is a true crossing and not a touch at end points.
    EXPECT_TRUE(big.EdgesCross(crossing));
    EXPECT_FALSE(big.EdgesCross(corner));
    EXPECT_FALSE(big.EdgesCross(small));
    const Tplate sideBySide = MakeViewPlate({{4, 0}, {8, 0}, {8, 4}, {4, 4}});
    EXPECT_FALSE(big.EdgesCross(sideBySide)); // edges meet at end points only
}

TEST(PlateRemoveRedundantPoints, Cases) {
    // The point (1, 0) lies on the line from (0, 0) to (2, 0) and is dropped. The result is 1 when
    // points were removed, 0 when there was nothing to remove and -1 when no face is left.
    Tplate plate = MakeViewPlate({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}});
    EXPECT_EQ(plate.RemoveRedundantPoints(), 1);
    ExpectOutline(plate, {{0, 0}, {2, 0}, {2, 1}, {0, 1}});

    Tplate vertical = MakeViewPlate({{0, 0}, {0, 1}, {0, 3}, {2, 3}, {2, 0}});
    EXPECT_EQ(vertical.RemoveRedundantPoints(), 1);
    ExpectOutline(vertical, {{0, 0}, {0, 3}, {2, 3}, {2, 0}});

    Tplate sloped = MakeViewPlate({{0, 0}, {1, 1}, {2, 2}, {2, 0}});
    EXPECT_EQ(sloped.RemoveRedundantPoints(), 1);
    ExpectOutline(sloped, {{0, 0}, {2, 2}, {2, 0}});

    Tplate line = MakeViewPlate({{0, 0}, {1, 1}, {2, 2}});
    // Dropping the middle point leaves two, too few for a face, so the plate is emptied. Callers
    // must check for -1 before they use its points.
    EXPECT_EQ(line.RemoveRedundantPoints(), -1);
    EXPECT_EQ(line.GetPointCount(), 0);

    Tplate square = UnitSquare();
    EXPECT_EQ(square.RemoveRedundantPoints(), 0);
    EXPECT_EQ(square.GetPointCount(), 4);
}

TEST(PlateMergeWith, SquaresSideBySide) {
    // Both outlines wind the same way, so the common edge x = 1 is walked downwards here and
    // upwards in the right face. After the merge (1, 1) and (1, 0) lie on straight edges and
    // disappear, leaving four points.
    Tplate left = MakeViewPlate({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    const Tplate right = MakeViewPlate({{1, 0}, {1, 1}, {2, 1}, {2, 0}});
    ASSERT_TRUE(left.MergeWith(right));
    ExpectOutline(left, {{0, 0}, {0, 1}, {2, 1}, {2, 0}});
}

TEST(PlateMergeWith, PartlyOverlappingEdgeAndNoCommonLine) {
    // The right face's left edge covers only part of the left face's right edge.
    Tplate left = MakeViewPlate({{0, 0}, {0, 2}, {1, 2}, {1, 0}});
    const Tplate right = MakeViewPlate({{1, 0.5}, {1, 1.5}, {2, 1.5}, {2, 0.5}});
    ASSERT_TRUE(left.MergeWith(right));
    // All 4 + 4 vertices remain because each is still a corner: the joined edge is longer than the
    // attached face, which leaves a step above and below it.
    EXPECT_EQ(left.GetPointCount(), 8);
    EXPECT_TRUE(left.Contains(1.5, 1));
    EXPECT_FALSE(left.Contains(1.5, 1.8));

    Tplate a = UnitSquare();
    const Tplate far = MakeViewPlate({{3, 3}, {4, 3}, {4, 4}, {3, 4}});
    // Kept to show that a refused merge leaves the outline as it was.
    const std::vector<XY> before = ViewXY(a);
    EXPECT_FALSE(a.MergeWith(far));
    ExpectOutline(a, before);
    // Edges that only meet end to end on one line do not merge.
    const Tplate diagonal = MakeViewPlate({{1, 1}, {2, 1}, {2, 2}, {1, 2}});
    EXPECT_FALSE(a.MergeWith(diagonal));
}

TEST(PlateMergeWith, GrowsPastCapacity) {
    Tplate left(4);
    left.SetViewPoints(4, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, false);
    left.UpdateEdgeEquations();
    const Tplate right = MakeViewPlate({{1, 0}, {1, 0.5}, {1, 1}, {2, 1}, {2, 0}});
    ASSERT_TRUE(left.MergeWith(right));
    // The capacity must grow from 4 to at least 11, more than the 4 + 5 points of both outlines,
    // even though only four points remain at the end.
    EXPECT_GE(left.GetCapacity(), 11);
    ExpectOutline(left, {{0, 0}, {0, 1}, {2, 1}, {2, 0}});
}

TEST(PlateOffsetEdges, RoofMarginsOnRectangle) {
    Tplate roof = MakeViewPlate({{0, 0}, {0, 4}, {10, 4}, {10, 0}});
    EXPECT_TRUE(roof.OffsetEdges(0.3, 0.5, 0.2));
    // The first distance moves the top edge (4 - 0.3 = 3.7), the second the bottom edge (0 + 0.5)
    // and the third both sides (0.2 and 10 - 0.2 = 9.8).
    ExpectOutline(roof, {{0.2, 0.5}, {0.2, 3.7}, {9.8, 3.7}, {9.8, 0.5}}, 1e-9);
    EXPECT_NEAR(roof.GetMinY(), 0.5, 1e-9);
}

TEST(PlateOffsetEdges, SteepEdgesGetTheSideDistance) {
    // A triangle whose sloped sides are steeper than 1: only the base is an eave.
    Tplate gable = MakeViewPlate({{0, 0}, {1, 3}, {2, 0}});
    gable.OffsetEdges(0.7, 0.1, 0.1);
    EXPECT_NEAR(gable.GetViewPoint(0).y, 0.1, 1e-9);
    EXPECT_NEAR(gable.GetViewPoint(2).y, 0.1, 1e-9);
    // The sides have slopes 3 and -3. Moving them inwards by 0.1 at right angles lowers the tip by
    // 0.1 * sqrt(10), about 0.32, to 2.68. With the 0.7 distance it would drop to about 0.79 and
    // fail the lower limit.
    EXPECT_LT(gable.GetViewPoint(1).y, 3);
    EXPECT_GT(gable.GetViewPoint(1).y, 2.5);
}

TEST(AxisEdge, DirectionAndLength) {
    struct Case {
        TPoint3 start;
        TPoint3 end;
        int direction;
    };
    // Directions are 0 for +x, 1 for -y, 2 for -x and 3 for +y. A drift of 0.0003 off the axis is
    // tolerated, while an edge only 0.0003 long or a diagonal one gets -1.
    const Case cases[] = {
        {{0, 0, 0}, {5, 0.0003, 0}, 0}, {{0, 0, 0}, {0.0003, 0, 0}, -1}, {{0, 5, 0}, {0, 1, 0}, 1},
        {{5, 0, 0}, {1, 0, 0}, 2},      {{0, 1, 0}, {0.0002, 5, 0}, 3},  {{0, 0, 0}, {1, 1, 0}, -1},
    };
    for (const Case& c : cases) {
        TAxisEdge edge;
        edge.Set(c.start, c.end);
        EXPECT_EQ(edge.direction, c.direction);
        EXPECT_NEAR(edge.length, std::hypot(c.end.x - c.start.x, c.end.y - c.start.y), 1e-12);
    }
    TAxisEdge edge;
    edge.Set({1, 2, 9}, {4, 2, 0});
    EXPECT_NEAR(edge.length, 3, 1e-12); // z is ignored
    EXPECT_EQ(edge.GetCoordinate(0, true), 2);
    // The first argument picks the start (0) or the end (1), the second picks y when true, so this
    // reads end.x.
    EXPECT_EQ(edge.GetCoordinate(1, false), 4);
    edge.end.x = 10;
    // Writing to end directly leaves the old length of 3 in place until this call, which gives 10
    // - 1 = 9.
    edge.UpdateLength();
    EXPECT_NEAR(edge.length, 9, 1e-12);
    edge.Clear();
    // A cleared edge has direction -1 and not 0, because 0 is a real direction.
    EXPECT_EQ(edge.direction, -1);
    EXPECT_EQ(edge.length, 0);
    EXPECT_EQ(edge.start.x, 0);
}

}  // namespace geometry_platecontain_test_file
