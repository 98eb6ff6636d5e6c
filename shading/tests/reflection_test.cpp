/*
 * Checks where mirrored sunlight goes and what patches it leaves on walls and on the ground. The
 * first tests ask TReflectionCalc for a single direction; the rest build a small scene, run
 * TShadowCalculator over it and read back the lit plates and the tables that tie patches to
 * arrays. Panel and calculator are shared by the fixture, and walls and flags are set before Run
 * because the queries read what Calculate left behind. The last test gives a recorder to a
 * calculator of its own and looks for the hit in the closed day.
 */
#include "shading/reflection.h"

#include "document/kage.h"
#include "model/build.h"
#include "model/panel.h"
#include "model/polyhedron.h"
#include "model/tests/panel_testutil.h"
#include "shading/reflectionrecorder.h"
#include "shading/shadowcalc.h"
#include "shading/tests/shading_testutil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace shading_reflection_test_file {

namespace {

using namespace shading_test;

constexpr double kPi = std::numbers::pi;

// The difference of two angles folded into (-pi, pi].
double AngleDifference(double a, double b) {
    // Whole turns drop out: 3.1 and -3.1 differ by about -0.08, not 6.2.
    return std::remainder(a - b, 2 * kPi);
}

TEST(ReflectedDirection, FlatMirrorSendsTheLightUpTowardsTheSunsAzimuth) {
    TShadowCalculator calc;
    for (const auto& [s, h] : {std::pair{0.3, 0.5}, std::pair{-2.0, 0.2}, std::pair{2.8, 1.1}}) {
        calc.Azimuth = s;
        calc.SetAltitude(h);
        double a = 0.0;
        double e = 0.0;
        TReflectionCalc reflection(&calc, 0.0, nullptr);
        // Direction and tilt go in as degrees, the angles come back in radians. With no tilt the
        // direction of 12 degrees must have no effect.
        reflection.GetReflectedDirection(12.0, 0.0, a, e);
        EXPECT_NEAR(AngleDifference(a, s), 0.0, 1e-12);
        // A flat mirror turns round just the vertical part of the light, so altitude 0.5 comes
        // back as -0.5: a negative elevation means light going up.
        EXPECT_NEAR(e, -h, 1e-12);
    }
}

TEST(ReflectedDirection, VerticalMirrorFacingTheSunSendsTheLightBackDown) {
    TShadowCalculator calc;
    // The stored azimuth is the from-south azimuth with its sign reversed.
    calc.Azimuth = -30.0 * kDeg;
    calc.SetAltitude(25.0 * kDeg);
    TReflectionCalc reflection(&calc, 0.0, nullptr);
    double a = 0.0;
    double e = 0.0;
    reflection.GetReflectedDirection(30.0, 90.0, a, e);
    // The sun at -30 degrees gives 150 degrees here, and the elevation stays +25 because this
    // light goes down.
    EXPECT_NEAR(AngleDifference(a, calc.Azimuth + kPi), 0.0, 1e-12);
    EXPECT_NEAR(e, 25.0 * kDeg, 1e-12);
}

class ReflectionScene : public ::testing::Test {
protected:
    // A vertical two-module array facing south (+y), 2 m up, with the sun
    // 40 degrees east of south and 10 degrees high: its light goes down to
    // the west-north-west.
    ReflectionScene() {
        panel_test::MakeRectangle(panel, 2, 1);
        panel.SetTilt(90);
        panel.SetDirection(0);
        panel.Z = 2;
        panel.ReflectedLightVisible = true;
        // Tilt, direction, height and visibility are set first, since the corner points read below
        // come from the plates made here.
        panel.MakePlates(0, nullptr);
        // Serial 0 keeps the array apart from the walls, which the tests number 1 and 2.
        panel.Plates[0].serial = 0;
        calc.SetAltitude(10 * kDeg);
        calc.Azimuth = 40 * kDeg;
        calc.ReflectionEnabled = true;
        const Tplate& mirror = panel.Plates[0];
        // The mean of the corners, in x and y; z stays 0 because the walls start at the ground.
        for (int v = 0; v < mirror.GetPointCount(); ++v) {
            centre.x += mirror.points[static_cast<std::size_t>(v)].x / mirror.GetPointCount();
            centre.y += mirror.points[static_cast<std::size_t>(v)].y / mirror.GetPointCount();
        }
    }

