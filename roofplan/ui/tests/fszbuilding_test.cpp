/*
 * Exercises the editor for a flat-roofed building in two ways: by calling the editor directly or
 * sending it mouse events at pixel positions, and by running its form modally. The direct tests
 * share a fixture that owns the building, the module database, the caller's hours, the editor and
 * a message recorder. Results are read from the plan, from the undo count of com_manager and from
 * the recorded messages, so a refused action shows as an unchanged count. The form tests build
 * their own objects and work on the window from a function that runs while it is open.
 */
#include "core/ui/tests/modalanswers.h"
#include "roofplan/ui/fszbuildingeditor.h"
#include "roofplan/ui/fszinputbilfrm.h"

#include "core/command.h"
#include "core/tests/recordingsink.h"
#include "core/ui/tests/uigrab.h"
#include "core/unitconverter.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "model/build.h"
#include "roofplan/fusezu.h"
#include "roofplan/planinputinfo.h"
#include "roofplan/ui/tests/dialogtyping.h"
#include "roofplan/ui/tests/buildingfixture.h"
#include "roofplan/ui/tests/fszfixture.h"
#include "roofplan/ui/tests/laidonfaces.h"
#include "roofplan/ui/tests/planedition.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using FszTest::BuildingInfo;
using FszTest::FlatBuilding;
using FszTest::RackParams;

// The editor is given the building by reference and the database and hours by pointer, so those
// three members stand before it: members are constructed in declaration order and destroyed in
// reverse. The recorder comes last and can hold only messages shown after the editor was
// constructed.
struct TBuildingFixture {
    std::unique_ptr<Tbuild> building = FlatBuilding();
    Tpv database = FszTest::Database();
    int hours = 2;
    TFszBuildingEditor editor{*building, &database, BuildingInfo(), &hours};
    TRecordingSink messages;
    TBuildingFixture() {
        TFusezu_info& info = editor.Plan().info;
        // With the snaps off, the metre coordinates a test passes are not pulled to a grid or a
        // line, so expected lengths can be worked out from them directly.
        info.pull_grid = false;
        info.pull_line = false;
        info.snap_mode |= INT32_MIN;
        info.disp_yane = info.disp_module = info.disp_shogai = true;
        // No window gives the editor a size here, and the clicks below go through PlanToScreen,
        // which needs a view to map into.
        editor.SetViewSize(600, 400);
        // This text comes back as the name of the undo step, in square brackets, in the automatic
        // layout test.
        editor.AutoPlaceCaption = "自動アレイ配置";
    }
};

// The building variant's own kinds in the question before every item of a
// kind is deleted, in both editions.
TEST(FszBuilding, TheQuestionsBeforeDeletingAKindNameTheRacksAndBuildings) {
    const struct {
        const char* locale;
        int kind;
        const char* question;
    } cases[] = {
        {"ENU", TPlanCommandState::kModuleArray, "All PV arrays will be erased."},
        {"ENU", TPlanCommandState::kChimney, "All buildings will be erased."},
        {"JPN", TPlanCommandState::kModuleArray, "アレイを全て消去します。"},
        {"JPN", TPlanCommandState::kChimney, "建屋を全て消去します。"},
    };
    for (const auto& c : cases) {
        // Stands before the fixture so that the editor is both built and asked under this locale,
        // and is destroyed only after it.
        const FszTest::TPlanEdition edition(c.locale);
        TBuildingFixture f;
        // The question is expected although the plan has neither racks nor structures yet, so it
        // does not depend on there being something to delete.
        f.messages.Answer(Message::mrNo);
        f.editor.DeleteKind(c.kind);
        ASSERT_FALSE(f.messages.Shown().empty()) << c.question;
        EXPECT_EQ(f.messages.Shown().back().text, c.question) << c.locale;
    }
}

