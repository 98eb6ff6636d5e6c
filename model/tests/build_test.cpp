/*
 * Checks how a Tbuild turns its stored outline, base height, height and parapet flags into plates,
 * and how moving, copying, resetting, labelling and height adjustment act on that state. Most
 * tests start from the default square, change fields or call setters, then call MakePlates and
 * read Plates up to the count it returns. Plate 0 is the top, the walls follow in edge order and
 * the parapets come after them. Positions given to the building have y to the north, while
 * vertices, base point and plates hold y negated, so a position y of 4 is stored as -4.
 */
#include "model/build.h"

#include "core/canvas.h"
#include "core/colorsetting.h"
#include "core/recordingcanvas.h"
#include "localisation/transstring.h"
#include "model/heightadjust.h"
#include "model/polyhedron.h"
#include "model/skyline.h"

#include <gtest/gtest.h>

#include <cmath>

namespace model_build_test_file {

namespace {

// The default building: (0, 0), (8, 0), (8, -8), (0, -8) stored, 20 m high.
Tbuild DefaultBuilding() {
    Tbuild b;
    b.SetDefaultShape();
    return b;
}

// Outward-facing test of a face: the sign of its normal against the direction
// from the building's middle to the face's middle.
double Facing(const Tplate& p, const TPoint3& middle) {
    TPoint3 centre(0, 0, 0);
    for (int i = 0; i < p.GetPointCount(); ++i) {
        centre += p.points[static_cast<std::size_t>(i)];
    }
    centre *= 1.0 / p.GetPointCount();
    const TPoint3 normal = p.GetUnitNormal();
    // Positive when the normal points away from the middle. The difference is not scaled to unit
    // length, so only the sign carries meaning, and the middle has to lie inside the building for
    // that sign to mean outward.
    return VectorDot(normal, centre - middle);
}

} // namespace

TEST(Building, NewBuildingHasUnsetOutlineAndNoPlates) {
    Tbuild b;
    EXPECT_EQ(b.GetCadType(), 0);
    EXPECT_EQ(b.Height, 20.0);
    EXPECT_EQ(b.ParapetHeight, 1.2);
    EXPECT_EQ(b.VertexCount, 0);
    EXPECT_EQ(b.Id, -1);
    EXPECT_FALSE(b.PlanChecked);
    for (const TPoint2& v : b.Vertices) {
        EXPECT_EQ(v.x, Tbuild::kUnset);
        EXPECT_EQ(v.y, Tbuild::kUnset);
    }
    for (bool flag : b.EdgeParapet) {
        EXPECT_TRUE(flag);
    }
    // With no vertex in use there is nothing to build: the call returns 0 and works without a
    // colour scheme.
    EXPECT_EQ(b.MakePlates(0, nullptr), 0);
    EXPECT_EQ(b.PlateCount, 0);
    EXPECT_TRUE(b.CanAdjustHeight());
    EXPECT_EQ(b.GetDefaultName(), Translation::TransString().GetVesmiraIni()->Items.Building);
}

// One parapet setup and the counts it must give. The plate count is the top, four walls and one
// plate per parapet, so flags on edges 1 and 3 give 1 + 4 + 2 = 7.
struct TParapetCase {
    bool parapet;
    std::array<bool, 4> flags;
    int plates;
    int parapets;
};

class BuildingParapet : public ::testing::TestWithParam<TParapetCase> {};

TEST_P(BuildingParapet, MakesTopWallsAndParapetWallsInEdgeOrder) {
    const TParapetCase& c = GetParam();
    Tbuild b = DefaultBuilding();
    b.SetBaseHeight(2.0);
    b.ParapetChecked = c.parapet;
    for (int i = 0; i < 4; ++i) {
        b.EdgeParapet[static_cast<std::size_t>(i)] = c.flags[static_cast<std::size_t>(i)];
    }
    // Fatal on a mismatch, because the loops below index Plates by this count.
    ASSERT_EQ(b.MakePlates(7, nullptr), c.plates);
    ASSERT_EQ(b.PlateCount, c.plates);
    EXPECT_EQ(b.ParapetPlateCount, c.parapets);
    EXPECT_EQ(b.Plates[0].GetPointCount(), 4);
    for (int k = 0; k < c.plates; ++k) {
        const Tplate& p = b.Plates[static_cast<std::size_t>(k)];
        EXPECT_EQ(p.serial, 7);
        EXPECT_EQ(p.owner, &b);
        // Indices 0 to 4 are the top and the four walls, of kind 0; from 5 on come the parapets,
        // of kind 5.
        EXPECT_EQ(p.kind, k <= 4 ? 0 : 5) << k;
        if (k > 0) {
            EXPECT_EQ(p.GetPointCount(), 4);
        }
    }
    for (int i = 0; i < 4; ++i) {
        // Base height 2 plus the unchanged height of 20 puts the top at 22.
        EXPECT_DOUBLE_EQ(b.Plates[0].points[static_cast<std::size_t>(i)].z, 22.0);
    }
    // Parapets stand 1.2 m on the top, on the flagged edges in edge order.
    int parapet = 5;
    // The parapet index advances only on flagged edges. With flags on edges 1 and 3, plate 5 is
    // matched with wall 2 and plate 6 with wall 4.
    for (int i = 0; i < 4; ++i) {
        if (!c.parapet || !c.flags[static_cast<std::size_t>(i)]) {
            continue;
        }
        const Tplate& wall = b.Plates[static_cast<std::size_t>(i + 1)];
        const Tplate& top = b.Plates[static_cast<std::size_t>(parapet++)];
        EXPECT_DOUBLE_EQ(top.points[0].z, 23.2);
        EXPECT_DOUBLE_EQ(top.points[2].z, 22.0);
        // The parapet's lower edge is the wall's upper edge run backwards, so the two plates meet
        // without a gap.
        EXPECT_TRUE(top.points[2] == wall.points[1]);
        EXPECT_TRUE(top.points[3] == wall.points[0]);
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, BuildingParapet,
                         ::testing::Values(TParapetCase{false, {true, true, true, true}, 5, 0},
                                           TParapetCase{true, {true, true, true, true}, 9, 4},
                                           TParapetCase{true, {false, true, false, true}, 7, 2},
                                           // Flags without the parapet switched on make no parapet.
                                           TParapetCase{false, {false, true, false, true}, 5, 0}));

TEST(Building, ClockwiseAndCounterClockwiseOutlinesGiveTheSameWinding) {
    // The default outline runs counter-clockwise as the user sees it (y up);
    // the same square the other way round.
    Tbuild ccw = DefaultBuilding();
    Tbuild cw = DefaultBuilding();
    // Swapping vertices 1 and 3 reverses the direction of travel and leaves vertex 0 where it was.
    cw.Vertices[1] = TPoint2(0.0, -8.0);
    cw.Vertices[3] = TPoint2(8.0, 0.0);
    ccw.ParapetChecked = true;
    cw.ParapetChecked = true;
    ASSERT_EQ(ccw.MakePlates(0, nullptr), 9);
    ASSERT_EQ(cw.MakePlates(0, nullptr), 9);

    // The centre of the 8 by 8 by 20 m box in stored coordinates, hence the negative y.
    const TPoint3 middle(4.0, -4.0, 10.0);
    for (const Tbuild* b : {&ccw, &cw}) {
        EXPECT_GT(b->Plates[0].GetUnitNormal().z, 0.99);
        // Covers the walls (1 to 4) and the parapets (5 to 8), since a parapet has to face outward
        // as well.
        for (int k = 1; k < 9; ++k) {
            EXPECT_GT(Facing(b->Plates[static_cast<std::size_t>(k)], middle), 0.0) << k;
        }
    }
    // The counter-clockwise top lists vertex 0 first and then the others backwards.
    const Tplate& top = ccw.Plates[0];
    EXPECT_TRUE(top.points[0] == TPoint3(0, 0, 20));
    EXPECT_TRUE(top.points[1] == TPoint3(0, -8, 20));
    EXPECT_TRUE(top.points[2] == TPoint3(8, -8, 20));
    EXPECT_TRUE(top.points[3] == TPoint3(8, 0, 20));
    // The clockwise one keeps its order.
    EXPECT_TRUE(cw.Plates[0].points[1] == TPoint3(0, -8, 20));
    // Both tops now list the same four points in the same order, which is why every later plate
    // can rely on one winding.
    EXPECT_TRUE(cw.Plates[0].points[3] == TPoint3(8, 0, 20));
}

TEST(Building, DirectionTurnsThePlatesAboutTheBasePointNotTheVertices) {
    Tbuild b = DefaultBuilding();
    // Stored y becomes -20 and the base height 1, so the top plate lies at z 21.
    b.SetPosition(TPoint3(10.0, 20.0, 1.0));
    b.SetDirection(90.0);
    ASSERT_EQ(b.MakePlates(0, nullptr), 5);
    // Stored vertex 1 (18, -20) lies 8 m east of the base point (10, -20);
    // turned by 90 degrees it lies 8 m north (stored y -28).
    EXPECT_TRUE(b.Vertices[1] == TPoint2(18.0, -20.0));
    // The top may list its points in another order than the vertices, so the turned corner is
    // searched for instead of read at index 1.
    bool found = false;
    for (int i = 0; i < 4; ++i) {
        found = found || b.Plates[0].points[static_cast<std::size_t>(i)] == TPoint3(10, -28, 21);
    }
    EXPECT_TRUE(found);
    // GetOutlineVertex gives the turned corner with y to the north again: stored (10, -28) comes
    // back as (10, 28).
    EXPECT_TRUE(b.GetOutlineVertex(1) == TPoint2(10.0, 28.0));
    // An index equal to the vertex count or below 0 yields the unset point, not an error.
    EXPECT_TRUE(b.GetOutlineVertex(4) == TPoint2(Tbuild::kUnset, Tbuild::kUnset));
    EXPECT_TRUE(b.GetOutlineVertex(-1) == TPoint2(Tbuild::kUnset, Tbuild::kUnset));
}

TEST(Building, SetPositionMovesBasePointAndUsedVertices) {
    Tbuild b = DefaultBuilding();
    b.SetPosition(TPoint3(3.0, 4.0, -2.0));
    EXPECT_TRUE(b.BasePoint == TPoint2(3.0, -4.0));
    // Default vertex 2 at (8, -8) is shifted by (3, -4). The unused slot 4 must keep its unset
    // mark and not be shifted with the others.
    EXPECT_TRUE(b.Vertices[2] == TPoint2(11.0, -12.0));
    EXPECT_TRUE(b.Vertices[4] == TPoint2(Tbuild::kUnset, Tbuild::kUnset));
    // A base height below 0 is held at 0, and the later move counts from there: 0 + 5 = 5, with
    // the top at 25.
    EXPECT_EQ(b.Z, 0.0);
    EXPECT_TRUE(b.GetPosition() == TPoint3(3.0, 4.0, 0.0));
    b.Move(TPoint3(1.0, 1.0, 5.0));
    EXPECT_TRUE(b.GetPosition() == TPoint3(4.0, 5.0, 5.0));
    EXPECT_DOUBLE_EQ(b.GetTopHeight(), 25.0);
}

TEST(Building, SettersRefuseOutOfRangeHeights) {
    Tbuild b;
    // A refused height returns false and keeps the old value; 0.01 itself is accepted.
    EXPECT_FALSE(b.SetHeight(0.005));
    EXPECT_EQ(b.Height, 20.0);
    EXPECT_TRUE(b.SetHeight(0.01));
    EXPECT_EQ(b.Height, 0.01);
    b.SetParapetHeight(0.0);
    EXPECT_EQ(b.ParapetHeight, 0.0);
    b.SetParapetHeight(-0.1);
    EXPECT_EQ(b.ParapetHeight, 0.0);
    b.ParapetChecked = true;
    b.SetParapetHeight(1.5);
    b.SetBaseHeight(3.0);
    // Base height and parapet both come off the given top: 10 - 3 - 1.5 = 5.5.
    EXPECT_DOUBLE_EQ(b.HeightAboveBase(10.0), 5.5);
}

TEST(Building, ColoursComeFromTheSchemeUnlessOwn) {
    TColorSetting scheme;
    scheme.BuildRoof = 1;
    scheme.BuildRoofShade = 2;
    scheme.BuildWall = 3;
    scheme.BuildWallShade = 4;
    Tbuild b = DefaultBuilding();
    b.ColorSub = 11;
    b.ColorSubShade = 12;
    b.ColorMain = 13;
    b.ColorMainShade = 14;
    b.MakePlates(0, &scheme);
    // The building's own 11 to 14 are ignored while IsOwnColor is false. The top uses the roof or
    // Sub pair, the walls the wall or Main pair.
    EXPECT_EQ(b.Plates[0].color, 1u);
    EXPECT_EQ(b.Plates[0].shadeColor, 2u);
    EXPECT_EQ(b.Plates[3].color, 3u);
    EXPECT_EQ(b.Plates[3].shadeColor, 4u);
    b.IsOwnColor = true;
    b.MakePlates(0, &scheme);
    EXPECT_EQ(b.Plates[0].color, 11u);
    EXPECT_EQ(b.Plates[0].shadeColor, 12u);
    EXPECT_EQ(b.Plates[3].color, 13u);
    EXPECT_EQ(b.Plates[3].shadeColor, 14u);

    // Copies the scheme into the building's colour fields and clears the own-colour flag, so the
    // values 11 to 14 are lost.
    b.SetDefaultColor(&scheme);
    EXPECT_FALSE(b.IsOwnColor);
    EXPECT_EQ(b.ColorSub, 1u);
    EXPECT_EQ(b.ColorMainShade, 4u);
}

TEST(Building, PlanModeWithoutARoofHasNoPlatesAndNoOutline) {
    Tbuild b = DefaultBuilding();
    // Builds five plates first, so that the call in plan mode has to bring PlateCount back to 0.
    b.MakePlates(0, nullptr);
    b.PlanChecked = true;
    EXPECT_EQ(b.MakePlates(0, nullptr), 0);
    EXPECT_EQ(b.PlateCount, 0);
    EXPECT_EQ(b.GetOutlineCount(), 0);
    // The vertex list is kept and comes back with the flag cleared.
    b.PlanChecked = false;
    EXPECT_EQ(b.GetOutlineCount(), 4);
    EXPECT_EQ(b.MakePlates(0, nullptr), 5);
}

TEST(Building, ResetKeepsGroupAndReflectionCheck) {
    TColorSetting scheme;
    Tbuild b = DefaultBuilding();
    b.Name = "B";
    b.GroupNo = 3;
    b.SetReflectionCheckEnabled(true);
    b.ParapetChecked = true;
    b.Monitors.emplace_back();
    b.Id = 9;
    b.Reset(&scheme);
    EXPECT_EQ(b.GroupNo, 3);
    EXPECT_TRUE(b.GetReflectionCheckEnabled());
    EXPECT_TRUE(b.Name.empty());
    EXPECT_EQ(b.Id, -1);
    EXPECT_EQ(b.VertexCount, 0);
    EXPECT_FALSE(b.ParapetChecked);
    EXPECT_TRUE(b.Monitors.empty());
    EXPECT_EQ(b.ColorMain, scheme.BuildWall);
    EXPECT_TRUE(b.BasePoint == TPoint2(Tbuild::kUnset, Tbuild::kUnset));
}

TEST(Building, AssignCopiesTheBuildingButNotItsLegacyData) {
    Tbuild a = DefaultBuilding();
    a.Name = "A";
    a.Id = 4;
    a.ParapetChecked = true;
    a.EdgeParapet[2] = false;
    a.Monitors.emplace_back();
    a.Reserved = 7;
    a.LegacyBlockCount = 2;
    a.LegacyAntenna.present = true;
    a.MakePlates(0, nullptr);

    Tbuild b(a);
    EXPECT_EQ(b.Name, "A");
    EXPECT_EQ(b.Id, 4);
    EXPECT_TRUE(b.ParapetChecked);
    EXPECT_FALSE(b.EdgeParapet[2]);
    EXPECT_EQ(b.Monitors.size(), 1u);
    EXPECT_EQ(b.PlateCount, a.PlateCount);
    // Copied plates must name the copy as owner; a pointer to the source would dangle once the
    // source is gone.
    EXPECT_EQ(b.Plates[0].owner, &b);
    EXPECT_EQ(b.Reserved, 0);
    EXPECT_EQ(b.LegacyBlockCount, 0);
    EXPECT_FALSE(b.LegacyAntenna.present);

    // From another kind only the base part comes over.
    Tpolyhedron p;
    p.Name = "P";
    p.SetPosition(TPoint3(1, 2, 3));
    // The cast selects the overload for the base class, as a polyhedron has no outline to hand
    // over.
    b.Assign(static_cast<const Tbuttai*>(&p));
    EXPECT_EQ(b.Name, "P");
    EXPECT_EQ(b.VertexCount, 4);
    // The base point is the building's own; the base height is the base part's.
    EXPECT_TRUE(b.BasePoint == a.BasePoint);
    EXPECT_EQ(b.Z, 3.0);
}

TEST(Building, NameLabelSitsAtHalfHeightOverTheOutline) {
    TRecordingCanvasBackend surface;
    TCanvas canvas(&surface);
    TNameLabelView view;
    view.canvas = &canvas;
    view.azimuth = 0; // front view: view x = x, view y = z
    view.tilt = 0;
    view.scaleX = 2;
    // Negative because canvas y grows downwards while the view's y is a height.
    view.scaleY = -2;
    view.offsetX = 100;
    view.offsetY = 200;
    view.fontHeight = 12;
    Tbuild b = DefaultBuilding();
    b.Name = "Hall";
    b.DrawName(view);
    // The name is set but NameVisible is still false, so nothing is drawn.
    EXPECT_TRUE(surface.calls.empty());
    b.NameVisible = true;
    b.DrawName(view);
    const auto texts = surface.Of(TCanvasCall::Text);
    ASSERT_FALSE(texts.empty());
    // (4 * 2 + 100 + 0.5 - 4 * 4, 10 * -2 + 200 + 0.5 - 8)
    EXPECT_EQ(texts.back().points[0].x, 92);
    EXPECT_EQ(texts.back().points[0].y, 172);

    // In plan mode a plan without a roof gives no label.
    surface.Clear();
    b.PlanChecked = true;
    b.DrawName(view);
    EXPECT_TRUE(surface.calls.empty());
}

// ---- height adjustment ----

class BuildingAdjust : public ::testing::Test {
protected:
    // A skyline 50 m south of the building with an empty horizon: every vertex
    // needs the skyline's eye height as its top.
    TSkyline SkylineAt(double eye) {
        TSkyline s;
        s.SetPosition(TPoint3(4.0, -50.0, eye));
        return s;
    }
};

TEST_F(BuildingAdjust, SetsTheHeightFromTheRequiredTop) {
    Tbuild b = DefaultBuilding();
    b.SetBaseHeight(2.0);
    const TSkyline s = SkylineAt(14.5);
    const double azimuth = 0.0;
    // The required top of 14.5 less the base height of 2 leaves a height of 12.5.
    b.AdjustHeight(&s, &azimuth);
    EXPECT_DOUBLE_EQ(b.Height, 12.5);
}

TEST_F(BuildingAdjust, RefusesAHeightBelowTheLeastBuildingHeight) {
    struct TCase {
        bool parapet;
        double base;
        double eye;
    };
    // Top 0.5 m above the base with a 1.2 m parapet; top 0.005 m above the base
    // (a height the building cannot take); top below the base.
    for (const TCase c :
         {TCase{true, 0.0, 0.5}, TCase{false, 0.0, 0.005}, TCase{false, 3.0, 1.0}}) {
        Tbuild b = DefaultBuilding();
        b.ParapetChecked = c.parapet;
        b.SetBaseHeight(c.base);
        const TSkyline s = SkylineAt(c.eye);
        // The heights that would result are 0.5 - 1.2 = -0.7, then 0.005, then 1 - 3 = -2, each
        // below the least height of 0.01. The old height of 20 must survive the exception.
        EXPECT_THROW(b.AdjustHeight(&s, nullptr), Skyline::TExceptionUnderHeight) << c.eye;
        EXPECT_EQ(b.Height, 20.0);
    }
}

TEST_F(BuildingAdjust, CalculationFailuresPassThroughUnchanged) {
    Tbuild b = DefaultBuilding();
    TSkyline s;
    s.SetPosition(TPoint3(8.005, 0.0, 10.0)); // 0.005 m from vertex 1
    // The nearness error has to reach the caller as its own type, not turned into the under-height
    // one, and again without touching the height.
    EXPECT_THROW(b.AdjustHeight(&s, nullptr), Skyline::TExceptionTooNear);
    EXPECT_EQ(b.Height, 20.0);
}

}  // namespace model_build_test_file
