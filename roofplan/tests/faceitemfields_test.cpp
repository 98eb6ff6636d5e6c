/*
 * Checks how values typed into the fields of a dormer, chimney or structure change the item: they
 * are held to a range where the field has one, then turned into corners, overhangs, slopes or
 * heights. The items are first placed, fitted to the face and refreshed, in that order, and the
 * Apply calls work on the sizes and clearances this yields. Steps within a test build on one
 * another, so changing one typed value can shift the numbers expected after it.
 */
#include "roofplan/faceitemfields.h"

#include "roofplan/demado.h"
#include "roofplan/entotu.h"
#include "roofplan/tests/roofface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using namespace FaceItemFields;
using RoofplanTest::TurnedRectangleFace;

constexpr double kTilt = 0.5;

// A dormer of 2 x 3 at (1, 1) on a 10 x 6 face.
TDemado Dormer(const TYanemen& face) {
    TDemado dormer;
    dormer.Place(TPoint2(1.0, 1.0), TPoint2(3.0, 4.0), face, true);
    dormer.FitToFace(face);
    Refresh(dormer);
    return dormer;
}

TEntotu Chimney(const TYanemen& face) {
    TEntotu chimney;
    chimney.Place(TPoint2(1.0, 1.0), TPoint2(2.0, 2.0), face, true, 0, 0.0);
    chimney.FitToFace(face);
    Refresh(chimney);
    return chimney;
}

TEST(FaceItemFields, BoxFieldsClampToTheFaceAndMoveOrSize) {
    const TYanemen face = TurnedRectangleFace(10.0, 6.0, kTilt);
    TDemado dormer = Dormer(face);
    ApplyBoxField(dormer, TBoxField::Width, 50.0);
    EXPECT_NEAR(dormer.Width, 9.0, 1e-9) << "the room right of the dormer";
    EXPECT_NEAR(dormer.RightClearance, 0.0, 1e-9);
    ApplyBoxField(dormer, TBoxField::Width, 0.0);
    EXPECT_NEAR(dormer.Width, 0.001, 1e-12);

    TEntotu chimney = Chimney(face);
    ApplyBoxField(chimney, TBoxField::Left, -1.0);
    EXPECT_EQ(chimney.LeftClearance, 0.0);
    EXPECT_NEAR(chimney.Width, 1.0, 1e-12) << "a clearance keeps the size";
    ApplyBoxField(chimney, TBoxField::Left, 20.0);
    EXPECT_NEAR(chimney.RightClearance, 0.0, 1e-9);
    // A ridge clearance of 1.5 puts B at y 6 - 1.5 = 4.5, and A at 3.5 since the depth stays 1.
    // The depth typed next grows from that A towards the ridge, which leaves 6 - 3.5 - 1.82 =
    // 0.68.
    ApplyBoxField(chimney, TBoxField::Ridge, 1.5);
    EXPECT_NEAR(chimney.CornerB.y, 4.5, 1e-12);
    EXPECT_NEAR(chimney.Depth, 1.0, 1e-12);
    ApplyBoxField(chimney, TBoxField::Depth, 0.91 * 2);
    EXPECT_NEAR(chimney.Depth, 1.82, 1e-12);
    EXPECT_NEAR(BoxFieldValue(chimney, TBoxField::Ridge), 6.0 - 3.5 - 1.82, 1e-9);
    const TRange room = BoxFieldRange(chimney, TBoxField::Width);
    EXPECT_NEAR(room.Hi, 10.0 - chimney.LeftClearance, 1e-12);
}