TEST(FszBuilding, CaptionSettingsAndTheFlatFace) {
    TBuildingFixture f;
    EXPECT_EQ(f.editor.Controls().Caption, Translation::Texts().Fusezu.FramingBuilding);
    // The caption is checked before and after this call because an update must not put another
    // caption in place of the building's.
    f.editor.UpdateControls();
    EXPECT_EQ(f.editor.Controls().Caption, Translation::Texts().Fusezu.FramingBuilding);
    // The input's parameters, the module laid from the database.
    const Tmdl_set_param& p = f.editor.Plan().mdl_set_param;
    EXPECT_EQ(p.maker, "Vesmira Solar");
    EXPECT_EQ(p.keijo_LR, 2);
    EXPECT_DOUBLE_EQ(p.ksha, 60.0);
    EXPECT_DOUBLE_EQ(p.p_pitch_LR, 2.5);
    ASSERT_EQ(f.editor.Plan().GetYane(0)->GetYanemenCount(), 1);
    EXPECT_FALSE(f.editor.Controls().Visible.at("tbt_demado"));
    EXPECT_EQ(f.editor.GetKindName(7), Translation::Texts().Items.Array);
    EXPECT_EQ(f.editor.GetKindName(9), Translation::Texts().Items.Structure);
    // A number without a name in this editor gives an empty string.
    EXPECT_EQ(f.editor.GetKindName(11), "");
}

TEST(FszBuilding, StructuresTurnByTheObjectAngle) {
    TBuildingFixture f;
    f.editor.Plan().info.muki = 30.0;
    // The two points are opposite corners of the structure, and its sides follow the object angle.
    // The diagonal here is 10 m along x, so at 30 degrees the sides are 10 * cos 30 = 8.66 m and
    // 10 * sin 30 = 5 m.
    ASSERT_TRUE(f.editor.AddChimney({1, 5}, {11, 5}));
    const TEntotu& block = *f.editor.Plan().GetEntotu(0);
    EXPECT_EQ(block.ObstacleKind, 1);
    EXPECT_DOUBLE_EQ(block.Angle, 30.0);
    const TPoint3& a = block.PlanPlate->GetViewPoint(0);
    const TPoint3& b = block.PlanPlate->GetViewPoint(1);
    const TPoint3& c = block.PlanPlate->GetViewPoint(2);
    const double side1 = std::hypot(b.x - a.x, b.y - a.y);
    const double side2 = std::hypot(c.x - b.x, c.y - b.y);
    // Compared as shorter and longer side, so the test does not depend on which corner the plate
    // starts from.
    EXPECT_NEAR(std::min(side1, side2), 5.0, 1e-9);
    EXPECT_NEAR(std::max(side1, side2), 10.0 * std::cos(M_PI / 6), 1e-9);
    f.editor.Plan().info.muki = 0.0;
    // At angle 0 the sides run along the axes, and two points with the same y leave a rectangle of
    // 10 m by 0 m.
    EXPECT_FALSE(f.editor.AddChimney({1, 5}, {11, 5})) << "no depth";
    EXPECT_EQ(f.editor.GetChimneyCount(), 1);
}

