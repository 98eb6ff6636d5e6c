/*
 * Pins down how a plate stores its vertices: parallel world and view lists, a capacity separate
 * from the count, edge slopes and intercepts, and cached view bounds. Setters that change the view
 * points make the bounds be computed again, while writes through a plain view point reference go
 * unnoticed. Copying, reserving and growing each follow their own capacity rule, and the tests fix
 * the exact numbers. World points often carry distinct z values as tags, so that a reversal can be
 * followed.
 */
#include "geometry/plate.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace geometry_plate_test_file {

namespace {

// Any object pointer will do: the plate never looks behind its owner.
Tbuttai* FakeOwner() {
    // Static, so that each call returns the same address and the copied owner can be compared with
    // it later.
    static int object;
    return reinterpret_cast<Tbuttai*>(&object);
}

// Sets view points only. Both orders start at (0, 0), and the last argument of SetViewPoints is
// false, so the list is stored in the order given.
Tplate Square(double size, bool clockwise) {
    Tplate plate;
    std::vector<TPoint2> pts = {{0.0, 0.0}, {size, 0.0}, {size, size}, {0.0, size}};
    if (clockwise) {
        pts = {{0.0, 0.0}, {0.0, size}, {size, size}, {size, 0.0}};
    }
    plate.SetViewPoints(4, pts, false);
    return plate;
}

TEST(PlateTest, NewPlate) {
    const Tplate plate;
    EXPECT_EQ(plate.GetCapacity(), 30);
    EXPECT_EQ(plate.GetPointCount(), 0);
    EXPECT_EQ(plate.kind, 0);
    EXPECT_EQ(plate.color, 0u);
    EXPECT_EQ(plate.shadeColor, 0u);
    EXPECT_EQ(plate.hostSerial, -1);
    // Unset links are -1 because 0 is itself used as a role and as a key.
    EXPECT_EQ(plate.linkRole, -1);
    EXPECT_EQ(plate.linkKey1, -1);
    EXPECT_EQ(plate.linkKey2, -1);
    EXPECT_EQ(plate.owner, nullptr);
    EXPECT_FALSE(plate.inShadow);
    // The arrays are filled with zero points up to the capacity, so their size says nothing about
    // how many vertices are valid.
    EXPECT_EQ(plate.points.size(), 30u);
    EXPECT_EQ(plate.points[29].x, 0.0);
    EXPECT_EQ(Tplate(5).GetCapacity(), 5);
}

TEST(PlateTest, BoundsOfAnEmptyPlate) {
    const Tplate plate;
    constexpr double largest = std::numeric_limits<double>::max();
    // Minimum above maximum marks an empty box, and the first vertex replaces both.
    EXPECT_EQ(plate.GetMinX(), largest);
    EXPECT_EQ(plate.GetMinY(), largest);
    EXPECT_EQ(plate.GetMinZ(), largest);
    // The negated maximum is needed here, since numeric_limits<double>::min() is the smallest
    // positive normal value.
    EXPECT_EQ(plate.GetMaxX(), -largest);
    EXPECT_EQ(plate.GetMaxY(), -largest);
    EXPECT_EQ(plate.GetMaxZ(), -largest);
    // No vertices means a mean of 0 and no division by zero.
    EXPECT_EQ(plate.GetMeanZ(), 0.0);
}

TEST(PlateTest, BoundsFollowTheViewPoints) {
    Tplate plate;
    plate.AppendViewPoint(TPoint3(1, 5, 2));
    plate.AppendViewPoint(TPoint3(-3, 2, 4));
    plate.AppendViewPoint(TPoint3(0, 7, 0));
    EXPECT_EQ(plate.GetMinX(), -3.0);
    EXPECT_EQ(plate.GetMaxY(), 7.0);
    // (2 + 4 + 0) / 3.
    EXPECT_EQ(plate.GetMeanZ(), 2.0);
    plate.SetViewPoint(0, TPoint3(10, 5, 2));
    EXPECT_EQ(plate.GetMaxX(), 10.0);
    // The cache is marked when the list is handed out, before the write itself takes place.
    plate.EditViewPoints()[1].y = -1.0;
    EXPECT_EQ(plate.GetMinY(), -1.0);
    plate.SetPoint(0, TPoint3(100, 100, 100)); // world points leave the cache alone
    EXPECT_EQ(plate.GetMaxX(), 10.0);
}

TEST(PlateTest, CopyCapacities) {
    const Tplate empty;
    Tplate copy(empty);
    // A copy gets the source's count as its capacity and not the source's 30; the first append
    // then adds room for ten.
    EXPECT_EQ(copy.GetCapacity(), 0);
    copy.AppendViewPoint(TPoint3(1, 1, 1));
    EXPECT_EQ(copy.GetCapacity(), 10);
    EXPECT_EQ(copy.GetPointCount(), 1);

    Tplate big(50);
    big.SetPointCount(40);
    Tplate target;
    target = big;
    // 40 vertices do not fit the default 30, and the array grows to exactly the count, not to the
    // source's 50.
    EXPECT_EQ(target.GetCapacity(), 40);
    EXPECT_EQ(target.GetPointCount(), 40);
    Tplate small;
    small.SetPointCount(10);
    target = small;
    // Assigning a smaller plate keeps the larger array.
    EXPECT_EQ(target.GetCapacity(), 40);
    EXPECT_EQ(target.GetPointCount(), 10);
}

TEST(PlateTest, CopyKeepsAttributesAndTheCachedBounds) {
    Tplate source = Square(2.0, true);
    source.points[1] = TPoint3(4, 5, 6);
    source.owner = FakeOwner();
    source.serial = 17;
    source.kind = 4;
    source.color = 0x123456;
    source.shadeColor = 0x654321;
    source.linkRole = 2;
    source.linkKey1 = 3;
    source.linkKey2 = 1;
    source.hostSerial = 8;
    source.backFacing = true;
    // This read is a needed step: it fills the cache with 2, which the unmarked write below then
    // leaves out of date.
    EXPECT_EQ(source.GetMaxX(), 2.0);
    // Written through the reference, which does not mark the cache: the copy
    // must carry the cached value, not recompute it.
    source.GetViewPoint(2).x = 9.0;

    Tplate copy;
    copy.CopyFrom(source);
    EXPECT_EQ(copy.GetPointCount(), 4);
    EXPECT_EQ(copy.owner, FakeOwner());
    EXPECT_EQ(copy.serial, 17);
    EXPECT_EQ(copy.kind, 4);
    EXPECT_EQ(copy.color, 0x123456u);
    EXPECT_EQ(copy.shadeColor, 0x654321u);
    EXPECT_EQ(copy.linkRole, 2);
    EXPECT_EQ(copy.linkKey1, 3);
    EXPECT_EQ(copy.linkKey2, 1);
    EXPECT_EQ(copy.hostSerial, 8);
    EXPECT_TRUE(copy.backFacing);
    EXPECT_TRUE(copy.points[1] == TPoint3(4, 5, 6));
    EXPECT_EQ(copy.GetViewPoint(2).x, 9.0);
    EXPECT_EQ(copy.GetMaxX(), 2.0);
    // Setting the same count again still marks the cache, and the bound is now computed from the 9
    // written above.
    copy.SetPointCount(4);
    EXPECT_EQ(copy.GetMaxX(), 9.0);
}

TEST(PlateTest, InitResetsEverythingButTheOwner) {
    Tplate plate = Square(1.0, true);
    plate.owner = FakeOwner();
    plate.kind = 5;
    plate.linkRole = 0;
    plate.inShadow = true;
    plate.Init(12);
    // The capacity is set to exactly 12, below the 30 the plate had.
    EXPECT_EQ(plate.GetCapacity(), 12);
    EXPECT_EQ(plate.GetPointCount(), 0);
    EXPECT_EQ(plate.kind, 0);
    EXPECT_EQ(plate.linkRole, -1);
    EXPECT_FALSE(plate.inShadow);
    EXPECT_EQ(plate.owner, FakeOwner());
}

TEST(PlateTest, SetViewPointsMakesClockwise) {
    Tplate counter;
    // The z values 0 to 3 number the world points, so their order after the turn can be read off.
    counter.SetPoints({TPoint3(0, 0, 0), TPoint3(1, 0, 1), TPoint3(1, 1, 2), TPoint3(0, 1, 3)});
    counter.SetViewPoints(4, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true);
    EXPECT_TRUE(counter.IsClockwise(false));
    EXPECT_EQ(counter.GetViewPoint(0).x, 0.0);
    // Reversing the list brings the last corner, (0, 1), to the front.
    EXPECT_EQ(counter.GetViewPoint(0).y, 1.0);
    EXPECT_EQ(counter.GetViewPoint(1).x, 1.0);
    EXPECT_EQ(counter.points[0].z, 3.0); // the world points turn with them

    Tplate clockwise;
    clockwise.SetPoints({TPoint3(0, 0, 0), TPoint3(0, 0, 1), TPoint3(0, 0, 2), TPoint3(0, 0, 3)});
    clockwise.SetViewPoints(10, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, true);
    // The count asked for is 10 but the list has 4 entries, and the list limits it.
    EXPECT_EQ(clockwise.GetPointCount(), 4);
    EXPECT_EQ(clockwise.GetViewPoint(1).y, 1.0);
    EXPECT_EQ(clockwise.points[0].z, 0.0);

    Tplate grown(2);
    grown.SetViewPoints(3, {{0, 0}, {0, 1}, {1, 1}}, false);
    // Setting a whole list that does not fit makes room for its length plus ten: 3 + 10.
    EXPECT_EQ(grown.GetCapacity(), 13);
}

TEST(PlateTest, SetRectAndConstructorFromCorners) {
    const Tplate plate(TPoint2(0, 0), TPoint2(2, 1));
    ASSERT_EQ(plate.GetPointCount(), 4);
    // Clockwise from the first corner, going up the left side first.
    const double expected[4][2] = {{0, 0}, {0, 1}, {2, 1}, {2, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(plate.GetViewPoint(i).x, expected[i][0]);
        EXPECT_EQ(plate.GetViewPoint(i).y, expected[i][1]);
    }
    EXPECT_EQ(plate.GetMaxX(), 2.0);
}

TEST(PlateTest, WrapIndex) {
    const Tplate square = Square(1.0, true);
    EXPECT_EQ(square.WrapIndex(-1), 3);
    EXPECT_EQ(square.WrapIndex(5), 1);
    // -9 + 12 = 3, so one added round would not be enough.
    EXPECT_EQ(square.WrapIndex(-9), 3);
    EXPECT_EQ(square.WrapIndex(2), 2);
    // An empty plate gives 0, as there is no count to divide by.
    EXPECT_EQ(Tplate().WrapIndex(7), 0);
    // Every index, in range, one or two rounds off either way, and far off.
    for (int i = -13; i <= 13; ++i) {
        // In C++ the remainder takes the sign of the dividend: -1 % 4 is -1, and adding 4 makes it
        // 3.
        EXPECT_EQ(square.WrapIndex(i), ((i % 4) + 4) % 4) << i;
    }
    EXPECT_EQ(square.WrapIndex(2147483647), 3);
    // Written as a subtraction because 2147483648 does not fit an int. It is a multiple of 4,
    // hence 0.
    EXPECT_EQ(square.WrapIndex(-2147483647 - 1), 0);
}

TEST(PlateTest, CopyBetweenTheLists) {
    Tplate plate;
    plate.SetPoints({TPoint3(0, -1, 5), TPoint3(2, -1, 5), TPoint3(2, -3, 5)});
    plate.CopyPointsToView(true);
    // The true argument flips the sign of y on the way into the view; the world points keep
    // theirs.
    EXPECT_EQ(plate.GetViewPoint(2).y, 3.0);
    EXPECT_EQ(plate.GetViewPoint(2).z, 5.0);
    EXPECT_EQ(plate.points[2].y, -3.0);
    EXPECT_EQ(plate.edgeSlope[0], 0.0);
    // A vertical edge has slope 0 like a horizontal one, and its intercept holds x instead of y.
    // The slope alone cannot tell the two apart.
    EXPECT_EQ(plate.edgeIntercept[1], 2.0); // the vertical edge at x = 2
    EXPECT_EQ(plate.GetMaxY(), 3.0);

    plate.SetViewPoint(0, TPoint3(7, 8, 9));
    plate.CopyViewToPoints();
    EXPECT_TRUE(plate.points[0] == TPoint3(7, 8, 9));
    // Copying back does not undo the flip: this y was -1 before and is now 1.
    EXPECT_TRUE(plate.points[1] == TPoint3(2, 1, 5));
}

TEST(PlateTest, ReserveKeepsTheVertices) {
    Tplate plate(5);
    plate.SetPoints(
        {TPoint3(1, 2, 3), TPoint3(4, 5, 6), TPoint3(7, 8, 9), TPoint3(1, 1, 1), TPoint3(2, 2, 2)});
    plate.CopyPointsToView(false);
    // Taken before the move, since the edge arrays have to be carried over along with the
    // vertices.
    const double slope = plate.edgeSlope[0];
    const double intercept = plate.edgeIntercept[3];
    plate.Reserve(50);
    EXPECT_EQ(plate.GetCapacity(), 50);
    EXPECT_EQ(plate.GetPointCount(), 5);
    EXPECT_TRUE(plate.points[4] == TPoint3(2, 2, 2));
    EXPECT_TRUE(plate.GetViewPoint(2) == TPoint3(7, 8, 9));
    EXPECT_EQ(plate.edgeSlope[0], slope);
    EXPECT_EQ(plate.edgeIntercept[3], intercept);
    plate.Reserve(2); // never below the count
    EXPECT_EQ(plate.GetCapacity(), 5);
    EXPECT_TRUE(plate.points[4] == TPoint3(2, 2, 2));
}

TEST(PlateTest, GrowingByTen) {
    Tplate plate(3);
    plate.SetViewPoint(1, TPoint3(0, 0, 4));
    plate.SetViewPointXY(1, TPoint2(5, 6));
    // Setting x and y leaves the depth written before.
    EXPECT_EQ(plate.GetViewPoint(1).z, 4.0);
    plate.SetViewPointXY(3, TPoint2(1, 1));
    // Writing at index 3 of a plate with room for three enlarges it to 3 + 10.
    EXPECT_EQ(plate.GetCapacity(), 13);
    // Setting a vertex by index never raises the count; appending does, as shown next.
    EXPECT_EQ(plate.GetPointCount(), 0);

    Tplate appended(1);
    appended.AppendViewPointXY(TPoint2(1, 2));
    appended.AppendViewPointXY(TPoint2(3, 4));
    EXPECT_EQ(appended.GetPointCount(), 2);
    EXPECT_EQ(appended.GetCapacity(), 11);
    EXPECT_EQ(appended.GetViewPoint(1).x, 3.0);

    Tplate world(2);
    world.SetPoints({TPoint3(0, 0, 0), TPoint3(1, 0, 0), TPoint3(1, 1, 0)});
    EXPECT_EQ(world.GetCapacity(), 13);
    EXPECT_EQ(world.GetPointCount(), 3);
}

TEST(PlateTest, ReverseTurnsBothLists) {
    Tplate plate;
    plate.SetPoints({TPoint3(0, 0, 1), TPoint3(1, 0, 2), TPoint3(1, 1, 3)});
    plate.CopyPointsToView(false);
    plate.Reverse();
    EXPECT_EQ(plate.points[0].z, 3.0);
    EXPECT_EQ(plate.points[1].z, 2.0);
    EXPECT_EQ(plate.GetViewPoint(2).z, 1.0);
    // Edge 0 now runs from (1, 1) to (1, 0): vertical at x = 1.
    EXPECT_EQ(plate.edgeSlope[0], 0.0);
    // The edge values are worked out again after the turn, as each edge now joins different
    // vertices.
    EXPECT_EQ(plate.edgeIntercept[0], 1.0);
}

} // namespace

TEST(PlateTest, CountsBeyondTheCapacityGrowTheArrays) {
    Tplate empty;
    Tplate copy(empty);  // capacity 0
    copy.SetRect(0, 0, 2, 1);
    // A plate without any room must grow before the four corners are written.
    EXPECT_GE(copy.GetCapacity(), 4);
    EXPECT_EQ(copy.GetPointCount(), 4);
    EXPECT_EQ(copy.GetViewPoints()[2].x, 2);

    Tplate small(3);
    small.SetPointCount(10);
    EXPECT_EQ(small.GetPointCount(), 10);
    EXPECT_GE(small.GetCapacity(), 10);
    small.SetPointCount(-5);
    // A negative count is taken as 0.
    EXPECT_EQ(small.GetPointCount(), 0);
}

}  // namespace geometry_plate_test_file
