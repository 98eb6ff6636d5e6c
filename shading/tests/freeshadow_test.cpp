/*
 * Checks that a free-standing canopy shades the array beneath it as an ordinary plate and stops
 * shading it once its reflection screen flag is set.
 */
#include "shading/shadowcalc.h"

#include "model/free.h"
#include "shading/tests/shading_testutil.h"

#include <gtest/gtest.h>

namespace shading_freeshadow_test_file {

namespace {

using namespace shading_test;

// A 4 m square lying flat 1 m above the ground, over the 2 m array at the origin.
Tfree Canopy(bool screen) {
    Tfree f;
    f.ShapeType = FREE_RECTANGLE;
    f.Width = 4.0;
    f.Length = 4.0;
    f.SetTilt(0.0);
    f.SetPosition(TPoint3(-1.0, -3.0, 1.0));
    f.SetRefScreenChecked(screen);
    return f;
}

} // namespace

TEST(FreeShapeShadow, AReflectionScreenCastsNothingInAShadowStep) {
    for (const bool screen : {false, true}) {
        Tfree canopy = Canopy(screen);
        // Builds the canopy's plate first, since the list below points into Plates.
        ASSERT_EQ(canopy.MakePlates(1, nullptr), 1);
        std::vector<Tplate> faces = {Flat(1, 0, 0, 0, 2, 2, 0.0)};
        std::vector<Tplate*> list = Pointers(faces);
        list.push_back(&canopy.Plates[0]);
        TShadowCalculator calc;
        // With the sun straight overhead the shadow falls vertically, so the 4 m square covers the
        // whole 2 m by 2 m array: 4 m² of shade and none lit, or the reverse for a screen.
        calc.SetAltitude(90.0 * kDeg);
        calc.Azimuth = 0.0;
        calc.SiteAzimuth = 0.0;
        calc.Calculate(list);
        EXPECT_EQ(TShadowCalculator::IsShadowParticipant(canopy.Plates[0]), !screen);
        EXPECT_NEAR(AreaOf(calc.GetPanelShadePlates(), 0), screen ? 0.0 : 4.0, 1e-9) << screen;
        EXPECT_NEAR(AreaOf(calc.GetLitPlates(), 0), screen ? 4.0 : 0.0, 1e-9) << screen;
    }
}

} // namespace shading_freeshadow_test_file