// A structure drawn past the building's roof is refused saying so, through
// the pointer; nothing is added and the tool stays on. So is one turned by
// the object angle whose two clicked corners lie on the roof while its
// others stand past the roof's edge.
TEST(FszBuilding, AStructureOverTheRoofEdgeIsRefusedSayingWhy) {
    struct TCase {
        const char* name;
        double angle;
        TPoint2 first;
        TPoint2 second;
    };
    // Turned by 30 degrees, the structure of (1, 1) and (11, 1) has its
    // other corners at (3.5, 5.33) and (8.5, -3.33).
    const TCase cases[] = {
        {"past the roof's end", 0.0, {18, 2}, {22, 4}},
        {"turned past the roof's eaves", 30.0, {1, 1}, {11, 1}},
        {"turned past the roof's back", 30.0, {1, 9}, {11, 9}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TBuildingFixture f;
        f.editor.Plan().info.muki = c.angle;
        const std::size_t steps = f.editor.com_manager->GetUndoCount();
        f.editor.SetInputMode(TPlanCommandState::kChimney);
        ASSERT_TRUE(f.editor.input.Active);
        // The first click sets one corner and the second completes the structure. A move without a
        // button goes before each press, as a real pointer would arrive.
        for (const TPoint2 p : {c.first, c.second}) {
            const TPoint at = f.editor.PlanToScreen(p);
            f.editor.MouseMove(0, at.x, at.y);
            f.editor.MouseDown(TFszEditor::kLeftButton, at.x, at.y);
            f.editor.MouseUp(TFszEditor::kLeftButton, at.x, at.y);
        }
        EXPECT_EQ(f.editor.GetChimneyCount(), 0);
        // Exactly one message: the moves and the first click must stay silent, and only the
        // completed structure is refused.
        ASSERT_EQ(f.messages.Shown().size(), 1u);
        EXPECT_EQ(f.messages.Shown()[0].text,
                  Translation::Texts().Fusezu.msg_StructureOverRoofEdge);
        EXPECT_EQ(f.messages.Shown()[0].type, Message::mtError);
        EXPECT_EQ(f.editor.com_manager->GetUndoCount(), steps);
        EXPECT_TRUE(f.editor.input.Active);
    }
}

TEST(FszBuilding, TheObjectAngleField) {
    TBuildingFixture f;
    // Without the structure tool: stored while typed within (-180, 180].
    EXPECT_TRUE(f.editor.AngleTyped("-30"));
    EXPECT_DOUBLE_EQ(f.editor.ObjectAngle(), -30.0);
    // The return value tells whether the text is acceptable. A refused text leaves the last stored
    // angle in place, here -30.
    EXPECT_FALSE(f.editor.AngleTyped("370")) << "yellow";
    EXPECT_DOUBLE_EQ(f.editor.ObjectAngle(), -30.0) << "not stored";
    // Leaving the field wraps the angle into range where typing refuses it: 370 - 360 = 10.
    EXPECT_EQ(f.editor.AngleLeft("370"), "10.00");
    // Page Up adds 5 degrees and wraps past 180: 178 + 5 = 183, and 183 - 360 = -177.
    EXPECT_EQ(f.editor.AngleKey(TFszBuildingEditor::kKeyPageUp, "178.00"), "-177.00");
    EXPECT_DOUBLE_EQ(f.editor.ObjectAngle(), -177.0);
    // An empty field stays empty; it is not counted as zero and stepped from there.
    EXPECT_EQ(f.editor.AngleKey(TFszBuildingEditor::kKeyUp, ""), "");
    // With it: 0 .. 90.
    f.editor.SetInputMode(TPlanCommandState::kChimney);
    ASSERT_TRUE(f.editor.BlockToolDown());
    // The stored -177 is below the structure tool's range and becomes its lower end.
    EXPECT_DOUBLE_EQ(f.editor.ObjectAngle(), 0.0) << "clamped when the tool goes down";
    f.editor.AngleTyped("120");
    EXPECT_DOUBLE_EQ(f.editor.ObjectAngle(), 0.0);
    // With the structure tool down, leaving the field clamps instead of wrapping: 120 becomes 90
    // and -30 becomes 0. The key at 90 likewise stays there.
    EXPECT_EQ(f.editor.AngleLeft("120"), "90.00");
    EXPECT_EQ(f.editor.AngleLeft("-30"), "0.00");
    EXPECT_EQ(f.editor.AngleKey(TFszBuildingEditor::kKeyUp, "90.00"), "90.00");
}

TEST(FszBuilding, RacksInARectangleAndTheGroupList) {
    TBuildingFixture f;
    f.editor.SetInputMode(TPlanCommandState::kModuleArray);
    // Asking for the module tool gives the rectangle input in this editor, so the mode read back
    // differs from the one set.
    EXPECT_EQ(f.editor.input.Mode, TPlanCommandState::kRackRectangle);
    const std::size_t steps = f.editor.com_manager->GetUndoCount();
    ASSERT_TRUE(f.editor.PlaceRacksInRect({0.5, 0.5}, {9.5, 4.5}));
    const std::vector<TF_Panel*> racks = f.editor.Plan().GetPanelList();
    ASSERT_FALSE(racks.empty());
    // However many racks the rectangle holds, they make one undo step.
    EXPECT_EQ(f.editor.com_manager->GetUndoCount(), steps + 1);
    EXPECT_EQ(f.editor.GroupChoice(), f.editor.NewGroupText()) << "a new group stays on new";
    const int32_t first = racks.front()->group_no;
    // The group chosen: the next rectangle continues it.
    f.editor.ChooseGroup(std::to_string(first));
    ASSERT_NE(f.editor.SelectedGroup(), nullptr);
    ASSERT_TRUE(f.editor.PlaceRacksInRect({10.5, 0.5}, {19.5, 4.5}));
    for (const TF_Panel* rack : f.editor.Plan().GetPanelList()) {
        EXPECT_EQ(rack->group_no, first);
    }
    // A rectangle off the roof lays nothing and adds no step.
    const std::size_t now = f.editor.com_manager->GetUndoCount();
    // The roof ends at x = 20 and y = 10, so this rectangle misses it entirely. Only the undo
    // count is checked, not the return value.
    f.editor.PlaceRacksInRect({30, 30}, {40, 35});
    EXPECT_EQ(f.editor.com_manager->GetUndoCount(), now);

    // Groups 2 and 10 list in text order, then "new".
    TBuildingFixture g;
    ASSERT_TRUE(g.editor.AutoPlaceModules());
    std::vector<TF_Panel*> all = g.editor.Plan().GetPanelList();
    ASSERT_GE(all.size(), 2u);
    // The numbers are written straight to the racks, past the commands, so the list has to be
    // refilled before it shows them. The argument of FillGroupList is the group to be selected
    // afterwards.
    all[0]->group_no = 2;
    for (std::size_t i = 1; i < all.size(); ++i) {
        all[i]->group_no = 10;
    }
    g.editor.FillGroupList(2);
    // As text "10" sorts before "2", because the first characters decide.
    EXPECT_EQ(g.editor.GroupEntries(), (std::vector<std::string>{"10", "2", g.editor.NewGroupText()}));
    EXPECT_EQ(g.editor.GroupChoice(), "2");
}

TEST(FszBuilding, AutomaticLayoutReplacesEveryRackInOneStep) {
    TBuildingFixture f;
    ASSERT_TRUE(f.editor.AutoPlaceModules());
    const std::size_t racks = f.editor.Plan().GetPanelList().size();
    ASSERT_GT(racks, 4u);
    EXPECT_EQ(f.editor.com_manager->GetUndoNames().front(), "[自動アレイ配置]");
    ASSERT_TRUE(f.editor.AutoPlaceModules());
    EXPECT_EQ(f.editor.Plan().GetPanelList().size(), racks) << "the second replaces the first";
    // Removing the old racks and laying the new ones is one step, so a single Undo must bring the
    // first layout back. Were they two steps, this Undo would leave the roof empty.
    f.editor.com_manager->Undo();
    EXPECT_EQ(f.editor.Plan().GetPanelList().size(), racks);
    f.editor.com_manager->Undo();
    EXPECT_TRUE(f.editor.Plan().GetPanelList().empty());
}

// The roof drawn smaller: the racks that no longer stand wholly on the flat
// face go in the same step, the editor says how many modules went, and Undo
// brings the roof and the racks back. A build of the same roof keeps them all.
TEST(FszBuilding, ARoofMadeSmallerKeepsOnlyTheRacksOnIt) {
    TBuildingFixture f;
    ASSERT_TRUE(f.editor.AutoPlaceModules());
    TFusezu& plan = f.editor.Plan();
    // Counts modules, not racks, because the message reports modules and a rack carries several.
    const auto modules = [&plan] {
        int n = 0;
        for (const TF_Panel* rack : plan.GetPanelList()) {
            n += rack->maisu;
        }
        return n;
    };
    const std::size_t racks = plan.GetPanelList().size();
    const int all = modules();
    ASSERT_GT(racks, 4u);
    ASSERT_TRUE(f.editor.RebuildHouseFromRoof());
    EXPECT_EQ(plan.GetPanelList().size(), racks) << "the same roof holds them all";
    EXPECT_TRUE(f.messages.Shown().empty());

    // The roof's east half cut off: 10 m x 10 m.
    TYane smaller;
    // The new outline is set on a copy; the plan's own roof changes only when the command runs,
    // which is what lets Undo restore it. The outline is closed by repeating its first point.
    smaller.Assign(plan.GetYane(0));
    std::vector<TPoint2> outline = {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}};
    ASSERT_TRUE(smaller.SetOutline(outline));
    // The group joins the new outline and the removal of racks by the rebuild into one step. The
    // rebuild must follow the command, since it works from the roof in the plan.
    f.editor.com_manager->BeginGroup();
    f.editor.com_manager->Execute(NewComSetPlanItem(plan, plan.IndexOfItem(plan.GetYane(0)), smaller));
    ASSERT_TRUE(f.editor.RebuildHouseFromRoof());
    f.editor.com_manager->EndGroup("smaller");
    const TYanemen& face = *plan.GetYane(0)->GetYanemen(0);
    int kept = 0;
    for (const TF_Panel* rack : plan.GetPanelList()) {
        kept += rack->maisu;
        // Every corner of the rack's footprint on the plan lies on the face.
        const Tplate& footprint = *rack->cells[0].plan_plate;
        for (int k = 0; k < footprint.GetPointCount(); ++k) {
            const TPoint3& p = footprint.GetViewPoint(k);
            EXPECT_GE(face.outline->ContainsWithMargin(p.x, p.y), 0) << p.x << " " << p.y;
            EXPECT_LE(p.x, 10.0 + 1e-9);
        }
    }
    // Both bounds are needed: with no racks left, the corner checks above would pass without
    // testing anything.
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, all);
    ASSERT_EQ(f.messages.Shown().size(), 1u);
    EXPECT_EQ(f.messages.Shown()[0].text,
              Localisation::FormatText(Translation::Texts().Fusezu.msg_ModulesOffFace, all - kept, 1));
    f.editor.com_manager->Undo();
    EXPECT_EQ(plan.GetPanelList().size(), racks);
    EXPECT_EQ(modules(), all);
    EXPECT_NEAR(plan.GetYane(0)->GetOutline().GetMaxX(), 20.0, 1e-9);
}

