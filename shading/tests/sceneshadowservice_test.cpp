#include "shading/sceneshadowservice.h"

#include "core/colorsetting.h"
#include "document/cadmanager.h"
#include "document/moduleshade.h"
#include "document/shadecurve.h"
#include "model/build.h"
#include "model/panel.h"
#include "model/tests/panel_testutil.h"
#include "model/tree.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace shading_sceneshadowservice_test_file {

namespace {

struct TNoSystem : TModuleShadeSystem {
    bool IsValidIndex(int, int, int) const override { return false; }
    void SetModuleShade(int, int, int, bool, double, int32_t, int32_t, int32_t) override {}
    void ResetModuleEntries() override {}
};

// A 20 m building with a 30-module array north of it, a tree west of an
// 8-module array, in Tokyo.
class SceneShadowTest : public ::testing::Test {
protected:
    SceneShadowTest() {
        Tsetubi site = model.GetSetubi();
        site.siteLatitude = 35.7;
        site.siteLongitude = 139.7;
        model.SetSetubi(site);
        auto* building = new Tbuild;
        building->SetDefaultShape();
        model.Add(building);
        north = AddPanel(6, 5, 30.0, {0.0, 14.0, 0.0});
        tree = new TTree;
        tree->SetDefaultShape();
        tree->SetPosition({15.0, -20.0, 0.0});
        tree->SetShedMonth(11, 1);
        model.Add(tree);
        west = AddPanel(4, 2, 20.0, {20.0, -21.0, 0.0});
    }

    Tpanel* AddPanel(int h, int v, double tilt, TPoint3 at) {
        auto* p = new Tpanel;
        panel_test::MakeRectangle(*p, h, v);
        p->SetTilt(tilt);
        p->SetPosition(at);
        model.Add(p);
        return p;
    }

    std::vector<Tpanel*> Panels() { return {north, west}; }

    // One line per module: the day, the time, the array, the module, shaded
    // and the shade factor. panelOnly: the steps as the yield asks for them.
    std::string ShadeTable(TSceneShadowService& service, bool panelOnly = false) {
        std::ostringstream out;
        TModuleShadeContext context;
        TNoSystem system;
        const int days[2][2] = {{12, 21}, {6, 21}};
        for (const auto& [month, day] : days) {
            for (int minutes = 0; minutes < 24 * 60; minutes += 30) {
                const Ttime time(2023, month, day, minutes / 60, minutes % 60, 0);
                if (panelOnly) {
                    service.CalculatePanelShade(time);
                } else {
                    service.Calculate(time);
                }
                ModuleShade::CalcModuleShade(Panels(), service.GetSun(),
                                             service.GetPanelShadePieces(), 1,
                                             ShadeCurves::Default(), system, context);
                for (std::size_t a = 0; a < Panels().size(); ++a) {
                    Tpanel& p = *Panels()[a];
                    for (int m = 0; m < p.GetModuleCount(); ++m) {
                        char line[96];
                        std::snprintf(line, sizeof line, "%02d-%02d %02d:%02d %zu %2d %d %.17g\n",
                                      month, day, minutes / 60, minutes % 60, a, m,
                                      p.Cell(m).Shaded ? 1 : 0, p.Cell(m).ShadeRate);
                        out << line;
                    }
                }
            }
        }
        return out.str();
    }

