#include "roofplan/yanemen.h"

#include "roofplan/fpanel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

namespace roofplan_yanemen_test_file {

namespace {

constexpr double kFacePi = std::numbers::pi;

Tplate Outline(std::initializer_list<TPoint3> points) {
    Tplate plate;
    plate.SetPoints(points);
    return plate;
}

TEST(Yanemen, AFlatFace) {
    TYanemen face;
    face.SetPlate(Outline({{2, 3, 1}, {2, 5, 1}, {6, 5, 1}, {6, 3, 1}}));
    EXPECT_EQ(face.tilt, 0.0);
    EXPECT_EQ(face.azimuth, 0.0);
    for (const Tplate* plate : {face.plane_plate.get(), face.turned_plate.get()}) {
        ASSERT_NE(plate, nullptr);
        EXPECT_DOUBLE_EQ(plate->GetMinX(), 0.0);
        EXPECT_DOUBLE_EQ(plate->GetMaxX(), 4.0);
        EXPECT_DOUBLE_EQ(plate->GetMaxY(), 2.0);
        EXPECT_DOUBLE_EQ(plate->GetViewPoint(0).x, 0.0);
        EXPECT_DOUBLE_EQ(plate->GetViewPoint(1).y, 2.0);
    }
    EXPECT_DOUBLE_EQ(face.turned_offset.x, -2.0);
    EXPECT_DOUBLE_EQ(face.turned_offset.y, -3.0);
    EXPECT_DOUBLE_EQ(face.plane_height, 1.0);
    EXPECT_EQ(face.GetKind(), kPlanItemYanemen);
    EXPECT_EQ(face.GetName(), "");
}

TEST(Yanemen, NormalTowardsPlusXAndDownwardNormals) {
    // Falls towards +x: z drops as x grows.
    const Tplate towardsX = Outline({{0, 0, 2}, {0, 4, 2}, {2, 4, 0}, {2, 0, 0}});
    const Tplate reversed = Outline({{2, 0, 0}, {2, 4, 0}, {0, 4, 2}, {0, 0, 2}});
    for (const Tplate* plate : {&towardsX, &reversed}) {
        TYanemen face;
        face.SetPlate(*plate);
        EXPECT_NEAR(face.azimuth, -kFacePi / 2.0, 1e-12);
        EXPECT_NEAR(face.tilt, kFacePi / 4.0, 1e-12);
        // The down-slope points to -y in the turned frame: higher y, higher z.
        const Tplate& turned = *face.turned_plate;
        for (int32_t i = 0; i < turned.GetPointCount(); ++i) {
            const TPoint3& v = turned.GetViewPoint(i);
            EXPECT_NEAR(v.z, v.y, 1e-12);
        }
    }
}

// Random planar faces against the closed forms of their normal: tilt and
// azimuth; every outline point goes plan -> turned -> plane -> turned -> plan
// and back to itself; the turned frame rises by tan(tilt) along y, and the
// plane frame measures y in true length.
TEST(Yanemen, FramesAgreeWithTheNormal) {
    std::mt19937 random(83);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int trial = 0; trial < 300; ++trial) {
        const double tilt = unit(random) * 1.4;
        const double direction = (unit(random) * 2.0 - 1.0) * kFacePi;
        // The plane z = z0 + gx x + gy y with its down-slope towards direction.
        const double g = std::tan(tilt);
        const double gx = -g * std::cos(direction);
        const double gy = -g * std::sin(direction);
        const double z0 = unit(random) * 5.0;
        std::vector<TPoint3> points;
        const int n = 3 + static_cast<int>(unit(random) * 5.0);
        const double cx = unit(random) * 20.0 - 10.0;
        const double cy = unit(random) * 20.0 - 10.0;
        for (int i = 0; i < n; ++i) {
            const double a = 2.0 * kFacePi * i / n;
            const double r = 2.0 + unit(random) * 3.0;
            const double x = cx + r * std::cos(a);
            const double y = cy + r * std::sin(a);
            points.emplace_back(x, y, z0 + gx * x + gy * y);
        }
        Tplate outline;
        outline.SetPointCount(n);
        for (int i = 0; i < n; ++i) {
            outline.points[static_cast<std::size_t>(i)] = points[static_cast<std::size_t>(i)];
        }
        TYanemen face;
        face.SetPlate(outline);
        SCOPED_TRACE(trial);
        EXPECT_NEAR(face.tilt, tilt, 1e-9);
        if (tilt > 1e-6) {
            // The normal (-gx, -gy, 1) seen on the plan.
            double expected = std::atan2(gx, gy);
            double d = face.azimuth - expected;
            d -= 2.0 * kFacePi * std::round(d / (2.0 * kFacePi));
            EXPECT_NEAR(d, 0.0, 1e-9);
        }
        const Tplate& turned = *face.turned_plate;
        const Tplate& plane = *face.plane_plate;
        EXPECT_NEAR(turned.GetMinX(), 0.0, 1e-12);
        EXPECT_NEAR(turned.GetMinY(), 0.0, 1e-12);
        EXPECT_NEAR(plane.GetMinX(), 0.0, 1e-12);
        EXPECT_NEAR(plane.GetMinY(), 0.0, 1e-12);
        for (int i = 0; i < n; ++i) {
            const TPoint3& p = points[static_cast<std::size_t>(i)];
            const TPoint2 q = face.PlanToTurned(TPoint2(p.x, p.y));
            EXPECT_NEAR(q.x, turned.GetViewPoint(i).x, 1e-9);
            EXPECT_NEAR(q.y, turned.GetViewPoint(i).y, 1e-9);
            const TPoint2 back = face.TurnedToPlan(face.PlaneToTurned(face.TurnedToPlane(q)));
            EXPECT_NEAR(back.x, p.x, 1e-9);
            EXPECT_NEAR(back.y, p.y, 1e-9);
            const TPoint3& t0 = turned.GetViewPoint(0);
            const TPoint3& t = turned.GetViewPoint(i);
            EXPECT_NEAR(t.z - t0.z, (t.y - t0.y) * std::tan(tilt), 1e-9);
            // The plane frame's y differences are the turned ones in true length.
            EXPECT_NEAR((plane.GetViewPoint(i).y - plane.GetViewPoint(0).y) * std::cos(tilt),
                        t.y - t0.y, 1e-9);
            EXPECT_NEAR(plane.GetViewPoint(i).x - plane.GetViewPoint(0).x, t.x - t0.x, 1e-9);
        }
    }
}

TEST(Yanemen, CopiesAreDeepAndOtherKindsAreIgnored) {
    TYanemen face;
    face.number = 3;
    face.SetPlate(Outline({{0, 0, 0}, {0, 2, 1}, {3, 2, 1}, {3, 0, 0}}));
    face.installable_areas.push_back(*face.plane_plate);
    TYanemen copy(face);
    EXPECT_EQ(copy.number, 3);
    ASSERT_NE(copy.turned_plate, nullptr);
    EXPECT_NE(copy.turned_plate.get(), face.turned_plate.get());
    EXPECT_EQ(copy.installable_areas.size(), 1u);
    TF_Panel panel(-1);
    EXPECT_EQ(&copy.Assign(&panel), &copy);
    EXPECT_EQ(copy.number, 3);
}

// A module array on a sloping face: its frame is the face's turned frame, and
// its cells' check plates lie in the plane frame of the face's areas.
TEST(Yanemen, ArraysTakeTheFaceFrame) {
    TYanemen face;
    face.number = 1;
    face.SetPlate(Outline({{0, 0, 3}, {0, 4, 5}, {6, 4, 5}, {6, 0, 3}}));
    face.installable_areas.push_back(*face.plane_plate);
    TF_Panel panel(-1);
    panel.mdl_xw = 1.0;
    panel.mdl_yw = 1.0;
    panel.Place(TPoint2(0.5, 0.5), 0, 0, face.GetPanelFace(), true, 0, -1);
    EXPECT_EQ(panel.face_index, 1);
    EXPECT_EQ(panel.face_slope, face.tilt);
    EXPECT_DOUBLE_EQ(panel.face_z0, 3.0);
    ASSERT_NE(panel.cells[0].check_plate, nullptr);
    EXPECT_TRUE(face.CanPlace(*panel.cells[0].check_plate));
    // The cell's plan outline is where the face frame puts it.
    const TPoint2 corner = face.TurnedToPlan(TPoint2(0.5, 0.5));
    EXPECT_NEAR(panel.cells[0].plan_plate->GetViewPoint(0).x, corner.x, 1e-12);
    EXPECT_NEAR(panel.cells[0].plan_plate->GetViewPoint(0).y, corner.y, 1e-12);
    panel.SetModule(-1, 20, 0, false); // off the face
    EXPECT_FALSE(face.CanPlace(*panel.cells[1].check_plate));
    // SetFace re-attaches it to a changed face.
    face.SetPlate(Outline({{0, 0, 1}, {0, 4, 3}, {6, 4, 3}, {6, 0, 1}}));
    panel.SetFace(&face);
    EXPECT_DOUBLE_EQ(panel.face_z0, 1.0);
    EXPECT_NEAR(panel.cells[0].plan_plate->GetViewPoint(0).z, 1.0 + 0.5 * 0.5, 1e-12);

    EXPECT_TRUE(face.ArrayFits(panel, 0.2, 0.2));
    EXPECT_FALSE(face.ArrayFits(panel, 5.5, 0.2));
    TF_Panel rack(-1);
    rack.type = 1;
    rack.mdl_xw = 1.0;
    rack.mdl_yw = 1.0;
    rack.keijo_LR = 3;
    rack.keijo_UD = 1;
    rack.ksha = 60.0;
    EXPECT_TRUE(face.ArrayFits(rack, 2.5, 0.5));
    rack.muki = 90.0; // turned clockwise: it now reaches below the eaves
    EXPECT_FALSE(face.ArrayFits(rack, 2.5, 0.5));
    // A rack stands at most 85 degrees in its footprint, as the item draws it:
    // at 89 degrees it is cos(85) deep, not cos(89), and no longer fits
    // 5 cm below the top of the face.
    rack.muki = 0.0;
    rack.ksha = 89.0;
    EXPECT_FALSE(face.ArrayFits(rack, 2.5, 3.95));
    EXPECT_TRUE(face.ArrayFits(rack, 2.5, 3.9));
}

} // namespace

}  // namespace roofplan_yanemen_test_file
