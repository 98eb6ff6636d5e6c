/*
 * Checks when two plates are joined into one outline along a common edge, and which points of an
 * outline are then dropped as redundant. The plates are built from literal world points with equal
 * view points, and the resulting vertex list is compared in order, so a result that starts at
 * another vertex fails too. A changed outline must also come back with its view data zeroed, so
 * callers have to project it again.
 */
#include "geometry/plate.h"
#include "platemaker.h"

#include <gtest/gtest.h>

#include <vector>

namespace geometry_platemerge_test_file {

namespace {

void ExpectWorld(const Tplate& plate, const std::vector<TPoint3>& expected) {
    ASSERT_EQ(plate.GetPointCount(), static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(plate.points[i] == expected[i]) << i;
    }
}

// The plates start with view points copied from the world points, so zeros here show that the old
// projection was dropped and not left beside a changed outline.
void ExpectViewCleared(const Tplate& plate) {
    for (int i = 0; i < plate.GetPointCount(); ++i) {
        EXPECT_EQ(plate.GetViewPoint(i).x, 0);
        EXPECT_EQ(plate.GetViewPoint(i).y, 0);
        EXPECT_EQ(plate.GetViewPoint(i).z, 0);
        EXPECT_EQ(plate.edgeSlope[i], 0);
    }
}

} // namespace

TEST(PlateMergeAlongSharedEdge, TrianglesOfEitherOrientation) {
    const std::vector<TPoint3> square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    for (bool sameOrientation : {true, false}) {
        Tplate first = MakeWorldPlate({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
        first.kind = 11;
        first.color = 0xABCDEF;
        // The shared edge runs from (1,1) to (0,0) in the first plate. The first variant walks it
        // the opposite way, the second the same way; both must insert (0,1) after (1,1).
        const Tplate second = sameOrientation ? MakeWorldPlate({{0, 0, 0}, {1, 1, 0}, {0, 1, 0}})
                                              : MakeWorldPlate({{0, 1, 0}, {1, 1, 0}, {0, 0, 0}});
        EXPECT_EQ(first.MergeAlongSharedEdge(second), 1);
        ExpectWorld(first, square);
        ExpectViewCleared(first);
        EXPECT_EQ(first.kind, 11); // attributes are not touched
        EXPECT_EQ(first.color, 0xABCDEFu);
        EXPECT_EQ(second.GetPointCount(), 3);
    }
}

TEST(PlateMergeAlongSharedEdge, NoSharedEdge) {
    Tplate first = MakeWorldPlate({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    // Sharing only a vertex is not enough.
    const Tplate second = MakeWorldPlate({{1, 1, 0}, {2, 1, 0}, {2, 2, 0}});
    EXPECT_EQ(first.MergeAlongSharedEdge(second), 0);
    ExpectWorld(first, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    EXPECT_EQ(first.GetViewPoint(1).x, 1); // unchanged, view points too
    // Two points that match an edge of the first plate do not make a face to merge with.
    EXPECT_EQ(first.MergeAlongSharedEdge(MakeWorldPlate({{0, 0, 0}, {1, 0, 0}})), 0);
}

TEST(PlateMergeAlongSharedEdge, SquaresThenRedundantPointsGo) {
    Tplate left = MakeWorldPlate({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    const Tplate right = MakeWorldPlate({{1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}});
    ASSERT_EQ(left.MergeAlongSharedEdge(right), 1);
    ExpectWorld(left, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {0, 1, 0}});
    // The ends of the former shared edge, (1,0) and (1,1), now lie in the middle of straight
    // edges, so six points become four.
    left.RemoveRedundantWorldPoints();
    ExpectWorld(left, {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}});
    ExpectViewCleared(left);
    // The capacity comes down to the number of points left.
    EXPECT_EQ(left.GetCapacity(), 4);
}

TEST(PlateRemoveRedundantWorldPoints, RepeatsAndTurnBacks) {
    // A doubled point and a spike out and back along x = 2.
    Tplate plate = MakeWorldPlate(
        {{0, 0, 0}, {2, 0, 0}, {2, 0, 0.0001}, {2, 0.5, 0}, {2, 3, 0}, {2, 1, 0}, {0, 1, 0}});
    // Three points go: the near repeat 0.0001 off in z, (2,0.5) within the edge, and the spike's
    // tip at (2,3).
    plate.RemoveRedundantWorldPoints();
    ExpectWorld(plate, {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}});
}

}  // namespace geometry_platemerge_test_file