TEST(FszBuilding, PickingDeletingAndDoubleClicks) {
    TBuildingFixture f;
    ASSERT_TRUE(f.editor.AutoPlaceModules());
    const TF_Panel* rack = f.editor.Plan().GetPanel(0);
    const Tplate& cell = *rack->cells[0].plan_plate;
    const TPoint2 mid((cell.GetMinX() + cell.GetMaxX()) / 2, (cell.GetMinY() + cell.GetMaxY()) / 2);
    // The hit test fills pick, and DeletePickedItem works on what it holds, so the test must
    // succeed first.
    ASSERT_TRUE(f.editor.HitTestItems(mid));
    EXPECT_EQ(f.editor.pick.Mode, TPlanCommandState::kModuleArray);
    const std::size_t racks = f.editor.Plan().GetPanelList().size();
    f.editor.DeletePickedItem();
    EXPECT_EQ(f.editor.Plan().GetPanelList().size(), racks - 1);
    // A double click on the roof opens nothing.
    int opened = 0;
    // The comma expression counts the call and then returns false, so a handler called by mistake
    // would show in the count without changing an item.
    f.editor.OnEditItem = [&](TPlanItem&, const TYanemen&, std::string&) { return ++opened, false; };
    f.editor.OnEditFace = [&](int, TFusezu&) { return ++opened, false; };
    // Near the roof's corner and clear of the racks. By the figures in the next test, the last row
    // ends at 0.25 + 6 * 1.5 + 0.495 = 9.745 m, short of y = 9.8.
    const TPoint at = f.editor.PlanToScreen({19.8, 9.8});
    f.editor.DoubleClick(at.x, at.y);
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(f.editor.pick.Active);
}

