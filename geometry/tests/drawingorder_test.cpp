#include "geometry/drawingorder.h"
#include "geometry/plate.h"
#include "platemaker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace geometry_drawingorder_test_file {

namespace {

// A clockwise view rectangle at depth z.
Tplate Rect(double x1, double y1, double x2, double y2, double z) {
    return MakeWorldPlate({{x1, y1, z}, {x1, y2, z}, {x2, y2, z}, {x2, y1, z}});
}

std::vector<int> Order(const std::vector<const Tplate*>& plates) {
    std::vector<int> out;
    SortPlatesForDrawing(plates.data(), static_cast<int>(plates.size()), out);
    return out;
}

TEST(DrawingOrder, EmptyInputLeavesTheOutputAlone) {
    std::vector<int> out = {4, 5};
    SortPlatesForDrawing(nullptr, 0, out);
    EXPECT_EQ(out, (std::vector<int>{4, 5}));
}

TEST(DrawingOrder, SeparateFacesSortNearestFirst) {
    const Tplate a = Rect(0, 0, 1, 1, 1);
    const Tplate b = Rect(2, 0, 3, 1, 3);
    const Tplate c = Rect(4, 0, 5, 1, 2);
    EXPECT_EQ(Order({&a, &b, &c}), (std::vector<int>{1, 2, 0}));
}

TEST(DrawingOrder, ManyFacesComeOutInDepthOrder) {
    // Separate faces in an order that is already sorted, reversed and mixed.
    std::vector<Tplate> faces;
    for (int k = 0; k < 200; ++k) {
        const double z = (k * 37) % 200;
        faces.push_back(Rect(2.0 * k, 0, 2.0 * k + 1, 1, z));
    }
    std::vector<const Tplate*> ptrs;
    for (const Tplate& f : faces) {
        ptrs.push_back(&f);
    }
    const std::vector<int> out = Order(ptrs);
    ASSERT_EQ(out.size(), faces.size());
    for (std::size_t k = 1; k < out.size(); ++k) {
        EXPECT_GT(faces[out[k - 1]].GetMeanZ(), faces[out[k]].GetMeanZ());
    }
}

TEST(DrawingOrder, AttachedFacesGoBeforeTheirFrontFacingBase) {
    Tplate roof = Rect(0, 0, 4, 4, 0);
    roof.linkRole = Tplate::kLinkBaseFace;
    roof.linkKey1 = 7;
    roof.linkKey2 = 0;
    Tplate module = Rect(1, 1, 2, 2, 0.01);
    module.linkRole = Tplate::kLinkAttached;
    module.linkKey1 = 7;
    module.linkKey2 = 0;
    Tplate other = Rect(10, 10, 11, 11, 5);
    EXPECT_EQ(Order({&module, &roof, &other}), (std::vector<int>{2, 0, 1}));

    // A roof turned away (counter-clockwise in the view) takes no module.
    Tplate away = roof;
    away.Reverse();
    EXPECT_EQ(Order({&module, &away}), (std::vector<int>{1}));
    // Nor does a face with other keys.
    Tplate elsewhere = roof;
    elsewhere.linkKey2 = 1;
    EXPECT_EQ(Order({&module, &elsewhere}), (std::vector<int>{1}));
}

TEST(DrawingOrder, CrossingFacesAreRepairedByTheirDepthAtTheCrossing) {
    // A large face tilted steeply: its mean depth is the greater, but where the
    // small face crosses its outline the small face is nearer.
    const Tplate large = MakeWorldPlate({{0, 0, 10}, {0, 4, 10}, {4, 4, -2}, {4, 0, -2}});
    const Tplate small = Rect(3, 1, 5, 2, 1);
    ASSERT_GT(large.GetMeanZ(), small.GetMeanZ());
    EXPECT_TRUE(IsBehind(large, small));
    EXPECT_FALSE(IsBehind(small, large));
    EXPECT_EQ(Order({&large, &small}), (std::vector<int>{1, 0}));
}

TEST(DrawingOrder, CrossingFacesWithinTheSlackKeepTheMeanOrder) {
    // Depths at the crossings differ by less than 0.0004; the boxes are not
    // nested.
    // A far vertex below the crossings lifts a's mean depth.
    const Tplate a = MakeWorldPlate(
        {{0, 0, 0.0001}, {0, 2, 0.0001}, {2, 2, 0.0001}, {2, 0, 0.0001}, {1, -1, 5}});
    const Tplate b = Rect(1, 1, 3, 3, 0);
    EXPECT_FALSE(IsBehind(a, b));
    EXPECT_FALSE(IsBehind(b, a));
    EXPECT_EQ(Order({&b, &a}), (std::vector<int>{1, 0}));
}

TEST(DrawingOrder, NestedFacesAreDecidedByTheirPlanes) {
    const Tplate big = Rect(0, 0, 4, 4, 1);
    const Tplate inFront = Rect(1, 1, 2, 2, 1.5);
    const Tplate behind = Rect(1, 1, 2, 2, 0.5);
    const Tplate onIt = Rect(1, 1, 2, 2, 1.005);
    EXPECT_TRUE(IsBehindByContainment(big, inFront)); // b inside a, in front
    EXPECT_FALSE(IsBehindByContainment(big, behind));
    EXPECT_FALSE(IsBehindByContainment(big, onIt));  // within 0.01
    EXPECT_TRUE(IsBehindByContainment(behind, big)); // a inside b, b in front
    EXPECT_FALSE(IsBehindByContainment(inFront, big));
    // A big face at a greater mean depth than the small face in front of it is
    // moved behind it.
    const Tplate tilted = MakeWorldPlate({{0, 0, 0}, {0, 4, 8}, {4, 4, 8}, {4, 0, 0}});
    const Tplate near = Rect(1, 0.5, 2, 1, 3);
    ASSERT_GT(tilted.GetMeanZ(), near.GetMeanZ());
    EXPECT_EQ(Order({&tilted, &near}), (std::vector<int>{1, 0}));
}

TEST(DrawingOrder, FacesHidingEachOtherInACycleStillEnd) {
    // Three strips crossing like the sides of a triangle, each in front of the
    // next where they overlap: a before b, b before c, c before a.
    const Tplate a = MakeWorldPlate(
        {{-1, 0, 1 + 1.0 / 3}, {-1, 1, 1 + 1.0 / 3}, {7, 1, 1 - 7.0 / 3}, {7, 0, 1 - 7.0 / 3}});
    const Tplate b =
        MakeWorldPlate({{-0.5, -1, -0.2}, {2.5, 6, 1.2}, {3.5, 6, 1.2}, {0.5, -1, -0.2}});
    const Tplate c = MakeWorldPlate({{5.5, -1, 0}, {2.5, 5, 0}, {3.5, 5, 0}, {6.5, -1, 0}});
    ASSERT_TRUE(IsBehind(b, a));
    ASSERT_TRUE(IsBehind(c, b));
    ASSERT_TRUE(IsBehind(a, c));
    std::vector<int> out = Order({&a, &b, &c});
    std::sort(out.begin(), out.end());
    EXPECT_EQ(out, (std::vector<int>{0, 1, 2}));
}

} // namespace

}  // namespace geometry_drawingorder_test_file
