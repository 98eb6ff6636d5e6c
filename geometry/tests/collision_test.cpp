#include "geometry/clip.h"
#include "geometry/collision.h"
#include "platemaker.h"

#include <gtest/gtest.h>

#include <vector>

namespace geometry_collision_test_file {

namespace {

// World-point plates; the model numbers every plate, so each gets its own serial.
Tplate Face(const std::vector<TPoint3>& pts) {
    static int serial = 100;
    Tplate plate = MakeWorldPlate(pts);
    plate.serial = ++serial;
    return plate;
}

Tplate HorizontalSquare(double x1, double y1, double x2, double y2, double z) {
    return Face({{x1, y1, z}, {x1, y2, z}, {x2, y2, z}, {x2, y1, z}});
}

// The same square with the opposite point order (facing the other way).
Tplate HorizontalSquareReversed(double x1, double y1, double x2, double y2, double z) {
    return Face({{x1, y1, z}, {x2, y1, z}, {x2, y2, z}, {x1, y2, z}});
}

TEST(PlateCollision, DegenerateAndAttachedFacesNeverCollide) {
    const Tplate square = HorizontalSquare(-1, -1, 1, 1, 0);
    const Tplate line = Face({{-2, 0, 0}, {2, 0, 0}});
    EXPECT_EQ(square.Intersects(line), 0);
    EXPECT_EQ(line.Intersects(square), 0);

    // A module face lying on its roof face, overlapping it in its plane.
    Tplate roof = HorizontalSquare(0, 0, 4, 4, 0);
    roof.linkRole = Tplate::kLinkBaseFace;
    roof.linkKey1 = 7;
    roof.linkKey2 = 0;
    Tplate module = HorizontalSquare(1, 1, 2, 2, 0);
    module.kind = Tplate::kKindModule;
    module.linkRole = Tplate::kLinkAttached;
    module.linkKey1 = 7;
    module.linkKey2 = 0;
    EXPECT_EQ(module.Intersects(roof), 0);
    EXPECT_EQ(roof.Intersects(module), 0);
    // On another roof face it collides.
    module.linkKey2 = 1;
    EXPECT_EQ(module.Intersects(roof), 1);
}

TEST(PlateCollision, CoplanarOverlapDependsOnFacingAndKind) {
    const Tplate a = HorizontalSquare(0, 0, 2, 2, 0);
    const Tplate b = HorizontalSquare(1, 1, 3, 3, 0);
    EXPECT_TRUE(a.LiesInPlaneOf(b));
    EXPECT_EQ(a.Intersects(b), 1); // same facing

    // Opposite facing: the corner overlap has two edge crossings each way.
    const Tplate reversed = HorizontalSquareReversed(1, 1, 3, 3, 0);
    EXPECT_EQ(a.Intersects(reversed), 1);
    // A face lying inside an opposite face: no edge crosses, no collision...
    const Tplate inner = HorizontalSquareReversed(0.5, 0.5, 1.5, 1.5, 0);
    EXPECT_EQ(a.Intersects(inner), 0);
    // ...unless one of them is a module face or a free shape.
    for (int32_t kind : {1, 5}) {
        Tplate special = inner;
        special.kind = kind;
        EXPECT_EQ(a.Intersects(special), 1) << kind;
        Tplate host = a;
        host.kind = kind;
        EXPECT_EQ(host.Intersects(inner), 1) << kind;
    }
    // Inside with the same facing collides.
    EXPECT_EQ(a.Intersects(HorizontalSquare(0.5, 0.5, 1.5, 1.5, 0)), 1);
}

TEST(PlateCollision, FacesCuttingThroughEachOther) {
    const Tplate floor = HorizontalSquare(-1, -1, 1, 1, 0);
    // A 1 m square standing upright through the middle of the 2 m square.
    const Tplate small = Face({{-0.5, 0, -0.5}, {-0.5, 0, 0.5}, {0.5, 0, 0.5}, {0.5, 0, -0.5}});
    EXPECT_EQ(small.Intersects(floor), 1);
    EXPECT_EQ(floor.Intersects(small), 1);
    // Two equal 2 m squares through each other's middles: their edges cross
    // twice each way.
    const Tplate wall = Face({{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}});
    EXPECT_EQ(wall.Intersects(floor), 1);
    EXPECT_EQ(floor.Intersects(wall), 1);
}

TEST(PlateCollision, TouchingFacesDoNotCollide) {
    const Tplate floor = HorizontalSquare(-1, -1, 1, 1, 0);
    // Upright along the floor's edge x = 1.
    const Tplate wall = Face({{1, -1, 0}, {1, 1, 0}, {1, 1, 2}, {1, -1, 2}});
    EXPECT_EQ(wall.Intersects(floor), 0);
    EXPECT_EQ(floor.Intersects(wall), 0);
    // Coplanar, meeting only at the corner (1, 1).
    const Tplate corner = HorizontalSquare(1, 1, 3, 3, 0);
    EXPECT_TRUE(floor.LiesInPlaneOf(corner));
    EXPECT_EQ(floor.Intersects(corner), 0);
    // Apart in height.
    EXPECT_EQ(floor.Intersects(HorizontalSquare(-1, -1, 1, 1, 1)), 0);
}

TEST(PlateCollision, LiesInPlaneOfCountsEdges) {
    const Tplate floor = HorizontalSquare(-1, -1, 1, 1, 0);
    // One edge on the floor plane only.
    const Tplate wall = Face({{1, -1, 0}, {1, 1, 0}, {1, 1, 2}, {1, -1, 2}});
    EXPECT_FALSE(wall.LiesInPlaneOf(floor));
    // A triangle with two edges in the plane (its third vertex too).
    const Tplate flat = Face({{5, 5, 0}, {6, 5, 0}, {5, 6, 0}});
    EXPECT_TRUE(flat.LiesInPlaneOf(floor));
}

TEST(PlateCollision, InPlaneOverlapUsesTheGivenView) {
    TClipContext context;
    const Tplate a = HorizontalSquare(0, 0, 2, 2, 0);
    const Tplate b = HorizontalSquare(1, 1, 3, 3, 0);
    const Tplate far = HorizontalSquare(5, 5, 6, 6, 0);
    double azimuth = 0.0;
    double elevation = 0.0;
    a.GetPlaneAngles(azimuth, elevation);
    EXPECT_TRUE(PlatesOverlapInPlane(a, b, azimuth, elevation, context));
    EXPECT_FALSE(PlatesOverlapInPlane(a, far, azimuth, elevation, context));
    // The plates themselves are not touched.
    EXPECT_EQ(a.GetViewPoint(2).z, 0.0);
    // The explicit context and the per-thread one agree.
    EXPECT_EQ(a.Intersects(b, context), a.Intersects(b));
}

TEST(PlateCollision, AnUnsettledClipCountsAsAnOverlap) {
    // A face whose outline doubles back on itself: the tracing finds entries
    // and exits that do not balance and answers 0, and the polygon library
    // takes no such outline. The faces do overlap; the collision test reads
    // the fault and reports the overlap rather than missing it.
    TClipContext context;
    // Points in the order that runs clockwise in the plane's own view.
    const Tplate spiked = Face({{1.5, -1, 0}, {0.5, -1, 0}, {0.5, -2.5, 0}, {0.5, -2, 0}});
    const Tplate other = Face({{0.5, 0.5, 0}, {0.5, -2.5, 0}, {1.5, -1.5, 0}});
    double azimuth = 0.0;
    double elevation = 0.0;
    other.GetPlaneAngles(azimuth, elevation);
    const bool overlap = PlatesOverlapInPlane(spiked, other, azimuth, elevation, context);
    ASSERT_EQ(context.GetFault(), TClipFault::LibraryFailed);
    ASSERT_EQ(context.GetTraceFault(), TClipFault::UnbalancedCrossings);
    EXPECT_TRUE(overlap);
}

} // namespace

}  // namespace geometry_collision_test_file
