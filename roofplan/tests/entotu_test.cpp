/*
 * Exercises a roof obstacle, TEntotu, against rectangular test faces: placing it from two corner
 * points, the heights and clearances worked out from the face, its solid plates, its record and
 * its drawing. Place is the center: it sets the kind, puts the corners in order and derives values
 * the other calls rely on, so RidgeHeight is set before it. Kind 0 is a chimney, 1 a structure,
 * which may be turned by an angle, and -1 an item that is not placed. Read has no face to work
 * with, so it restores stored values without deriving heights.
 */
#include "roofplan/entotu.h"

#include "core/dvkcanvas.h"
#include "core/recordingcanvas.h"
#include "roofplan/shogai.h"
#include "roofplan/tests/recordfile.h"
#include "roofplan/tests/roofface.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace roofplan_entotu_test_file {

namespace {

using namespace RecordBytes;
using namespace RoofplanTest;

// In radians: the roof rises by tan(0.6), about 0.684, for each unit of y in plan.
constexpr double kTilt = 0.6;

// RidgeHeight goes in first because Place works the top height out from it. The true says that a
// and b are already in the face's frame; the test of the solid plates passes plan points with
// false.
TEntotu Chimney(const TYanemen& face, TPoint2 a, TPoint2 b, double ridgeHeight = 1.0) {
    TEntotu chimney;
    chimney.RidgeHeight = ridgeHeight;
    chimney.Place(a, b, face, true, 0, 0.0);
    return chimney;
}

TEST(Entotu, ANewItemIsNotPlaced) {
    TEntotu item;
    EXPECT_EQ(item.ObstacleKind, -1);
    EXPECT_EQ(item.face_index, -1);
    EXPECT_EQ(item.RidgeHeight, 1.0);
    EXPECT_EQ(item.Angle, 0.0);
    EXPECT_EQ(item.GetKind(), kPlanItemEntotu);
    EXPECT_EQ(item.GetName(), "建屋");
    item.ObstacleKind = 0;
    EXPECT_EQ(item.GetName(), "Chimney");
    item.ObstacleKind = -1;
    EXPECT_EQ(item.BuildPlates(0, false), 0);
}

TEST(Entotu, PlacingAChimney) {
    const TYanemen face = TurnedRectangleFace(10.0, 6.0, kTilt, 0.0, 2.0, TPoint2(0, 0), 1);
    // Opposite corners in either pairing have to end as A = (2, 1), the lowest x and y, and B =
    // (4, 3), the highest.
    for (const auto& pair : {std::array<TPoint2, 2>{TPoint2(4, 3), TPoint2(2, 1)},
                             std::array<TPoint2, 2>{TPoint2(2, 3), TPoint2(4, 1)}}) {
        const TEntotu chimney = Chimney(face, pair[0], pair[1], 0.8);
        EXPECT_EQ(chimney.ObstacleKind, 0);
        EXPECT_EQ(chimney.face_index, 1);
        EXPECT_EQ(chimney.CornerA.x, 2.0);
        EXPECT_EQ(chimney.CornerA.y, 1.0);
        EXPECT_EQ(chimney.CornerB.x, 4.0);
        EXPECT_EQ(chimney.CornerB.y, 3.0);
        // The face starts at height 2 and climbs with y, so the roof is at 2 + t under corner A (y
        // 1) and at 2 + 3t under B (y 3). EavesHeight is the top measured from the roof at A: 2t +
        // 0.8.
        const double t = std::tan(kTilt);
        EXPECT_NEAR(chimney.RoofZA, 2.0 + t, 1e-12);
        EXPECT_NEAR(chimney.RoofZB, 2.0 + 3.0 * t, 1e-12);
        EXPECT_NEAR(chimney.EavesHeight, 2.0 * t + 0.8, 1e-12);
        EXPECT_NEAR(chimney.TopHeight, chimney.RoofZB + 0.8, 1e-12);
        EXPECT_DOUBLE_EQ(chimney.RightClearance, 6.0);
        EXPECT_NEAR(chimney.RidgeClearance, 3.0, 1e-12);
    }
    // Sides of 0.0002 and 0.0003 are too thin. Place then unsets even an item that was placed
    // before and drops its plan plate, so a caller has to look at ObstacleKind afterwards.
    for (const auto& pair : {std::array<TPoint2, 2>{TPoint2(2, 1), TPoint2(2.0002, 3)},
                             std::array<TPoint2, 2>{TPoint2(2, 1), TPoint2(4, 1.0003)}}) {
        TEntotu chimney = Chimney(face, TPoint2(2, 1), TPoint2(4, 3));
        chimney.Place(pair[0], pair[1], face, true, 0, 0.0);
        EXPECT_EQ(chimney.ObstacleKind, -1);
        EXPECT_EQ(chimney.PlanPlate.get(), nullptr);
    }
}

TEST(Entotu, TheRidgeSideHeightUsedIsAtLeastATenth) {
    const TYanemen face = TurnedRectangleFace(10.0, 6.0, kTilt);
    const TEntotu chimney = Chimney(face, TPoint2(2, 1), TPoint2(4, 3), 0.05);
    // The value given is kept and recorded as 0.05; the top height uses 0.1 in its place.
    EXPECT_EQ(chimney.RidgeHeight, 0.05);
    EXPECT_NEAR(chimney.TopHeight, chimney.RoofZB + 0.1, 1e-12);
    std::string bytes = Written([&](HBINFILE f) { chimney.Write(f); });
    // Section 2 takes 16 bytes and section 3 takes 40; 8 more for the header of section 4 lead to
    // the value.
    EXPECT_EQ(bytes.substr(16 + 40 + 8, 8), F64(0.05));
}

TEST(Entotu, AStructureTurnedByItsAngle) {
    const TYanemen roof = TurnedRectangleFace(20.0, 20.0, 0.0);
    TEntotu structure;
    structure.Place(TPoint2(5, 5), TPoint2(15, 5), roof, false, 1, 30.0);
    EXPECT_EQ(structure.ObstacleKind, 1);
    // The two points span a diagonal of length 10; at 30 degrees it splits into a width of 10 cos
    // 30 = 8.66 and a depth of 10 sin 30 = 5.
    EXPECT_NEAR(structure.Width, 8.660254, 1e-6);
    EXPECT_NEAR(structure.Depth, 5.0, 1e-12);
    EXPECT_NEAR(structure.CornerA.x, 5.0, 1e-12);
    EXPECT_NEAR(structure.CornerA.y, 5.0, 1e-12);
    EXPECT_NEAR(structure.CornerB.x, 15.0, 1e-12);
    EXPECT_NEAR(structure.CornerB.y, 5.0, 1e-12);
    // Clearances of a structure are measured from corner A.
    EXPECT_NEAR(structure.RightClearance, 15.0, 1e-12);
    EXPECT_NEAR(structure.RidgeClearance, 15.0, 1e-12);
    EXPECT_EQ(structure.HitRect.angle, 30.0);
    // Its footprint is the turned rectangle: the third corner is B.
    const Tplate& turned = *structure.TurnedPlate;
    ASSERT_EQ(turned.GetPointCount(), 4);
    EXPECT_NEAR(turned.GetViewPoint(2).x, 15.0, 1e-9);
    EXPECT_NEAR(turned.GetViewPoint(2).y, 5.0, 1e-9);
    // Shoelace sum over the four corners, twice the area. Its sign depends on the direction of
    // travel, hence the fabs.
    double area = 0.0;
    for (int32_t i = 0; i < 4; ++i) {
        const TPoint3& a = turned.GetViewPoint(i);
        const TPoint3& b = turned.GetViewPoint((i + 1) % 4);
        area += a.x * b.y - b.x * a.y;
    }
    EXPECT_NEAR(std::fabs(area) / 2.0, 8.660254 * 5.0, 1e-5);
    structure.UpdateHitRect();
    EXPECT_NEAR(structure.HitRect.diagonal.start.x, 5.0, 1e-9);
    EXPECT_NEAR(structure.HitRect.diagonal.end.x, 15.0, 1e-9);
    // A structure must lie in the face's plan outline.
    EXPECT_TRUE(structure.FitsInFace(*structure.PlanPlate, roof, false));
    // Shifted by 8, the corner at x 15 would lie at 23, beyond the face's 20.
    Tplate beyond = *structure.PlanPlate;
    beyond.MoveView(TPoint2(8.0, 0.0));
    EXPECT_FALSE(structure.FitsInFace(beyond, roof, false));
}

TEST(Entotu, ThreeDPlatesStandOnTheRoof) {
    const TYanemen face = TurnedRectangleFace(10.0, 6.0, kTilt, 0.7, 1.0, TPoint2(-3, 4));
    TEntotu chimney;
    // The face is turned and shifted, so the corners are first taken to plan; Place with false
    // must bring them back to (2, 1) and (3, 2).
    const TPoint2 a = face.TurnedToPlan(TPoint2(2, 1));
    const TPoint2 b = face.TurnedToPlan(TPoint2(3, 2));
    chimney.Place(a, b, face, false, 0, 0.0);
    EXPECT_NEAR(chimney.CornerA.x, 2.0, 1e-9);
    EXPECT_NEAR(chimney.CornerB.y, 2.0, 1e-9);
    EXPECT_EQ(chimney.BuildPlates(4, true), 0);
    EXPECT_EQ(chimney.SolidPlateCount, 0);
    ASSERT_EQ(chimney.BuildPlates(4, false), 5);
    for (int k = 0; k < 5; ++k) {
        const Tplate& plate = *chimney.SolidPlates[static_cast<std::size_t>(k)];
        EXPECT_EQ(plate.GetPointCount(), 4);
        EXPECT_EQ(plate.objectKind, 4);
        EXPECT_EQ(plate.kind, 4);
        EXPECT_EQ(plate.objectIndex, 4);
        EXPECT_EQ(plate.linkRole, Tplate::kLinkWall);
    }
    // Wall 0 starts at corner A, 0.0004 above the roof, and rises to the top.
    const Tplate& wall = *chimney.SolidPlates[0];
    EXPECT_NEAR(wall.points[0].x, a.x, 1e-9);
    // The solid's points carry the plan's y with its sign turned.
    EXPECT_NEAR(wall.points[0].y, -a.y, 1e-9);
    EXPECT_NEAR(wall.points[0].z, chimney.RoofZA + 0.0004, 1e-12);
    EXPECT_NEAR(wall.points[1].z, chimney.TopHeight, 1e-12);
    const Tplate& top = *chimney.SolidPlates[4];
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(top.points[static_cast<std::size_t>(i)].z, chimney.TopHeight, 1e-12);
    }
    // The footprint in the face's plane frame: y in true length.
    const Tplate& plane = *chimney.PlaneFramePlate;
    EXPECT_NEAR(plane.GetMinX(), 2.0, 1e-6);
    EXPECT_NEAR(plane.GetMinY(), 1.0 / std::cos(kTilt), 1e-6);
    EXPECT_NEAR(plane.GetMaxY(), 2.0 / std::cos(kTilt), 1e-6);
    EXPECT_TRUE(plane.IsClockwise(false));
}

