/*
 * Checks a plate's rotations, moves, normal, areas, edge equations and heights against values
 * worked out by hand or by a second route. A plate holds two sets of vertices, the world points
 * and the view points, and much here turns on which set a call reads or writes. RotateView fills
 * the view points from the world points and UnrotateView goes the other way, while CalcNormal lays
 * the view points out in the face's own plane. Plates come from MakeWorldPlate or MakeViewPlate,
 * and both leave the two sets filled, so a test may rotate or measure at once.
 */
#include "geometry/plate.h"
#include "geometry/projection.h"
#include "platemaker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

namespace geometry_platetransform_test_file {

namespace {

constexpr double pi = std::numbers::pi;

// Compares one coordinate at a time, so a failure names the axis. A tolerance of 0 demands equal
// values, as the comparison with ProjectPoint3 does.
void ExpectPoint(const TPoint3& p, double x, double y, double z, double tol = 1e-12) {
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
    EXPECT_NEAR(p.z, z, tol);
}

// Counter-clockwise with y up, one unit on a side, starting at the origin.
Tplate UnitSquare() {
    return MakeViewPlate({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
}

} // namespace

// Fixes the axis convention. At elevation 0 the world z becomes view y and the world y becomes
// depth, so (1, 2, 3) shows as (1, 3, 2). In plan, at pi / 2, view y is the negated world y and
// depth is the height, giving (1, -2, 3).
TEST(PlateRotateView, ElevationAndPlanViews) {
    Tplate plate = MakeWorldPlate({{1, 2, 3}, {1, 0, 0}});
    plate.RotateView(0, 0, 0, 0);
    ExpectPoint(plate.GetViewPoint(0), 1, 3, 2);
    plate.RotateView(0, pi / 2, 0, 0);
    ExpectPoint(plate.GetViewPoint(0), 1, -2, 3);
    plate.RotateView(pi / 2, 0, 0, 0);
    ExpectPoint(plate.GetViewPoint(1), 0, 0, 1);
}

TEST(PlateRotateView, CentreIsGivenInDisplayY) {
    // The vertical axis passes through the stored point (cx, -cy).
    Tplate plate = MakeWorldPlate({{2, -3, 0}});
    // The stored point lies on the axis, so the quarter turn leaves it at the centre. An axis
    // through (2, 3) instead would swing it 6 units off in x.
    plate.RotateView(pi / 2, pi / 2, 2, 3);
    ExpectPoint(plate.GetViewPoint(0), 2, 3, 0);
}

TEST(PlateRotateView, MarksBoundsDirty) {
    Tplate plate = UnitSquare();
    // Asked for its value only to have the bounds worked out before the turn. The square then
    // spans 0 to 1 in x, and a bound kept from here would give 0 where -1 is expected.
    plate.GetMinX();
    plate.RotateView(pi / 2, 0, 0, 0);
    EXPECT_NEAR(plate.GetMinX(), -1.0, 1e-12);
}

// Round trip over 203 angle pairs. The centre stays at (0, 0) because UnrotateView takes two
// angles and no centre.
TEST(PlateRotateView, UnrotateAfterRotateIsIdentity) {
    std::mt19937 random(20240611);
    std::uniform_real_distribution<double> angle(-2 * pi, 2 * pi);
    std::uniform_real_distribution<double> coordinate(-50, 50);
    std::vector<TPoint3> world;
    for (int i = 0; i < 6; ++i) {
        // One draw a statement: a call's arguments are in no set order.
        const double x = coordinate(random);
        const double y = coordinate(random);
        world.emplace_back(x, y, coordinate(random));
    }
    // Fixed pairs first: both angles zero, a turn at elevation 0, and a plan view, where the
    // cosine of pi / 2 is tiny but not exactly 0.
    std::vector<std::pair<double, double>> angles = {{0, 0}, {1.1, 0}, {-0.4, pi / 2}};
    for (int k = 0; k < 200; ++k) {
        const double a = angle(random);
        angles.emplace_back(a, angle(random));
    }
    for (const auto& [a, b] : angles) {
        Tplate plate = MakeWorldPlate(world);
        plate.RotateView(a, b, 0, 0);
        for (int i = 0; i < plate.GetPointCount(); ++i) {
            // Wiping the world points forces UnrotateView to rebuild them from the view points;
            // left in place, they would pass even if it did nothing.
            plate.points[i].Set(0, 0, 0);
        }
        plate.UnrotateView(a, b);
        for (size_t i = 0; i < world.size(); ++i) {
            // Looser than the default, since coordinates reach 50 and pass through two rotations,
            // each adding rounding.
            ExpectPoint(plate.points[i], world[i].x, world[i].y, world[i].z, 1e-9);
        }
    }
}

TEST(PlateRotateView, MatchesPointProjection) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> value(-3, 3);
    for (int k = 0; k < 50; ++k) {
        const double x = value(random);
        const double y = value(random);
        const TPoint3 p(x, y, value(random));
        // Several draws on one line are in a set order here: each declarator is a full expression,
        // finished before the next begins, unlike the arguments of a call.
        const double a = value(random), b = value(random), cx = value(random), cy = value(random);
        Tplate plate = MakeWorldPlate({p});
        plate.RotateView(a, b, cx, cy);
        TPoint3 q;
        ProjectPoint3(p, q, a, b, cx, cy);
        // Tolerance 0: the plate and the single-point projection must agree to the last digit, so
        // a change to the arithmetic of one has to be made in the other.
        ExpectPoint(plate.GetViewPoint(0), q.x, q.y, q.z, 0);
    }
}

TEST(PlateViewMoves, InPlaneRotationAndMoves) {
    Tplate plate = MakeWorldPlate({{2, 0, 5}});
    // The point lies 1 to the right of the centre (1, 0), so a quarter turn counter-clockwise puts
    // it 1 above, at (1, 1). Depth stays 5.
    plate.RotateViewInPlane(pi / 2, 1, 0);
    ExpectPoint(plate.GetViewPoint(0), 1, 1, 5);

    Tplate square = MakeViewPlate({{2, 3}, {4, 3}, {4, 6}});
    // MoveViewTo brings the lower corner of the bounds to the target and returns the shift made:
    // from (2, 3) to (10, 20) is (8, 17). MoveViewBack takes that shift and undoes it.
    const TPoint2 offset = square.MoveViewTo(10, 20);
    EXPECT_DOUBLE_EQ(offset.x, 8);
    EXPECT_DOUBLE_EQ(offset.y, 17);
    EXPECT_DOUBLE_EQ(square.GetMinX(), 10);
    EXPECT_DOUBLE_EQ(square.GetMinY(), 20);
    square.MoveViewBack(offset);
    ExpectPoint(square.GetViewPoint(2), 4, 6, 0);
    square.MoveView(1, -1);
    ExpectPoint(square.GetViewPoint(0), 3, 2, 0);
}

TEST(PlateViewMoves, RotatePointsAboutAxisTurnsWorldPointsOnly) {
    Tplate plate = MakeWorldPlate({{2, 0, 0}});
    plate.RotatePointsAboutAxis(pi / 2, TPoint3(0, 0, 1), TPoint3(1, 0, 0));
    ExpectPoint(plate.points[0], 1, 1, 0);
    // The view points still show the position before the turn; they follow the world points only
    // after another call such as RotateView.
    ExpectPoint(plate.GetViewPoint(0), 2, 0, 0);
}

TEST(PlateCalcNormal, HorizontalSquareEitherOrientation) {
    for (bool reversed : {false, true}) {
        std::vector<TPoint3> pts = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
        if (reversed) {
            std::reverse(pts.begin(), pts.end());
        }
        Tplate plate = MakeWorldPlate(pts);
        for (int i = 0; i < plate.GetPointCount(); ++i) {
            // Values that cannot be right, so the check below passes only if CalcNormal writes the
            // view points itself.
            plate.GetViewPoint(i).Set(9, 9, 9);
        }
        const TPoint3 n = plate.CalcNormal();
        // Both windings give the upward normal, so the result does not tell which way round the
        // vertices run.
        ExpectPoint(n, 0, 0, 1);
        for (int i = 0; i < plate.GetPointCount(); ++i) {
            ExpectPoint(plate.GetViewPoint(i), pts[i].x, pts[i].y, 0);
        }
    }
}

TEST(PlateCalcNormal, VerticalFaceGivesHorizontalNormalAndOneDepth) {
    Tplate plate = MakeWorldPlate({{0, 0, 0}, {0, 0, 2}, {3, 0, 2}, {3, 0, 0}});
    const TPoint3 n = plate.CalcNormal();
    EXPECT_NEAR(n.z, 0, 1e-12);
    // The sign is left open here, and the next check uses n.y itself so that it holds for either
    // direction.
    EXPECT_NEAR(std::fabs(n.y), 1, 1e-12);
    // u = (-n.y, n.x, 0): the first in-plane axis turns with the normal.
    EXPECT_NEAR(plate.GetViewPoint(2).x, -n.y * 3, 1e-12);
    for (int i = 0; i < plate.GetPointCount(); ++i) {
        EXPECT_NEAR(plate.GetViewPoint(i).z, 0, 1e-12);
    }
    // True lengths in the view plane.
    EXPECT_NEAR(plate.GetViewArea(), 6, 1e-12);
}

TEST(PlateCalcNormal, TiltedRoofKeepsTrueArea) {
    // A roof face of 4 by 5 m rising at 30 degrees towards +y.
    const double h = 5 * std::sin(pi / 6), d = 5 * std::cos(pi / 6);
    // The plan outline is 4 by about 4.33, or 17.3 m2, so an area of 20 shows that the face was
    // laid flat rather than projected.
    Tplate plate = MakeWorldPlate({{0, 0, 0}, {4, 0, 0}, {4, d, h}, {0, d, h}});
    const TPoint3 n = plate.CalcNormal();
    EXPECT_NEAR(n.Length(), 1, 1e-12);
    EXPECT_GT(n.z, 0);
    EXPECT_NEAR(plate.GetViewArea(), 20, 1e-9);
    EXPECT_NEAR(plate.GetMaxZ() - plate.GetMinZ(), 0, 1e-12);
}

TEST(PlateCalcNormal, DegenerateFaceFallsBackToVertical) {
    Tplate plate = MakeWorldPlate({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}});
    // Vertices on one line span no plane, so there is no normal to compute and (0, 0, 1) is
    // returned.
    ExpectPoint(plate.CalcNormal(), 0, 0, 1);
}

// Elevation is the angle of the upward normal above the horizontal: pi / 2 for a flat face, 0 for
// a wall. A flat face has no azimuth of its own and gets 0.
TEST(PlatePlaneAngles, Table) {
    struct Case {
        std::vector<TPoint3> pts;
        double azimuth;
        double elevation;
    };
    const Case cases[] = {
        // Horizontal, either orientation.
        {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, 0, pi / 2},
        {{{0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}}, 0, pi / 2},
        // Upward normal along +x (a face falling towards +x, 45 degrees).
        {{{0, 0, 1}, {0, 1, 1}, {1, 1, 0}, {1, 0, 0}}, -pi / 2, pi / 4},
        // Upward normal along -x.
        {{{0, 0, 0}, {0, 1, 0}, {1, 1, 1}, {1, 0, 1}}, pi / 2, pi / 4},
        // Upward normal along +y: atan(0) + pi.
        {{{0, 0, 1}, {1, 0, 1}, {1, 1, 0}, {0, 1, 0}}, pi, pi / 4},
        // Upward normal along -y.
        {{{0, 0, 0}, {1, 0, 0}, {1, 1, 1}, {0, 1, 1}}, 0, pi / 4},
        // A vertical wall facing +x: elevation 0.
        {{{0, 0, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}}, -pi / 2, 0},
    };
    for (const Case& c : cases) {
        Tplate plate = MakeWorldPlate(c.pts);
        // Start values outside the expected range, so an output left unwritten fails.
        double azimuth = 99, elevation = 99;
        plate.GetPlaneAngles(azimuth, elevation);
        EXPECT_NEAR(azimuth, c.azimuth, 1e-12);
        EXPECT_NEAR(elevation, c.elevation, 1e-12);
    }
}

TEST(PlateArea, ConcaveAndDegenerate) {
    Tplate l = MakeViewPlate({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    EXPECT_NEAR(l.GetArea(), 3, 1e-12);
    EXPECT_NEAR(l.GetViewArea(), 3, 1e-12);
    // The projected outline shrinks under this tilt, so the area stays 3 only because GetViewArea
    // counts depth as well as x and y.
    l.RotateView(0.3, 0.7, 0, 0); // a rotation keeps the area of the view points
    EXPECT_NEAR(l.GetViewArea(), 3, 1e-12);
    EXPECT_EQ(MakeViewPlate({{0, 0}, {1, 0}}).GetArea(), 0);
    EXPECT_EQ(Tplate().GetViewArea(), 0);
}

TEST(PlateOrientation, IsClockwise) {
    EXPECT_TRUE(MakeViewPlate({{0, 0}, {0, 1}, {1, 1}, {1, 0}}).IsClockwise(false));
    EXPECT_FALSE(MakeViewPlate({{1, 0}, {1, 1}, {0, 1}, {0, 0}}).IsClockwise(false));
    // Three points on one line enclose nothing and have no turning direction, which counts as not
    // clockwise.
    EXPECT_FALSE(MakeViewPlate({{0, 0}, {1, 1}, {2, 2}}).IsClockwise(false));
    // A clockwise sliver is left out when degenerate faces are excluded.
    Tplate sliver = MakeViewPlate({{0, 0}, {0, 0.0005}, {10, 0.0005}, {10, 0}});
    EXPECT_TRUE(sliver.IsClockwise(false));
    EXPECT_FALSE(sliver.IsClockwise(true));
}

TEST(PlateOrientation, ThinAndDegenerate) {
    struct Case {
        const char* name;
        Tplate plate;
        bool thin;
        bool degenerate;
    };
    // The thin cases measure less than 0.001 across in some direction, however long they are: the
    // needle is 10 long but 0.0004 high. Coinciding vertices leave no edge to measure from and
    // count as thin too.
    Case cases[] = {
        {"strip", MakeViewPlate({{0, 0}, {10, 0}, {10, 0.0005}, {0, 0.0005}}), true, true},
        {"square", UnitSquare(), false, false},
        {"short", MakeViewPlate({{0, 0}, {0.0009, 0}, {0.0009, 5}, {0, 5}}), true, true},
        {"needle triangle", MakeViewPlate({{0, 0}, {5, 0.0004}, {10, 0}}), true, true},
        {"no usable edge", MakeViewPlate({{1, 1}, {1, 1}, {1, 1}}), true, true},
        {"tiny", MakeViewPlate({{0, 0}, {0.0003, 0}, {0.0003, 0.0003}}), true, true},
    };
    for (Case& c : cases) {
        EXPECT_EQ(c.plate.IsThin(), c.thin) << c.name;
        EXPECT_EQ(c.plate.IsDegenerate(), c.degenerate) << c.name;
    }
}

TEST(PlateOrientation, EdgeOnSquareIsDegenerate) {
    Tplate square = UnitSquare();
    // Turn the square almost edge-on: view area 5e-5 of the world area.
    const double angle = std::acos(5e-5);
    square.RotateView(0, 0, 0, 0); // elevation: the square is a line
    EXPECT_TRUE(square.IsDegenerate());
    // y is 100 * 5e-5 = 0.005 and z is almost 100. The plan strip is thus wider than the 0.001
    // that makes a plate thin, and it is degenerate through the ratio of the areas alone.
    const double y = 100 * std::cos(angle), z = 100 * std::sin(angle);
    Tplate tilted = MakeWorldPlate({{0, 0, 0}, {100, 0, 0}, {100, y, z}, {0, y, z}});
    tilted.RotateView(0, pi / 2, 0, 0); // plan: 0.5 m2 of a 10000 m2 face
    EXPECT_FALSE(tilted.IsThin());
    EXPECT_TRUE(tilted.IsDegenerate());
    Tplate plan = MakeWorldPlate({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}});
    plan.RotateView(0, pi / 2, 0, 0);
    EXPECT_FALSE(plan.IsDegenerate());
}

// Entry i belongs to the edge from vertex i to vertex i + 1. A vertical edge has no finite slope,
// so its intercept holds x instead of the y at x = 0; the slope 0 alone does not tell it from a
// horizontal edge.
TEST(PlateEdgeEquations, SlopesAndIntercepts) {
    Tplate plate = MakeViewPlate({{2, 0}, {2, 5}, {0, 1}, {2, 5}});
    EXPECT_EQ(plate.CalcEdgeEquations(false), 0);
    EXPECT_DOUBLE_EQ(plate.edgeSlope[0], 0); // vertical: slope 0, intercept x
    EXPECT_DOUBLE_EQ(plate.edgeIntercept[0], 2);
    EXPECT_DOUBLE_EQ(plate.edgeSlope[2], 2); // (0, 1) to (2, 5)
    EXPECT_DOUBLE_EQ(plate.edgeIntercept[2], 1);
}

TEST(PlateEdgeEquations, CollinearRemoval) {
    Tplate square = MakeViewPlate({{0, 0}, {0, 1}, {0, 2}, {2, 2}, {2, 0}});
    // Marks the world point of the corner (2, 2), so that it can be recognised after the removal
    // shifts it from index 3 to 2.
    square.points[3].z = 7;
    // The return value counts the vertices taken out, here (0, 1), which lies between its
    // neighbours on x = 0. The edge equations below are those of the four that remain.
    EXPECT_EQ(square.CalcEdgeEquations(true), 1);
    ASSERT_EQ(square.GetPointCount(), 4);
    EXPECT_DOUBLE_EQ(square.GetViewPoint(1).y, 2);
    EXPECT_DOUBLE_EQ(square.points[2].z, 7); // world points move with the view points
    EXPECT_DOUBLE_EQ(square.edgeSlope[1], 0);
    EXPECT_DOUBLE_EQ(square.edgeIntercept[1], 2);

    Tplate line = MakeViewPlate({{0, 0}, {1, 1}, {2, 2}});
    // When too little is left for a face the result is -1 and the plate is emptied, so callers
    // must not go on to read its vertices.
    EXPECT_EQ(line.CalcEdgeEquations(true), -1);
    EXPECT_EQ(line.GetPointCount(), 0);

    Tplate triangle = MakeViewPlate({{0, 0}, {0, 1}, {1, 0}});
    EXPECT_EQ(triangle.CalcEdgeEquations(true), 0);
    EXPECT_EQ(triangle.GetPointCount(), 3);
}

TEST(PlateZAt, PlaneHeight) {
    Tplate triangle = MakeWorldPlate({{0, 0, 0}, {1, 0, 0}, {0, 1, 1}});
    EXPECT_NEAR(triangle.GetZAt(0.5, 0.5), 0.5, 1e-12);
    // The triangle lies in the plane z = y. The point is outside it, so the height comes from the
    // plane extended beyond the outline.
    EXPECT_NEAR(triangle.GetZAt(3, -2), 3 * 0 - 2, 1e-12);

    // First three vertices collinear: the plane comes from vertices 1, 2, 3.
    Tplate skewed = MakeWorldPlate({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 2, 4}});
    EXPECT_NEAR(skewed.GetZAt(1, 1), 2, 1e-12);

    // A face seen edge-on along view z, and a face without a triangle.
    Tplate wall = MakeWorldPlate({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}});
    EXPECT_EQ(wall.GetZAt(0.5, 0.5), 0.0);
    EXPECT_EQ(MakeViewPlate({{0, 0}, {1, 1}}).GetZAt(0, 0), 0.0);
}

