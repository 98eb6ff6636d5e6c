/*
 * Checks which objects a tracking array could touch as it turns. SweptBox gives a box around the
 * space the array may reach, and CollectTrackingIntersections appends an entry for a tracking
 * array with the objects found near it. The helpers build plates last, once type, tilt and
 * position are set, so that the plates fit them.
 */
#include "document/trackingintersection.h"

#include "model/build.h"
#include "model/panel.h"
#include "model/tests/panel_testutil.h"

#include <gtest/gtest.h>

#include <memory>

namespace document_trackingintersection_test_file {

namespace {

std::unique_ptr<Tpanel> TrackingArray(TTrackingType type, double x, double y) {
    auto p = std::make_unique<Tpanel>();
    panel_test::MakeRectangle(*p, 4, 2);
    p->TrackingType = type;
    p->SetTilt(20);
    p->SetPosition({x, y, 2.0});
    p->MakePlates(0, nullptr);
    return p;
}

std::unique_ptr<Tbuild> BuildingAt(double x, double y) {
    auto b = std::make_unique<Tbuild>();
    b->SetDefaultShape();
    b->SetPosition({x, y, 0.0});
    b->MakePlates(0, nullptr);
    return b;
}

TEST(Cuboid, StrictOverlap) {
    const TCuboid a{{0, 0, 0}, {1, 1, 1}};
    EXPECT_TRUE(a.Overlaps({{0.5, 0.5, 0.5}, {2, 2, 2}}));
    EXPECT_FALSE(a.Overlaps({{1, 0, 0}, {2, 1, 1}}));          // a shared face
    EXPECT_FALSE(a.Overlaps({{1, 1, 1}, {2, 2, 2}}));          // a shared corner
    // The lower z of 5 lies above the upper z of -5, so no z range is left to overlap, although x
    // and y lie inside.
    EXPECT_FALSE(a.Overlaps({{0.5, 0.5, 5}, {0.6, 0.6, -5}})); // inverted
}

// The first tracking array stands close to the second, the fixed array and one building, while the
// other building and the lone array are hundreds of units away.
TEST(TrackingIntersection, CandidatesInOrder) {
    auto first = TrackingArray(PANEL_TUIBI_HOI, 0, 0);
    auto second = TrackingArray(PANEL_TUIBI_BOTH, 3, 0);
    auto lone = TrackingArray(PANEL_TUIBI_HOI, 500, 500);
    auto fixed = TrackingArray(PANEL_TUIBI_NASI, -3, 0);
    auto near = BuildingAt(0, 1);
    auto far = BuildingAt(-400, 300);
    const std::vector<Tbuttai*> objects = {near.get(), first.get(),  fixed.get(),
                                           far.get(),  second.get(), lone.get()};
    // The one entry already there stays at index 0, so the results start at index 1.
    std::vector<TTrackingIntersection> result(1); // not cleared
    TrackingIntersection::CollectTrackingIntersections(
        objects, {first.get(), second.get(), lone.get()}, result);
    ASSERT_GE(result.size(), 2u);
    EXPECT_EQ(result[1].Panel, first.get());
    ASSERT_GE(result[1].Objects.size(), 3u);
    // Other tracking arrays come first, then the remaining objects in list order: the near
    // building stands before the fixed array in the input.
    EXPECT_EQ(result[1].Objects[0], second.get());
    EXPECT_EQ(result[1].Objects[1], near.get());
    EXPECT_EQ(result[1].Objects[2], fixed.get());
    for (const auto& r : result) {
        EXPECT_NE(r.Panel, lone.get());
        if (r.Panel == second.get()) {
            for (const Tbuttai* o : r.Objects) {
                // A pair of tracking arrays is reported once, under the one that comes first, so
                // the second does not name the first again.
                EXPECT_NE(o, first.get());
            }
        }
        for (const Tbuttai* o : r.Objects) {
            EXPECT_NE(o, far.get());
        }
    }

    std::vector<TTrackingIntersection> none;
    TrackingIntersection::CollectTrackingIntersections(objects, {}, none);
    EXPECT_TRUE(none.empty());
}

TEST(TrackingIntersection, TwoAxisBoxReachesBelowTheGround) {
    auto p = TrackingArray(PANEL_TUIBI_BOTH, 0, 0);
    const TCuboid box = TrackingIntersection::SweptBox(*p);
    EXPECT_GT(box.upper.z, 0);
    // The box is mirrored at z = 0, although the array itself stands at a height of 2.
    EXPECT_DOUBLE_EQ(box.lower.z, -box.upper.z);
}

TEST(TrackingIntersection, BoxCoversEveryModulePlate) {
    auto p = TrackingArray(PANEL_TUIBI_KSYA, 0, 0);
    p->RoofMaterialChecked = true; // built module by module
    p->SetTilt(0);
    // The helper built the plates with a tilt of 20 and before the roof material flag was set, so
    // they are built anew.
    p->MakePlates(0, nullptr);
    // With a single plate the loop below would not show that the box covers them all.
    ASSERT_GT(p->PlateCount, 1);
    // Starting values beyond any real coordinate, so the first point replaces all four.
    double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
    for (int i = 0; i < p->PlateCount; ++i) {
        const Tplate& plate = p->Plates[static_cast<std::size_t>(i)];
        for (int k = 0; k < plate.GetPointCount(); ++k) {
            xmin = std::min(xmin, plate.points[static_cast<std::size_t>(k)].x);
            xmax = std::max(xmax, plate.points[static_cast<std::size_t>(k)].x);
            ymin = std::min(ymin, plate.points[static_cast<std::size_t>(k)].y);
            ymax = std::max(ymax, plate.points[static_cast<std::size_t>(k)].y);
        }
    }
    const TCuboid box = TrackingIntersection::SweptBox(*p);
    // Only the covering is checked, with a small margin for rounding; the box may well be larger
    // than the plates.
    EXPECT_LE(box.lower.x, xmin + 1e-9);
    EXPECT_GE(box.upper.x, xmax - 1e-9);
    EXPECT_LE(box.lower.y, ymin + 1e-9);
    EXPECT_GE(box.upper.y, ymax - 1e-9);
}

} // namespace

}  // namespace document_trackingintersection_test_file