TEST(Entotu, RecordOfAPlacedChimney) {
    const TYanemen face = TurnedRectangleFace(10.0, 6.0, kTilt, 0.0, 0.0, TPoint2(0, 0), 3);
    const TEntotu chimney = Chimney(face, TPoint2(2, 1), TPoint2(4, 3), 1.5);
    const std::string expected = Section(2, Le32(0) + Le32(3)) +
                                 Section(3, F64(2) + F64(1) + F64(4) + F64(3)) +
                                 Section(4, F64(1.5)) + Section(5, F64(0.0)) + EndSection();
    ASSERT_EQ(expected.size(), 96u);
    int32_t written = 0;
    EXPECT_EQ(Written([&](HBINFILE f) { written = chimney.Write(f); }), expected);
    EXPECT_EQ(written, 96);
    // The second variant opens with a section of the foreign tag 7, which the read has to pass
    // over and which does not come back on writing.
    for (const std::string& bytes : {expected, Section(7, F64(9)) + expected}) {
        TScratchFile file;
        Load(file, bytes);
        TEntotu read;
        ASSERT_TRUE(read.Read(file));
        EXPECT_EQ(Written([&](HBINFILE f) { read.Write(f); }), expected);
        EXPECT_EQ(read.TopHeight, 0.0); // nothing derived
    }
    // Section 3 claims 999 bytes and has none, so Read reports failure.
    TScratchFile damaged;
    Load(damaged, Section(2, Le32(0) + Le32(3)) + Le32(3) + Le32(999));
    TEntotu read;
    EXPECT_FALSE(read.Read(damaged));
    EXPECT_EQ(read.face_index, 3); // what came before the damage stays read
}

