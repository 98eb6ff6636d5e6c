/*
 * Exercises the house model: its defaults, clamping setters, plan mode, copying and name label,
 * and then the sub-roofs attached to its sides. A house stores the outer roof outline and derives
 * the body by taking off the overhangs, so outside plan mode a setter changes one while holding
 * the other. Sub-roofs point back at their house; AttachTo copies eaves and tilts and places the
 * outline, and MakeRoofPlates then builds walls and roof faces from it. Plan coordinates and the
 * stored ones differ in the sign of y, which the expected values have to follow.
 */
#include "model/house.h"

#include "core/canvas.h"
#include "core/colorsetting.h"
#include "core/recordingcanvas.h"
#include "model/fusezu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <random>

namespace model_house_test_file {

namespace {

constexpr double kPi = std::numbers::pi;

// Gable roof, outline 12 x 9, overhangs 0.6 and tilt 30 degrees, so the body is 10.8 x 7.8.
THouse DefaultHouse() {
    THouse house;
    house.SetDefaultShape();
    return house;
}

// A house whose body heights and outline the tests set directly, as the body
// build leaves them: the outline box (0, 0)..(w, d) in plan coordinates.
THouse BuiltHouse(int32_t shape, double w = 12.0, double d = 9.0) {
    THouse house = DefaultHouse();
    house.SetRoofShape(shape);
    house.OutlineMin = TPoint2(0.0, 0.0);
    house.OutlineMax = TPoint2(w, d);
    // The eaves edge hangs below the wall top by the overhang times the slope, and the ridge lies
    // over the middle of the depth: with tilt 30 degrees, eaves 6 and overhang 0.6 that is 6 -
    // 0.35 = 5.65 and 5.65 + 0.577 * 4.5 = 8.25.
    const double t = std::tan(house.RoofTilt);
    house.EaveEdgeHeight = house.EaveHeight - t * house.EaveWidth1;
    house.RidgeHeight = t * (d / 2.0) + house.EaveEdgeHeight;
    // A shed roof rises over the full depth, so its high edge comes to 5.65 + 5.20 = 10.85.
    if (shape == HUS_KATANAGARE) {
        house.RidgeHeight = t * d + house.EaveEdgeHeight;
    }
    return house;
}

// A 4-point piece whose closing edge (last to first view point) runs in the
// given direction.
Tplate Piece(std::initializer_list<TPoint2> points) {
    Tplate plate;
    std::vector<TPoint2> list(points);
    plate.SetViewPoints(static_cast<int32_t>(list.size()), list, false);
    return plate;
}

} // namespace

TEST(House, KindDefaultsAndDefaultShape) {
    THouse house;
    EXPECT_EQ(house.GetCadType(), 4);
    EXPECT_EQ(house.Id, -1);
    EXPECT_EQ(house.GetRoofShape(), HUS_NONE);
    EXPECT_EQ(house.FormatWord, -1);
    EXPECT_DOUBLE_EQ(house.EaveHeight, 6.0);
    EXPECT_DOUBLE_EQ(house.RoofTilt, kPi / 6.0);
    EXPECT_DOUBLE_EQ(house.RoofWidth, 0.0);
    // Moved off its default first, so that a reset to pi / 6 would be noticed.
    house.RoofTilt = 0.3;
    house.SetDefaultShape();
    EXPECT_EQ(house.GetRoofShape(), HUS_KIRITUMA);
    EXPECT_DOUBLE_EQ(house.RoofWidth, 12.0);
    EXPECT_DOUBLE_EQ(house.RoofDepth, 9.0);
    EXPECT_DOUBLE_EQ(house.RoofTilt, 0.3) << "tilts stay";
    EXPECT_DOUBLE_EQ(house.GetHouseWidth(), 10.8);
    EXPECT_DOUBLE_EQ(house.GetHouseDepth(), 7.8);

    TColorSetting scheme;
    house.IsOwnColor = true;
    house.SetDefaultColor(&scheme);
    EXPECT_FALSE(house.IsOwnColor);
    EXPECT_EQ(house.ColorMain, scheme.HouseWall);
    EXPECT_EQ(house.ColorMainShade, scheme.HouseWallShade);
    EXPECT_EQ(house.ColorSub, scheme.HouseRoof);
    EXPECT_EQ(house.ColorSubShade, scheme.HouseRoofShade);
    house.SetDefaultColor(nullptr);
    EXPECT_EQ(house.ColorMain, 0u);
    EXPECT_EQ(house.ColorSub, 0u);
}

TEST(House, TiltSettersClampAndMarkTheRebuild) {
    struct Case {
        const char* what;
        std::function<void(THouse&)> set;
        double THouse::*field;
        double want; // NaN: unchanged
        bool rebuild;
    };
    const double unchanged = std::nan("");
    // SetRoofTilt refuses a negative tilt, while 0 and 2 are pulled to the limits 0.0004 and pi /
    // 2 - 0.0004. The Sun setters take the rise over a run of 10, so 10 means 45 degrees and 5
    // means atan(0.5); SetRoofTiltSun clamps a negative value where SetRoofTilt refuses it. An
    // eaves height of 0.01 is taken and 0.005 refused. Refused values leave NeedsRebuild alone.
    const Case cases[] = {
        {"-0.1", [](THouse& h) { h.SetRoofTilt(-0.1); }, &THouse::RoofTilt, unchanged, false},
        {"0", [](THouse& h) { h.SetRoofTilt(0.0); }, &THouse::RoofTilt, 0.0004, true},
        {"2", [](THouse& h) { h.SetRoofTilt(2.0); }, &THouse::RoofTilt, 1.5703963267948966, true},
        {"left 0.2", [](THouse& h) { h.SetRoofTiltLeft(0.2); }, &THouse::RoofTiltLeft, 0.2, true},
        {"right 9", [](THouse& h) { h.SetRoofTiltRight(9.0); }, &THouse::RoofTiltRight,
         1.5703963267948966, true},
        {"sun -3", [](THouse& h) { h.SetRoofTiltSun(-3.0); }, &THouse::RoofTilt, 0.0004, true},
        {"sun 10", [](THouse& h) { h.SetRoofTiltSun(10.0); }, &THouse::RoofTilt, kPi / 4.0, true},
        {"left sun 5", [](THouse& h) { h.SetRoofTiltLeftSun(5.0); }, &THouse::RoofTiltLeft,
         std::atan2(5.0, 10.0), true},
        {"right sun 1e9", [](THouse& h) { h.SetRoofTiltRightSun(1e9); }, &THouse::RoofTiltRight,
         1.5703963267948966, true},
        {"eave 0.005", [](THouse& h) { h.SetEaveHeight(0.005); }, &THouse::EaveHeight, unchanged,
         false},
        {"eave 0.01", [](THouse& h) { h.SetEaveHeight(0.01); }, &THouse::EaveHeight, 0.01, true},
        {"overhang -1", [](THouse& h) { h.SetEaveWidth2(-1.0); }, &THouse::EaveWidth2, unchanged,
         false},
    };
    for (const Case& c : cases) {
        THouse house = DefaultHouse();
        const double before = house.*c.field;
        c.set(house);
        // NaN compares unequal to everything, so it is replaced by the value read before the call.
        EXPECT_DOUBLE_EQ(house.*c.field, std::isnan(c.want) ? before : c.want) << c.what;
        EXPECT_EQ(house.NeedsRebuild, c.rebuild) << c.what;
    }
    THouse house = DefaultHouse();
    house.SetRoofTilt(kPi / 4.0);
    EXPECT_NEAR(house.GetRoofTiltSun(), 10.0, 1e-12);
}

TEST(House, OverhangsKeepTheBodyOutsidePlanMode) {
    THouse house = DefaultHouse();
    house.SetEaveWidth1(1.0);
    // The body of 7.8 is held and the outline grows to 7.8 + 2 * 1.0 = 9.8. EaveWidth1 acts on the
    // depth, EaveWidth2 on the width: 10.8 + 2 * 0.1 = 11.0.
    EXPECT_DOUBLE_EQ(house.RoofDepth, 9.8);
    EXPECT_DOUBLE_EQ(house.GetHouseDepth(), 7.8);
    EXPECT_DOUBLE_EQ(house.EaveWidth1, 1.0);
    house.SetEaveWidth2(0.1);
    EXPECT_DOUBLE_EQ(house.RoofWidth, 11.0);
    EXPECT_DOUBLE_EQ(house.GetHouseWidth(), 10.8);

    THouse plan = DefaultHouse();
    plan.IsPlanMode = true;
    plan.SetEaveWidth1(1.0);
    EXPECT_DOUBLE_EQ(plan.RoofDepth, 9.0) << "the plan keeps the outline";
    EXPECT_TRUE(plan.NeedsRebuild);
}

TEST(House, BodySizeSetters) {
    THouse house = DefaultHouse();
    house.SetHouseWidth(0.0);
    house.SetHouseDepth(-2.0);
    EXPECT_DOUBLE_EQ(house.RoofWidth, 12.0);
    EXPECT_DOUBLE_EQ(house.RoofDepth, 9.0);
    house.SetHouseWidth(5.0);
    house.SetHouseDepth(4.0);
    // The setters take a body size and store the outline: 5 + 1.2 = 6.2. Unlike the tilt setters
    // they do not ask for a rebuild.
    EXPECT_DOUBLE_EQ(house.RoofWidth, 6.2);
    EXPECT_DOUBLE_EQ(house.RoofDepth, 5.2);
    EXPECT_FALSE(house.NeedsRebuild);
    house.RoofWidth = 1.0;
    // 1.0 - 1.2 is negative, and the body size stops at 0.
    EXPECT_DOUBLE_EQ(house.GetHouseWidth(), 0.0) << "narrower than its overhangs";
}

TEST(House, PositionKeepsTheEavesEdgeAboveGround) {
    THouse house = DefaultHouse();
    // The plan's y is stored with its sign turned, and GetPosition turns it back. A base below
    // ground is raised to 0 and no further, because the eaves edge of this house already clears
    // the ground.
    house.SetPosition(TPoint3(3.0, 4.0, -1.0));
    EXPECT_DOUBLE_EQ(house.X, 3.0);
    EXPECT_DOUBLE_EQ(house.Y, -4.0);
    EXPECT_DOUBLE_EQ(house.Z, 0.0);
    const TPoint3 p = house.GetPosition();
    EXPECT_DOUBLE_EQ(p.x, 3.0);
    EXPECT_DOUBLE_EQ(p.y, 4.0);

    // tan(45 degrees) x 2 m of overhang drops 2 m below 1.5 m walls.
    house.SetRoofTilt(kPi / 4.0);
    house.SetEaveWidth1(2.0);
    house.SetEaveHeight(1.5);
    house.SetPosition(TPoint3(0.0, 0.0, 0.0));
    // The edge lies at 1.5 - 2 = -0.5, so the base has to stand at 0.5 to bring it to ground
    // level. SetPosition works this out from the current eaves, so they are set first.
    EXPECT_NEAR(house.Z, 0.5, 1e-12);
    house.SetPosition(TPoint3(0.0, 0.0, 2.0));
    EXPECT_DOUBLE_EQ(house.Z, 2.0);
    EXPECT_DOUBLE_EQ(house.GetTopHeight(), 2.0 + house.TopHeight);
}

TEST(House, PlanModeShapeLivesInThePlan) {
    THouse house = DefaultHouse();
    house.IsPlanMode = true;
    house.Plan.roof_shape = HUS_YOSEMUNE;
    EXPECT_EQ(house.GetRoofShape(), HUS_YOSEMUNE);
    // In plan mode both the getter and the setter work on Plan.roof_shape, so leaving the mode
    // brings back the gable set before.
    house.SetRoofShape(HUS_HOGYO);
    EXPECT_EQ(house.Plan.roof_shape, HUS_HOGYO);
    EXPECT_EQ(house.RoofShape, HUS_KIRITUMA) << "the own shape is kept";
    house.IsPlanMode = false;
    EXPECT_EQ(house.GetRoofShape(), HUS_KIRITUMA);
    // GetPlan hands out the house's own plan, not a copy; SetPlan copies into it.
    EXPECT_EQ(GetPlan(&house), &house.Plan);
    EXPECT_TRUE(IsPlanInputMode(&house) == false);
    TFusezu other;
    other.roof_shape = 3;
    SetPlan(&house, other);
    EXPECT_EQ(house.Plan.roof_shape, 3);
}

// A sub-roof holds a pointer to its house. A member-by-member copy would leave the new house's
// sub-roofs pointing at the source, and dangling once that is gone, so copying, assigning and
// Assign have to set Parent anew.
TEST(House, CopyRepointsTheSubRoofs) {
    THouse house = DefaultHouse();
    house.Name = "main";
    house.Id = 5;
    house.SubRoofs.emplace_back(&house);
    house.SubRoofs.emplace_back(&house);
    house.SubRoofs[1].Offset = 2.5;
    house.Monitors.emplace_back();
    house.NeedsRebuild = true;

    THouse copy(house);
    ASSERT_EQ(copy.SubRoofs.size(), 2u);
    for (const THus_child& child : copy.SubRoofs) {
        EXPECT_EQ(child.Parent, &copy);
    }
    EXPECT_DOUBLE_EQ(copy.SubRoofs[1].Offset, 2.5);
    EXPECT_EQ(copy.Name, "main");
    EXPECT_EQ(copy.Id, 5);
    EXPECT_EQ(copy.Monitors.size(), 1u);
    EXPECT_TRUE(copy.NeedsRebuild);

    THouse assigned;
    assigned = house;
    EXPECT_EQ(assigned.SubRoofs[0].Parent, &assigned);
    THouse viaBase;
    // The argument is the base type here, so Assign has to find the house behind it to bring the
    // sub-roofs along.
    viaBase.Assign(static_cast<const Tbuttai*>(&house));
    EXPECT_EQ(viaBase.SubRoofs[1].Parent, &viaBase);

    // A sub-roof's own copy keeps its house.
    THus_child child(house.SubRoofs[0]);
    EXPECT_EQ(child.Parent, &house);

    house.Reset(nullptr);
    EXPECT_TRUE(house.SubRoofs.empty());
    EXPECT_TRUE(house.Monitors.empty());
    EXPECT_EQ(house.Id, -1);
    EXPECT_TRUE(house.NeedsRebuild) << "not touched by Reset";
}

TEST(House, NameLabelSitsAtHalfHeightOverTheBodyCentre) {
    TRecordingCanvasBackend surface;
    TCanvas canvas(&surface);
    TNameLabelView view;
    view.canvas = &canvas;
    view.azimuth = 0; // front view: view x = x, view y = z
    view.tilt = 0;
    view.scaleX = 2;
    view.scaleY = -2;
    view.offsetX = 100;
    view.offsetY = 200;
    view.fontHeight = 12;
    THouse house = DefaultHouse();
    house.Name = "Home";
    house.X = 1.0;
    house.TopHeight = 4.0;
    house.DrawName(view);
    EXPECT_TRUE(surface.calls.empty());
    house.NameVisible = true;
    house.DrawName(view);
    const auto texts = surface.Of(TCanvasCall::Text);
    ASSERT_FALSE(texts.empty());
    // x = 1 + 6 - 0.6, z = 4 / 2: (6.4 * 2 + 100 + 0.5 - 4 * 4, 2 * -2 + 200 + 0.5 - 8)
    EXPECT_EQ(texts.back().points[0].x, 97);
    EXPECT_EQ(texts.back().points[0].y, 188);

    // In plan mode the middle of the outline box is the anchor.
    surface.Clear();
    house.IsPlanMode = true;
    house.OutlineMin = TPoint2(2.0, 0.0);
    house.OutlineMax = TPoint2(6.0, 4.0);
    house.DrawName(view);
    const auto planTexts = surface.Of(TCanvasCall::Text);
    ASSERT_FALSE(planTexts.empty());
    EXPECT_EQ(planTexts.back().points[0].x, 94); // (1 + 4) * 2 + 100.5 - 16
}

// ---------------------------------------------------------------- sub-roofs

TEST(SubRoof, ClosingEdgeDecidesTheSide) {
    struct Case {
        Tplate piece;
        int32_t side;
        double offset, width, depth;
    };
    const TPoint2 houseMin(0.0, 0.0);
    // Closing edges (last point to first) of angle 0, -pi/2, pi/2 and pi.
    const Case cases[] = {
        {Piece({{4, 0}, {4, -2}, {1, -2}, {1, 0}}), 1, 1.0, 2.0, 3.0},
        {Piece({{0, 1}, {-2, 1}, {-2, 4}, {0, 4}}), 2, 4.0, 2.0, 3.0},
        {Piece({{12, 4}, {14, 4}, {14, 1}, {12, 1}}), 0, 1.0, 2.0, 3.0},
        {Piece({{1, 9}, {1, 11}, {4, 11}, {4, 9}}), 3, 4.0, 2.0, 3.0},
    };
    for (const Case& c : cases) {
        THus_child child;
        child.PlaceOnPiece(c.piece, houseMin);
        EXPECT_EQ(child.Side, c.side);
        EXPECT_DOUBLE_EQ(child.Offset, c.offset) << c.side;
        EXPECT_DOUBLE_EQ(child.RoofWidth, c.width) << c.side;
        EXPECT_DOUBLE_EQ(child.RoofDepth, c.depth) << c.side;
    }
}

TEST(SubRoof, AttachCopiesTheHouseEavesUnlessItsOwn) {
    THouse house = BuiltHouse(HUS_KIRITUMA);
    house.EaveWidth1 = 0.8;
    house.EaveWidth2 = 0.3;
    house.RoofTilt = 0.4;
    THus_child child(&house);
    child.Side = 0;
    child.Offset = 1.0;
    child.RoofWidth = 3.0;
    child.RoofDepth = 4.0;
    child.EaveWidth1 = 0.1;
    child.RoofTiltRight = 1.0;
    child.AttachTo(&house);
    EXPECT_EQ(child.Parent, &house);
    EXPECT_DOUBLE_EQ(child.EaveWidth1, 0.8);
    // Both overhangs come from the house's EaveWidth1; its EaveWidth2, the overhang at this gable
    // end, goes to ParentEaveWidth.
    EXPECT_DOUBLE_EQ(child.EaveWidth2, 0.8);
    EXPECT_DOUBLE_EQ(child.RoofTilt, 0.4);
    EXPECT_DOUBLE_EQ(child.RoofTiltRight, 0.4);
    EXPECT_DOUBLE_EQ(child.ParentEaveWidth, 0.3);
    // Side 0 starts at the house's high x: x runs from 12 to 12 + 3, y from the offset 1 to 1 + 4.
    EXPECT_DOUBLE_EQ(child.OutlineMin.x, 12.0);
    EXPECT_DOUBLE_EQ(child.OutlineMin.y, 1.0);
    EXPECT_DOUBLE_EQ(child.OutlineMax.x, 15.0);
    EXPECT_DOUBLE_EQ(child.OutlineMax.y, 5.0);
    EXPECT_DOUBLE_EQ(child.HasJoinFace, 0.0) << "a gable end is vertical";

    THus_child own(&house);
    own.OwnEaves = true;
    own.EaveWidth1 = 0.1;
    own.RoofTilt = 1.0;
    own.AttachTo(&house);
    EXPECT_DOUBLE_EQ(own.EaveWidth1, 0.1);
    EXPECT_DOUBLE_EQ(own.RoofTilt, 1.0);
}

TEST(SubRoof, GableWingOnTheGableEndMeetsTheRoof) {
    THouse house = BuiltHouse(HUS_KIRITUMA);
    THus_child child(&house);
    child.Side = 0;
    child.Offset = 1.0; // y0 = 1, on the low-y half
    child.RoofWidth = 3.0;
    child.RoofDepth = 3.0;
    child.AttachTo(&house);
    child.MakeRoofPlates(7, true, HUS_KIRITUMA);
    const double t = std::tan(house.RoofTilt);
    // The eaves edge takes the height of the house roof over the wing's outer edge: at y = 1 that
    // is 0.577 * 1 + 5.65 = 6.23. The wing's own ridge rises from there over half its depth: 0.577
    // * 1.5 + 6.23 = 7.10.
    const double want = t * (1.0 - 0.0) + house.EaveEdgeHeight;
    EXPECT_NEAR(child.EaveEdgeHeight, want, 1e-12);
    EXPECT_NEAR(child.RidgeHeight, std::tan(child.RoofTilt) * 1.5 + want, 1e-12);
    // Three walls, since the side against the house stays open; the walls come first in Plates and
    // the roof faces after them, so index 3 is the first face.
    ASSERT_EQ(child.WallCount, 3);
    ASSERT_EQ(child.RoofFaceCount, 2);
    ASSERT_EQ(child.PlateCount, 5);
    EXPECT_EQ(child.Plates[0].GetPointCount(), 6);
    EXPECT_EQ(child.Plates[1].GetPointCount(), 5);
    EXPECT_EQ(child.Plates[2].GetPointCount(), 6);
    for (int i = 0; i < child.PlateCount; ++i) {
        const Tplate& plate = child.Plates[static_cast<std::size_t>(i)];
        EXPECT_EQ(plate.objectKind, 4);
        EXPECT_EQ(plate.objectIndex, 7);
        EXPECT_EQ(plate.linkRole, i < 3 ? 1 : 4);
    }
    // Face 0 runs from the ridge to the low-y eaves edge, at the wing's side:
    // internal y = -y0, view y = y0.
    const Tplate& face = child.Plates[3];
    EXPECT_NEAR(face.points[2].z, want, 1e-12);
    EXPECT_NEAR(face.points[2].y, -1.0, 1e-12);
    EXPECT_NEAR(face.GetViewPoint(2).y, 1.0, 1e-12);
    EXPECT_NEAR(face.points[1].x, 15.0, 1e-12);

    // On the high-y half it meets the roof above its high-y edge.
    THus_child high(&house);
    high.Side = 0;
    high.Offset = 5.0;
    high.RoofWidth = 3.0;
    high.RoofDepth = 3.0;
    high.AttachTo(&house);
    high.MakeRoofPlates(0, true, HUS_KIRITUMA);
    // The wing spans y = 5 to 8, so its outer edge is 1 m from the house edge at 9, and by
    // symmetry the height is again 6.23.
    EXPECT_NEAR(high.EaveEdgeHeight, t * (9.0 - 8.0) + house.EaveEdgeHeight, 1e-12);
}

TEST(SubRoof, WingOnTheSideOfAHipHouseGetsAJoinFace) {
    THouse house = BuiltHouse(HUS_YOSEMUNE);
    THus_child child(&house);
    child.Side = 1;
    child.Offset = 4.0;
    child.RoofWidth = 3.0;
    child.RoofDepth = 4.0;
    child.SetRoofShape(HUS_KIRITUMA);
    child.AttachTo(&house);
    // The wing meets a sloped face here, so its ridge runs on past the outline until it reaches
    // the house roof; a triangle with its apex there becomes the third face, last in Plates.
    EXPECT_DOUBLE_EQ(child.HasJoinFace, 1.0);
    EXPECT_DOUBLE_EQ(child.JoinTilt, house.RoofTilt);
    child.MakeRoofPlates(0, true, HUS_KIRITUMA);
    ASSERT_EQ(child.RoofFaceCount, 3);
    const Tplate& join = child.Plates[static_cast<std::size_t>(child.PlateCount - 1)];
    ASSERT_EQ(join.GetPointCount(), 3);
    // The ridge starts (T - E) cot(JoinTilt) inside the house outline: the
    // wing hangs below the low-y side, so inside means above y = 0.
    const double inset =
        (child.TopHeight - child.EaveEdgeHeight) / std::tan(child.JoinTilt);
    const TPoint3& apex = join.GetViewPoint(0);
    // The wing is 4 deep with the house's tilt, so the ridge rises 2 * 0.577 and, divided by the
    // same slope, runs 2 m inwards.
    EXPECT_NEAR(apex.y, inset, 1e-9);
    EXPECT_NEAR(apex.x, 4.0 + 2.0, 1e-9) << "on the wing's ridge line";
    EXPECT_NEAR(apex.z, child.RidgeHeight, 1e-12);
    // The join face's eaves corners lie on the house's eaves line y = 0.
    EXPECT_NEAR(join.GetViewPoint(1).y, 0.0, 1e-9);
    EXPECT_NEAR(join.GetViewPoint(2).y, 0.0, 1e-9);
}

TEST(SubRoof, WingOnTheHighSideOfAShedTakesTheHighEaves) {
    THouse house = BuiltHouse(HUS_KATANAGARE);
    THus_child child(&house);
    child.Side = 3;
    child.RoofWidth = 2.0;
    child.RoofDepth = 3.0;
    child.SetRoofShape(HUS_KIRITUMA);
    child.AttachTo(&house);
    // The house roof rises towards this side, so the tilt is negative and there is no slope facing
    // the wing for a join face to lie on.
    EXPECT_DOUBLE_EQ(child.JoinTilt, -house.RoofTilt);
    EXPECT_DOUBLE_EQ(child.HasJoinFace, 0.0);
    child.MakeRoofPlates(0, true, HUS_KIRITUMA);
    EXPECT_NEAR(child.RidgeHeight, house.RidgeHeight, 1e-12);
    EXPECT_NEAR(child.TopHeight, house.RidgeHeight, 1e-12);

    // A shed wing there starts at the high eaves and goes on in the house's
    // roof plane.
    THus_child shed(&house);
    shed.Side = 3;
    shed.RoofWidth = 2.0;
    shed.RoofDepth = 3.0;
    shed.SetRoofShape(HUS_KATANAGARE);
    shed.AttachTo(&house);
    shed.MakeRoofPlates(0, true, HUS_KIRITUMA);
    EXPECT_NEAR(shed.EaveEdgeHeight, house.RidgeHeight, 1e-12);
    // The roof goes on rising over the wing's reach of 2 m: 10.85 + 1.15 = 12.00.
    EXPECT_NEAR(shed.RidgeHeight, house.RidgeHeight + std::tan(house.RoofTilt) * 2.0, 1e-12);
    EXPECT_EQ(shed.RoofFaceCount, 1);
}

TEST(SubRoof, PlateCountsByShape) {
    struct Case {
        int32_t shape;
        int32_t walls, faces;
    };
    // A wing on the side of a gable house meets a sloped face.
    const Case cases[] = {{0, 3, 3}, {1, 3, 4}, {2, 3, 4}, {3, 3, 1}, {4, 4, 4}, {-1, 3, 4}, {9, 3, 3}};
    for (const Case& c : cases) {
        THouse house = BuiltHouse(HUS_KIRITUMA);
        THus_child child(&house);
        child.Side = 1;
        child.RoofWidth = 3.0;
        child.RoofDepth = 4.0;
        child.SetRoofShape(c.shape);
        child.AttachTo(&house);
        child.MakeRoofPlates(0, true, HUS_YOSEMUNE);
        EXPECT_EQ(child.WallCount, c.walls) << c.shape;
        EXPECT_EQ(child.RoofFaceCount, c.faces) << c.shape;
    }
    THouse house = BuiltHouse(HUS_KIRITUMA);
    THus_child thin(&house);
    thin.RoofWidth = 1.0; // narrower than its two overhangs
    thin.RoofDepth = 4.0;
    thin.SetRoofShape(HUS_IRIMOYA);
    thin.AttachTo(&house);
    thin.MakeRoofPlates(0, true, 0);
    // Two overhangs of 0.6 leave no body under a width of 1.0, so the other walls are dropped.
    EXPECT_EQ(thin.WallCount, 1) << "the gable triangle stays";
    thin.RoofWidth = 0.0001;
    thin.MakeRoofPlates(0, true, 0);
    // A width near zero leaves nothing to build, and the plates of the earlier call have to go
    // too.
    EXPECT_EQ(thin.PlateCount, 0);
}

// The turn onto a side against an independent rotation of the model point
// about the outline corner: side k turns the wing by k x 90 degrees.
TEST(SubRoof, TurnToSideMatchesARotationOfTheModelFrame) {
    std::mt19937 random(87);
    std::uniform_real_distribution<double> coord(-20.0, 20.0);
    for (int n = 0; n < 200; ++n) {
        THus_child child;
        child.Side = static_cast<int32_t>(random() % 4);
        // One draw a statement: a call's arguments are in no set order.
        const double minX = coord(random);
        child.OutlineMin = TPoint2(minX, coord(random));
        child.SetPlateCount(1);
        const double modelX = coord(random);
        const TPoint2 model(modelX, coord(random));
        child.Plates[0].SetPointCount(1);
        child.Plates[0].SetPoint(0, TPoint3(model.x, -model.y, 1.0));
        child.TurnToSide();
        // Internal frame turned counterclockwise = model frame turned clockwise.
        const double a = -child.Side * kPi / 2.0;
        const double dx = model.x - child.OutlineMin.x;
        const double dy = model.y - child.OutlineMin.y;
        // On side 1 the angle is -90 degrees: a point 1 m in +x from the corner lands 1 m in -y,
        // so a wing built outwards along x comes to hang below the low-y side.
        const double wx = child.OutlineMin.x + std::cos(a) * dx - std::sin(a) * dy;
        const double wy = child.OutlineMin.y + std::sin(a) * dx + std::cos(a) * dy;
        EXPECT_NEAR(child.Plates[0].points[0].x, wx, 1e-9);
        EXPECT_NEAR(-child.Plates[0].points[0].y, wy, 1e-9);
        EXPECT_DOUBLE_EQ(child.Plates[0].points[0].z, 1.0);
    }
}

} // namespace model_house_test_file
