/*
 * Checks the plane predicates against small cases worked out by hand: tolerant range tests,
 * orientation, points on a segment, edges crossing lines and each other, z along an edge, box
 * overlap and minors. Edge builds the segment records for the crossing tests, and the
 * point-on-segment cases run as a parameterised suite against one fixed segment. Several crossing
 * predicates return a bool and write coordinates through their leading arguments. Such a test
 * reuses its x and y from call to call, so each value has to be read before the next call
 * overwrites it.
 */
#include "geometry/plate.h"
#include "geometry/predicates.h"

#include <gtest/gtest.h>

namespace geometry_predicates_test_file {

namespace {

TSegmentLine Edge(double x1, double y1, double x2, double y2) {
    // The plate's form: a vertical edge has slope 0 and its x as intercept.
    if (x1 == x2) {
        // Leaving here also keeps the division below away from x2 - x1 = 0. The comparison is
        // exact, so an edge that is only nearly vertical takes the sloped form with a very large
        // slope.
        return {x1, y1, x2, y2, 0.0, x1};
    }
    const double slope = (y2 - y1) / (x2 - x1);
    // The intercept is taken from the first end. Edge(2, 0, 0, 2) has slope 2 / -2 = -1 and
    // intercept 0 - (-1) * 2 = 2.
    return {x1, y1, x2, y2, slope, y1 - slope * x1};
}

TEST(PredicatesTest, RangeTests) {
    // The two bounds may come in either order: here the larger one is first.
    EXPECT_TRUE(IsStrictlyBetweenFine(5, 10, 0));
    // Within the coarse margin of an end, the strict test refuses and the plain one accepts, even
    // slightly outside the range. The cases put that margin between 0.0003 and 0.0005, and the
    // fine one below 0.00001.
    EXPECT_FALSE(IsStrictlyBetweenCoarse(0.0003, 0, 1));
    EXPECT_TRUE(IsBetweenCoarse(0.0003, 0, 1));
    EXPECT_TRUE(IsBetweenCoarse(1.0003, 1, 0));
    EXPECT_FALSE(IsBetweenCoarse(1.0005, 1, 0));
    EXPECT_TRUE(IsBetweenFine(1.0, 0, 1));
    EXPECT_FALSE(IsBetweenFine(1.00001, 0, 1));
    // z takes no part, so 5 against -5 still matches; a gap of 0.0003 in x passes, while 0.0004 in
    // y is already too far.
    EXPECT_TRUE(IsSamePointXY(TPoint3(1, 1, 5), TPoint3(1.0003, 1, -5)));
    EXPECT_FALSE(IsSamePointXY(TPoint2(0, 0), TPoint2(0, 0.0004)));
}

TEST(PredicatesTest, Orientation) {
    EXPECT_EQ(GetOrientation(TPoint2(0, 0), TPoint2(1, 0), TPoint2(0, 1)), -1);
    EXPECT_EQ(GetOrientation(TPoint2(0, 0), TPoint2(1, 0), TPoint2(0, -1)), 1);
    EXPECT_EQ(GetOrientation(TPoint2(0, 0), TPoint2(1, 1), TPoint2(3, 3)), 0);
}

// One probe point and the answer expected from each of the four predicates. In the cases used, on
// is true exactly when one of the other three is.
struct TOnSegmentCase {
    double x, y;
    bool interior, start, end, on;
};

class PointOnSegmentTest : public ::testing::TestWithParam<TOnSegmentCase> {};

TEST_P(PointOnSegmentTest, AgainstTheSegmentFrom00To20) {
    const TOnSegmentCase& c = GetParam();
    const TPoint2 p(c.x, c.y);
    const TPoint2 s(0, 0);
    const TPoint2 e(2, 0);
    EXPECT_EQ(IsInSegmentInterior(p, s, e), c.interior);
    EXPECT_EQ(IsAtSegmentStart(p, s, e), c.start);
    EXPECT_EQ(IsAtSegmentEnd(p, s, e), c.end);
    EXPECT_EQ(IsOnSegment(p, s, e), c.on);
}

// An end belongs to start or end and not to the interior. The last two cases bracket the sideways
// tolerance for this segment: 1e-10 off the line still counts, 1e-8 does not.
INSTANTIATE_TEST_SUITE_P(Points, PointOnSegmentTest,
                         ::testing::Values(TOnSegmentCase{1, 0, true, false, false, true},
                                           TOnSegmentCase{0, 0, false, true, false, true},
                                           TOnSegmentCase{2, 0, false, false, true, true},
                                           TOnSegmentCase{3, 0, false, false, false, false},
                                           TOnSegmentCase{1, 1e-10, true, false, false, true},
                                           TOnSegmentCase{1, 1e-8, false, false, false, false}));

// A segment of zero length refuses even the point it consists of.
TEST(PredicatesTest, DegenerateSegmentHasNoPoints) {
    EXPECT_FALSE(IsOnSegment(TPoint2(1, 1), TPoint2(1, 1), TPoint2(1, 1)));
    EXPECT_FALSE(IsAtSegmentStart(TPoint2(1, 1), TPoint2(1, 1), TPoint2(1, 1)));
}

// An edge counts at its right end but not at its left one, so a sweep through a vertex between two
// such edges gets one crossing instead of two.
TEST(PredicatesTest, VerticalLineCountsAVertexOnce) {
    const TSegmentLine first = Edge(0, 0, 1, 1);  // ends at the shared vertex (1, 1)
    const TSegmentLine second = Edge(1, 1, 2, 0); // starts there
    double y = 0;
    EXPECT_TRUE(CrossesVerticalLine(y, 1.0, first));
    EXPECT_DOUBLE_EQ(y, 1.0);
    EXPECT_FALSE(CrossesVerticalLine(y, 1.0, second));
    EXPECT_FALSE(CrossesVerticalLineInside(y, 1.0, first));
    EXPECT_TRUE(CrossesVerticalLineInside(y, 0.5, first));
    EXPECT_FALSE(CrossesVerticalLine(y, 1.0, Edge(1, 0, 1, 5))); // a vertical edge never counts
}

TEST(PredicatesTest, HorizontalLineThroughAVerticalEdge) {
    double x = 0;
    // A vertical edge stores slope 0, so x can't come from dividing by the slope; it is the edge's
    // own x.
    EXPECT_TRUE(CrossesHorizontalLine(x, 1.0, Edge(1, 0, 1, 2)));
    EXPECT_EQ(x, 1.0);
    // The upper end counts: slope 4 / 2 = 2 and intercept 0 give x = 2 / 2 = 1.
    EXPECT_TRUE(CrossesHorizontalLine(x, 2.0, Edge(0, 0, 2, 4)));
    EXPECT_DOUBLE_EQ(x, 1.0);
    // A level edge gives no crossing even when it lies on the line itself.
    EXPECT_FALSE(CrossesHorizontalLine(x, 0.0, Edge(0, 0, 2, 0)));
}

TEST(PredicatesTest, SegmentCrossingFineAndCoarse) {
    // b crosses a 0.0002 from a's end.
    const TSegmentLine a = Edge(0, 0, 1, 1);
    const TSegmentLine b = Edge(0.9998, 0, 0.9998, 2);
    double x = 0;
    double y = 0;
    EXPECT_TRUE(IntersectSegmentsFine(x, y, a, b));
    EXPECT_DOUBLE_EQ(x, 0.9998);
    EXPECT_DOUBLE_EQ(y, 0.9998);
    // The last argument decides about hits within the coarse margin of an end: false refuses this
    // one, 0.0002 from a's end, and true accepts it.
    EXPECT_FALSE(IntersectSegmentsCoarse(x, y, a, b, false));
    EXPECT_TRUE(IntersectSegmentsCoarse(x, y, a, b, true));

    // Lines meeting outside the segments: the point is written all the same.
    EXPECT_FALSE(IntersectSegmentsFine(x, y, Edge(0, 0, 1, 0), Edge(3, 1, 4, 2)));
    // y = 0 meets y = x - 2 at x = 2, past the first segment's end at 1 and before the second's
    // start at 3.
    EXPECT_DOUBLE_EQ(x, 2.0);
    EXPECT_DOUBLE_EQ(y, 0.0);
    EXPECT_FALSE(IntersectSegmentsFine(x, y, Edge(0, 0, 1, 1), Edge(0, 1, 1, 2))); // parallel
    EXPECT_FALSE(IntersectSegmentsFine(x, y, Edge(0, 0, 0, 1), Edge(1, 0, 1, 1))); // vertical
    EXPECT_TRUE(IntersectSegmentsFine(x, y, Edge(2, 0, 0, 2), Edge(1, -5, 1, 5)));
    EXPECT_DOUBLE_EQ(y, 1.0);
}

TEST(PredicatesTest, InterpolateEdgeZ) {
    const TPoint3 points[3] = {TPoint3(0, 0, 0), TPoint3(4, 1, 8), TPoint3(0, 4, 4)};
    // At x = 1 of 0 to 4, z is a quarter of the way from 0 to 8. The 99 shows that y is ignored
    // when the edge has an extent in x.
    EXPECT_DOUBLE_EQ(InterpolateEdgeZ(1, 99, points, 0, 1), 2.0); // along x
    // This edge has no extent in x, so y is used instead: a quarter of the way from 0 to 4.
    EXPECT_DOUBLE_EQ(InterpolateEdgeZ(99, 1, points, 0, 2), 1.0); // along y
    EXPECT_EQ(InterpolateEdgeZ(1, 1, points, 0, 0), 0.0);
}

// Boxes that share only a side, at x = 1 or at y = 1, do not overlap.
TEST(PredicatesTest, BoxesOverlap) {
    const Tplate unit(TPoint2(0, 0), TPoint2(1, 1));
    EXPECT_FALSE(BoxesOverlap(unit, Tplate(TPoint2(1, 0), TPoint2(2, 1))));
    EXPECT_TRUE(BoxesOverlap(unit, Tplate(TPoint2(0.5, 0.5), TPoint2(2, 2))));
    EXPECT_FALSE(BoxesOverlap(unit, Tplate(TPoint2(0, 1), TPoint2(1, 2))));
}

TEST(PredicatesTest, MinorDeterminants) {
    // The second argument names the row left out, and column 0 is skipped as well; the nines would
    // upset the results if it were read.
    const double m3[3][3] = {{9, 1, 2}, {9, 3, 4}, {9, 5, 7}};
    EXPECT_DOUBLE_EQ(MinorDeterminant3(m3, 0), 3 * 7 - 5 * 4);
    EXPECT_DOUBLE_EQ(MinorDeterminant3(m3, 2), 1 * 4 - 3 * 2);
    // Rows x, y, z, 1 of three points, one point per column 1..3.
    const double m4[4][4] = {{0, 0, 1, 0}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 1, 1, 1}};
    // Without row 2: [[0,1,0],[0,0,1],[1,1,1]] has determinant 1.
    EXPECT_DOUBLE_EQ(MinorDeterminant4(m4, 2), 1.0);
    // Without row 3, the rows for y and z are equal, so the determinant is 0.
    EXPECT_DOUBLE_EQ(MinorDeterminant4(m4, 3), 0.0);
}

} // namespace

}  // namespace geometry_predicates_test_file