TEST(FszBuilding, TheEditorLaysRacksOverTheRoofAndOkHandsThemBack) {
    TRecordingSink sink;
    auto building = FlatBuilding();
    const Tpv database = FszTest::Database();
    int hours = 2;
    TFsz_Input_Bil_frm form(nullptr, *building, &database, BuildingInfo(), &hours);
    // Runs while the form is open, and the click on OK at its end closes the form and lets Exec
    // return. A failed ASSERT in here leaves only this function, not the test.
    TestDriver::TModalAnswers answers({[&](QWidget*) {
        QApplication::processEvents();
        EXPECT_EQ(form.windowTitle().toStdString(), Translation::Texts().Fusezu.FramingBuilding);
        EXPECT_FALSE(form.findChild<QToolButton*>(QStringLiteral("tbt_demado"))->isVisible());
        auto* place = form.findChild<QPushButton*>(QStringLiteral("Btn_auto_set_module"));
        ASSERT_TRUE(place->isEnabled());
        place->click();
        const FszTest::TLaid laid = FszTest::ExpectLaidOnFaces(form.Building().Plan);
        // The database's module is 1.65 x 0.99 m: racks 3.3 m wide on a
        // spacing of 3.3 m, 6 across 20 m; 0.495 m deep every 1.5 m from the
        // first row at 0.25 m, 7 on 10 m.
        EXPECT_EQ(laid.racks, 42);
        EXPECT_EQ(laid.modules, 84);
        EXPECT_EQ(form.ComboBox_sel_pnl->currentText().toStdString(),
                  form.BuildingEditor().NewGroupText());
        form.LabeledEdit_muki->setFocus();
        UiGrab::Save(form.grab(), "fsz_input_building.png");
        form.findChild<QPushButton*>(QStringLiteral("Btn_OK"))->click();
    }});
    ASSERT_EQ(answers.Exec(form), QDialog::Accepted);
    // The form works on a building of its own, so after OK the caller has to take the result from
    // here.
    const Tbuild& taken = form.Building();
    const std::vector<TF_Panel*> racks = taken.Plan.GetPanelList();
    ASSERT_GT(racks.size(), 4u);
    for (const TF_Panel* rack : racks) {
        EXPECT_EQ(rack->type, 1) << "racks";
        EXPECT_GT(rack->maisu, 0);
    }
    EXPECT_TRUE(building->Plan.GetPanelList().empty()) << "the caller's building untouched";
    EXPECT_EQ(hours, 2);
    EXPECT_TRUE(sink.Shown().empty());
}