    // A wall across the reflected light at the distance, from u0 to u1 along
    // it (0 on the light's axis), 5 m high.
    Tplate Wall(int serial, int index, double distance, double u0, double u1) const {
        // The light's axis runs along (-s, c) and the wall along (c, s), at right angles to it. At
        // 6 m the wall's middle lies about (-3.86, 4.60) from the centre. Light falling at 10
        // degrees drops about 1.06 m on that way, so light leaving from 2 m up still meets the
        // wall.
        const double s = std::sin(40 * kDeg);
        const double c = std::cos(40 * kDeg);
        const TPoint3 at(centre.x - s * distance, centre.y + c * distance, 0.0);
        Tplate wall = Face(0, serial,
                           {{at.x + c * u0, at.y + s * u0, 0.0},
                            {at.x + c * u0, at.y + s * u0, 5.0},
                            {at.x + c * u1, at.y + s * u1, 5.0},
                            {at.x + c * u1, at.y + s * u1, 0.0}});
        // PatchArea picks its faces by this index; the serial is a separate number, so two walls
        // can share a serial and still be measured apart.
        wall.objectIndex = index;
        return wall;
    }

    // Area of the patches on the faces of the object index.
    double PatchArea(int index) const {
        double area = 0.0;
        for (const Tplate* p : calc.GetLitPlates()) {
            // The ground patch is reflected light too but carries the shadow kind as its object
            // kind, so it is kept out of a wall's area.
            if (p->kind == Tplate::kKindReflectedLight && p->objectIndex == index &&
                p->objectKind != Tplate::kKindShadow) {
                area += p->GetArea();
            }
        }
        return area;
    }

    void Run(std::vector<Tplate>& walls) {
        // The pointers lead into the caller's vector, which therefore has to stay alive and
        // unresized while the results are read.
        std::vector<Tplate*> list = {&panel.Plates[0]};
        for (Tplate& w : walls) {
            list.push_back(&w);
        }
        calc.Calculate(list);
    }

    Tpanel panel;
    TShadowCalculator calc;
    TPoint3 centre{0.0, 0.0, 0.0};
};

TEST_F(ReflectionScene, DownwardLightMakesAGroundPatchMappedToItsArray) {
    std::vector<Tplate> none;
    Run(none);
    const Tplate* ground = nullptr;
    for (const Tplate* p : calc.GetLitPlates()) {
        if (p->objectKind == Tplate::kKindShadow) {
            ground = p;
        }
    }
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->kind, Tplate::kKindReflectedLight);
    EXPECT_EQ(ground->serial, -1);
    EXPECT_FALSE(ground->inShadow);
    EXPECT_EQ(ground->owner, nullptr);
    for (int v = 0; v < ground->GetPointCount(); ++v) {
        // Just under the ground: lifted away from the mirror.
        EXPECT_LT(ground->points[static_cast<std::size_t>(v)].z, 0.0);
        EXPECT_GT(ground->points[static_cast<std::size_t>(v)].z, -0.001);
    }
    EXPECT_GT(ground->GetArea(), 1.0);
    EXPECT_EQ(Reflect::FindPanel(calc.GetRefTable(), ground), &panel);
    // One array casting one ground patch: the lit area found through the tables must equal the
    // patch's own.
    EXPECT_NEAR(Reflect::GetLitAreaOnObject(calc.GetRefTable(), calc.GetRefListTable(), ground),
                ground->GetArea(), 1e-12);
    ASSERT_EQ(calc.GetRefListTable().count(&panel), 1u);
    EXPECT_EQ(calc.GetRefListTable().at(&panel).size(), 1u);
}

