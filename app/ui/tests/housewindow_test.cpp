#include "app/tests/appfixture.h"
#include "app/ui/mainform.h"
#include "core/colorsetting.h"
#include "core/ui/tests/uigrab.h"
#include "document/cadmanager.h"
#include "model/cadtype.h"
#include "model/house.h"
#include "model/panel.h"
#include "roofplan/fpanel.h"
#include "roofplan/yane.h"

#include <QApplication>

namespace app_ui_housewindow_test_file {

namespace {

using namespace AppTest;

// The house sample with a hip-and-gable house beside it whose first roof face
// carries a plan array of three modules, and the 3D array on that roof.
void AddHouseWithRoofArray(Tkage& doc) {
    auto panel = std::make_unique<Tpanel>();
    panel->SetDefaultShape();
    panel->Module = doc.GetPanel(0)->Module;
    panel->Name = "roof array";
    panel->ArrayShape = PANEL_BARA;
    panel->HostKind = CAD_HOUSE;
    panel->HostId = 9001;
    panel->HostItem = 0;
    panel->ScatteredModuleCount = 3;
    auto house = std::make_unique<THouse>();
    house->SetDefaultShape();
    house->Id = 9001;
    house->Name = "hip and gable";
    house->IsPlanMode = true;
    house->SetRoofShape(HUS_IRIMOYA);
    auto roof = std::make_unique<TYane>();
    std::vector<TPoint2> outline = {{-30, 0}, {-30, 9}, {-18, 9}, {-18, 0}, {-30, 0}};
    roof->SetOutline(outline);
    house->Plan.AddItem(std::move(roof));
    ASSERT_TRUE(house->MakeFromRoofPlan());
    TF_Panel array(0);
    array.mdl_xw = 1.0;
    array.mdl_yw = 1.6;
    array.Place(TPoint2(-28.0, 1.0), 0, 0, house->Plan.GetYane(0)->GetYanemen(0)->GetPanelFace(),
                true, 0, -1);
    array.SetModule(-1, 2, 0, false);
    array.SetModule(-1, 4, 0, false);
    house->Plan.AddItemCopy(array);
    doc.GetCadManager().Add(panel.release());
    doc.GetCadManager().Add(house.release());
}

// A project holding a hip-and-gable house with an array on its roof opens in
// the main window: the house and its modules are in the 3D view's scene, and
// saving writes the house back as it was read.
TEST_F(TAppFixture, TheWindowShowsAHipAndGableHouseWithItsRoofArray) {
    const std::string path = Work("irimoya.vsm");
    {
        App::TApplicationCore writer(App::TApplicationCore::TOptions{
            {"vesmira", std::string(VSM_DATA_DIR) + "/samples/house.vsm"}, true});
        writer.FinishInitialising();
        ASSERT_TRUE(writer.OpenCommandLineDocument());
        Tkage& doc = *writer.GetDocument();
        AddHouseWithRoofArray(doc);
        doc.FitViewToModel(40);
        ASSERT_TRUE(writer.WriteDocument(path));
    }
    App::TApplicationCore core(App::TApplicationCore::TOptions{{"vesmira", path}, false});
    core.FinishInitialising();
    App::TMainForm window(core);
    window.resize(1200, 800);
    window.show();
    window.FormCreate();
    QApplication::processEvents();
    ASSERT_TRUE(core.IsDocumentOpen());
    Tkage& doc = *core.GetDocument();
    ASSERT_EQ(doc.GetCadManager().Houses.size(), 1u);
    const THouse& house = *doc.GetCadManager().Houses[0];
    EXPECT_EQ(house.GetRoofShape(), HUS_IRIMOYA);
    const Tpanel* roofArray = nullptr;
    for (unsigned i = 0; i < doc.GetPanelCount(); ++i) {
        if (doc.GetPanel(i)->HostKind == CAD_HOUSE) {
            roofArray = doc.GetPanel(i);
        }
    }
    ASSERT_NE(roofArray, nullptr);
    const TColorSetting colours;
    int housePlates = 0;
    int modulePlates = 0;
    for (const Tplate* plate : doc.GetCadManager().MakeScenePlates(colours, false)) {
        housePlates += plate->owner == &house ? 1 : 0;
        modulePlates += plate->owner == roofArray ? 1 : 0;
    }
    EXPECT_EQ(housePlates, 10);
    EXPECT_EQ(modulePlates, 3);
    UiGrab::Save(window.grab(), QStringLiteral("house_irimoya.png"));

    const std::string again = Work("irimoya2.vsm");
    ASSERT_TRUE(core.WriteDocument(again));
    App::TApplicationCore reader;
    reader.FinishInitialising();
    ASSERT_TRUE(reader.OpenDocumentFile(again));
    ASSERT_EQ(reader.GetDocument()->GetCadManager().Houses.size(), 1u);
    EXPECT_EQ(reader.GetDocument()->GetCadManager().Houses[0]->GetRoofShape(), HUS_IRIMOYA);
}

} // namespace

} // namespace app_ui_housewindow_test_file
