/*
 * Checks a dormer from placement on a roof face to its plates, record and drawing. Place sorts two
 * picked corners into the face's turned frame and derives slopes, heights and clearances, and
 * FitToFace derives them again after a field has been changed. BuildPlates then turns those stored
 * values into 3D plates, so it yields nothing until a dormer sits on a sloped face. Read restores
 * the stored fields alone, which leaves the derived ones at zero until the dormer is fitted.
 * Expected values are worked out from the footprint and the tangent of the slope.
 */
#include "roofplan/demado.h"

#include "core/dvkcanvas.h"
#include "core/recordingcanvas.h"
#include "roofplan/entotu.h"
#include "roofplan/tests/recordfile.h"
#include "roofplan/tests/roofface.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>

namespace roofplan_demado_test_file {

namespace {

using namespace RecordBytes;
using namespace RoofplanTest;

// In radians; the roof rises by tan(kSlope) for each metre of plan depth.
constexpr double kSlope = 0.5;
// A right angle less 0.0004, the steepest slope a record may give; the tangent stays finite there.
constexpr double kUpperSlope = 1.5703963267948966;

// The Part's example: width 2, depth 3, front corner at y 1, on a face of
// slope kSlope with its eaves at height 0.
TDemado ExampleDormer(const TYanemen& face) {
    TDemado dormer;
    // The far corner is passed first, so the tests built on this dormer also rely on Place sorting
    // the corners. The final true says the points are already in the face's turned frame; with
    // false they are plan points and are turned first.
    dormer.Place(TPoint2(3.0, 4.0), TPoint2(1.0, 1.0), face, true);
    return dormer;
}

TEST(Demado, ANewDormerIsNotPlaced) {
    // -1 marks an unset kind, face and slope, whereas the overhangs start at a usable 0.2.
    const TDemado dormer;
    EXPECT_EQ(dormer.DormerKind, -1);
    EXPECT_EQ(dormer.face_index, -1);
    EXPECT_EQ(dormer.RoofSlope, -1.0);
    EXPECT_EQ(dormer.SecondSlope, -1.0);
    EXPECT_EQ(dormer.SideOverhang, 0.2);
    EXPECT_EQ(dormer.FrontOverhang, 0.2);
    EXPECT_FALSE(dormer.OwnSettings);
    EXPECT_EQ(dormer.GetKind(), kPlanItemDemado);
    EXPECT_EQ(dormer.GetName(), "Domer");
    TDemado copy;
    // Without a face there is nothing to build from, and the call reports zero plates instead of
    // failing.
    EXPECT_EQ(copy.BuildPlates(0, false), 0);
}

TEST(Demado, PlacingTakesCornersInAnyOrder) {
    // The last argument is the face's number, which Place must store as face_index.
    const TYanemen face = TurnedRectangleFace(10.0, 6.0, kSlope, 0.0, 0.0, TPoint2(0, 0), 2);
    // The same rectangle named by both of its diagonals, in both directions. CornerA must come out
    // as the minimum of x and y and CornerB as the maximum, even when neither picked point is one
    // of those corners, as with (1, 4) and (3, 1).
    const TPoint2 corners[][2] = {
        {{1, 1}, {3, 4}}, {{3, 4}, {1, 1}}, {{1, 4}, {3, 1}}, {{3, 1}, {1, 4}}};
    for (const auto& pair : corners) {
        TDemado dormer;
        dormer.Place(pair[0], pair[1], face, true);
        EXPECT_EQ(dormer.DormerKind, 0);
        EXPECT_EQ(dormer.face_index, 2);
        EXPECT_EQ(dormer.CornerA.x, 1.0);
        EXPECT_EQ(dormer.CornerA.y, 1.0);
        EXPECT_EQ(dormer.CornerB.x, 3.0);
        EXPECT_EQ(dormer.CornerB.y, 4.0);
    }
    // Corners sharing an x or a y (within 0.0004) clear the dormer.
    for (const auto& pair : {std::array<TPoint2, 2>{TPoint2(1, 1), TPoint2(1.0003, 4)},
                             std::array<TPoint2, 2>{TPoint2(1, 1), TPoint2(3, 1.0001)}}) {
        // Begins with a placed dormer, so that the -1 values and the null plate below prove a
        // reset and not just an untouched new object.
        TDemado dormer = ExampleDormer(face);
        dormer.Place(pair[0], pair[1], face, true);
        EXPECT_EQ(dormer.DormerKind, -1);
        EXPECT_EQ(dormer.face_index, -1);
        EXPECT_EQ(dormer.OutlinePlanPlate.get(), nullptr);
    }
}

TEST(Demado, TheHeightsOfThePartsExample) {
    const TYanemen face = TurnedRectangleFace(10.0, 6.0, kSlope);
    const TDemado dormer = ExampleDormer(face);
    const double t = std::tan(kSlope);
    EXPECT_NEAR(dormer.RoofSlope, kSlope, 1e-12);
    EXPECT_NEAR(dormer.SecondSlope, kSlope, 1e-12);
    // The dormer's eaves meet the roof at the back corner, y 4, hence 4t. The front wall stands
    // behind the front edge by the overhang, at 1 + 0.2 = 1.2, so its foot is at 1.2t. The ridge
    // rises over half the width, 1 m, at the dormer's own slope, giving 5t in total.
    EXPECT_NEAR(dormer.DormerEavesZ, 4.0 * t, 1e-12);
    EXPECT_NEAR(dormer.WallFootZ, 1.2 * t, 1e-12);
    EXPECT_NEAR(dormer.RidgeZ, 4.0 * t + std::tan(dormer.RoofSlope), 1e-12);
    EXPECT_DOUBLE_EQ(dormer.Width, 2.0);
    EXPECT_DOUBLE_EQ(dormer.Depth, 3.0);
    // Distances from the footprint (x 1 to 3, y 1 to 4) to the edges of the 10 x 6 face: 1 on the
    // left, 10 - 3 = 7 on the right, 1 to the eaves and 6 - 4 = 2 to the ridge.
    EXPECT_DOUBLE_EQ(dormer.LeftClearance, 1.0);
    EXPECT_DOUBLE_EQ(dormer.RightClearance, 7.0);
    EXPECT_DOUBLE_EQ(dormer.EavesClearance, 1.0);
    EXPECT_NEAR(dormer.RidgeClearance, 2.0, 1e-12);
    // SlopeCornerB measures y along the slope, so the plan depth is divided by the cosine.
    EXPECT_NEAR(dormer.SlopeCornerB.y, 4.0 / std::cos(kSlope), 1e-12);
}

TEST(Demado, TheSlopeFollowsTheFaceUnlessOwnSettings) {
    const TYanemen face = TurnedRectangleFace(10.0, 6.0, kSlope);
    TDemado dormer = ExampleDormer(face);
    // Without OwnSettings a slope written by hand does not survive the next fit.
    dormer.RoofSlope = 0.9;
    dormer.FitToFace(face);
    EXPECT_NEAR(dormer.RoofSlope, kSlope, 1e-12);
    dormer.OwnSettings = true;
    dormer.RoofSlope = 0.9;
    dormer.FitToFace(face);
    EXPECT_EQ(dormer.RoofSlope, 0.9);
    EXPECT_NEAR(dormer.RidgeZ, dormer.DormerEavesZ + std::tan(0.9), 1e-12);
    dormer.RoofSlope = 0.0001; // unset: follows the face even so
    dormer.FitToFace(face);
    EXPECT_NEAR(dormer.RoofSlope, kSlope, 1e-12);
}

TEST(Demado, OverhangsBeyondTheFootprintAreCorrectedWhenPlaced) {
    const TYanemen face = TurnedRectangleFace(10.0, 6.0, kSlope);
    TDemado dormer;
    // The footprint is 0.3 wide and 0.2 deep, so two side overhangs of 0.2 would cross and the
    // front one would use up the whole depth. The corrected values come to a fifth of the width,
    // 0.06, and a quarter of the depth, 0.05.
    dormer.Place(TPoint2(1.0, 1.0), TPoint2(1.3, 1.2), face, true);
    EXPECT_NEAR(dormer.SideOverhang, 0.06, 1e-12);
    EXPECT_NEAR(dormer.FrontOverhang, 0.05, 1e-12);
    // The build reads the stored values and changes none of them.
    const TDemado before = dormer;
    EXPECT_EQ(dormer.BuildPlates(3, false), 5);
    EXPECT_EQ(dormer.SideOverhang, before.SideOverhang);
    EXPECT_EQ(dormer.FrontOverhang, before.FrontOverhang);
    // The wall foot uses the corrected overhang: y = 1.0 + 0.05.
    EXPECT_NEAR(dormer.WallFootZ, std::tan(kSlope) * 1.05, 1e-12);
}

TEST(Demado, ThreeDPlates) {
    const TYanemen face = TurnedRectangleFace(10.0, 6.0, kSlope);
    TDemado dormer = ExampleDormer(face);
    // With true as the second argument no plates are made, even for a placed dormer.
    EXPECT_EQ(dormer.BuildPlates(7, true), 0);
    EXPECT_EQ(dormer.SolidPlateCount, 0);
    ASSERT_EQ(dormer.BuildPlates(7, false), 5);
    EXPECT_EQ(dormer.SolidPlateCount, 5);
    // Three walls, then two roof halves. The front wall has five points because it includes the
    // gable, and a side wall is a triangle because its top runs back until it meets the roof.
    const int32_t counts[5] = {3, 5, 3, 4, 4};
    for (int k = 0; k < 5; ++k) {
        const Tplate& plate = *dormer.SolidPlates[static_cast<std::size_t>(k)];
        EXPECT_EQ(plate.GetPointCount(), counts[k]) << k;
        EXPECT_EQ(plate.objectIndex, 7);
        EXPECT_EQ(plate.objectKind, 4);
        EXPECT_EQ(plate.kind, 4);
        EXPECT_EQ(plate.linkRole, k < 3 ? Tplate::kLinkWall : Tplate::kLinkBaseFace);
        for (int32_t i = 0; i < plate.GetPointCount(); ++i) {
            // The model keeps y negated; the view shows the plan.
            EXPECT_EQ(plate.GetViewPoint(i).y, -plate.points[static_cast<std::size_t>(i)].y);
        }
    }
    const double t = std::tan(kSlope);
    // The ridge's back end lies 0.0004 in front of where it meets the roof.
    const Tplate& left = *dormer.SolidPlates[3];
    // RidgeZ is 5t, so the ridge would reach the roof at y = 5 and ends at 4.9996. Its x is the
    // middle of 1 and 3.
    const TPoint3& ridgeBack = left.points[0];
    EXPECT_NEAR(ridgeBack.x, 2.0, 1e-12);
    EXPECT_NEAR(-ridgeBack.y, dormer.RidgeZ / t - 0.0004, 1e-12);
    EXPECT_NEAR(ridgeBack.z, dormer.RidgeZ, 1e-12);
    // The wall feet lie 0.0004 above the roof.
    const Tplate& front = *dormer.SolidPlates[1];
    EXPECT_NEAR(front.points[1].z, dormer.WallFootZ + 0.0004, 1e-12);
    EXPECT_NEAR(-front.points[1].y, 1.2, 1e-12);
    EXPECT_NEAR(front.points[4].z, dormer.RidgeZ - 0.0004, 1e-12); // the gable's apex

    dormer.DormerKind = 1; // from a record: no gable triangle
    ASSERT_EQ(dormer.BuildPlates(7, false), 5);
    EXPECT_EQ(dormer.SolidPlates[1]->GetPointCount(), 4);
}

TEST(Demado, PlatesOnATurnedFaceComeBackToThePlan) {
    const double azimuth = 2.2;
    const TYanemen face = TurnedRectangleFace(8.0, 5.0, 0.4, azimuth, 1.5, TPoint2(3, -2));
    ASSERT_NEAR(face.azimuth, azimuth, 1e-9);
    TDemado dormer;
    // The corners are chosen in the turned frame and converted to the plan, so that Place, given
    // false, must undo the rotation and the offset to find 2, 1 and 4, 3 again.
    const TPoint2 planA = face.TurnedToPlan(TPoint2(2.0, 1.0));
    const TPoint2 planB = face.TurnedToPlan(TPoint2(4.0, 3.0));
    dormer.Place(planA, planB, face, false);
    EXPECT_NEAR(dormer.CornerA.x, 2.0, 1e-9);
    EXPECT_NEAR(dormer.CornerA.y, 1.0, 1e-9);
    EXPECT_NEAR(dormer.CornerB.x, 4.0, 1e-9);
    EXPECT_NEAR(dormer.CornerB.y, 3.0, 1e-9);
    // PlanBox is aligned with the plan's axes. At this azimuth CornerA need not have the smaller
    // plan x or y, so the expected values take the minimum and maximum of both points.
    EXPECT_NEAR(dormer.PlanBox.start.x, std::min(planA.x, planB.x), 1e-9);
    EXPECT_NEAR(dormer.PlanBox.end.y, std::max(planA.y, planB.y), 1e-9);
    // The footprint's plan plate has the picked corners among its vertices.
    const Tplate& plan = *dormer.FootprintPlanPlate;
    ASSERT_EQ(plan.GetPointCount(), 4);
    EXPECT_NEAR(plan.GetViewPoint(2).x, planA.x, 1e-9);
    EXPECT_NEAR(plan.GetViewPoint(2).y, planA.y, 1e-9);
    EXPECT_NEAR(plan.GetViewPoint(0).x, planB.x, 1e-9);
    // The outline in the face's plane frame: the turned y in true length
    // (its own plane leans by the 0.0004 shifts of two vertices).
    const Tplate& shifted = *dormer.OutlineShiftedPlate;
    ASSERT_EQ(shifted.GetPointCount(), 5);
    EXPECT_NEAR(shifted.GetViewPoint(2).x, 2.0, 1e-5);
    EXPECT_NEAR(shifted.GetViewPoint(2).y, 1.0 / std::cos(0.4), 1e-5);
    EXPECT_TRUE(shifted.IsClockwise(false));
    // A 3D point is the plan point with y negated.
    ASSERT_EQ(dormer.BuildPlates(0, false), 5);
    const TPoint3& eavesFront = dormer.SolidPlates[3]->points[2]; // p7: CornerA
    EXPECT_NEAR(eavesFront.x, planA.x, 1e-9);
    EXPECT_NEAR(eavesFront.y, -planA.y, 1e-9);
    EXPECT_NEAR(eavesFront.z, dormer.DormerEavesZ, 1e-9);
}

TEST(Demado, OnAFlatFaceNothingIsBuilt) {
    const TYanemen sloped = TurnedRectangleFace(10.0, 6.0, kSlope);
    // The sloped face comes first so that plates exist to be dropped. On a flat face the tangent
    // is zero, and the point where the ridge meets the roof, RidgeZ / t, has no value.
    TDemado dormer = ExampleDormer(sloped);
    ASSERT_NE(dormer.OutlineShiftedPlate.get(), nullptr);
    const TYanemen flat = TurnedRectangleFace(10.0, 6.0, 0.0);
    dormer.SetFace(const_cast<TYanemen*>(&flat));
    EXPECT_EQ(dormer.OutlineShiftedPlate.get(), nullptr);
    EXPECT_EQ(dormer.FootprintPlanPlate.get(), nullptr);
    EXPECT_EQ(dormer.BuildPlates(0, false), 0);
    EXPECT_EQ(dormer.SolidPlateCount, 0);
}

TEST(Demado, RecordOfAPlacedDormer) {
    const TYanemen face = TurnedRectangleFace(10.0, 6.0, kSlope, 0.0, 0.0, TPoint2(0, 0), 1);
    TDemado dormer = ExampleDormer(face);
    dormer.OwnSettings = true;
    dormer.RoofSlope = 0.7;
    dormer.SecondSlope = 0.6;
    dormer.SideOverhang = 0.3;
    // Section 2 holds the kind and face index, section 3 the two corners, and section 4 the
    // own-settings flag, side and front overhang, then roof and second slope. The payloads take 8
    // + 32 + 36 = 76 bytes; the other 32 of the 108 are section framing.
    const std::string expected =
        Section(2, Le32(0) + Le32(1)) + Section(3, F64(1) + F64(1) + F64(3) + F64(4)) +
        Section(4, Le32(1) + F64(0.3) + F64(0.2) + F64(0.7) + F64(0.6)) + EndSection();
    ASSERT_EQ(expected.size(), 108u);
    int32_t written = 0;
    EXPECT_EQ(Written([&](HBINFILE f) { written = dormer.Write(f); }), expected);
    EXPECT_EQ(written, 108);

    // Read back, and read the same with a section of a tag it does not know.
    const std::string foreign = Section(9, "xyz") + expected;
    for (const std::string& bytes : {expected, foreign}) {
        TScratchFile file;
        Load(file, bytes);
        TDemado read;
        ASSERT_TRUE(read.Read(file));
        EXPECT_EQ(BinTell(file), static_cast<int32_t>(bytes.size()));
        EXPECT_EQ(Written([&](HBINFILE f) { read.Write(f); }), expected);
        EXPECT_TRUE(read.OwnSettings);
        EXPECT_EQ(read.face_index, 1);
        EXPECT_EQ(read.Width, 0.0); // nothing derived
    }
    // A copy made before the dormer is fitted keeps the stored slopes, also
    // those that follow the face.
    const std::string following =
        Section(2, Le32(0) + Le32(1)) + Section(3, F64(1) + F64(1) + F64(3) + F64(4)) +
        Section(4, Le32(0) + F64(0.2) + F64(0.2) + F64(0.46) + F64(0.46)) + EndSection();
    TScratchFile file;
    Load(file, following);
    TDemado read;
    ASSERT_TRUE(read.Read(file));
    const TDemado copy(read);
    EXPECT_EQ(Written([&](HBINFILE f) { copy.Write(f); }), following);
}

TEST(Demado, RecordSlopesAreBroughtIntoRange) {
    const struct {
        double stored;
        double read;
    } cases[] = {
        {2.0, kUpperSlope}, {0.0, 0.0004}, {-1.0, 0.0004}, {std::nan(""), 0.0004}, {0.8, 0.8}};
    for (const auto& c : cases) {
        const std::string bytes =
            Section(2, Le32(0) + Le32(0)) +
            Section(4, Le32(7) + F64(0.2) + F64(0.2) + F64(c.stored) + F64(c.stored)) +
            EndSection();
        TScratchFile file;
        Load(file, bytes);
        TDemado read;
        ASSERT_TRUE(read.Read(file));
        EXPECT_EQ(read.RoofSlope, c.read) << c.stored;
        EXPECT_EQ(read.SecondSlope, c.read) << c.stored;
        EXPECT_TRUE(read.OwnSettings); // any non-zero
    }
    // A damaged record says so.
    TScratchFile file;
    // Section 2 announces 500 bytes but four follow, so Read must return false.
    Load(file, Le32(2) + Le32(500) + Le32(0));
    TDemado read;
    EXPECT_FALSE(read.Read(file));
}

TEST(Demado, CopiesAssignAndSnapLines) {
    const TYanemen face = TurnedRectangleFace(10.0, 6.0, kSlope);
    TDemado dormer = ExampleDormer(face);
    dormer.selected = true;
    const TDemado copy(dormer);
    EXPECT_EQ(copy.CornerB.y, 4.0);
    EXPECT_TRUE(copy.selected);
    ASSERT_NE(copy.OutlinePlanPlate.get(), nullptr);
    // The copy owns a plate of its own; a shared pointer would tie the two dormers' lifetimes
    // together.
    EXPECT_NE(copy.OutlinePlanPlate.get(), dormer.OutlinePlanPlate.get());
    EXPECT_EQ(copy.SolidPlateCount, 0);
    EXPECT_DOUBLE_EQ(copy.DormerEavesZ, dormer.DormerEavesZ);

    TDemado other = dormer;
    TEntotu chimney;
    // Assigning from another kind of plan item must leave the dormer as it was.
    other.Assign(&chimney);
    EXPECT_EQ(other.DormerKind, 0);
    EXPECT_EQ(other.CornerB.x, 3.0);

    // The list already has 1.0003, which lies within 0.0004 of the corner's x of 1.0, so that line
    // counts as a duplicate and 3.0 alone is appended. The empty y list receives both 1.0 and 4.0.
    std::vector<double> xs = {1.0003};
    std::vector<double> ys;
    dormer.CollectSnapLines(xs, ys);
    EXPECT_EQ(xs, (std::vector<double>{1.0003, 3.0}));
    EXPECT_EQ(ys, (std::vector<double>{1.0, 4.0}));
}

TEST(Demado, FitsInFace) {
    const TYanemen face = TurnedRectangleFace(10.0, 6.0, kSlope, 0.0, 0.0, TPoint2(5, 5));
    const TDemado dormer = ExampleDormer(face);
    Tplate inside;
    inside.SetRect(1.0, 1.0, 3.0, 4.0);
    EXPECT_TRUE(dormer.FitsInFace(inside, face, true));
    Tplate across;
    // Reaches x = 11 on a face 10 wide, so part of it lies off the face.
    across.SetRect(8.0, 1.0, 11.0, 4.0);
    EXPECT_FALSE(dormer.FitsInFace(across, face, true));
    // The same rectangle given on the plan.
    inside.MoveView(TPoint2(5, 5));
    EXPECT_TRUE(dormer.FitsInFace(inside, face, false));
}

TEST(Demado, Drawing) {
    const TYanemen face = TurnedRectangleFace(10.0, 6.0, kSlope);
    TDemado dormer = ExampleDormer(face);
    // Declared before the canvas that is given its address, so it is destroyed after it.
    TRecordingCanvasBackend surface;
    TDvkCanvas canvas;
    canvas.SetHandle(&surface);
    canvas.SetTransform(50, -1, 50, -1, 0, 0, 800, 600);
    dormer.Draw(canvas, 50.0, false, false, false, false);
    const auto polygons = surface.Of(TCanvasCall::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    // Colours keep red in the low byte: 0xFF0000 is a blue pen, and the fill is white.
    EXPECT_EQ(polygons[0].pen.Color, 0xFF0000u);
    EXPECT_EQ(polygons[0].brush.Color, 0xFFFFFFu);
    EXPECT_EQ(polygons[0].points.size(), 5u);
    EXPECT_EQ(surface.Count(TCanvasCall::Rectangle), 1u);
    // Cleared so that the counts below belong to the second drawing alone.
    surface.Clear();
    dormer.Draw(canvas, 50.0, true, false, true, true);
    const auto again = surface.Of(TCanvasCall::Polygon);
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[1].brush.Color, 0x0000FFu);           // overlapping: filled red
    EXPECT_EQ(surface.Count(TCanvasCall::Rectangle), 5u); // and four markers
    surface.Clear();
    // An unplaced dormer must issue no canvas calls at all, even with the first two flags set.
    TDemado().Draw(canvas, 50.0, true, true, false, false);
    EXPECT_TRUE(surface.calls.empty());
}

} // namespace

}  // namespace roofplan_demado_test_file
