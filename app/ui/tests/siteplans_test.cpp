#include "app/tests/appfixture.h"
#include "app/ui/qtdocumentdialogs.h"
#include "core/ui/setnamefrm.h"
#include "core/ui/tests/modalanswers.h"
#include "core/ui/tests/uigrab.h"
#include "document/cadmanager.h"
#include "document/kage.h"
#include "model/panel.h"
#include "model/section.h"
#include "model/site.h"
#include "roofplan/fusezu.h"
#include "roofplan/ui/fszbuildingeditor.h"
#include "roofplan/ui/fszinputbilfrm.h"
#include "sitetools/ui/formsectionsetting.h"
#include "sitetools/ui/formsitesetting.h"
#include "sitetools/ui/framegroundkindsetting.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>
#include <functional>

namespace app_ui_siteplans_test_file {

namespace {

using namespace AppTest;

// The modal window as the step expects it; any other is closed, so the script
// never waits on a window it does not know.
template <class T> T* As(QWidget* modal) {
    auto* window = dynamic_cast<T*>(modal);
    if (!window) {
        ADD_FAILURE() << "unexpected window " << modal->objectName().toStdString();
        if (auto* dialog = dynamic_cast<QDialog*>(modal)) {
            dialog->reject();
        }
    }
    return window;
}

void AnswerName(QWidget* modal, const char* name) {
    auto* form = As<TZuzi_Set_Name_frm>(modal);
    if (!form) {
        return;
    }
    form->name_edt->setText(QString::fromUtf8(name));
    form->OKBtn->click();
}

void Click(TFszEditor& editor, TPoint2 p) {
    const TPoint at = editor.PlanToScreen(p);
    editor.MouseMove(0, at.x, at.y);
    editor.MouseDown(TFszEditor::kLeftButton, at.x, at.y);
    editor.MouseUp(TFszEditor::kLeftButton, at.x, at.y);
}

// Draws a rectangle of w x d metres as the outline and, for a section, lays
// racks on it; then OK.
void DrawOutlineAndOk(QWidget* modal, double w, double d, bool racks) {
    auto* window = dynamic_cast<TFsz_Input_Bil_frm*>(modal);
    if (!window) {
        ADD_FAILURE() << "the plan editor is not open";
        static_cast<QDialog*>(modal)->reject();
        return;
    }
    TFszBuildingEditor& editor = window->BuildingEditor();
    editor.SetInputMode(TPlanCommandState::kRoof);
    for (TPoint2 p : {TPoint2(0, 0), TPoint2(0, d), TPoint2(w, d), TPoint2(w, 0), TPoint2(0, 0)}) {
        Click(editor, p);
    }
    EXPECT_EQ(editor.GetRoofCount(), 1);
    if (racks) {
        EXPECT_TRUE(editor.AutoPlaceModules());
    }
    window->findChild<QPushButton*>(QStringLiteral("Btn_OK"))->click();
}

class SitePlans : public TAppFixture {
protected:
    SitePlans()
        : core(App::TApplicationCore::TOptions{
              {"vesmira", std::string(VSM_DATA_DIR) + "/samples/house.vsm"}, true}) {
        core.FinishInitialising();
        EXPECT_TRUE(core.OpenCommandLineDocument());
        App::InstallDocumentDialogs(*core.GetDocument(), core, nullptr);
        // Clicks land where they aim: no snapping to the grid or lines.
        TFusezu_info& info = core.DefaultPlanSettings;
        info.pull_grid = false;
        info.pull_line = false;
        info.snap_mode |= INT32_MIN;
        info.view_xmin = -5;
        info.view_xmax = 35;
        info.view_ymin = -5;
        info.view_ymax = 25;
        core.RackLayoutDefaults.mdl_xw = 1.0;
        core.RackLayoutDefaults.mdl_yw = 1.5;
        core.RackLayoutDefaults.keijo_LR = 2;
        core.RackLayoutDefaults.keijo_UD = 1;
        core.RackLayoutDefaults.p_pitch_LR = 2.5;
        core.RackLayoutDefaults.p_pitch_UD = 2.5;
    }
    Tkage& Doc() { return *core.GetDocument(); }
    TCadManager& Model() { return Doc().GetCadManager(); }

