/*
 * Checks how a plate behaves as a flat face in space: its area and plane, points on it, segments
 * through it, its shadow on the ground and its depth order. Most cases are small figures whose
 * answers can be worked out by hand. The segment test is also run on random plates against an
 * expected value put together from the line class and the point test, so a change of tolerance in
 * one of them shows up as a disagreement. The view tests rotate the view points and leave the
 * world points as the reference.
 */
#include "core/line.h"
#include "geometry/plate.h"
#include "geometry/platetest.h"
#include "platemaker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <utility>
#include <vector>

namespace geometry_planetest_test_file {

namespace {

constexpr double pi = std::numbers::pi;

Tplate FloorSquare() {
    return MakeWorldPlate({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
}

// The default tolerance suits coordinates that come out almost exactly; the rotated cases pass a
// wider one because sines and cosines add rounding.
void ExpectPoint(const TPoint3& p, double x, double y, double z, double tol = 1e-12) {
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
    EXPECT_NEAR(p.z, z, tol);
}

} // namespace

TEST(PlatePlane, WorldAreaAndCoplanarity) {
    const Tplate l = MakeViewPlate({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    // A 2 x 2 square without its 1 x 1 corner: 4 - 1 = 3.
    EXPECT_NEAR(l.GetWorldArea(), 3, 1e-12);
    EXPECT_EQ(MakeViewPlate({{0, 0}, {1, 0}}).GetWorldArea(), 0);

    const Tplate floor = FloorSquare();
    EXPECT_TRUE(floor.IsCoplanar(MakeWorldPlate({{5, 5, 0}, {6, 5, 0}, {6, 7, 0}})));
    // One vertex lifted by a millionth is already enough to leave the plane.
    EXPECT_FALSE(floor.IsCoplanar(MakeWorldPlate({{5, 5, 0}, {6, 5, 0}, {6, 7, 1e-6}})));
    // A face without a normal is coplanar with nothing.
    const Tplate line = MakeWorldPlate({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    EXPECT_FALSE(line.IsCoplanar(floor));
}

TEST(PlatePlane, ContainsPoint3) {
    const Tplate floor = FloorSquare();
    EXPECT_TRUE(floor.ContainsPoint3(TPoint3(0.5, 0.5, 0)));
    // 0.02 from the edge at x = 1, so outside the 0.01 margin that rejects 0.995 below.
    EXPECT_TRUE(floor.ContainsPoint3(TPoint3(0.98, 0.5, 0)));
    EXPECT_FALSE(floor.ContainsPoint3(TPoint3(0.5, 0, 0)));      // on an edge
    EXPECT_FALSE(floor.ContainsPoint3(TPoint3(0.995, 0.5, 0)));  // within 0.01 of an edge
    EXPECT_FALSE(floor.ContainsPoint3(TPoint3(0.5, 0.5, 0.01))); // off the plane
    EXPECT_FALSE(floor.ContainsPoint3(TPoint3(2, 0.5, 0)));
    // A vertex closer than 0.01 in plan, even high above it.
    const Tplate wall = MakeWorldPlate({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}});
    // An upright plate shrinks to a line in plan, so a test on x and y alone could not find this
    // point inside.
    EXPECT_TRUE(wall.ContainsPoint3(TPoint3(0.5, 0, 0.5)));
    EXPECT_FALSE(wall.ContainsPoint3(TPoint3(0.005, 0, 0.5)));
}

TEST(PlatePlane, SegmentThroughThePlate) {
    const Tplate floor = FloorSquare();
    struct Case {
        const char* name;
        TPoint3 a;
        TPoint3 b;
        bool crosses;
    };
    // A crossing needs both ends clearly on opposite sides and a hit inside the outline. The
    // slanted segment meets z = 0 halfway, at (0.4, 0.3); the one ending at -0.0003 counts as
    // touching.
    const Case cases[] = {
        {"through the centre", {0.5, 0.5, 1}, {0.5, 0.5, -1}, true},
        {"slanted", {0.2, 0.2, 1}, {0.6, 0.4, -1}, true},
        {"ending in the plane", {0.5, 0.5, 1}, {0.5, 0.5, 0}, false},
        {"ending 0.0003 beyond it", {0.5, 0.5, 1}, {0.5, 0.5, -0.0003}, false},
        {"beside the plate", {2, 0.5, 1}, {2, 0.5, -1}, false},
        {"through an edge", {1, 0.5, 1}, {1, 0.5, -1}, false},
        {"not reaching it", {0.5, 0.5, 2}, {0.5, 0.5, 1}, false},
        {"lying in the plane", {0.2, 0.5, 0}, {0.8, 0.5, 0}, false},
    };
    for (const Case& c : cases) {
        TPoint3 crossing(9, 9, 9);
        EXPECT_EQ(floor.IntersectSegment(c.a, c.b, crossing), c.crosses) << c.name;
        // The variant without an output point has to give the same answer in each case.
        EXPECT_EQ(floor.IsCrossedBySegment(c.a, c.b), c.crosses) << c.name;
    }
    TPoint3 crossing;
    ASSERT_TRUE(floor.IntersectSegment({0.5, 0.5, 1}, {0.5, 0.5, -1}, crossing));
    ExpectPoint(crossing, 0.5, 0.5, 0);
    // The crossing point is written once the plane is crossed, inside or not.
    EXPECT_FALSE(floor.IntersectSegment({3, 0.5, 1}, {3, 0.5, -3}, crossing));
    // From z = 1 to z = -3 the plane is met after a quarter of the way, at (3, 0.5, 0), outside
    // the unit square. A caller must therefore go by the return value and not by a changed point.
    ExpectPoint(crossing, 3, 0.5, 0);
    // Two vertices span no plane, so nothing can cross it.
    EXPECT_FALSE(MakeWorldPlate({{0, 0, 0}, {1, 0, 0}}).IsCrossedBySegment({0, 0, 1}, {0, 0, -1}));
}

TEST(PlatePlane, SegmentTestAgreesWithTheLineTests) {
    // IntersectSegment in terms of the segment's own plane tests and the
    // point test, over tilted quadrilaterals and segments through, beside,
    // along and near them.
    std::mt19937_64 rng(4242);
    // The generator has a constant seed, so the round number in a failure message can be
    // reproduced with the same standard library. Adding or moving a draw changes the rounds that
    // follow.
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    int crossed = 0;
    for (int round = 0; round < 20000; ++round) {
        // One draw a statement: a call's arguments are in no set order.
        const double tiltX = unit(rng) * 0.5;
        // Holds the slopes of the plane z = tilt.x * x + tilt.y * y.
        const TPoint3 tilt(tiltX, unit(rng) * 0.5, 1.0);
        std::vector<TPoint3> corners;
        for (const auto& c : {std::pair{0.0, 0.0}, {3.0, 0.0}, {3.0, 2.0}, {0.0, 2.0}}) {
            const double x = c.first + unit(rng) * 0.3;
            const double y = c.second + unit(rng) * 0.3;
            // Taking z from the plane equation keeps the four shifted corners in one plane up to
            // rounding.
            corners.emplace_back(x, y, tilt.x * x + tilt.y * y);
        }
        const Tplate plate = MakeWorldPlate(corners);
        // Every third round keeps both ends within 0.001 of the plane in height, where the
        // touching tolerance decides; the others reach up to 2.
        const double reach = round % 3 == 0 ? 1e-3 : 2.0;
        TPoint3 a;
        TPoint3 b;
        for (TPoint3* p : {&a, &b}) {
            // The ends spread over x -1.5 to 4.5 and y -1 to 3, well past the roughly 3 x 2 plate,
            // so that some segments pass beside it.
            p->x = 1.5 + unit(rng) * 3.0;
            p->y = 1.0 + unit(rng) * 2.0;
            p->z = unit(rng) * reach;
        }
        // The z drawn above is a height over the plane; adding the plane's own height turns it
        // into a world coordinate.
        a.z += tilt.x * a.x + tilt.y * a.y;
        b.z += tilt.x * b.x + tilt.y * b.y;
        const TLine3 segment(a, b);
        bool expected = false;
        // The same filler value as in crossing below. When the plane is not crossed both must
        // still hold it, which checks that the output is left alone.
        TPoint3 expectedCrossing(7.0, 7.0, 7.0);
        if (segment.CrossesPlane(plate) && !segment.TouchesPlane(plate)) {
            const TPoint3 n = plate.GetUnitNormal();
            const TPoint3 d = b - a;
            // With a at height 1 and b at height -1 over the plane, the ratio is 1 / -2 = -0.5 and
            // the result is the midpoint. The crossing test before it keeps out parallel segments,
            // whose divisor would be zero.
            expectedCrossing = a - d * (VectorDot(a - plate.points[0], n) / VectorDot(d, n));
            expected = plate.ContainsPoint3(expectedCrossing);
        }
        TPoint3 crossing(7.0, 7.0, 7.0);
        ASSERT_EQ(plate.IntersectSegment(a, b, crossing), expected) << "round " << round;
        ASSERT_EQ(plate.IsCrossedBySegment(a, b), expected) << "round " << round;
        // Compared exactly, without a tolerance: a reordered but equivalent formula on either side
        // may differ in the last bit and fail here.
        ASSERT_EQ(crossing.x, expectedCrossing.x) << "round " << round;
        ASSERT_EQ(crossing.y, expectedCrossing.y) << "round " << round;
        ASSERT_EQ(crossing.z, expectedCrossing.z) << "round " << round;
        crossed += expected;
    }
    // Guards against an empty success, where the two sides agree because hardly any segment hits
    // its plate.
    EXPECT_GT(crossed, 2000);
}

TEST(PlatePlane, SegmentThroughATiltedPlate) {
    const Tplate roof = MakeWorldPlate({{0, 0, 0}, {4, 0, 0}, {4, 2, 2}, {0, 2, 2}});
    TPoint3 crossing;
    ASSERT_TRUE(roof.IntersectSegment({1, 1, 5}, {1, 1, -5}, crossing));
    // The roof has z = y, so above (1, 1) it stands at height 1.
    ExpectPoint(crossing, 1, 1, 1);
}

TEST(PlateViewTests, SelfIntersection) {
    // Edges 0 and 2 are the diagonals of the square and cross at (1, 1).
    EXPECT_TRUE(MakeViewPlate({{0, 0}, {2, 2}, {2, 0}, {0, 2}}).IsSelfIntersecting());
    EXPECT_FALSE(MakeViewPlate({{0, 0}, {0, 1}, {1, 1}, {1, 0}}).IsSelfIntersecting());
    // Touching at a vertex does not count.
    EXPECT_FALSE(MakeViewPlate({{0, 0}, {0, 1}, {1, 1}, {1, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 0}})
                     .IsSelfIntersecting());
    // Edge 2 crosses edge 0 near its end: 0.0002 from it is within the coarse
    // tolerance and does not count, 0.001 does.
    EXPECT_FALSE(
        MakeViewPlate({{0, 0}, {2, 0}, {1.9998, -1}, {1.9998, 1}, {0, 1}}).IsSelfIntersecting());
    EXPECT_TRUE(
        MakeViewPlate({{0, 0}, {2, 0}, {1.999, -1}, {1.999, 1}, {0, 1}}).IsSelfIntersecting());
}

TEST(PlateViewTests, DistanceTo) {
    const Tplate square = MakeViewPlate({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    EXPECT_EQ(square.DistanceTo(0.5, 0.5), 0);
    EXPECT_NEAR(square.DistanceTo(3, 0.5), 2, 1e-12);
    // The nearest corner is (1, 1), 3 away in x and 4 in y.
    EXPECT_NEAR(square.DistanceTo(4, 5), 5, 1e-12); // to the nearest corner
    EXPECT_NEAR(square.DistanceTo(0.5, -0.25), 0.25, 1e-12);
    // A plate without vertices answers -1, which is below any real distance; a search for the
    // nearest plate has to sort it out first.
    EXPECT_EQ(Tplate().DistanceTo(0, 0), -1.0);
}

TEST(PlateViewTests, ViewToWorld) {
    Tplate roof = MakeWorldPlate({{0, 0, 0}, {4, 0, 0}, {4, 2, 2}, {0, 2, 2}});
    roof.RotateView(0.4, 1.1, 0, 0);
    for (int i = 0; i < roof.GetPointCount(); ++i) {
        const TPoint3& v = roof.GetViewPoint(i);
        // Only x and y of the view go in; the depth follows from the plate's plane.
        const TPoint3 w = roof.ViewToWorld(v.x, v.y);
        ExpectPoint(w, roof.points[i].x, roof.points[i].y, roof.points[i].z, 1e-9);
    }
    // A view point inside maps to the model point under it.
    Tplate probe = MakeWorldPlate({{1, 1, 1}});
    // Turned by the same angles as the roof, the probe shows where the model point (1, 1, 1)
    // appears in that view.
    probe.RotateView(0.4, 1.1, 0, 0);
    const TPoint3 w = roof.ViewToWorld(probe.GetViewPoint(0).x, probe.GetViewPoint(0).y);
    ExpectPoint(w, 1, 1, 1, 1e-9);
    // First vertices collinear in the view: the next independent pair is used.
    const Tplate bent = MakeWorldPlate({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 2, 2}});
    ExpectPoint(bent.ViewToWorld(1, 1), 1, 1, 1);
    // Without two independent edges: world point 0.
    const Tplate line = MakeWorldPlate({{3, 0, 7}, {4, 0, 0}, {5, 0, 0}});
    ExpectPoint(line.ViewToWorld(1, 1), 3, 0, 7);
    ExpectPoint(MakeWorldPlate({{3, 1, 7}, {4, 0, 0}}).ViewToWorld(1, 1), 3, 1, 7);
    // Without any vertex there is no point 0 to fall back on, and the origin is returned.
    ExpectPoint(Tplate(0).ViewToWorld(1, 1), 0, 0, 0);
}

TEST(PlateGroundShadow, PointAtHeightOne) {
    const Tplate pole = MakeWorldPlate({{2, 3, 1}, {2, 3, 0}, {2.5, 3, 0}});
    // Room for one vertex where three are needed, so the call has to enlarge it.
    Tplate shadow(1);
    // Just a non-null value for the call to clear; the address is not that of a real owner.
    shadow.owner = reinterpret_cast<Tbuttai*>(&shadow);
    shadow.serial = 4;
    ASSERT_TRUE(shadow.MakeGroundShadow(0, pi / 4, pole));
    ASSERT_EQ(shadow.GetPointCount(), 3);
    EXPECT_EQ(shadow.GetCapacity(), 3);
    // At an altitude of 45 degrees a height of 1 casts a shadow of length 1, here from y = 3 to y
    // = 2. Vertices at height 0 stay where they are.
    ExpectPoint(shadow.points[0], 2, 2, 0); // 1 m towards -y from its foot
    ExpectPoint(shadow.points[1], 2, 3, 0);
    EXPECT_EQ(shadow.kind, Tplate::kKindShadow);
    EXPECT_TRUE(shadow.inShadow);
    EXPECT_EQ(shadow.serial, 0);
    EXPECT_EQ(shadow.owner, nullptr);

    Tplate west(30);
    ASSERT_TRUE(west.MakeGroundShadow(pi / 2, std::atan(0.5), pole));
    EXPECT_EQ(west.GetCapacity(), 30);
    // tan(altitude) is 0.5, so the shadow is 1 / 0.5 = 2 long, and the quarter turn sends it
    // towards -x: from x = 2 to x = 0.
    ExpectPoint(west.points[0], 0, 3, 0);
}

TEST(PlateGroundShadow, SunAtOrBelowTheHorizonIsRefused) {
    const Tplate pole = MakeWorldPlate({{2, 3, 1}, {2, 3, 0}, {2.5, 3, 0}});
    // NaN compares false with everything, so a guard written as "altitude <= 0" would let it
    // through.
    for (double altitude : {0.0, -0.2, std::nan("")}) {
        // Starts with a vertex and a kind of its own, to show that a refused call changes neither.
        Tplate shadow = MakeWorldPlate({{7, 7, 7}});
        shadow.kind = 9;
        EXPECT_FALSE(shadow.MakeGroundShadow(0.3, altitude, pole));
        ASSERT_EQ(shadow.GetPointCount(), 1);
        ExpectPoint(shadow.points[0], 7, 7, 7);
        EXPECT_EQ(shadow.kind, 9);
    }
}

TEST(PlateOrdering, ByMeanViewDepth) {
    std::vector<Tplate> plates;
    for (double z : {1.0, 3.0, 2.0}) {
        plates.push_back(MakeWorldPlate({{0, 0, z}, {1, 0, z}, {1, 1, z}}));
    }
    std::sort(plates.begin(), plates.end(), ComparePlatesByMeanZ);
    EXPECT_EQ(plates[0].GetMeanZ(), 3.0);
    EXPECT_EQ(plates[2].GetMeanZ(), 1.0);
    // A plate must not sort before itself: std::sort requires a strict ordering, and a comparison
    // with >= would break it.
    EXPECT_FALSE(ComparePlatesByMeanZ(plates[1], plates[1]));
}

}  // namespace geometry_planetest_test_file