// The limit test answers as the view area itself does, over plates of every
// size about the limits (flat, tilted, nearly edge-on with a large depth
// range, far from the origin), rectangles a few units in the last place on
// either side of a limit, and the degenerate, overflowing and not-a-number
// cases.
TEST(PlateViewArea, BelowALimitAnswersAsTheAreaDoes) {
    std::mt19937 rng(2029);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double limits[] = {1e-4, 1e-6, 0.0, 2.5, 1e-9};
    int below = 0;
    int above = 0;
    int aboveByDepth = 0;
    const auto check = [&](const Tplate& plate) {
        for (double limit : limits) {
            // A comparison with a not-a-number area is false for any limit, so IsViewAreaBelow
            // must answer false there as well.
            const bool expected = std::fabs(plate.GetViewArea()) < limit;
            ASSERT_EQ(plate.IsViewAreaBelow(limit), expected)
                << "limit " << limit << " area " << plate.GetViewArea();
            (expected ? below : above) += 1;
        }
    };
    // An ASSERT inside the lambda leaves only the lambda, so the loop itself has to look at
    // HasFailure to stop after the first mismatch.
    for (int trial = 0; trial < 20000 && !HasFailure(); ++trial) {
        const int n = 3 + static_cast<int>(unit(rng) * 8);
        const double scale = std::pow(10.0, -5.0 + 6.0 * unit(rng));
        const double shift = trial % 7 == 0 ? 3e4 : 0.0;
        // A thin strip seen nearly edge-on: small in x and y across, deep in z.
        const bool edgeOn = trial % 5 == 0;
        const double ax = 4.0 * unit(rng) - 2.0;
        // The edge-on outline is flattened by 1e-5 in y, and a slope of about 1e5 brings the depth
        // back to the order of r. The face keeps a true area near r * r while its outline in the
        // view is about 1e-5 of that.
        const double ay = edgeOn ? 1e5 * (unit(rng) + 0.5) : 4.0 * unit(rng) - 2.0;
        std::vector<TPoint3> pts;
        for (int k = 0; k < n; ++k) {
            // The jitter of at most 0.8 of a step keeps the vertices in angular order, and the
            // minus sign runs them clockwise.
            const double a = -2.0 * std::numbers::pi * (k + 0.8 * unit(rng)) / n;
            const double r = scale * (0.3 + unit(rng));
            const double x = r * std::cos(a);
            const double y = (edgeOn ? 1e-5 : 1.0) * r * std::sin(a);
            const double bump = trial % 3 == 0 ? scale * 0.1 * unit(rng) : 0.0;
            pts.emplace_back(shift + x, shift + y, ax * x + ay * y + bump);
        }
        Tplate plate = MakeWorldPlate(pts);
        check(plate);
        // Above the limit only by the depth: the view's own area is well below it.
        double shoelace = 0.0;
        for (int k = 0; k < n; ++k) {
            const TPoint3& p = plate.GetViewPoint(k);
            const TPoint3& q = plate.GetViewPoint((k + 1) % n);
            shoelace += p.x * q.y - q.x * p.y;
        }
        // The shoelace sum is twice the outline's area, so a sum below the limit puts that area
        // below half of it.
        if (std::fabs(shoelace) < limits[0] && plate.GetViewArea() >= limits[0]) {
            ++aboveByDepth;
        }
    }
    // Rectangles of area limit (1 + k ulp-scale steps) on a tilted plane.
    for (double limit : {1e-4, 2.5}) {
        for (int k = -6; k <= 6 && !HasFailure(); ++k) {
            const double w = 0.37;
            // Steps of 1e-16 are finer than the spacing of doubles near 1, so some round away: k =
            // 1 gives exactly 1, while k = 6 gives three units in the last place above it.
            const double h = limit / w * (1.0 + k * 1e-16);
            // A tilt of 1e-9 changes the area by less than a double can show, while 0.3 raises it
            // by the square root of 1.09, about 4 percent, clear of the limit.
            for (double tilt : {0.0, 1e-9, 0.3}) {
                check(MakeWorldPlate({{0, 0, 0}, {0, h, tilt * h}, {w, h, tilt * h}, {w, 0, 0}}));
            }
        }
    }
    check(MakeViewPlate({{0, 0}, {1, 1}}));
    // Products of these sides reach 1e320, beyond the range of a double.
    check(MakeWorldPlate({{0, 0, 0}, {1e160, 0, 0}, {1e160, 1e160, 0}, {0, 1e160, 0}}));
    check(MakeWorldPlate({{0, 0, 0}, {std::nan(""), 0, 0}, {1, 1, 0}, {0, 1, 0}}));
    check(MakeWorldPlate({{0, 0, 0}, {1, 0, std::nan("")}, {1, 1, 0}, {0, 1, 0}}));
    // Guards on the sample itself: both answers, and the plates that pass the limit through depth
    // alone, must occur often enough for the agreement to mean something.
    EXPECT_GT(below, 10000);
    EXPECT_GT(above, 10000);
    EXPECT_GT(aboveByDepth, 100);
}

}  // namespace geometry_platetransform_test_file