    App::TApplicationCore core;
    // Each step runs on the next modal window that opens, or on the same one
    // while it stays open; a step may open the next one.
    TestDriver::TModalAnswers script;
};

} // namespace

// A new section: named, its outline and racks drawn in the section plan
// editor, stored with its arrays as the section's 3D arrays; turning it by 30
// degrees turns the arrays with it.
TEST_F(SitePlans, ANewSectionDrawnInItsPlanIsStoredWithItsArrays) {
    const std::size_t sections = Model().GetSections().size();
    script.Add([](QWidget* modal) { AnswerName(modal, "Field"); });
    script.Add([](QWidget* modal) {
        auto* form = As<TFormSectionSetting>(modal);
        if (!form) {
            return;
        }
        ASSERT_TRUE(form->FrameSetting->ButtonPlanSetting->isEnabled());
        form->FrameSetting->ButtonPlanSetting->click();
    });
    script.Add([](QWidget* modal) { DrawOutlineAndOk(modal, 20, 10, true); });
    script.Add([](QWidget* modal) {
        auto* form = As<TFormSectionSetting>(modal);
        if (!form) {
            return;
        }
        EXPECT_GT(form->Children().GetCount(), 2);
        UiGrab::Save(form->grab(), "section_setting_with_plan.png");
        form->FrameSetting->ButtonOk->click();
    });
    const Tpv modules = core.WorkingModuleDatabase();
    EXPECT_EQ(Doc().EditSection(static_cast<int>(sections), &modules, TRect()), 1);
    EXPECT_TRUE(script.Done());
    ASSERT_EQ(Model().GetSections().size(), sections + 1);
    const Cad::TSection& section = *Model().GetSections().back();
    EXPECT_EQ(section.Name, "Field");
    EXPECT_EQ(section.GetPlan().GetYaneCount(), 1);
    const int arrays = section.GetPlan().GetPanelCount();
    ASSERT_GT(arrays, 2);
    const std::vector<const Tpanel*> hosted = Model().GetPanelsOnHost(section.Id);
    ASSERT_EQ(hosted.size(), static_cast<std::size_t>(arrays));
    const double before = hosted[0]->Direction;

    // Turned by 30 degrees in the dialog: the arrays turn with it.
    script.Add([](QWidget* modal) {
        auto* form = As<TFormSectionSetting>(modal);
        if (!form) {
            return;
        }
        form->FrameSetting->JvSpinEditDirection->setText(QStringLiteral("30"));
        form->FrameSetting->ReadFields();
        form->FrameSetting->ButtonOk->click();
    });
    EXPECT_EQ(Doc().EditSection(static_cast<int>(sections), &modules, TRect()), 1);
    const std::vector<const Tpanel*> turned = Model().GetPanelsOnHost(section.Id);
    ASSERT_EQ(turned.size(), static_cast<std::size_t>(arrays));
    EXPECT_NEAR(std::fabs(turned[0]->Direction - before), 30.0, 1e-6);
}

// A site outlined in its plan editor is stored with the plan as one step.
TEST_F(SitePlans, ASiteOutlinedInItsPlanIsStoredAsOneStep) {
    const std::size_t steps = Doc().GetUndoCount();
    script.Add([](QWidget* modal) { AnswerName(modal, "Garden"); });
    script.Add([](QWidget* modal) {
        auto* form = As<TFormSiteSetting>(modal);
        if (!form) {
            return;
        }
        form->FrameSetting->RadioButtonPlanInput->click();
        ASSERT_TRUE(form->FrameSetting->ButtonPlanSetting->isEnabled());
        form->FrameSetting->ButtonPlanSetting->click();
    });
    script.Add([](QWidget* modal) { DrawOutlineAndOk(modal, 16, 12, false); });
    script.Add([](QWidget* modal) {
        auto* form = As<TFormSiteSetting>(modal);
        if (!form) {
            return;
        }
        form->FrameSetting->ButtonOk->click();
    });
    EXPECT_EQ(Doc().EditSite(0), 1);
    EXPECT_TRUE(script.Done());
    ASSERT_EQ(Model().GetSites().Count(), 1);
    const Tsikiti& site = *Model().GetSites().At(0);
    EXPECT_EQ(site.GetName(), "Garden");
    EXPECT_TRUE(site.GetIsPlanInput());
    EXPECT_EQ(site.GetPlan().GetYaneCount(), 1);
    EXPECT_EQ(Doc().GetUndoCount(), steps + 1);
}

} // namespace app_ui_siteplans_test_file