TEST_F(ReflectionScene, ArrayWithoutReflectedLightReflectsNothing) {
    // The plates were already made with the flag on, so switching it off must work without making
    // them again.
    panel.ReflectedLightVisible = false;
    std::vector<Tplate> walls = {Wall(1, 1, 6.0, -3.0, 3.0)};
    Run(walls);
    EXPECT_EQ(PatchArea(1), 0.0);
    EXPECT_TRUE(calc.GetRefTable().empty());
    EXPECT_TRUE(calc.GetRefListTable().empty());
    for (const Tplate* p : calc.GetLitPlates()) {
        EXPECT_NE(p->kind, Tplate::kKindReflectedLight);
        EXPECT_EQ(Reflect::FindPanel(calc.GetRefTable(), p), nullptr);
        EXPECT_EQ(Reflect::GetLitAreaOnObject(calc.GetRefTable(), calc.GetRefListTable(), p), 0.0);
    }
}

TEST_F(ReflectionScene, NearWallHidesPartOfTheFarWallsPatch) {
    std::vector<Tplate> far = {Wall(1, 1, 6.0, -4.0, 4.0)};
    Run(far);
    const double alone = PatchArea(1);
    // More than 1.0 leaves room for the bounds below, where the partly hidden patch must lie
    // between 0.5 and alone - 0.5.
    ASSERT_GT(alone, 1.0);

    // The near wall starts on the light's axis and covers one side of it, so part of the far wall
    // stays lit. The second Run must replace the first one's patches, or the areas would add up.
    std::vector<Tplate> both = {Wall(1, 1, 6.0, -4.0, 4.0), Wall(2, 2, 3.0, 0.0, 4.0)};
    Run(both);
    EXPECT_GT(PatchArea(2), 0.5);
    EXPECT_LT(PatchArea(1), alone - 0.5);
    EXPECT_GT(PatchArea(1), 0.5);
    // Every patch is mapped to the lit piece of the array that casts it.
    for (const Tplate* p : calc.GetLitPlates()) {
        if (p->kind == Tplate::kKindReflectedLight) {
            ASSERT_EQ(calc.GetRefTable().count(p), 1u);
            EXPECT_EQ(calc.GetRefTable().at(p)->owner, &panel);
        }
    }
}

TEST_F(ReflectionScene, PatchesOfOneSerialNeverHideEachOther) {
    std::vector<Tplate> far = {Wall(1, 1, 6.0, -4.0, 4.0)};
    Run(far);
    const double alone = PatchArea(1);
    // The same two walls as in the hiding test, except that both have serial 1. The far patch must
    // now keep its full area.
    std::vector<Tplate> both = {Wall(1, 1, 6.0, -4.0, 4.0), Wall(1, 2, 3.0, 0.0, 4.0)};
    Run(both);
    EXPECT_GT(PatchArea(2), 0.5);
    EXPECT_NEAR(PatchArea(1), alone, 1e-9);
}

TEST_F(ReflectionScene, RecorderHearsOfPatchesOnCheckedObjects) {
    Tkage document;
    Tbuild building;
    building.Name = "wall";
    building.SetReflectionCheckEnabled(true);
    document.AddObject(&building);
    Shadow::TReflectionRecorder recorder(document);
    recorder.CollectTargets();
    TShadowCalculator recording(&recorder);
    recording.SetAltitude(calc.GetAltitude());
    recording.Azimuth = calc.Azimuth;
    std::vector<Tplate> walls = {Wall(1, 1, 6.0, -4.0, 4.0)};
    // The owner is the object held by the document, from which the recorder collected its targets.
    walls[0].owner = document.GetObject(0);
    walls[0].objectKind = 0;
    std::vector<Tplate*> list = {&panel.Plates[0], &walls[0]};
    recording.Calculate(list);
    recorder.CloseDay({document.GetTime(), document.GetTime(), 10});
    ASSERT_EQ(recorder.DayCount(), 1u);
    ASSERT_EQ(recorder.Day(0).Results.size(), 1u);
    EXPECT_EQ(recorder.Day(0).Results[0].Name, "wall");
    // A single step starts and ends the interval at the same time, hence 0 minutes.
    EXPECT_EQ(recorder.Day(0).Results[0].Minutes, 0);
}

} // namespace

}  // namespace shading_reflection_test_file
