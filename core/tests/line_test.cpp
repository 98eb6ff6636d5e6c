/*
 * Tests the plane and space geometry helpers: tolerances, 2D and 3D segments, a rotated rectangle,
 * boxes and the clean-up of polygon vertices. Most results hinge on the coarse tolerance of
 * 0.0004, below which two coordinates count as equal and a segment counts as a point. The
 * intersection functions differ in whether meeting at an end counts and in what they leave in the
 * output on failure, so the cases pin down both. Plane lines also carry a stored slope, intercept
 * and length, computed from the end points when the line is built.
 */
#include "core/line.h"
#include "core/tolerance.h"

#include <gtest/gtest.h>

#include <numbers>
#include <vector>

namespace core_line_test_file {

namespace {

constexpr double pi = std::numbers::pi;

TEST(ToleranceTest, CoarseAndFineBoundaries) {
    // The limit itself is already a difference: 0.0004 is not equal to 0, while 0.00039 is. The
    // fine comparison works the same way at 4e-9.
    EXPECT_FALSE(IsEqualCoarse(0.0, 0.0004));
    EXPECT_TRUE(IsEqualCoarse(0.0, 0.00039));
    EXPECT_FALSE(IsEqualFine(0.0, 4e-9));
    EXPECT_TRUE(IsEqualFine(0.0, 3.9e-9));
    // The two ends may be given in either order.
    EXPECT_TRUE(IsStrictlyBetweenFine(5, 10, 0));
    EXPECT_FALSE(IsStrictlyBetweenCoarse(0.0003, 0, 1));
    // Being strictly between means being at least the tolerance away from both ends, the exact
    // counterpart of not being equal to either.
    EXPECT_TRUE(IsStrictlyBetweenCoarse(0.0004, 0, 1));
    EXPECT_FALSE(IsStrictlyBetweenCoarse(0.0004, 0, 0.0007)); // narrower than 0.0008
}

TEST(Line2Test, DefaultsAndEquation) {
    const TLine2 line;
    // A default line is marked by these values and not by zeros, so an unset line can be told from
    // one at the origin.
    EXPECT_EQ(line.start.x, 1e-10);
    EXPECT_EQ(line.slope, 1e-10);
    EXPECT_EQ(line.axis, -1);
    EXPECT_EQ(line.length, -1.0);
    EXPECT_EQ(line.spareFlag, 0);

    const TLine2 nearlyVertical(0, 0, 0.0003, 5, false);
    // An x difference of 0.0003 is below the tolerance, so the line counts as vertical. The slope
    // then holds a huge marker value and the intercept is 0, so neither may be used in y = slope *
    // x + intercept.
    EXPECT_EQ(nearlyVertical.slope, 3.2e38);
    EXPECT_EQ(nearlyVertical.intercept, 0.0);
    const TLine2 horizontal(1, 2, 5, 2.0003, false);
    // The y difference of 0.0003 is flattened too, giving a slope of exactly 0 and not a tiny one.
    EXPECT_EQ(horizontal.slope, 0.0);
    EXPECT_EQ(horizontal.intercept, 2.0);
    const TLine2 sloped(0, 1, 2, 5, false);
    EXPECT_DOUBLE_EQ(sloped.slope, 2.0);
    EXPECT_DOUBLE_EQ(sloped.intercept, 1.0);
    EXPECT_DOUBLE_EQ(sloped.length, std::hypot(2.0, 4.0));
}

TEST(Line2Test, SnapToAxis) {
    // The segment runs 3 in x and 1 in y, so it snaps to horizontal, and its ends are swapped so
    // that x rises from 2 to 5. The length is that of the snapped segment. The second line runs
    // further in y and becomes vertical, with axis 0.
    const TLine2 h(5, 1, 2, 2, true);
    EXPECT_EQ(h.start.x, 2.0);
    EXPECT_EQ(h.start.y, 1.0);
    EXPECT_EQ(h.end.x, 5.0);
    EXPECT_EQ(h.end.y, 1.0);
    EXPECT_EQ(h.axis, 1);
    EXPECT_EQ(h.length, 3.0);
    const TLine2 v(0, 3, 1, 0, true);
    EXPECT_EQ(v.start.x, 0.0);
    EXPECT_EQ(v.start.y, 0.0);
    EXPECT_EQ(v.end.x, 0.0);
    EXPECT_EQ(v.end.y, 3.0);
    EXPECT_EQ(v.axis, 0);
    EXPECT_EQ(v.length, 3.0);
}

// One direction with its expected angle in radians, both as a signed angle and as a full turn.
struct TAngleCase {
    double x1, y1, x2, y2;
    double angle;
    double fullTurn;
};

class Line2AngleTest : public ::testing::TestWithParam<TAngleCase> {};

TEST_P(Line2AngleTest, DirectionAngle) {
    const TAngleCase& c = GetParam();
    const TLine2 line(c.x1, c.y1, c.x2, c.y2, false);
    EXPECT_NEAR(line.GetAngle(false), c.angle, 1e-12);
    // The full-turn form adds 2 pi to a negative angle: -3 pi / 4 becomes 5 pi / 4.
    EXPECT_NEAR(line.GetAngle(true), c.fullTurn, 1e-12);
}

// Two rows are special. Pointing straight left gives -pi and not pi in the signed form, and a
// segment without length still gets an angle, -pi / 2.
INSTANTIATE_TEST_SUITE_P(Directions, Line2AngleTest,
                         ::testing::Values(TAngleCase{0, 0, -1, 0, -pi, pi},
                                           TAngleCase{0, 0, 0, 0, -pi / 2, 3 * pi / 2},
                                           TAngleCase{0, 0, 0, 1, pi / 2, pi / 2},
                                           TAngleCase{0, 0, 1, 1, pi / 4, pi / 4},
                                           TAngleCase{0, 0, -1, 1, 3 * pi / 4, 3 * pi / 4},
                                           TAngleCase{0, 0, -1, -1, -3 * pi / 4, 5 * pi / 4},
                                           TAngleCase{0, 0, 1, -1, -pi / 4, 7 * pi / 4}));

TEST(Line2Test, OffsetPointsLieToTheLeft) {
    TLine2 line(0, 0, 4, 0, false);
    // The first argument picks the place: 0 the start, 1 the end, 2 a point at the given fraction
    // of the length. A positive distance moves to the left of the direction of travel, a negative
    // one to the right.
    const TPoint2 s = line.OffsetPoint(0, 1.0, 0.0);
    EXPECT_NEAR(s.x, 0.0, 1e-12);
    EXPECT_NEAR(s.y, 1.0, 1e-12);
    const TPoint2 e = line.OffsetPoint(1, -2.0, 0.0);
    EXPECT_NEAR(e.x, 4.0, 1e-12);
    EXPECT_NEAR(e.y, -2.0, 1e-12);
    // A quarter of the length 4 puts the point at x 1, then the distance lifts it to y 1.
    const TPoint2 m = line.OffsetPoint(2, 1.0, 0.25);
    EXPECT_NEAR(m.x, 1.0, 1e-12);
    EXPECT_NEAR(m.y, 1.0, 1e-12);
    const TPoint2 shift = line.OffsetPoint(7, 1.0, 0.0);
    EXPECT_NEAR(shift.x, 0.0, 1e-12);
    EXPECT_NEAR(shift.y, 1.0, 1e-12);

    TLine2 point(1, 1, 1.0001, 1.0001, false);
    // The segment is too short to have a direction, so the distance of 5 is ignored and the start
    // comes back unchanged.
    const TPoint2 same = point.OffsetPoint(2, 5.0, 0.5);
    EXPECT_EQ(same.x, 1.0);
    EXPECT_EQ(same.y, 1.0);
}

TEST(Line2Test, OffsetMovesTheSegmentToItsRight) {
    TLine2 line(0, 0, 4, 0, false);
    // Offset changes the line itself and also returns the moved segment. Its sign is opposite to
    // that of OffsetPoint: a positive distance goes to the right, here to y -1.5.
    const TLine2 moved = line.Offset(1.5);
    EXPECT_NEAR(line.start.y, -1.5, 1e-12);
    EXPECT_NEAR(line.end.y, -1.5, 1e-12);
    EXPECT_NEAR(line.end.x, 4.0, 1e-12);
    EXPECT_NEAR(moved.start.y, -1.5, 1e-12);
    EXPECT_DOUBLE_EQ(line.length, 4.0);
    // The moved line lies at y -1.5 while the stored intercept still says 0, so after an offset
    // the equation describes the old position.
    EXPECT_EQ(line.intercept, 0.0); // the equation is not recomputed
}

TEST(Line2Test, DistanceToPoint) {
    const TLine2 line(0, 0, 10, 0, false);
    EXPECT_DOUBLE_EQ(line.DistanceToPoint(5, 3), 3.0);
    // Beyond the ends the distance is measured to the nearest end: from (-4, 3) to the start it is
    // 5, the 3-4-5 triangle, not the 3 to the extended line.
    EXPECT_DOUBLE_EQ(line.DistanceToPoint(-4, 3), 5.0);
    EXPECT_DOUBLE_EQ(line.DistanceToPoint(13, 4), 5.0);
    EXPECT_TRUE(line.IsNear(5, 0.5, 0.6));
    // The limit is exclusive, so a distance equal to it is not near.
    EXPECT_FALSE(line.IsNear(5, 0.6, 0.6));
    // The sign tells the side: positive on the left of the direction, negative on the right.
    EXPECT_GT(line.CrossToPoint(5, 1), 0.0);
    EXPECT_LT(line.CrossToPoint(5, -1), 0.0);

    const TLine2 shortLine(1, 1, 1.0003, 1, false);
    // At 0.0003 long the segment is treated as a point.
    EXPECT_DOUBLE_EQ(shortLine.DistanceToPoint(1, 4), 3.0);
}

TEST(Line2Test, IntersectOfLines) {
    TPoint2 out;
    const TLine2 a(0, 0, 1, 0, false);
    const TLine2 parallel(0, 1, 1, 1, false);
    // Parallel lines return false yet still write the output, here a point midway between the two.
    // The return value has to be tested before the point is used.
    EXPECT_FALSE(a.Intersect(parallel, out));
    EXPECT_DOUBLE_EQ(out.x, 0.5);
    EXPECT_DOUBLE_EQ(out.y, 0.5);

    const TLine2 farAway(5, 1, 5, 3, false);
    // The lines are taken as endless: x 5 lies well outside the first segment, which stops at 1.
    ASSERT_TRUE(a.Intersect(farAway, out));
    EXPECT_DOUBLE_EQ(out.x, 5.0);
    EXPECT_NEAR(out.y, 0.0, 1e-12);

    const TLine2 degenerate(2, 2, 2, 2, false);
    // A line without length yields its own position with a false result, whichever side of the
    // call it is on.
    EXPECT_FALSE(a.Intersect(degenerate, out));
    EXPECT_EQ(out.x, 2.0);
    EXPECT_FALSE(degenerate.Intersect(a, out));
    EXPECT_EQ(out.x, 2.0);
}

TEST(Line2Test, IntersectSegment) {
    TPoint2 out;
    const TLine2 a(0, 0, 2, 2, false);
    // Unlike Intersect, this works on the bounded segments, and the crossing must lie strictly
    // inside both.
    ASSERT_TRUE(a.IntersectSegment(TLine2(0, 2, 2, 0, false), out));
    EXPECT_DOUBLE_EQ(out.x, 1.0);
    EXPECT_DOUBLE_EQ(out.y, 1.0);

    ASSERT_TRUE(a.IntersectSegment(TLine2(1, -5, 1, 5, false), out)); // vertical other
    EXPECT_DOUBLE_EQ(out.x, 1.0);
    EXPECT_DOUBLE_EQ(out.y, 1.0);

    // Meeting at a shared end does not count.
    EXPECT_FALSE(a.IntersectSegment(TLine2(2, 2, 3, 0, false), out));
    // Failure overwrites both coordinates with the huge marker value, so the crossing found by the
    // previous call does not survive.
    EXPECT_EQ(out.x, 3.2e38);
    EXPECT_EQ(out.y, 3.2e38);
    // Parallel segments, and two vertical ones.
    EXPECT_FALSE(a.IntersectSegment(TLine2(0, 1, 2, 3, false), out));
    EXPECT_FALSE(
        TLine2(0, 0, 0, 2, false).IntersectSegment(TLine2(0.0001, 0, 0.0001, 2, false), out));
    EXPECT_EQ(out.x, 3.2e38);
}

TEST(Line2Test, IntersectSegmentsCoarseAnyPoint) {
    const TLine2 a(0, 0, 1, 0, false);
    // The crossing at x 0.9998 is closer to the end of a than the coarse tolerance, so the strict
    // test rejects it. Passing true as the last argument accepts it.
    const TLine2 b(0.9998, -1, 0.9998, 1, false); // 0.0002 from a's end
    double x = 0;
    double y = 0;
    EXPECT_FALSE(IntersectSegmentsCoarse(x, y, a.Equation(), b.Equation(), false));
    EXPECT_TRUE(IntersectSegmentsCoarse(x, y, a.Equation(), b.Equation(), true));
    EXPECT_DOUBLE_EQ(x, 0.9998);
    EXPECT_NEAR(y, 0.0, 1e-12);
}

TEST(Line2Test, AddDistinctCoordinates) {
    std::vector<double> xs = {0.0};
    std::vector<double> ys;
    TLine2(0.0003, 1, 2, 1.0002, false).AddDistinctCoordinates(xs, ys);
    // 0.0003 matches the 0 already in the list and is dropped, so just 2 is added. The same
    // happens to 1.0002 after 1 has gone in.
    EXPECT_EQ(xs, (std::vector<double>{0.0, 2.0}));
    EXPECT_EQ(ys, (std::vector<double>{1.0}));
}

TEST(RotatedRectTest, ContainsStrictlyInside) {
    TRotatedRect rect;
    // The corners come in descending order, and SetCorners sorts them so that the diagonal starts
    // at the low corner.
    rect.SetCorners(2, 1, 0, 0);
    EXPECT_EQ(rect.diagonal.start.x, 0.0);
    EXPECT_EQ(rect.diagonal.end.y, 1.0);
    EXPECT_TRUE(rect.Contains(1, 0.5));
    // Points on the border are outside: x 0 and y 1 both fail.
    EXPECT_FALSE(rect.Contains(0, 0.5));
    EXPECT_FALSE(rect.Contains(1, 1));
    EXPECT_FALSE(rect.Contains(3, 0.5));

    // The diagonal of a unit square turned by 45 degrees lies along x.
    TRotatedRect turned;
    turned.diagonal.start.Set(0, 0);
    turned.diagonal.end.Set(std::sqrt(2.0), 0);
    // The angle is in degrees. The diagonal is set directly here, from (0, 0) to (1.414, 0), so
    // the centre is near x 0.707 and the upper corner near y 0.707. That leaves 0.8 just above the
    // square.
    turned.angle = 45;
    EXPECT_TRUE(turned.Contains(0.7, 0.0));
    EXPECT_FALSE(turned.Contains(0.7, 0.8));
}

TEST(Line3Test, ClosestPointAndDistance) {
    const TLine3 line(TPoint3(0, 0, 0), TPoint3(10, 0, 0));
    EXPECT_TRUE(line.ClosestPoint(TPoint3(3, 4, 0), false) == TPoint3(3, 0, 0));
    // With false the result is held within the segment and stops at the end, x 10. With true the
    // line is extended and x 12 is allowed.
    EXPECT_TRUE(line.ClosestPoint(TPoint3(12, 1, 0), false) == TPoint3(10, 0, 0));
    EXPECT_TRUE(line.ClosestPoint(TPoint3(12, 1, 0), true) == TPoint3(12, 0, 0));
    EXPECT_TRUE(line.ClosestPoint(TPoint3(-2, 1, 0), false) == TPoint3(0, 0, 0));
    EXPECT_TRUE(line.ClosestPoint(TPoint3(-2, 1, 0), true) == TPoint3(-2, 0, 0));
    EXPECT_DOUBLE_EQ(line.DistanceToPoint(TPoint3(5, 3, 4)), 5.0);
    const TLine3 point(TPoint3(1, 1, 1), TPoint3(1, 1, 1.0001));
    // The ends are 0.0001 apart, so there is no direction to extend along and the start is
    // returned even with true.
    EXPECT_TRUE(point.ClosestPoint(TPoint3(5, 5, 5), true) == TPoint3(1, 1, 1));
}

TEST(Line3Test, Intersects) {
    const TLine3 a(TPoint3(0, 0, 0), TPoint3(2, 0, 0));
    // Both segments must be crossed strictly between their ends, and in space they must really
    // meet. The next case passes over the segment at a height of 1 and fails.
    EXPECT_TRUE(a.Intersects(TLine3(TPoint3(1, -1, 0), TPoint3(1, 1, 0))));
    EXPECT_FALSE(a.Intersects(TLine3(TPoint3(1, -1, 1), TPoint3(1, 1, 1)))); // skew
    EXPECT_FALSE(a.Intersects(TLine3(TPoint3(0, 1, 0), TPoint3(2, 1, 0))));  // parallel
    EXPECT_FALSE(a.Intersects(TLine3(TPoint3(2, 0, 0), TPoint3(2, 1, 0))));  // at an end
    EXPECT_FALSE(a.Intersects(TLine3(TPoint3(3, -1, 0), TPoint3(3, 1, 0)))); // beyond
    EXPECT_FALSE(a.Intersects(TLine3(TPoint3(1, 0, 0), TPoint3(1, 0, 0))));  // a point
}

TEST(Line3Test, ElevationAndAngle) {
    EXPECT_DOUBLE_EQ(TLine3(TPoint3(0, 0, 0), TPoint3(1, 0, 1)).GetElevation(), pi / 4);
    EXPECT_DOUBLE_EQ(TLine3(TPoint3(0, 0, 0), TPoint3(0, 0, 1)).GetElevation(), pi / 2);
    EXPECT_DOUBLE_EQ(TLine3(TPoint3(0, 0, 1), TPoint3(0, 0, 0)).GetElevation(), -pi / 2);
    EXPECT_EQ(TLine3(TPoint3(0, 0, 1), TPoint3(0, 0, 1)).GetElevation(), 0.0);
    // The angle is that of the view from above: the climb of 5 does not matter, and a direction
    // along y gives pi / 2. A segment that is almost a point gives 0.
    EXPECT_DOUBLE_EQ(TLine3(TPoint3(0, 0, 0), TPoint3(0, 1, 5)).GetAngle(), pi / 2);
    EXPECT_EQ(TLine3(TPoint3(1, 1, 1), TPoint3(1, 1, 1.0002)).GetAngle(), 0.0);
}

TEST(Box3Test, CornersOverlapAndTouch) {
    const TBox3 box(0, 0, 0, 1, 2, 3);
    // Corner numbers run from the high corner at 0 to the low corner at 7. Corner 5 has low x,
    // high y and low z.
    EXPECT_TRUE(box.Corner(0) == TPoint3(1, 2, 3));
    EXPECT_TRUE(box.Corner(7) == TPoint3(0, 0, 0));
    EXPECT_TRUE(box.Corner(5) == TPoint3(0, 2, 0));

    const TBox3 neighbour(1, 0, 0, 2, 2, 3); // shares a face
    // A shared face has no common volume, so it counts as touching but not as overlapping.
    EXPECT_FALSE(box.Overlaps(neighbour));
    EXPECT_TRUE(box.Touches(neighbour));
    EXPECT_TRUE(box.Overlaps(TBox3(0.5, 1, 1, 2, 3, 4)));
    // Touching allows for the coarse tolerance: a gap of 0.0003 is bridged, one of 0.0005 is not.
    EXPECT_TRUE(box.Touches(TBox3(1.0003, 0, 0, 2, 2, 3)));
    EXPECT_FALSE(box.Touches(TBox3(1.0005, 0, 0, 2, 2, 3)));
}

// An angle in degrees and the order of the four face corners expected for it.
struct TOutlineCase {
    double angle;
    std::array<int, 4> base;
};

class BoxOutlineTest : public ::testing::TestWithParam<TOutlineCase> {};

TEST_P(BoxOutlineTest, RotatesTheBaseListByQuarters) {
    const TOutlineCase& c = GetParam();
    const auto [a, b, cc, d] = c.base;
    // One continuous stroke of 11 corners: round the first face and back, across to the opposite
    // face, and back again. Adding 4 gives the matching corner there. For the base 1, 0, 2, 3 this
    // is 1, 0, 2, 3, 1, 5, 4, 6, 2, 0, 4. The edge between the second and third corner is drawn
    // twice, and the fourth corner's partner is left out.
    const std::array<int, 11> expected = {a, b, cc, d, a, a + 4, b + 4, cc + 4, cc, b, b + 4};
    EXPECT_EQ(BoxOutlineOrder(c.angle), expected);
}

// Angles fall into quarter turns after wrapping: 89.9 still belongs to the first, 450 acts like
// 90, and -450 acts like 270. Each quarter shifts the base list one place to the left.
INSTANTIATE_TEST_SUITE_P(
    Angles, BoxOutlineTest,
    ::testing::Values(TOutlineCase{0, {1, 0, 2, 3}}, TOutlineCase{89.9, {1, 0, 2, 3}},
                      TOutlineCase{90, {0, 2, 3, 1}}, TOutlineCase{180, {2, 3, 1, 0}},
                      TOutlineCase{270, {3, 1, 0, 2}}, TOutlineCase{-90, {3, 1, 0, 2}},
                      TOutlineCase{360, {1, 0, 2, 3}}, TOutlineCase{450, {0, 2, 3, 1}},
                      TOutlineCase{-450, {3, 1, 0, 2}}));

TEST(Segments3DTest, Intersections) {
    TPoint3 out;
    // Overlapping segments on one line count as meeting, and the point reported is where the
    // shared stretch begins, x 1 of the stretch from 1 to 2.
    ASSERT_TRUE(IntersectSegments3D(TPoint3(0, 0, 0), TPoint3(2, 0, 0), TPoint3(1, 0, 0),
                                    TPoint3(3, 0, 0), out));
    EXPECT_TRUE(out == TPoint3(1, 0, 0));
    ASSERT_TRUE(IntersectSegments3D(TPoint3(0, 0, 0), TPoint3(2, 2, 0), TPoint3(0, 2, 0),
                                    TPoint3(2, 0, 0), out));
    EXPECT_TRUE(out == TPoint3(1, 1, 0));
    // Meeting only at an end (within 4e-9).
    ASSERT_TRUE(IntersectSegments3D(TPoint3(0, 0, 0), TPoint3(1, 0, 0), TPoint3(1 + 1e-9, 0, 0),
                                    TPoint3(1, 5, 0), out));
    EXPECT_TRUE(out == TPoint3(1, 0, 0));

    // A failed call leaves the output alone, in contrast to the plane version with its marker
    // value. The preset point is checked after the four failures.
    out = TPoint3(9, 9, 9);
    EXPECT_FALSE(IntersectSegments3D(TPoint3(0, 0, 0), TPoint3(2, 0, 0), TPoint3(1, -1, 1),
                                     TPoint3(1, 1, 1), out)); // skew
    EXPECT_FALSE(IntersectSegments3D(TPoint3(0, 0, 0), TPoint3(1, 0, 0), TPoint3(2, 0, 0),
                                     TPoint3(3, 0, 0), out)); // apart on one line
    EXPECT_FALSE(IntersectSegments3D(TPoint3(0, 0, 0), TPoint3(1, 0, 0), TPoint3(0, 1, 0),
                                     TPoint3(1, 1, 0), out)); // parallel
    EXPECT_FALSE(IntersectSegments3D(TPoint3(0, 0, 0), TPoint3(0, 0, 0), TPoint3(0, 0, 0),
                                     TPoint3(1, 1, 0), out)); // a point
    EXPECT_TRUE(out == TPoint3(9, 9, 9));
    // The directions are (1, 2, 0) and (3, 0, 0), whose product is 3. The start points cancel out.
    EXPECT_DOUBLE_EQ(
        DirectionDot(TPoint3(0, 0, 0), TPoint3(1, 2, 0), TPoint3(1, 1, 1), TPoint3(4, 1, 1)), 3.0);
}

TEST(CollinearPointsTest, RemovesVerticesOnStraightEdges) {
    std::vector<TPoint3> square = {TPoint3(0, 0, 0), TPoint3(1, 0, 0), TPoint3(2, 0, 0),
                                   TPoint3(2, 2, 0), TPoint3(0, 2, 0)};
    // The function edits the list in place and returns how many vertices it took out. (1, 0, 0)
    // lies between its neighbours and goes, so (2, 0, 0) moves up to index 1.
    EXPECT_EQ(RemoveCollinearPoints(square), 1);
    ASSERT_EQ(square.size(), 4u);
    EXPECT_TRUE(square[1] == TPoint3(2, 0, 0));

    std::vector<TPoint3> triangle = {TPoint3(0, 0, 0), TPoint3(1, 0, 0), TPoint3(0, 1, 0)};
    EXPECT_EQ(RemoveCollinearPoints(triangle), 0);
    EXPECT_EQ(triangle.size(), 3u);

    // A spike that turns back on itself goes too.
    std::vector<TPoint3> spike = {TPoint3(0, 0, 0), TPoint3(2, 0, 0),   TPoint3(2, 2, 0),
                                  TPoint3(2, 3, 0), TPoint3(2, 2.5, 0), TPoint3(0, 2, 0),
                                  TPoint3(-1, 1, 0)};
    // Turning back on the same line counts as collinear as well, so two of the vertices along x 2
    // are removed.
    EXPECT_EQ(RemoveCollinearPoints(spike), 2);
    EXPECT_EQ(spike.size(), 5u);

    // The walk wraps round: the first vertex is tested from the last one.
    std::vector<TPoint3> wrapped = {TPoint3(1, 0, 0), TPoint3(2, 0, 0), TPoint3(2, 2, 0),
                                    TPoint3(0, 2, 0), TPoint3(0, 0, 0)};
    // (1, 0, 0) stands first but lies between the last vertex (0, 0, 0) and the second (2, 0, 0),
    // so the list gets a new first vertex.
    EXPECT_EQ(RemoveCollinearPoints(wrapped), 1);
    ASSERT_EQ(wrapped.size(), 4u);
    EXPECT_TRUE(wrapped[0] == TPoint3(2, 0, 0));

    std::vector<TPoint3> two = {TPoint3(0, 0, 0), TPoint3(1, 0, 0)};
    // With fewer than three points there is no corner to test, and nothing is removed.
    EXPECT_EQ(RemoveCollinearPoints(two), 0);
}

} // namespace

}  // namespace core_line_test_file
