#include "cadview/caddrawer.h"

#include "core/canvas.h"
#include "core/colorsetting.h"
#include "core/palette.h"
#include "core/recordingcanvas.h"
#include "document/kage.h"
#include "geometry/plate.h"
#include "model/panel.h"
#include "model/sun.h"

#include <gtest/gtest.h>

#include <numbers>

namespace cadview_caddrawerscene_test_file {

namespace {

Tplate Square(double x, double y, double z, int kind, int serial) {
    Tplate p(4);
    p.SetPointCount(4);
    p.SetPoint(0, TPoint3(x, y, z));
    p.SetPoint(1, TPoint3(x, y + 2, z));
    p.SetPoint(2, TPoint3(x + 2, y + 2, z));
    p.SetPoint(3, TPoint3(x + 2, y, z));
    p.kind = kind;
    p.serial = serial;
    p.color = 0x336699;
    p.shadeColor = 0x112233;
    return p;
}

// One face above the ground, the sun's own plate, a face shadow of the face and
// a shadow plate attached to it; the sun up or down.
class DrawerScene : public ::testing::Test {
protected:
    void SetUp() override {
        canvas.SetHandle(&backend);
        TViewInfo v;
        v.SetDirection(0);
        v.SetElevation(90);
        v.SetBounds(0, 0, 40, 40);
        drawer.SetView(v);
        drawer.SetColorSetting(&colors);
        drawer.SetSun(&sun);
        face = Square(10, -20, 5, 0, 1);
        sunPlate = Square(30, -30, 50, 10, 2);
        ownShadow = Square(10.5, -19.5, 5, Tplate::kKindShadow, 1);
        attached = Square(10.5, -19.5, 5, Tplate::kKindShadow, 1);
        attached.linkRole = Tplate::kLinkAttached;
    }

    size_t Polygons(bool sunUp, bool shadowsOnly, bool shadedFaces) {
        sun.SetAltitude(sunUp ? 0.6 : -0.2);
        sun.Azimuth = 0.3;
        backend.Clear();
        std::vector<Tplate*> objects{&face, &sunPlate};
        std::vector<Tplate*> shadows{&ownShadow, &attached};
        std::vector<Tplate*> modules;
        TDrawFlags flags;
        flags.shadedFaces = shadedFaces;
        drawer.DrawSorted(objects, shadows, modules, shadowsOnly, flags);
        return backend.Count(TCanvasCall::Polygon);
    }

    TRecordingCanvasBackend backend;
    TCanvas canvas;
    TColorSetting colors;
    Tsun sun;
    TCadDrawer drawer{&canvas, TRect(0, 0, 400, 400)};
    Tplate face, sunPlate, ownShadow, attached;
};

TEST_F(DrawerScene, ShadowLayersFollowTheSunAndTheFlags) {
    const struct {
        bool sunUp, shadowsOnly, shadedFaces;
        size_t polygons;
        const char* what;
    } cases[] = {
        // ground shadow of the face + attached shadow + face + its face shadow + sun
        {true, false, false, 5, "sun up"},
        // face and its face shadow only: no shadows, the sun plate skipped
        {false, false, false, 2, "sun down"},
        // the attached shadow is left out while shaded faces are shown
        {true, false, true, 4, "shaded faces"},
        // casters only: ground shadow + attached + face + face shadow
        {true, true, false, 4, "shadows only"},
        // and without the ground shadow while shaded faces are shown
        {true, true, true, 3, "shadows only, shaded faces"},
        {false, true, false, 2, "shadows only, sun down"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Polygons(c.sunUp, c.shadowsOnly, c.shadedFaces), c.polygons) << c.what;
    }
}

TEST_F(DrawerScene, FacesAreOutlinedAndTheirShadeFlagCleared) {
    Polygons(true, false, false);
    EXPECT_FALSE(face.inShadow);
    // The face's outline in dark grey, four edges; the sun has none.
    EXPECT_EQ(backend.Count(TCanvasCall::Line), 4u);
}

TEST_F(DrawerScene, GroundPlatesAreDrawnLitWithoutShadows) {
    sun.SetAltitude(0.6);
    std::vector<Tplate*> plates{&face};
    drawer.DrawGroundPlates(plates, TDrawFlags{});
    const auto polygons = backend.Of(TCanvasCall::Polygon);
    ASSERT_EQ(polygons.size(), 1u); // no ground shadow
    EXPECT_EQ(polygons[0].brush.Color, face.color);
    EXPECT_EQ(backend.Count(TCanvasCall::Line), 4u);
}

TEST_F(DrawerScene, NothingWithoutPlates) {
    std::vector<Tplate*> none;
    drawer.DrawSorted(none, none, none, false, TDrawFlags{});
    EXPECT_TRUE(backend.calls.empty());
}

TEST_F(DrawerScene, ModulesOfAScatteredArrayTakeTheirWiringColours) {
    Tpanel array;
    array.ArrayShape = PANEL_BARA;
    array.Cells()[0].CircuitIndex = 3;
    array.Cells()[0].StringIndex = 5;
    array.Cells()[1].CircuitIndex = -1;
    array.Cells()[1].StringIndex = -1;
    Tplate wired = Square(5, -10, 1, Tplate::kKindModule, 7);
    wired.owner = &array;
    wired.plateIndex = 0;
    Tplate unwired = Square(20, -10, 1, Tplate::kKindModule, 8);
    unwired.owner = &array;
    unwired.plateIndex = 1;
    TViewSetting setting;
    drawer.SetViewSetting(&setting);
    sun.SetAltitude(-0.2);
    const struct {
        int mode;
        TColor wiredColour;
    } cases[] = {{2, SeriesColorDark(3)}, {1, SeriesColorLight(5)}, {0, 0x336699}};
    for (const auto& c : cases) {
        setting.ModuleColorMode = c.mode;
        backend.Clear();
        std::vector<Tplate*> objects{&wired, &unwired};
        std::vector<Tplate*> none;
        drawer.DrawScenePlates(objects, none, none, {1, 0}, false, TDrawFlags{});
        const auto polygons = backend.Of(TCanvasCall::Polygon);
        ASSERT_EQ(polygons.size(), 2u) << c.mode;
        // Walked from the last entry: the wired module first.
        const TColor expectedFirst = c.mode == 0 ? wired.shadeColor : c.wiredColour;
        const TColor expectedSecond = c.mode == 0 ? unwired.shadeColor : unwired.color;
        EXPECT_EQ(polygons[0].brush.Color, expectedFirst) << c.mode;
        EXPECT_EQ(polygons[1].brush.Color, expectedSecond) << c.mode; // unwired: its own
        EXPECT_EQ(wired.color, 0x336699u) << c.mode;                  // put back
    }
}

} // namespace

}  // namespace cadview_caddrawerscene_test_file
