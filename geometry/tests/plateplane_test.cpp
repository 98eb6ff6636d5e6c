/*
 * Checks the plane geometry of a plate: edge equations, orientation, thin and degenerate faces,
 * area, normal, plane equation, and how points and segments lie to its plane. Small plates are
 * built from world points copied to the view, or from view points alone, and the results are
 * compared with values that can be worked out by hand. Outlines with too few points, collinear
 * points or almost no width fix what the methods return when there is no proper face.
 */
#include "core/line.h"
#include "geometry/plate.h"

#include <gtest/gtest.h>

#include <cmath>

#include <vector>

namespace geometry_plateplane_test_file {

namespace {

Tplate WorldPlate(std::initializer_list<TPoint3> pts) {
    Tplate plate;
    plate.SetPoints(pts);
    plate.CopyPointsToView(false);
    return plate;
}

// Sets the view outline alone; a test that needs particular world points fills them in afterwards.
Tplate ViewPlate(const std::vector<TPoint2>& pts) {
    Tplate plate;
    plate.SetViewPoints(static_cast<int32_t>(pts.size()), pts, false);
    return plate;
}

// Counterclockwise seen from above, so its normal points to +z. It is shared between tests and
// const, so none of them can disturb another.
const Tplate kUnitSquare =
    WorldPlate({TPoint3(0, 0, 0), TPoint3(1, 0, 0), TPoint3(1, 1, 0), TPoint3(0, 1, 0)});

TEST(PlatePlaneTest, EdgeEquations) {
    Tplate plate = ViewPlate({{2, 0}, {2, 5}, {0, 1}, {2, 5}});
    EXPECT_EQ(plate.CalcEdgeEquations(false), 0);
    // A vertical edge has no finite slope: it stores 0, and its intercept holds the x of the line,
    // here 2. A slope of 0 alone therefore does not tell vertical from horizontal.
    EXPECT_EQ(plate.edgeSlope[0], 0.0); // vertical
    EXPECT_EQ(plate.edgeIntercept[0], 2.0);
    EXPECT_DOUBLE_EQ(plate.edgeSlope[2], 2.0); // (0, 1) to (2, 5)
    EXPECT_DOUBLE_EQ(plate.edgeIntercept[2], 1.0);
}

TEST(PlatePlaneTest, EdgeEquationsRemoveCollinearVertices) {
    Tplate plate = ViewPlate({{0, 0}, {0, 1}, {0, 2}, {2, 2}, {2, 0}});
    // Markers on old vertices 2 and 3. Once (0,1) is removed they must be found at 1 and 2.
    plate.points[2] = TPoint3(9, 9, 9);
    plate.points[3] = TPoint3(3, 3, 3);
    EXPECT_EQ(plate.CalcEdgeEquations(true), 1);
    ASSERT_EQ(plate.GetPointCount(), 4);
    EXPECT_EQ(plate.GetViewPoint(1).y, 2.0);
    EXPECT_TRUE(plate.points[1] == TPoint3(9, 9, 9)); // world points move with them
    EXPECT_TRUE(plate.points[2] == TPoint3(3, 3, 3));
    EXPECT_EQ(plate.edgeIntercept[0], 0.0);
    EXPECT_EQ(plate.GetMaxY(), 2.0);

    // With all points on one line nothing is left of the outline: the result is -1 and the plate
    // is emptied. A result of 1 means some vertices went, 0 that none did.
    Tplate line = ViewPlate({{0, 0}, {1, 1}, {2, 2}});
    EXPECT_EQ(line.CalcEdgeEquations(true), -1);
    EXPECT_EQ(line.GetPointCount(), 0);

    Tplate square = ViewPlate({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    EXPECT_EQ(square.CalcEdgeEquations(true), 0);
    EXPECT_EQ(square.GetPointCount(), 4);
}

TEST(PlatePlaneTest, Orientation) {
    EXPECT_TRUE(ViewPlate({{0, 0}, {0, 1}, {1, 1}, {1, 0}}).IsClockwise(false));
    EXPECT_FALSE(ViewPlate({{1, 0}, {1, 1}, {0, 1}, {0, 0}}).IsClockwise(false));
    // False does not imply counterclockwise: collinear and empty outlines give it too.
    EXPECT_FALSE(ViewPlate({{0, 0}, {1, 1}, {2, 2}}).IsClockwise(false));
    EXPECT_FALSE(Tplate().IsClockwise(false));

    Tplate square =
        WorldPlate({TPoint3(0, 0, 0), TPoint3(0, 1, 0), TPoint3(1, 1, 0), TPoint3(1, 0, 0)});
    EXPECT_TRUE(square.IsClockwise(true));
    // Clockwise, but 10 long and 0.0005 wide, so the flag decides the answer.
    Tplate strip = WorldPlate(
        {TPoint3(0, 0, 0), TPoint3(0, 0.0005, 0), TPoint3(10, 0.0005, 0), TPoint3(10, 0, 0)});
    EXPECT_TRUE(strip.IsClockwise(false));
    EXPECT_FALSE(strip.IsClockwise(true)); // a sliver does not count
}

TEST(PlatePlaneTest, ThinAndDegenerateFaces) {
    const Tplate strip = WorldPlate(
        {TPoint3(0, 0, 0), TPoint3(10, 0, 0), TPoint3(10, 0.0005, 0), TPoint3(0, 0.0005, 0)});
    EXPECT_TRUE(strip.IsThin());
    EXPECT_TRUE(strip.IsDegenerate());
    EXPECT_FALSE(kUnitSquare.IsThin());
    EXPECT_FALSE(kUnitSquare.IsDegenerate());

    // A square standing in the plane y = 0, seen from above: no view area.
    Tplate edgeOn;
    // The world face has area 1 while its view outline is 1 by 0.00001, so the view alone makes it
    // degenerate.
    edgeOn.SetPoints({TPoint3(0, 0, 0), TPoint3(1, 0, 0), TPoint3(1, 0, 1), TPoint3(0, 0, 1)});
    edgeOn.SetViewPoints(4, {{0.0, 0.0}, {1.0, 0.0}, {1.0, 0.00001}, {0.0, 0.00001}}, false);
    EXPECT_TRUE(edgeOn.IsDegenerate());
    EXPECT_TRUE(Tplate().IsThin());
}

TEST(PlatePlaneTest, AreaOfAnLShape) {
    const Tplate l = WorldPlate({TPoint3(0, 0, 0), TPoint3(2, 0, 0), TPoint3(2, 1, 0),
                                 TPoint3(1, 1, 0), TPoint3(1, 2, 0), TPoint3(0, 2, 0)});
    // The 2 by 2 square less the missing 1 by 1 corner: 4 - 1 = 3.
    EXPECT_DOUBLE_EQ(l.GetArea(), 3.0);
    EXPECT_EQ(WorldPlate({TPoint3(0, 0, 0), TPoint3(1, 0, 0)}).GetArea(), 0.0);
}

TEST(PlatePlaneTest, UnitNormalAndPlaneEquation) {
    EXPECT_TRUE(kUnitSquare.GetUnitNormal() == TPoint3(0, 0, 1));
    const Tplate reversed =
        WorldPlate({TPoint3(0, 1, 2), TPoint3(1, 1, 2), TPoint3(1, 0, 2), TPoint3(0, 0, 2)});
    EXPECT_TRUE(reversed.GetUnitNormal() == TPoint3(0, 0, -1));
    const Tplate collinear = WorldPlate({TPoint3(0, 0, 0), TPoint3(1, 1, 1), TPoint3(2, 2, 2)});
    // Collinear points span no plane, so the normal comes back as zero and callers must not count
    // on unit length.
    const TPoint3 zero = collinear.GetUnitNormal();
    EXPECT_EQ(zero.x, 0.0);
    EXPECT_EQ(zero.z, 0.0);

    // The 9s are markers. The two-point plate below must leave its outputs alone, so a caller has
    // to set them beforehand.
    double a = 9, b = 9, c = 9, d = 9;
    reversed.GetPlaneEquation(a, b, c, d);
    EXPECT_DOUBLE_EQ(c, -1.0);
    EXPECT_DOUBLE_EQ(d, 2.0); // -z + 2 = 0
    double e = 9, f = 9, g = 9, h = 9;
    WorldPlate({TPoint3(0, 0, 0), TPoint3(1, 0, 0)}).GetPlaneEquation(e, f, g, h);
    EXPECT_EQ(e, 9.0);
    EXPECT_EQ(h, 9.0);
}

TEST(PlatePlaneTest, PointAndSegmentAgainstThePlane) {
    const Tplate tilted =
        WorldPlate({TPoint3(0, 0, 0), TPoint3(1, 0, 0), TPoint3(1, 1, 1), TPoint3(0, 1, 1)});
    // The plane is z = y, so (0,0,1) is 1/√2 away from it.
    EXPECT_NEAR(TPoint3(0, 0, 1).DistanceToPlane(tilted), std::sqrt(0.5), 1e-12);
    // This point is far outside the face but on its plane: the distance is to the unbounded plane.
    EXPECT_NEAR(TPoint3(5, 3, 3).DistanceToPlane(tilted), 0.0, 1e-12);
    // Without a plane the distance is 0, the same as for a point on it.
    EXPECT_EQ(TPoint3(1, 2, 3).DistanceToPlane(Tplate()), 0.0);

    const TLine3 through(TPoint3(0.5, 0.5, 1), TPoint3(0.5, 0.5, -1));
    EXPECT_TRUE(through.CrossesPlane(kUnitSquare));
    EXPECT_TRUE(through.TouchesPlane(kUnitSquare) == false);
    // Stopping 0.0003 above the plane counts as touching and not as crossing; the segment below
    // that stops at 0.0005 does not touch.
    const TLine3 ending(TPoint3(0.5, 0.5, 1), TPoint3(0.5, 0.5, 0.0003));
    EXPECT_FALSE(ending.CrossesPlane(kUnitSquare));
    EXPECT_TRUE(ending.TouchesPlane(kUnitSquare));
    const TLine3 above(TPoint3(0, 0, 1), TPoint3(3, 3, 0.0005));
    EXPECT_FALSE(above.TouchesPlane(kUnitSquare));
    // Both ends lie outside the square, so lying in the plane does not ask for lying in the face.
    const TLine3 inside(TPoint3(3, 4, 0), TPoint3(-2, 7, 0));
    EXPECT_TRUE(inside.LiesInPlane(kUnitSquare));
    EXPECT_FALSE(inside.CrossesPlane(kUnitSquare));
    EXPECT_FALSE(ending.LiesInPlane(kUnitSquare));
}

} // namespace

}  // namespace geometry_plateplane_test_file