TEST(FszBuilding, RackSettingsAreOneStepAndTheHoursWaitForOk) {
    TBuildingFixture f;
    ASSERT_TRUE(f.editor.AutoPlaceModules());
    f.editor.ChooseGroup(f.editor.GroupEntries().front());
    // Makes sure a real group is selected; otherwise the check inside the handler that the choice
    // is back on new would prove nothing.
    ASSERT_NE(f.editor.GroupChoice(), f.editor.NewGroupText());
    const std::size_t steps = f.editor.com_manager->GetUndoCount();
    // Takes the place of the rack dialog: it gets the current settings, fills in the edited ones
    // and the hours, and returns true as for OK.
    f.editor.OnEditRackParam = [&](const Tmdl_set_param& current, int& hours,
                                   Tmdl_set_param& edited, std::string& caption) {
        EXPECT_EQ(f.editor.GroupChoice(), f.editor.NewGroupText()) << "back on new first";
        EXPECT_EQ(hours, 2);
        edited = current;
        edited.keijo_LR = 3;
        hours = 5;
        caption = "太陽電池アレイ設定";
        return true;
    };
    ASSERT_TRUE(f.editor.EditLayoutParam());
    // Settings and hours share this step, so the single Undo below takes both back.
    EXPECT_EQ(f.editor.com_manager->GetUndoCount(), steps + 1);
    EXPECT_EQ(f.editor.Plan().mdl_set_param.keijo_LR, 3);
    EXPECT_EQ(f.editor.HoursValue(), 5);
    EXPECT_EQ(f.hours, 2) << "the caller's hours wait for OK";
    f.editor.com_manager->Undo();
    EXPECT_EQ(f.editor.HoursValue(), 2);
    EXPECT_EQ(f.editor.Plan().mdl_set_param.keijo_LR, 2);
    // Brings the 5 hours back before Ok, which hands over the editor's value at that moment;
    // without it the caller would still read 2.
    f.editor.com_manager->Redo();
    f.editor.Ok();
    EXPECT_EQ(f.hours, 5);
}

} // namespace