TEST(FaceItemFields, DormerOverhangsAndSlopes) {
    const TYanemen face = TurnedRectangleFace(10.0, 6.0, kTilt);
    TDemado dormer = Dormer(face);
    dormer.OwnSettings = true;
    ApplyOverhang(dormer, TOverhang::Side, 5.0);
    EXPECT_NEAR(dormer.SideOverhang, 0.999, 1e-12);
    ApplyOverhang(dormer, TOverhang::Front, 5.0);
    EXPECT_NEAR(dormer.FrontOverhang, 2.999, 1e-12);
    ApplyOverhang(dormer, TOverhang::Front, -1.0);
    EXPECT_EQ(dormer.FrontOverhang, 0.0);

    // A sun value is the rise over a run of 10: 4 gives atan(0.4) = 21.801 degrees, kept as 21.80.
    // Values out of range go to the nearest end, such as 0.02 and 89.97 for typed degrees.
    const struct {
        bool sun;
        double typed;
        double degrees;
    } cases[] = {{true, 4.0, 21.80}, {true, 50.0, 71.56}, {false, 0.0, 0.02}, {false, 95.0, 89.97}};
    for (const auto& c : cases) {
        c.sun ? ApplySunSlope(dormer, c.typed) : ApplyDegreeSlope(dormer, c.typed);
        EXPECT_NEAR(SlopeDegrees(dormer), c.degrees, 1e-9) << c.typed;
    }
    ApplySunSlope(dormer, 4.0);
    char shown[32];
    // 21.80 degrees reads back as about 3.9997, so the test compares the two decimals shown.
    std::snprintf(shown, sizeof shown, "%.2f", SlopeSun(dormer));
    EXPECT_STREQ(shown, "4.00");

    dormer.OwnSettings = false;
    Refresh(dormer);
    EXPECT_NEAR(dormer.RoofSlope, kTilt, 1e-12) << "the face's slope without own settings";
}

TEST(FaceItemFields, ChimneyHeightsSetTheRidgeSideHeight) {
    const TYanemen face = TurnedRectangleFace(10.0, 6.0, kTilt, 0.0, 3.0);
    TEntotu chimney = Chimney(face);
    ApplyHeight(chimney, THeight::Ridge, 0.0);
    EXPECT_EQ(chimney.RidgeHeight, 0.001);
    ApplyHeight(chimney, THeight::Ridge, 500.0);
    EXPECT_EQ(chimney.RidgeHeight, 100.0);
    // Ground is the absolute height of the top, so the roof height at B is taken off it; a top
    // below the roof leaves the least height, 0.001.
    ApplyHeight(chimney, THeight::Ground, chimney.RoofZB - 1.0);
    EXPECT_EQ(chimney.RidgeHeight, 0.001);
    ApplyHeight(chimney, THeight::Ground, chimney.RoofZB + 2.0);
    EXPECT_NEAR(chimney.RidgeHeight, 2.0, 1e-12);
    // Over the chimney's depth of 1 the roof drops by tan(0.5) towards the eaves, so 2.5 +
    // tan(0.5) typed there means 2.5 on the ridge side.
    ApplyHeight(chimney, THeight::Eaves, 2.5 + std::tan(kTilt));
    EXPECT_NEAR(chimney.RidgeHeight, 2.5, 1e-12);
    EXPECT_NEAR(HeightValue(chimney, THeight::Eaves), 2.5 + std::tan(kTilt), 1e-12);
}

TEST(FaceItemFields, StructureSizeRoomAndTurnAboutCornerA) {
    const TYanemen roof = TurnedRectangleFace(10.0, 8.0, 0.0);
    TEntotu structure;
    structure.Place(TPoint2(7.0, 4.0), TPoint2(9.0, 5.0), roof, true, 1, 0.0);
    structure.FitToFace(roof);
    Refresh(structure);
    ApplyStructureField(structure, TBoxField::Width, 200.0);
    EXPECT_NEAR(structure.Width, 7.0, 1e-9) << "room 3 + 4";
    ApplyStructureField(structure, TBoxField::Width, 0.0);
    EXPECT_NEAR(structure.Width, 0.001, 1e-12);
    ApplyStructureField(structure, TBoxField::Width, 2.0);

    // 120 is held to 90. The turn pivots on corner A, which keeps its place, and width and depth
    // stay as they were.
    ApplyStructureAngle(structure, 120.0);
    EXPECT_EQ(structure.Angle, 90.0);
    EXPECT_NEAR(structure.CornerA.x, 7.0, 1e-12);
    EXPECT_NEAR(structure.CornerA.y, 4.0, 1e-12);
    EXPECT_NEAR(structure.Width, 2.0, 1e-9);
    EXPECT_NEAR(structure.Depth, 1.0, 1e-9);

    // Right is measured from corner A here: 10 - 2 puts A at x 8.
    ApplyStructureField(structure, TBoxField::Right, 2.0);
    EXPECT_NEAR(structure.CornerA.x, 8.0, 1e-12);
    EXPECT_NEAR(structure.Width, 2.0, 1e-9) << "moves, may reach beyond the face";
    EXPECT_FALSE(StructureRoofHeightRange().Holds(0.0005));
    EXPECT_TRUE(StructureRoofHeightRange().Holds(0.001));
    EXPECT_TRUE(StructureRoofHeightRange().Holds(100.0));
}

} // namespace
