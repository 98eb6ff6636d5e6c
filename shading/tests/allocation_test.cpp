// A warm scene-shadow step allocates nothing: every operator new of this test
// executable is counted while a step runs.

#include "shading/sceneshadowservice.h"

#include "core/colorsetting.h"
#include "document/cadmanager.h"
#include "model/build.h"
#include "model/panel.h"
#include "model/tests/panel_testutil.h"
#include "model/tree.h"
#include "core/tests/countingnew.h"

#include <gtest/gtest.h>

namespace shading_allocation_test_file {

namespace {

TEST(SceneShadowAllocation, WarmStepsAllocateNothing) {
    TCadManager model;
    Tsetubi site = model.GetSetubi();
    site.siteLatitude = 35.7;
    site.siteLongitude = 139.7;
    model.SetSetubi(site);
    auto* building = new Tbuild;
    building->SetDefaultShape();
    model.Add(building);
    for (int k = 0; k < 3; ++k) {
        auto* p = new Tpanel;
        panel_test::MakeRectangle(*p, 6, 3);
        p->SetTilt(30);
        p->SetPosition({0.0, 12.0 + 6.0 * k, 0.0});
        p->RoofMaterialChecked = k == 2;
        model.Add(p);
    }
    auto* tree = new TTree;
    tree->SetDefaultShape();
    tree->SetPosition({-6.0, 14.0, 0.0});
    model.Add(tree);
    TColorSetting colours;
    TSceneShadowService service(model, colours);
    std::vector<Ttime> steps;
    // Thirty steps, from 7:00 to 16:40.
    for (int m = 7 * 60; m < 17 * 60; m += 20) {
        steps.emplace_back(2023, 12, 21, m / 60, m % 60, 0);
    }
    // The first pass over the steps lets buffers and pools grow to what these steps need. The
    // counted pass repeats the same steps, so any allocation it makes is one that recurs in a warm
    // service.
    for (const Ttime& t : steps) {
        service.Calculate(t);
    }
    long during = 0;
    for (const Ttime& t : steps) {
        // The counter is read right around each call, so allocations made elsewhere in the test do
        // not enter the sum.
        const long before = CountingNew::allocations.load();
        service.Calculate(t);
        during += CountingNew::allocations.load() - before;
    }
    // Guards against an empty success: the last step must have made panel shade, or a count of
    // zero would say little.
    EXPECT_FALSE(service.GetPanelShadePieces().empty());
    EXPECT_EQ(during, 0);
}

} // namespace

}  // namespace shading_allocation_test_file
