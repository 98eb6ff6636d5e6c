#include "cadview/sceneshadowmaker.h"

#include "core/colorsetting.h"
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
    panel->SetPosition({0.0, 14.0, 0.0});
    model.Add(panel);
    TColorSetting colours;
    auto service = std::make_shared<TSceneShadowService>(model, colours);
    const TSceneShadowMaker maker = MakeSceneShadowMaker(service);

    // Winter noon: the building shades the array.
    model.GetTime().SetTotalSeconds(Ttime(2023, 12, 21, 12, 0, 0).GetTotalSeconds());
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
    EXPECT_EQ(shadows->GetFaceShadowPlates(), frozen);
    EXPECT_TRUE(shadows->GetModuleShadowPlates().empty());
}

} // namespace

}  // namespace cadview_sceneshadowmaker_test_file