    TCadManager model;
    TColorSetting colours;
    Tpanel* north = nullptr;
    Tpanel* west = nullptr;
    TTree* tree = nullptr;
};

// The module shade factors of the scene through two days. A change of any
// factor fails; after a deliberate change regenerate the file with
//   VSM_REGENERATE_GOLDEN=1 build/shading/vsm_shading_tests --gtest_filter='*Golden*'
TEST_F(SceneShadowTest, GoldenModuleShadeFactors) {
    TSceneShadowService service(model, colours);
    const std::string table = ShadeTable(service);
    const std::string path = std::string(VSM_TEST_DATA_DIR) + "/moduleshade_golden.txt";
    if (std::getenv("VSM_REGENERATE_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << table;
        GTEST_SKIP() << "written " << path;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    std::stringstream golden;
    golden << in.rdbuf();
    // Line by line, so that a failure names the step and module.
    std::istringstream want(golden.str());
    std::istringstream got(table);
    std::string a;
    std::string b;
    int line = 0;
    while (std::getline(want, a)) {
        ++line;
        ASSERT_TRUE(std::getline(got, b)) << "missing from line " << line;
        ASSERT_EQ(b, a) << "line " << line;
    }
    EXPECT_FALSE(std::getline(got, b)) << "extra lines from " << line + 1;
}

TEST_F(SceneShadowTest, GoldenSceneHasShadeAndLight) {
    // What the golden file must show: the building shades the north array in
    // winter but not at midsummer noon, the tree shades the west array in the
    // afternoon, and every module is lit at some step.
    TSceneShadowService service(model, colours);
    TModuleShadeContext context;
    TNoSystem system;
    const auto shadedAt = [&](int month, int hour, Tpanel& p) {
        service.Calculate(Ttime(2023, month, 21, hour, 0, 0));
        ModuleShade::CalcModuleShade(Panels(), service.GetSun(), service.GetPanelShadePieces(), 1,
                                     ShadeCurves::Default(), system, context);
        int n = 0;
        for (int m = 0; m < p.GetModuleCount(); ++m) {
            n += p.Cell(m).Shaded ? 1 : 0;
        }
        return n;
    };
    EXPECT_GT(shadedAt(12, 12, *north), 0);
    EXPECT_EQ(shadedAt(6, 12, *north), 0);
    EXPECT_GT(shadedAt(6, 17, *west), 0);
    EXPECT_EQ(shadedAt(6, 11, *west), 0);
}

TEST_F(SceneShadowTest, SceneIsRebuiltOnlyWhenItMustBe) {
    TSceneShadowService service(model, colours);
    service.Calculate(Ttime(2023, 6, 21, 10, 0, 0));
    service.Calculate(Ttime(2023, 6, 21, 11, 0, 0));
    EXPECT_EQ(service.GetRebuildCount(), 1);
    // A new month changes the trees' foliage.
    service.Calculate(Ttime(2023, 7, 1, 11, 0, 0));
    EXPECT_EQ(service.GetRebuildCount(), 2);
    service.InvalidatePlates();
    service.Calculate(Ttime(2023, 7, 1, 12, 0, 0));
    EXPECT_EQ(service.GetRebuildCount(), 3);
    // Tracking arrays turn with the sun at every step.
    west->SetTrackingType(PANEL_TUIBI_HOI);
    service.Calculate(Ttime(2023, 7, 1, 13, 0, 0));
    service.Calculate(Ttime(2023, 7, 1, 14, 0, 0));
    EXPECT_EQ(service.GetRebuildCount(), 5);
}

// A yield run on the document while its views paint: a view's build of the
// document's plates between two steps (a roof array's plates freed and made
// anew) makes the next step take the new plates, and the step after it builds
// nothing.
TEST_F(SceneShadowTest, PlatesBuiltByAViewBetweenStepsAreTakenAnew) {
    TSceneShadowService service(model, colours);
    service.Calculate(Ttime(2023, 6, 21, 10, 0, 0));
    ASSERT_EQ(service.GetRebuildCount(), 1);
    model.MakeScenePlates(colours, true); // a view's paint
    service.Calculate(Ttime(2023, 6, 21, 10, 10, 0));
    EXPECT_EQ(service.GetRebuildCount(), 2);
    service.Calculate(Ttime(2023, 6, 21, 10, 20, 0));
    EXPECT_EQ(service.GetRebuildCount(), 2);
    std::set<const Tplate*> live;
    for (Tbuttai* object : model.Elements()) {
        for (int k = 0; k < object->PlateCount; ++k) {
            live.insert(&object->Plates[static_cast<std::size_t>(k)]);
        }
    }
    for (const Tplate* plate : service.GetScenePlates()) {
        EXPECT_EQ(live.count(plate), 1u);
    }
}

TEST_F(SceneShadowTest, FrozenShadowsStayUntilReleased) {
    TSceneShadowService service(model, colours);
    model.GetTime().SetTotalSeconds(Ttime(2023, 12, 21, 9, 0, 0).GetTotalSeconds());
    service.CalculateShadows();
    EXPECT_TRUE(service.IsFrozen());
    const std::vector<const Tplate*> frozen = service.GetPanelShadePieces();
    const double altitude = service.GetSun().GetAltitude();
    EXPECT_FALSE(frozen.empty());
    service.Calculate(Ttime(2023, 6, 21, 12, 0, 0));
    EXPECT_EQ(service.GetPanelShadePieces(), frozen);
    EXPECT_EQ(service.GetSun().GetAltitude(), altitude);
    service.ReleaseShadows();
    service.Calculate(Ttime(2023, 6, 21, 12, 0, 0));
    EXPECT_NE(service.GetSun().GetAltitude(), altitude);
}

TEST_F(SceneShadowTest, YieldStepsLeaveReflectionOutAndViewsKeepIt) {
    // Nearly upright, the array sends the low winter sun down to the ground.
    north->ReflectedLightVisible = true;
    north->SetTilt(85.0);
    TSceneShadowService service(model, colours);
    service.Calculate(Ttime(2023, 12, 21, 9, 0, 0));
    const auto patches = [&] {
        int n = 0;
        for (const Tplate* p : service.GetLitPlates()) {
            n += p->kind == Tplate::kKindReflectedLight ? 1 : 0;
        }
        return n;
    };
    EXPECT_EQ(patches(), 0);
    model.GetSun().CalcPosition(model.GetSetubi(), model.GetTime());
    std::vector<Tplate*> plates = model.MakeScenePlates(colours, false);
    service.CalculateView(model, plates, colours);
    EXPECT_GT(patches(), 0);
}

// The yield's steps give the very module shade of full steps, make no lit
// list, and leave full steps and views as they were.
TEST_F(SceneShadowTest, PanelShadeStepsGiveTheShadeOfFullSteps) {
    TSceneShadowService full(model, colours);
    TSceneShadowService panel(model, colours);
    EXPECT_EQ(ShadeTable(panel, true), ShadeTable(full));
    panel.CalculatePanelShade(Ttime(2023, 12, 21, 9, 0, 0));
    EXPECT_FALSE(panel.GetPanelShadePieces().empty());
    EXPECT_TRUE(panel.GetLitPlates().empty());
    panel.Calculate(Ttime(2023, 12, 21, 9, 0, 0));
    EXPECT_FALSE(panel.GetLitPlates().empty());
    panel.CalculatePanelShade(Ttime(2023, 12, 21, 9, 0, 0));
    model.GetSun().CalcPosition(model.GetSetubi(), model.GetTime());
    std::vector<Tplate*> plates = model.MakeScenePlates(colours, false);
    panel.CalculateView(model, plates, colours);
    EXPECT_FALSE(panel.GetLitPlates().empty());
}

} // namespace

}  // namespace shading_sceneshadowservice_test_file
