/*
 * Tests the site-plan and section-plan forms by opening the building editor, acting on it from
 * inside its modal loop and checking what comes back. Each modal test sets up its TModalAnswers
 * before calling ShowModal or an Edit function, because that call returns only once the editor
 * closes, with 1 after OK and 2 after Cancel. A TRecordingSink per test collects the messages
 * raised, so a test can show that a question was or was not asked. The section tests share helpers
 * that lay racks in one editor and trim them to a known number.
 */
#include "core/ui/tests/modalanswers.h"
#include "roofplan/ui/formsectionplan.h"
#include "roofplan/ui/formsiteplan.h"

#include "core/command.h"
#include "core/tests/recordingsink.h"
#include "core/textutil.h"
#include "core/ui/tests/uigrab.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "model/cadtype.h"
#include "model/setubi.h"
#include "roofplan/fpanel.h"
#include "roofplan/planconfirm.h"
#include "roofplan/ui/fszbuildingeditor.h"
#include "roofplan/ui/fszinputbilfrm.h"
#include "roofplan/ui/tests/fszfixture.h"
#include "roofplan/ui/tests/laidonfaces.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <climits>

namespace {
namespace formplanadapters_test_file {

using namespace Cad::Fusezu;

// Plan settings under which a click lands on the plan point it aims at.
TFusezu_info ExactSettings() {
    TFusezu_info info;
    info.pull_grid = false;
    info.pull_line = false;
    // Sets the top bit of snap_mode and leaves its other bits as they were.
    info.snap_mode |= INT32_MIN;
    info.choko = true;
    // The site test expects this flag to come back false, which proves something only because it
    // starts out true here.
    info.disp_mdlarea = true;
    return info;
}

// Racks of 2 x 1 modules of 1 x 1.5 m on spacings of 2.5 and 1.5 m.
Tmdl_set_param RackParams() {
    Tmdl_set_param p;
    p.maker = "Vesmira Solar";
    p.kata = "VS-300";
    p.mdl_xw = 1.0;
    p.mdl_yw = 1.5;
    p.pitch_LR = p.pitch_UD = 0.0;
    p.keijo_LR = 2;
    p.keijo_UD = 1;
    p.ksha = 20.0;
    p.muki = 0.0;
    p.p_pitch_LR = 2.5;
    p.p_pitch_UD = 2.0;
    p.y_haba_up = p.y_haba_LR = p.y_haba_down = 0.0;
    p.s_haba_up = p.s_haba_LR = p.s_haba_down = 0.0;
    return p;
}

TFusezu OutlinePlan(double width, double depth) {
    TFusezu plan;
    // The ring ends on its first point, so five points describe four corners. Point 2 is the
    // corner (width, depth), which the cancel test reads back.
    std::vector<TPoint2> outline = {{0, 0}, {0, depth}, {width, depth}, {width, 0}, {0, 0}};
    auto roof = std::make_unique<TYane>();
    roof->SetOutline(outline);
    plan.AddItem(std::move(roof));
    return plan;
}

void Click(TFszEditor& editor, TPoint2 p) {
    // The plan point is rounded to a screen pixel here, so a drawn outline can differ slightly
    // from the points asked for. The mouse events then go straight to the editor's handlers, not
    // through Qt's event queue.
    const TPoint at = editor.PlanToScreen(p);
    editor.MouseMove(0, at.x, at.y);
    editor.MouseDown(TFszEditor::kLeftButton, at.x, at.y);
    editor.MouseUp(TFszEditor::kLeftButton, at.x, at.y);
}

bool Shown(QWidget& window, const char* name) {
    // Tools and panels are widgets while menu entries are actions, so both kinds are searched. A
    // widget counts as visible only while its window is shown, which is why callers ask from
    // inside the modal loop. A name that matches neither kind gives false, the same as a hidden
    // control.
    if (auto* w = window.findChild<QWidget*>(QString::fromUtf8(name))) {
        return w->isVisible();
    }
    auto* a = window.findChild<QAction*>(QString::fromUtf8(name));
    return a && a->isVisible();
}

void PressOk(TFsz_Input_Bil_frm& editor) {
    editor.findChild<QPushButton*>(QStringLiteral("Btn_OK"))->click();
}

TEST(FormSitePlan, AnOutlineDrawnInTheSiteEditorComesBackInItsPlan) {
    TRecordingSink sink;
    const auto& strings = Translation::Texts();
    // A copy, since strings refers to the live table; comparing the two later shows whether the
    // editor changed the shared word for a roof while using the site's name in its place.
    const std::string roofName = strings.Items.Yane;
    Tsikiti site;
    site.SetX(5);
    site.SetY(2);
    site.SetAngle(30);
    TFormSitePlanMaker maker(ExactSettings(), {});
    maker.SetSite(site);
    const std::unique_ptr<TFormSitePlan> form = CreateForm(maker);
    TFsz_Input_Bil_frm& window = form->Editor();
    EXPECT_DOUBLE_EQ(window.Building().Direction, -30.0) << "the site's rotation turned back";
    // The form exists before this point, so the lambda can use window directly; it runs once
    // ShowModal has the editor on screen.
    TestDriver::TModalAnswers answers({[&](QWidget*) {
        QApplication::processEvents();
        EXPECT_EQ(window.windowTitle().toStdString(), strings.FormSiteSetting.FormPlanInput);
        for (const char* hidden : {"tbt_module", "tbt_demado", "tbt_entotu", "tbt_shogai",
                                   "Panel_Module", "Panel_muki", "Panel_fusezu_dodai",
                                   "Menu_module_input", "Menu_shogai_input", "Menu_disp_mdlarea"}) {
            EXPECT_FALSE(Shown(window, hidden)) << hidden;
        }
        auto* roofTool = window.findChild<QToolButton*>(QStringLiteral("tbt_yane"));
        // A failed ASSERT returns from the lambda only, so the checks after ShowModal still run.
        ASSERT_TRUE(roofTool->isVisible());
        EXPECT_EQ(roofTool->toolTip().toStdString(), strings.Items.Site);
        EXPECT_EQ(
            window.findChild<QAction*>(QStringLiteral("Menu_kill_yane"))->text().toStdString(),
            strings.FormSitePlan.Site);
        TFszBuildingEditor& editor = window.BuildingEditor();
        editor.SetInputMode(TPlanCommandState::kRoof);
        // Four corners, then a fifth click on the first one to close the ring; after it the plan
        // holds one finished roof.
        for (TPoint2 p :
             {TPoint2(0, 0), TPoint2(0, 8), TPoint2(14, 8), TPoint2(14, 0), TPoint2(0, 0)}) {
            Click(editor, p);
        }
        ASSERT_EQ(editor.GetRoofCount(), 1);
        EXPECT_EQ(editor.Plan().GetYane(0)->GetName(), strings.Items.Site);
        // The name in the undo list is made of the word for adding and the item's name, so this
        // checks that the site's name reaches the undo list too.
        EXPECT_EQ(editor.com_manager->GetUndoNames().front(),
                  strings.Undo.Add + strings.Items.Site);
        EXPECT_EQ(strings.Items.Yane, roofName) << "the string table is left alone";
        UiGrab::Save(window.grab(), "site_plan_editor.png");
        PressOk(window);
    }});
    ASSERT_EQ(form->ShowModal(), 1);
    const TFusezu plan = form->GetPlan();
    ASSERT_EQ(plan.GetYaneCount(), 1);
    const Tplate& outline = plan.GetYane(0)->GetOutline();
    // Measures the extent of the outline instead of comparing points, so neither the starting
    // corner nor a shift of the whole outline matters. The clicks span 0 to 14 and 0 to 8.
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (int i = 0; i < outline.GetPointCount(); ++i) {
        minX = std::min(minX, outline.GetViewPoint(i).x);
        maxX = std::max(maxX, outline.GetViewPoint(i).x);
        minY = std::min(minY, outline.GetViewPoint(i).y);
        maxY = std::max(maxY, outline.GetViewPoint(i).y);
    }
    // Clicks land on whole pixels.
    EXPECT_NEAR(maxX - minX, 14.0, 0.05);
    EXPECT_NEAR(maxY - minY, 8.0, 0.05);
    EXPECT_TRUE(plan.info_set);
    EXPECT_FALSE(plan.info.disp_mdlarea) << "a site's plan hides the installable areas";
    EXPECT_EQ(maker.GetSite().GetPlan().GetYaneCount(), 0) << "the maker's site untouched";
    EXPECT_EQ(strings.Items.Yane, roofName);
    // Nothing was asked or reported from the opening of the form to OK.
    EXPECT_TRUE(sink.Shown().empty());
}

TEST(FormSitePlan, TheOutlineGoesWithoutAQuestionAndTheEditorNamesItTheSite) {
    TRecordingSink sink;
    const auto& strings = Translation::Texts();
    Tsikiti site;
    site.SetPlan(OutlinePlan(10, 6));
    const std::unique_ptr<TFormSitePlan> form = CreateForm(TFormSitePlanMaker(ExactSettings(), {}));
    EXPECT_EQ(form->GetPlan().GetYaneCount(), 0) << "a default site has no outline";

    TFormSitePlanMaker maker(ExactSettings(), {});
    maker.SetSite(site);
    const std::unique_ptr<TFormSitePlan> edit = CreateForm(maker);
    TFszBuildingEditor& editor = edit->Editor().BuildingEditor();
    EXPECT_EQ(editor.GetKindName(TPlanCommandState::kRoof), strings.Items.Site);
    EXPECT_EQ(editor.Plan().GetYane(0)->GetName(), strings.Items.Site);
    EXPECT_NE(dynamic_cast<const TConfirmSitePlan*>(editor.GetConfirm()), nullptr);
    // Fills in the pick state directly instead of selecting with the mouse, so that
    // DeletePickedItem acts on roof 0.
    editor.pick.Mode = TPlanCommandState::kRoof;
    editor.pick.Begin();
    editor.pick.ItemIndex = 0;
    editor.pick.PickedRoof = editor.Plan().GetYane(0);
    editor.DeletePickedItem();
    EXPECT_TRUE(sink.Shown().empty()) << "deleting the outline asks nothing";
    EXPECT_EQ(editor.GetRoofCount(), 0);
    EXPECT_EQ(editor.com_manager->GetUndoNames().front(), strings.Undo.Del + strings.Items.Site);
    // Brings the outline back, so that the next command has a roof to ask about.
    ASSERT_TRUE(editor.UndoSteps(1));
    // The command that deletes every roof asks in the site's name.
    sink.Answer(Message::mrNo);
    editor.DeleteKind(TPlanCommandState::kRoof);
    // The sink keeps every message since the start of the test, so a count of one also confirms
    // that the deletion of the picked outline stayed silent.
    ASSERT_EQ(sink.Shown().size(), 1u);
    EXPECT_EQ(sink.Shown()[0].text,
              Localisation::FormatText(strings.Fusezu.Msg5, strings.Items.Site));
    // The answer queued for the question was No, so the roof has to survive.
    EXPECT_EQ(editor.GetRoofCount(), 1);
    EXPECT_EQ(strings.Items.Yane, Translation::Texts().Items.Yane);
}

TEST(FormSitePlan, CancelLeavesTheCallersPlan) {
    TRecordingSink sink;
    Tsikiti site;
    site.SetPlan(OutlinePlan(10, 6));
    TFormSitePlanMaker maker(ExactSettings(), {});
    maker.SetSite(site);
    // Differs in size from the site's 10 x 6 m outline, so a result written back after Cancel
    // would show up in the checks below.
    TFusezu plan = OutlinePlan(3, 3);
    TestDriver::TModalAnswers answers({[](QWidget* modal) {
        // EditSitePlan makes its form internally, so the editor can be reached only through the
        // modal widget handed to the lambda.
        auto* editor = dynamic_cast<TFsz_Input_Bil_frm*>(modal);
        ASSERT_NE(editor, nullptr);
        // Changes the plan before Cancel; if that change reached the caller, its plan would have
        // no roof left.
        editor->BuildingEditor().DeleteItemsOfKind(TPlanCommandState::kRoof, false);
        editor->findChild<QPushButton*>(QStringLiteral("Btn_Cancel"))->click();
    }});
    EXPECT_EQ(EditSitePlan(maker, plan), 2);
    EXPECT_TRUE(answers.Done());
    ASSERT_EQ(plan.GetYaneCount(), 1);
    EXPECT_NEAR(plan.GetYane(0)->GetOutline().GetViewPoint(2).x, 3.0, 1e-9);
}

// ---- sections ----

Section::TFormSectionPlanMaker::TParams SectionParams(const Tpv* modules, Tsetubi* site) {
    // Modules and Site are passed on as pointers, so the caller keeps both objects alive while the
    // form is in use. Most tests pass a null Site.
    Section::TFormSectionPlanMaker::TParams params;
    params.Settings = ExactSettings();
    params.Layout = RackParams();
    params.Modules = modules;
    params.Site = site;
    return params;
}

// A section of 20 x 10 m turned by 30 degrees, its plan holding n racks.
Cad::TSection SectionWithRacks(const Tpv& modules, std::size_t n) {
    Cad::TSection section;
    section.SetPosition(TPoint3(3, 4, 0));
    section.SetDirection(30);
    section.SetPlan(OutlinePlan(20, 10));
    // Without racks the outline alone is enough, and no editor is opened.
    if (n == 0) {
        return section;
    }
    Section::TFormSectionPlanMaker maker(SectionParams(&modules, nullptr));
    maker.SetSection(section);
    const auto form = Section::CreateForm(maker);
    // The form is never shown; the editor fills the roof with as many racks as fit, 30 on this
    // outline, and the surplus is removed below. For n = 2 that means 28 deletions.
    EXPECT_TRUE(form->Editor().BuildingEditor().AutoPlaceModules());
    // A copy of the editor's plan, so the trimming does not touch the form.
    TFusezu plan = form->Editor().Building().Plan;
    while (static_cast<std::size_t>(plan.GetPanelCount()) > n) {
        // Taking the last rack each time leaves the earlier ones at their indices.
        plan.DeleteItem(plan.GetPanel(plan.GetPanelCount() - 1));
    }
    // Fails when n is larger than the number of racks that fit.
    EXPECT_EQ(static_cast<std::size_t>(plan.GetPanelCount()), n);
    section.SetPlan(plan);
    return section;
}

// The section edited with what the editor does before OK.
std::vector<int> EditedMap(const Cad::TSection& section, const Tpv& modules,
                           const std::function<void(TFszBuildingEditor&)>& edit) {
    Section::TFormSectionPlanMaker maker(SectionParams(&modules, nullptr));
    maker.SetSection(section);
    const auto form = Section::CreateForm(maker);
    TFsz_Input_Bil_frm& window = form->Editor();
    TestDriver::TModalAnswers answers({[&](QWidget*) {
        edit(window.BuildingEditor());
        PressOk(window);
    }});
    EXPECT_EQ(form->ShowModal(), 1);
    // Read after ShowModal has returned, since the map describes the plan as the editor left it.
    return form->IndexMap();
}

TEST(FormSectionPlan, TheEditorKeepsTheDirectionAndNamesTheSection) {
    TRecordingSink sink;
    const auto& strings = Translation::Texts();
    const Tpv modules = FszTest::Database();
    const Cad::TSection section = SectionWithRacks(modules, 0);
    Section::TFormSectionPlanMaker maker(SectionParams(&modules, nullptr));
    maker.SetSection(section);
    const auto form = Section::CreateForm(maker);
    TFsz_Input_Bil_frm& window = form->Editor();
    window.resize(1200, 700); // room for every tool on the tool bar
    // Unlike the site form, which negates the angle, the section form takes 30 degrees as it is.
    EXPECT_DOUBLE_EQ(window.Building().Direction, 30.0);
    EXPECT_EQ(window.BuildingEditor().RackDialogMode(), 2);
    const std::string name = Cad::Object::GetTypeName(TCadType(CAD_SECTION));
    EXPECT_EQ(name, strings.Items.Section);
    EXPECT_EQ(window.BuildingEditor().GetKindName(TPlanCommandState::kRoof), name);
    const auto* confirm = dynamic_cast<const TConfirmPlan*>(window.BuildingEditor().GetConfirm());
    ASSERT_NE(confirm, nullptr);
    // The expected text goes through the same newline conversion as the question that the confirm
    // object returns.
    EXPECT_EQ(confirm->Question(), UnescapeNewlines(strings.FormSectionSetting.Confirm));
    TestDriver::TModalAnswers answers({[&](QWidget*) {
        QApplication::processEvents();
        EXPECT_EQ(window.windowTitle().toStdString(), strings.FormSectionSetting.FormPlanInput);
        for (const char* hidden : {"tbt_demado", "tbt_entotu", "Panel_fusezu_dodai",
                                   "Menu_demado_input", "Menu_entotu_input"}) {
            EXPECT_FALSE(Shown(window, hidden)) << hidden;
        }
        for (const char* shown :
             {"tbt_module", "Panel_muki", "Menu_module_input", "Menu_shogai_input"}) {
            EXPECT_TRUE(Shown(window, shown)) << shown;
        }
        // In a Qt menu text the ampersand makes S the access key, so the full text is the
        // section's name followed by (&S).
        EXPECT_EQ(
            window.findChild<QAction*>(QStringLiteral("Menu_yane_input"))->text().toStdString(),
            name + "(&S)");
        ASSERT_TRUE(window.BuildingEditor().AutoPlaceModules());
        UiGrab::Save(window.grab(), "section_plan_editor.png");
        PressOk(window);
    }});
    ASSERT_EQ(form->ShowModal(), 1);
    // The map has an entry only for arrays that were there when the form opened, so the racks laid
    // during this session add none.
    EXPECT_TRUE(form->IndexMap().empty()) << "no arrays at opening";
    const Section::TFormSectionPlan::TResult result(*form);
    // Six racks side by side take 6 x 3.3 = 19.8 m of the 20 m. Five rows take 4 x 2 + 0.93 = 8.93
    // m, while a sixth would need 10.93 m. That gives 6 x 5 = 30 racks.
    const FszTest::TLaid laid = FszTest::ExpectLaidOnFaces(result.Plan);
    // Racks of the database's 1.65 m modules, 3.3 m wide, 6 across 20 m;
    // 0.93 m deep every 2 m, 5 on 10 m.
    EXPECT_EQ(laid.racks, 30);
    // Each rack holds 2 x 1 modules, so 30 racks make 60.
    EXPECT_EQ(laid.modules, 60);
    EXPECT_TRUE(result.Indices.empty());
    EXPECT_EQ(section.GetPlan().GetPanelCount(), 0) << "the caller's section untouched";
    EXPECT_EQ(strings.Items.Yane, Translation::Texts().Items.Yane);
}

TEST(FormSectionPlan, TheIndexMapFollowsTheArraysThroughDeletionsAndUndo) {
    TRecordingSink sink;
    const Tpv modules = FszTest::Database();
    const Cad::TSection section = SectionWithRacks(modules, 2);
    const auto deleteFirst = [](TFszBuildingEditor& e) {
        // Deletes on the plan itself and not through com_manager; the case that undoes it expects
        // a single undo step to bring the array back all the same.
        e.Plan().DeleteItem(e.Plan().GetPanel(0));
    };
    // Case, then the map.
    const struct {
        // A is the array at index 0 when the form opens and B the one at index 1. Entry i of a map
        // gives the index that array i has afterwards, or -1 when it is gone. So {-1, 0} means
        // that A was deleted and B moved down from 1 to 0.
        const char* name;
        std::function<void(TFszBuildingEditor&)> edit;
        std::vector<int> map;
    } cases[] = {
        {"nothing", [](TFszBuildingEditor&) {}, {0, 1}},
        {"A deleted", deleteFirst, {-1, 0}},
        {"A deleted and undone",
         [&](TFszBuildingEditor& e) {
             deleteFirst(e);
             // With A back in its old place B is at 1 again, so the map must equal that of an
             // untouched plan.
             ASSERT_TRUE(e.UndoSteps(1));
         },
         {0, 1}},
        {"everything deleted and undone",
         [](TFszBuildingEditor& e) {
             e.DeleteItemsOfKind(TPlanCommandState::kModuleArray, false);
             // Makes sure that both arrays are really gone before the undo, as the expected map
             // alone would also fit a deletion that did nothing.
             ASSERT_EQ(e.Plan().GetPanelCount(), 0);
             ASSERT_TRUE(e.UndoSteps(1));
         },
         {0, 1}},
        {"B moved by a copy",
         [](TFszBuildingEditor& e) {
             TF_Panel moved(*e.Plan().GetPanel(1));
             moved.origin.x += 0.5;
             // The command takes the index among all plan items, and the roof outline is an item
             // too, so IndexOfItem is needed instead of the panel index 1. B now lies 0.5 further
             // along x, yet the map must still lead to it.
             e.com_manager->Execute(
                 NewComSetPlanItem(e.Plan(), e.Plan().IndexOfItem(e.Plan().GetPanel(1)), moved));
         },
         {0, 1}},
    };
    for (const auto& c : cases) {
        // EditedMap opens a new form on the same section for every case, so no edit carries over
        // to the next one.
        EXPECT_EQ(EditedMap(section, modules, c.edit), c.map) << c.name;
    }
    // Laid anew: the old arrays are gone and the new ones are named by none.
    Section::TFormSectionPlanMaker maker(SectionParams(&modules, nullptr));
    maker.SetSection(section);
    const auto form = Section::CreateForm(maker);
    TestDriver::TModalAnswers answers({[&](QWidget*) {
        ASSERT_TRUE(form->Editor().BuildingEditor().AutoPlaceModules());
        form->Editor().findChild<QPushButton*>(QStringLiteral("Btn_Cancel"))->click();
    }});
    EXPECT_EQ(form->ShowModal(), 2);
    EXPECT_EQ(form->IndexMap(), (std::vector<int>{-1, -1})) << "made whatever the result";
}

TEST(FormSectionPlan, TheRackHoursReachTheSiteSettingsOnlyOnOk) {
    TRecordingSink sink;
    const Tpv modules = FszTest::Database();
    const Cad::TSection section = SectionWithRacks(modules, 0);
    Tsetubi settings;
    settings.noonOffset = 2;
    // Cancel has to come first: both runs expect the editor to start with 2 hours, and the OK run
    // changes the shared settings to 5.
    for (const bool ok : {false, true}) {
        Section::TFormSectionPlanMaker maker(SectionParams(&modules, &settings));
        maker.SetSection(section);
        TFusezu plan = section.GetPlan();
        // An arbitrary entry that shows whether the vector was written: Cancel must leave it, and
        // OK must replace it.
        std::vector<int> indices = {7};
        TestDriver::TModalAnswers answers({[ok](QWidget* modal) {
            auto* editor = dynamic_cast<TFsz_Input_Bil_frm*>(modal);
            ASSERT_NE(editor, nullptr);
            TFszBuildingEditor& e = editor->BuildingEditor();
            // Takes the place of the rack dialog. The editor passes the current hours by reference
            // and reads the changed value back from the same variable, and returning true accepts
            // the edit.
            e.OnEditRackParam = [](const Tmdl_set_param& current, int& hours,
                                   Tmdl_set_param& edited, std::string& caption) {
                EXPECT_EQ(hours, 2);
                edited = current;
                hours = 5;
                caption = "racks";
                return true;
            };
            ASSERT_TRUE(e.EditRackParam());
            // Racks are laid in both runs, so the cancelled one has something to discard.
            ASSERT_TRUE(e.AutoPlaceModules());
            editor->findChild<QPushButton*>(QString::fromUtf8(ok ? "Btn_OK" : "Btn_Cancel"))
                ->click();
        }});
        // The maker got the address of settings through its parameters, which is how an accepted
        // edit of the hours reaches the variable checked below.
        const int result = Section::EditSectionPlan(maker, plan, indices);
        EXPECT_TRUE(answers.Done());
        if (!ok) {
            EXPECT_EQ(result, 2);
            EXPECT_EQ(settings.noonOffset, 2) << "a cancelled editor leaves the hours";
            EXPECT_EQ(plan.GetPanelCount(), 0);
            EXPECT_EQ(indices, (std::vector<int>{7}));
        } else {
            EXPECT_EQ(result, 1);
            EXPECT_EQ(settings.noonOffset, 5);
            const FszTest::TLaid laid = FszTest::ExpectLaidOnFaces(plan);
            EXPECT_EQ(laid.racks, 30);
            EXPECT_EQ(laid.modules, 60);
            // The section had no arrays at opening, so its map is empty and the 7 is gone.
            EXPECT_TRUE(indices.empty());
        }
    }
}

} // namespace formplanadapters_test_file
} // namespace
