#include "app/tests/appfixture.h"
#include "app/ui/mainform.h"
#include "cadview/cadmaincontrol.h"
#include "cadview/ui/framecadmain.h"
#include "objectdialogs/ui/tests/dialogscript.h"
#include "objectdialogs/ui/zuzihousefrm.h"
#include "core/colorsetting.h"
#include "core/ui/tests/modalanswers.h"
#include "core/ui/tests/uigrab.h"
#include "document/cadmanager.h"
#include "model/cadtype.h"
#include "model/house.h"
#include "model/panel.h"
#include "roofplan/fpanel.h"
#include "roofplan/yane.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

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
    // In the face's frame, 3 m along the eaves from the face's end: on the
    // face, clear of the hip.
    array.Place(TPoint2(3.0, 1.0), 0, 0, house->Plan.GetYane(0)->GetYanemen(0)->GetPanelFace(),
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

// The module plates of the array as the 3D view builds them: its scene.
std::vector<TPoint3> ScenePoints(Tkage& doc, const Tpanel* array) {
    const TColorSetting colours;
    std::vector<TPoint3> points;
    for (const Tplate* plate : doc.GetCadManager().MakeScenePlates(colours, false)) {
        if (plate->owner == array) {
            for (int i = 0; i < plate->GetPointCount(); ++i) {
                points.push_back(plate->points[static_cast<std::size_t>(i)]);
            }
        }
    }
    return points;
}

// On the house sample with a roof-plan house beside its building: the CAD
// view's Edit on the house opens the house dialog showing it; a tilt typed
// there and Cancel leave the document byte for byte as it was; with OK the
// roof array turns with the roof in the 3D view.
TEST_F(TAppFixture, TheHouseDialogFromTheViewTurnsTheRoofArrayWithTheTiltAndCancelKeepsAll) {
    App::TApplicationCore core(App::TApplicationCore::TOptions{
        {"vesmira", std::string(VSM_DATA_DIR) + "/samples/house.vsm"}, false});
    core.FinishInitialising();
    App::TMainForm window(core);
    window.resize(1000, 700);
    window.show();
    window.FormCreate();
    QApplication::processEvents();
    ASSERT_TRUE(core.IsDocumentOpen());
    Tkage& doc = *core.GetDocument();
    AddHouseWithRoofArray(doc);
    doc.SetViewAzimuth(0);
    doc.SetViewElevation(90);
    doc.GetCadManager().GetView().SetBounds(-35, -10, -13, 15);
    QApplication::processEvents();
    const Tpanel* roofArray = doc.GetPanel(doc.GetPanelCount() - 1);
    ASSERT_EQ(roofArray->HostKind, CAD_HOUSE);
    const std::vector<TPoint3> before = ScenePoints(doc, roofArray);
    ASSERT_EQ(before.size(), 12u);
    const std::string bytes = ObjectDialogTest::ObjectBytes(doc);

    TFrameCadMain* frame = window.CadFrame();
    TCadMainControl& control = frame->MainControl();
    control.PrepareView();
    int house = -1;
    for (unsigned i = 0; i < doc.GetObjectCount(); ++i) {
        if (doc.GetObject(i)->GetCadType() == CAD_HOUSE) {
            house = static_cast<int>(i);
        }
    }
    // A pixel of the house's roof.
    TPoint2 roof(-1, -1);
    for (int y = 2; y < frame->height() && roof.x < 0; y += 4) {
        for (int x = 2; x < frame->width() && roof.x < 0; x += 4) {
            if (control.PickObjectIndex(TPoint2(x, y)) == house) {
                roof = TPoint2(x, y);
            }
        }
    }
    ASSERT_GE(roof.x, 0);
    for (const bool ok : {false, true}) {
        TCadMenu menu;
        ASSERT_TRUE(control.OpenMenu(roof, menu));
        ASSERT_GE(window.PointedObjectIndex(), 0);
        ASSERT_EQ(doc.GetObject(static_cast<unsigned>(window.PointedObjectIndex()))->GetCadType(),
                  CAD_HOUSE);
        std::string shown;
        TestDriver::TModalAnswers answers({[&shown, ok](QWidget* modal) {
            auto* form = dynamic_cast<TZuzi_House_frm*>(modal);
            if (!form) {
                return;
            }
            shown = form->ObjectList->currentText().toStdString();
            form->House_Keisha_edt->setText(QStringLiteral("20"));
            form->House_Keisha_edt->setModified(true);
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(form->House_Keisha_edt, &out);
            (ok ? form->OKBtn : form->CancelBtn)->click();
        }});
        frame->ActionEdit->trigger();
        EXPECT_TRUE(answers.Done());
        EXPECT_EQ(shown, "hip and gable");
        if (!ok) {
            EXPECT_EQ(ObjectDialogTest::ObjectBytes(doc), bytes);
            EXPECT_EQ(ScenePoints(doc, roofArray).size(), before.size());
        }
    }
    const Tpanel* turned = nullptr;
    for (unsigned i = 0; i < doc.GetPanelCount(); ++i) {
        if (doc.GetPanel(i)->HostKind == CAD_HOUSE) {
            turned = doc.GetPanel(i);
        }
    }
    ASSERT_NE(turned, nullptr);
    EXPECT_NEAR(turned->Tilt, 20.0, 1e-9);
    const std::vector<TPoint3> after = ScenePoints(doc, turned);
    ASSERT_EQ(after.size(), before.size());
    double moved = 0.0;
    for (std::size_t i = 0; i < after.size(); ++i) {
        moved = std::max(moved, std::fabs(after[i].z - before[i].z));
    }
    EXPECT_GT(moved, 0.05);
}

} // namespace

} // namespace app_ui_housewindow_test_file