TEST(Entotu, CopiesAssignSnapLinesAndFitting) {
    const TYanemen face = TurnedRectangleFace(10.0, 6.0, kTilt);
    TEntotu chimney = Chimney(face, TPoint2(2, 1), TPoint2(4, 3));
    const TEntotu copy(chimney);
    EXPECT_DOUBLE_EQ(copy.TopHeight, chimney.TopHeight);
    ASSERT_NE(copy.TurnedPlate.get(), nullptr);
    EXPECT_NE(copy.TurnedPlate.get(), chimney.TurnedPlate.get());
    TShogai area;
    chimney.Assign(&area);
    EXPECT_EQ(chimney.ObstacleKind, 0);
    std::vector<double> xs;
    // 3.0001 is close enough to corner B's y of 3 to count as the same snap line, so 1.0 is the
    // one value added.
    std::vector<double> ys = {3.0001};
    chimney.CollectSnapLines(xs, ys);
    EXPECT_EQ(xs, (std::vector<double>{2.0, 4.0}));
    EXPECT_EQ(ys, (std::vector<double>{3.0001, 1.0}));
    Tplate candidate;
    candidate.SetRect(8.0, 4.0, 9.9, 5.9);
    EXPECT_TRUE(chimney.FitsInFace(candidate, face, true));
    candidate.SetRect(8.0, 4.0, 10.5, 5.9);
    EXPECT_FALSE(chimney.FitsInFace(candidate, face, true));
}

TEST(Entotu, Drawing) {
    const TYanemen face = TurnedRectangleFace(10.0, 6.0, kTilt);
    const TEntotu chimney = Chimney(face, TPoint2(2, 1), TPoint2(4, 3));
    TRecordingCanvasBackend surface;
    TDvkCanvas canvas;
    canvas.SetHandle(&surface);
    canvas.SetTransform(50, -1, 50, -1, 0, 0, 800, 600);
    chimney.Draw(canvas, 50.0, false, false, false, false);
    EXPECT_EQ(surface.Count(TCanvasCall::Polygon), 0u);
    const auto rects = surface.Of(TCanvasCall::Rectangle);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].brush.Color, 0x808000u);
    EXPECT_EQ(rects[0].brush.Style, bsDiagCross);
    // Without this the rectangle of the first call would be counted with the five of the second.
    surface.Clear();
    chimney.Draw(canvas, 50.0, true, false, true, true);
    const auto polygons = surface.Of(TCanvasCall::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0].brush.Color, 0x0000FFu);
    EXPECT_EQ(surface.Count(TCanvasCall::Rectangle), 5u);
}

} // namespace

}  // namespace roofplan_entotu_test_file
