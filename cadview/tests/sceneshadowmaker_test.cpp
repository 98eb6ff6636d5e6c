/*
 * Checks the functions that supply shadow plates to the drawing. A maker takes the model, the
 * scene plates and the colours, and returns the shadows on modules and on faces; one kind draws on
 * a shared shadow service, the other is the view's own and gives reflected light. The sun has to
 * be placed for the model's time before the plates go to a maker. The second test follows the
 * result on through DrawCadDocument to the recorded polygons.
 */
#include "cadview/sceneshadowmaker.h"

#include "cadview/caddrawer.h"
#include "cadview/drawdocument.h"
#include "core/canvas.h"
#include "core/colorsetting.h"
#include "core/recordingcanvas.h"
#include "geometry/plate.h"
#include "model/setubi.h"
#include "document/cadmanager.h"
#include "model/build.h"
#include "model/panel.h"
#include "model/tests/panel_testutil.h"
#include "shading/sceneshadowservice.h"

#include <gtest/gtest.h>

namespace cadview_sceneshadowmaker_test_file {

namespace {

TEST(SceneShadowMaker, DrawsTheServicesShadowsAndKeepsFrozenOnes) {
    TCadManager model;
    auto* building = new Tbuild;
    building->SetDefaultShape();
    model.Add(building);
    auto* panel = new Tpanel;
    panel_test::MakeRectangle(*panel, 6, 5);
    panel->SetTilt(30);
    // Far enough along y that the building's shadow reaches the array under a low sun but not
    // under a high one, as the December and June results below show.
    panel->SetPosition({0.0, 14.0, 0.0});
    model.Add(panel);
    TColorSetting colours;
    auto service = std::make_shared<TSceneShadowService>(model, colours);
    const TSceneShadowMaker maker = MakeSceneShadowMaker(service);

    // Winter noon: the building shades the array.
    model.GetTime().SetTotalSeconds(Ttime(2023, 12, 21, 12, 0, 0).GetTotalSeconds());
    // The position is computed from the site and the time, so it has to follow the time change
    // above.
    model.GetSun().CalcPosition(model.GetSetubi(), model.GetTime());
    std::vector<Tplate*> plates = model.MakeScenePlates(colours, false);
    std::unique_ptr<TSceneShadows> shadows = maker(model, plates, colours, {});
    EXPECT_FALSE(shadows->GetModuleShadowPlates().empty());
    EXPECT_FALSE(shadows->GetFaceShadowPlates().empty());
    EXPECT_EQ(shadows->GetModuleShadowPlates(), service->GetPanelShadePlates());

    // A yield step froze other shadows: the drawing shows them.
    service->Calculate(Ttime(2023, 6, 21, 12, 0, 0));
    service->CalculateShadows();
    const std::vector<Tplate*> frozen = service->GetLitPlates();
    plates = model.MakeScenePlates(colours, false);
    shadows = maker(model, plates, colours, {});
    // The lists hold pointers, so this asks for the service's very plates in the same order,
    // although the test has left the model's time at December.
    EXPECT_EQ(shadows->GetFaceShadowPlates(), frozen);
    EXPECT_TRUE(shadows->GetModuleShadowPlates().empty());
}

// The view's maker gives the reflected light; the light of a vertical mirror
// facing the winter noon sun goes down onto the ground, where it lies on no
// face (serial -1), and the drawing paints it on the ground in the
// reflected-light colour.
TEST(SceneShadowMaker, TheViewsMakerDrawsTheReflectedLightOnTheGround) {
    TCadManager model;
    Tsetubi site = model.GetSetubi();
    // At latitude 35 the noon sun on 21 December stands about 90 - 35 - 23.4 = 31.6 degrees high,
    // so light leaving the mirror at height 2 lands some 2 / tan 31.6 = 3.3 m in front of it.
    site.siteLatitude = 35.0;
    site.siteLongitude = 135.0;
    model.SetSetubi(site);
    auto* panel = new Tpanel;
    panel_test::MakeRectangle(*panel, 4, 2);
    panel->SetTilt(90);
    panel->SetDirection(0);
    panel->SetPosition({0.0, 0.0, 2.0});
    panel->ReflectedLightVisible = true;
    model.Add(panel);
    model.GetTime().SetTotalSeconds(Ttime(2023, 12, 21, 12, 0, 0).GetTotalSeconds());
    model.GetSun().CalcPosition(model.GetSetubi(), model.GetTime());
    model.GetView().SetDirection(0);
    model.GetView().SetElevation(90);
    model.GetView().SetWindow(0.0, 0.0, 40.0);
    TColorSetting colours;
    colours.ReflectLight = 0x00FFFF;
    TRecordingCanvasBackend backend;
    TCanvas canvas;
    canvas.SetHandle(&backend);
    TCadDrawer drawer(&canvas, TRect(0, 0, 400, 400));
    drawer.SetColorSetting(&colours);
    drawer.LoadView(model.GetAzimuth(), model.GetView());
    drawer.SetSun(&model.GetSun());
    drawer.SetSceneShadowMaker(MakeViewShadowMaker());

    // The calculation's own word: one patch on the ground.
    std::vector<Tplate*> plates = model.MakeScenePlates(colours, false);
    const std::unique_ptr<TSceneShadows> shadows =
        drawer.GetSceneShadowMaker()(model, plates, colours, {});
    int ground = 0;
    for (const Tplate* p : shadows->GetFaceShadowPlates()) {
        ground += p->kind == Tplate::kKindReflectedLight && p->serial == -1 ? 1 : 0;
    }
    // Stops here if the calculation gave no patch, since the painted count would then say nothing
    // about the drawing.
    ASSERT_EQ(ground, 1);

    DrawCadDocument(model, drawer, false, nullptr, TDrawFlags{});
    int painted = 0;
    for (const TCanvasCall& call : backend.Of(TCanvasCall::Polygon)) {
        painted += call.brush.Color == colours.ReflectLight ? 1 : 0;
    }
    EXPECT_EQ(painted, 1);
}

} // namespace

}  // namespace cadview_sceneshadowmaker_test_file
