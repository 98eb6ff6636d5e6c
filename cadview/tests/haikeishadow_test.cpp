// A document with two background CAD data sets: opened, its sets shade a PV
// array in the 3D view's scene, and it saves back byte for byte.

#include "cadimport/cad3dface.h"
#include "cadview/sceneshadowmaker.h"
#include "core/colorsetting.h"
#include "document/documentfile.h"
#include "document/kage.h"
#include "model/haikei.h"
#include "model/panel.h"
#include "model/tests/panel_testutil.h"
#include "shading/sceneshadowservice.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace cadview_haikeishadow_test_file {

namespace {

T3Dface HaikeiWall(float x1, float x2, float y, float height) {
    T3Dface face;
    face.SetCorner(0, TPoint3(x1, y, 0));
    face.SetCorner(1, TPoint3(x2, y, 0));
    face.SetCorner(2, TPoint3(x2, y, height));
    face.SetCorner(3, TPoint3(x1, y, height));
    face.Color = kColorByLayer;
    return face;
}

std::string HaikeiFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

size_t ModuleShadowsAtWinterNoon(TCadManager& model, const TColorSetting& colours) {
    auto service = std::make_shared<TSceneShadowService>(model, colours);
    const TSceneShadowMaker maker = MakeSceneShadowMaker(service);
    model.GetTime().SetTotalSeconds(Ttime(2023, 12, 21, 12, 0, 0).GetTotalSeconds());
    model.GetSun().CalcPosition(model.GetSetubi(), model.GetTime());
    std::vector<Tplate*> plates = model.MakeScenePlates(colours, false);
    return maker(model, plates, colours, {})->GetModuleShadowPlates().size();
}

TEST(HaikeiShadow, OpenedSetsShadeAnArrayAndTheDocumentSavesBackUnchanged) {
    const std::string base = (std::filesystem::temp_directory_path() /
                              ("vsm_haikeishadow_" + std::to_string(::getpid())))
                                 .string();
    const std::string first = base + "_first.vsm";
    const std::string second = base + "_second.vsm";
    {
        Tkage doc;
        Tsetubi site = doc.GetCadManager().GetSetubi();
        site.siteLatitude = 35.7;
        site.siteLongitude = 139.7;
        doc.GetCadManager().SetSetubi(site);
        auto* panel = new Tpanel;
        panel_test::MakeRectangle(*panel, 6, 5);
        panel->SetTilt(30);
        panel->SetPosition({0.0, 14.0, 0.0});
        doc.GetCadManager().Add(panel);
        // A neighbouring building's wall south of the array, and a fence far east.
        THaikei neighbour;
        neighbour.Name = "neighbour";
        neighbour.SetFaces({HaikeiWall(-15, 15, 5, 20)});
        THaikei fence;
        fence.Name = "fence";
        fence.SetFaces({HaikeiWall(60, 70, 0, 2), HaikeiWall(70, 80, 0, 2)});
        fence.SetTurnAngle(10.0);
        doc.GetHaikeiList() = {neighbour, fence};
        ASSERT_TRUE(DocumentFile::Write(first, doc, {}));
    }

    Tkage opened;
    const Tpv modules;
    std::vector<Tpvmodule> extra;
    DocumentFile::TContents contents;
    ASSERT_TRUE(DocumentFile::Read(first, opened, modules, extra, contents));
    ASSERT_TRUE(contents.Sound);
    ASSERT_EQ(opened.GetHaikeiList().size(), 2u);

    TCadManager& model = opened.GetCadManager();
    const TColorSetting colours;
    const std::vector<Tplate*> plates = model.MakeScenePlates(colours, false);
    EXPECT_EQ(std::count_if(plates.begin(), plates.end(),
                            [](const Tplate* p) { return p->kind == CAD_HAIKEI; }),
              2); // the fence's two walls are one face
    // The shadows at another time, on a copy of the model as the view takes
    // it: the document keeps its own time.
    TCadManager view(model);
    EXPECT_GT(ModuleShadowsAtWinterNoon(view, colours), 0u);

    // Without the sets nothing shades the array.
    TCadManager bare(model);
    bare.GetHaikeiList().clear();
    EXPECT_EQ(ModuleShadowsAtWinterNoon(bare, colours), 0u);

    ASSERT_TRUE(DocumentFile::Write(second, opened, contents.Others));
    EXPECT_TRUE(HaikeiFileBytes(second) == HaikeiFileBytes(first));
    if (!::testing::Test::HasFailure()) {
        std::filesystem::remove(first);
        std::filesystem::remove(second);
    }
}

} // namespace

}  // namespace cadview_haikeishadow_test_file
