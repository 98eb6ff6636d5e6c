/*
 * Checks the roof-plan editor through its public state: which settings it starts from, what it
 * writes back, which tools it enables, how deletions and undo behave, and when it draws overall
 * dimensions. A test builds a gable house, opens an editor on it, drives picks, keys or commands
 * by setting fields directly, then reads the plan, the control states and the undo history. Where
 * a message box would ask the user, a recording sink supplies the answer and keeps the shown text,
 * so the answer must be queued before the call that asks. Edits go to the editor's own plan, and
 * the house passed in stays as it was.
 */
#include "roofplan/ui/fszeditor.h"

#include "core/closure.h"
#include "core/dvkcanvas.h"
#include "core/recordingcanvas.h"
#include "core/textutil.h"
#include "core/tests/recordingsink.h"
#include "localisation/transstring.h"
#include "roofplan/tests/recordfile.h"
#include "roofplan/ui/tests/fszfixture.h"

#include <gtest/gtest.h>

namespace {

using FszTest::Database;
using FszTest::Defaults;
using FszTest::GableHouse;

// Two houses compare equal here when THouse::Write produces the same bytes for them, so a field
// that Write does not store would not show up as a difference.
std::string HouseBytes(const THouse& house) {
    return RoofplanTest::Written([&](HBINFILE file) { house.Write(file); });
}

TEST(FszEditor, UneditedPlanTakesTheCallersDefaultsAnEditedOneKeepsItsOwn) {
    // The editor receives the database by address, so the database is declared first and outlives
    // the editors in this test.
    const Tpv database = Database();
    auto house = GableHouse();
    ASSERT_FALSE(house->Plan.info_set);
    {
        TFszEditor editor(*house, &database, Defaults());
        EXPECT_TRUE(editor.Plan().info_set);
        EXPECT_EQ(editor.com_manager->GetMaxCount(), 9999u);
        // Both names must refer to one history object. Otherwise commands run by the plan would
        // not appear in the editor's undo list.
        EXPECT_EQ(editor.Plan().com_manager.get(), editor.com_manager.get());
        EXPECT_EQ(editor.Plan().info.grid_unit_x, 0.25);
        EXPECT_EQ(editor.Plan().mdl_set_param.maker, "Vesmira Solar");
        // Portrait: the short side across.
        EXPECT_DOUBLE_EQ(editor.Plan().mdl_set_param.mdl_xw, 0.99);
        EXPECT_DOUBLE_EQ(editor.Plan().mdl_set_param.mdl_yw, 1.65);
        EXPECT_EQ(editor.view.view_xmin, -5.0) << "the defaults' view window";
        EXPECT_EQ(editor.Controls().Text("LblModuleMaker"), "Vesmira Solar");
        EXPECT_EQ(editor.Controls().Caption, Translation::Texts().Fusezu.FramingPlanInput);
    }
    // With info_set true the plan counts as edited, so the grid of 0.5 and the maker set here must
    // win over the defaults' 0.25 and their maker.
    house->Plan.info_set = true;
    house->Plan.info.grid_unit_x = 0.5;
    house->Plan.mdl_set_param.maker = "Other";
    TFszEditor editor(*house, &database, Defaults());
    EXPECT_EQ(editor.Plan().info.grid_unit_x, 0.5);
    EXPECT_EQ(editor.Plan().mdl_set_param.maker, "Other");
    EXPECT_EQ(editor.DefaultInfo().grid_unit_x, 0.25) << "still the detailed settings' defaults";
    EXPECT_EQ(editor.Controls().Text("LblModuleMaker"),
              Translation::Texts().Fusezu.ModuleUnchosen)
        << "a module not in the database keeps its zero size";
    // The maker is not in the database, so the module has no size to place. The module tool stays
    // off although the house has a roof.
    EXPECT_FALSE(editor.Controls().IsEnabled("tbt_module"));
}

TEST(FszEditor, OkKeepsTheViewWindowForTheNextOpeningTheFaceEditorDoesNot) {
    const Tpv database = Database();
    auto house = GableHouse();
    THouse kept;
    {
        TFszEditor editor(*house, &database, Defaults());
        // The arguments run x min, x max, y min, y max, so the checks below expect 1.0 for
        // view_xmin and 7.0 for view_ymax.
        editor.view.SetWindow(1.0, 11.0, 2.0, 7.0);
        editor.Ok();
        // The result is copied out while the editor still exists, because the edited house is read
        // from the editor and not from the house passed in.
        kept = editor.House();
    }
    TFszEditor again(kept, &database, Defaults());
    EXPECT_EQ(again.view.view_xmin, 1.0);
    EXPECT_EQ(again.view.view_ymax, 7.0);

    TFszEditor face(again, 1);
    EXPECT_TRUE(face.IsFaceMode());
    ASSERT_NE(face.Face(), nullptr);
    EXPECT_EQ(face.view.view_xmin, -2.0) << "the fixed window of a face";
    EXPECT_EQ(face.view.view_ymax, 15.0);
    EXPECT_EQ(face.Controls().Caption, Translation::Texts().Fusezu.FramingPlanInput2);
    EXPECT_EQ(face.GetConfirm(), nullptr);
    EXPECT_TRUE(face.Pictures().empty());
    // This window differs from the stored one. If Ok in the face editor saved its view, view_xmin
    // would become 0.0 instead of staying 1.0.
    face.view.SetWindow(0.0, 3.0, 0.0, 3.0);
    face.Ok();
    EXPECT_EQ(face.Plan().info.view_xmin, 1.0) << "the face editor stores no view";
}

TEST(FszEditor, CancelAfterEditsLeavesTheHouseRecordAsItWas) {
    TRecordingSink sink;
    const Tpv database = Database();
    auto house = GableHouse();
    house->Plan.AddItemCopy(FszTest::ModuleRow(*house, 0, 3));
    // The snapshot is taken after the module row is added, so it holds a roof with modules and
    // would reveal a lost item as well as a changed view.
    const std::string before = HouseBytes(*house);
    {
        TFszEditor editor(*house, &database, Defaults());
        editor.Plan().AddItemCopy(FszTest::ModuleRow(editor.House(), 1, 2));
        // DeleteAll asks first, and only a Yes empties the plan. Without this answer the test
        // would not exercise a Cancel after a real clearing.
        sink.Answer(Message::mrYes);
        EXPECT_TRUE(editor.DeleteAll());
        EXPECT_EQ(editor.Plan().items.size(), 0u);
        editor.view.SetWindow(0.0, 1.0, 0.0, 1.0);
        editor.Cancel();
    }
    EXPECT_EQ(HouseBytes(*house), before);
}

TEST(FszEditor, ToolsFollowTheCountsOfPlacedItems) {
    const Tpv database = Database();
    auto house = GableHouse();
    {
        TFszEditor editor(*house, &database, Defaults());
        EXPECT_EQ(editor.GetRoofCount(), 1);
        // One roof is the limit for a plan, so both the button and the menu entry for roofs go off
        // as soon as it is present.
        EXPECT_FALSE(editor.CanAddRoof());
        EXPECT_FALSE(editor.Controls().IsEnabled("tbt_yane"));
        EXPECT_FALSE(editor.Controls().IsEnabled("Menu_yane_input"));
        EXPECT_TRUE(editor.Controls().IsEnabled("tbt_demado"));
        EXPECT_TRUE(editor.Controls().IsEnabled("tbt_module")) << "a module and a roof";
        EXPECT_TRUE(editor.Controls().IsEnabled("tbt_kill"));
    }
    // A dormer with its default kind is an item of the plan but not a placed one. With the nine
    // below the plan holds ten dormer items, yet the count is 9 and one more may be added.
    TDemado unplaced;
    house->Plan.AddItemCopy(unplaced);
    TDemado dormer;
    dormer.DormerKind = 0;
    for (int i = 0; i < 9; ++i) {
        house->Plan.AddItemCopy(dormer);
    }
    TEntotu chimney;
    chimney.ObstacleKind = 0;
    TShogai area;
    area.RoofNumber = 0;
    // Ten is the limit for chimneys and for no-install areas too, so this loop takes both exactly
    // to the point where their tools switch off.
    for (int i = 0; i < 10; ++i) {
        house->Plan.AddItemCopy(chimney);
        house->Plan.AddItemCopy(area);
    }
    {
        TFszEditor editor(*house, &database, Defaults());
        EXPECT_EQ(editor.GetDormerCount(), 9) << "the unplaced dormer does not count";
        EXPECT_TRUE(editor.CanAddDormer());
        EXPECT_TRUE(editor.Controls().IsEnabled("tbt_demado"));
        EXPECT_FALSE(editor.CanAddChimney());
        EXPECT_FALSE(editor.Controls().IsEnabled("tbt_entotu"));
        EXPECT_FALSE(editor.CanAddNoInstallArea());
        EXPECT_FALSE(editor.Controls().IsEnabled("Menu_shogai_input"));
    }
    // The tenth placed dormer moves the count from 9 to 10, which is the step where adding stops.
    house->Plan.AddItemCopy(dormer);
    TFszEditor editor(*house, &database, Defaults());
    EXPECT_EQ(editor.GetDormerCount(), 10);
    EXPECT_FALSE(editor.CanAddDormer());
    EXPECT_FALSE(editor.Controls().IsEnabled("tbt_demado"));
    EXPECT_FALSE(editor.Controls().IsEnabled("Menu_demado_input"));

    // The dormer tool depends on a roof as well as on the count: with no dormers at all it is
    // still off here. The delete tool is off because there is nothing to delete.
    TFszEditor empty(THouse(), &database, Defaults());
    EXPECT_TRUE(empty.CanAddRoof());
    EXPECT_TRUE(empty.Controls().IsEnabled("tbt_yane"));
    EXPECT_FALSE(empty.Controls().IsEnabled("tbt_demado")) << "no roof to stand on";
    EXPECT_FALSE(empty.Controls().IsEnabled("tbt_kill"));
    EXPECT_FALSE(empty.Controls().IsEnabled("Menu_kill"));
}

TEST(FszEditor, DeletingModuleCells) {
    const Tpv database = Database();
    auto house = GableHouse();
    house->Plan.AddItemCopy(FszTest::ModuleRow(*house, 0, 2));
    TFszEditor editor(*house, &database, Defaults());
    ASSERT_EQ(editor.GetModuleCount(), 2);
    TF_Panel* array = editor.Plan().GetPanel(0);
    // Sets up by hand the state a click on a module cell would leave. The array is fetched again
    // on each call, so the pick refers to the plan's current object.
    auto pickCell = [&](int cell) {
        editor.pick.Mode = TPlanCommandState::kModuleArray;
        editor.pick.Begin();
        editor.pick.ItemIndex = cell;
        editor.pick.PickedArray = editor.Plan().GetPanel(0);
    };
    pickCell(0);
    editor.DeletePickedItem();
    EXPECT_FALSE(editor.pick.Active);
    EXPECT_EQ(editor.Plan().GetPanel(0), array) << "the array object stays";
    EXPECT_EQ(editor.GetModuleCount(), 1);
    const auto& strings = Translation::Texts();
    ASSERT_EQ(editor.com_manager->GetUndoCount(), 1u);
    EXPECT_EQ(editor.com_manager->GetUndoNames().front(),
              strings.Undo.Del + strings.Items.PV_Module);

    // A cell that holds no module deletes nothing.
    pickCell(TF_Panel::kMaxModules - 1);
    editor.DeletePickedItem();
    EXPECT_EQ(editor.com_manager->GetUndoCount(), 1u);
    // Searches for the cell still in use instead of assuming its index, since the row's layout in
    // the cell table is decided by the fixture.
    int remaining = 0;
    while (remaining < TF_Panel::kMaxModules &&
           !array->cells[static_cast<std::size_t>(remaining)].IsUsed()) {
        ++remaining;
    }
    pickCell(remaining);
    editor.DeletePickedItem();
    EXPECT_EQ(editor.Plan().GetPanelCount(), 0) << "the last cell takes the array with it";
    EXPECT_EQ(editor.com_manager->GetUndoCount(), 2u);
    // One undo takes back only the last step, so the array returns with the single module it had
    // then, not with the original two.
    editor.com_manager->Undo();
    EXPECT_EQ(editor.GetModuleCount(), 1);
}

TEST(FszEditor, RoofDeletionAsksThePolicy) {
    TRecordingSink sink;
    const Tpv database = Database();
    auto house = GableHouse();
    house->Plan.AddItemCopy(FszTest::ModuleRow(*house, 0, 2));
    TFszEditor editor(*house, &database, Defaults());
    // The roof is picked anew before each attempt, so the second deletion does not depend on
    // whether a refused one leaves the pick active.
    auto pickRoof = [&] {
        editor.pick.Mode = TPlanCommandState::kRoof;
        editor.pick.Begin();
        editor.pick.ItemIndex = 0;
        editor.pick.PickedRoof = editor.Plan().GetYane(0);
    };
    pickRoof();
    sink.Answer(Message::mrNo);
    editor.DeletePickedItem();
    ASSERT_EQ(sink.Shown().size(), 1u);
    // The translated text holds its line break in escaped form. It is unescaped for the comparison
    // because the box shows a real newline.
    EXPECT_EQ(sink.Shown()[0].text, UnescapeNewlines(Translation::Texts().Fusezu.Msg4));
    EXPECT_NE(sink.Shown()[0].text.find('\n'), std::string::npos) << "two lines";
    EXPECT_EQ(editor.GetRoofCount(), 1);
    EXPECT_EQ(editor.Plan().items.size(), 2u);
    // A refusal must leave no trace: the roof and its module row are both still there, and no
    // empty step enters the history.
    EXPECT_EQ(editor.com_manager->GetUndoCount(), 0u);

    editor.SetConfirm(new Cad::Fusezu::TConfirmSitePlan);
    pickRoof();
    editor.DeletePickedItem();
    EXPECT_EQ(sink.Shown().size(), 1u) << "the site policy asks nothing";
    // Deleting the roof takes its module row along, two items down to none, and the history gains
    // one step for both.
    EXPECT_TRUE(editor.Plan().items.empty());
    const auto& strings = Translation::Texts();
    ASSERT_EQ(editor.com_manager->GetUndoCount(), 1u);
    EXPECT_EQ(editor.com_manager->GetUndoNames().front(), strings.Undo.Del + strings.Items.Yane);
    EXPECT_TRUE(editor.Controls().IsEnabled("tbt_yane"));
}

TEST(FszEditor, DeleteAndEscWithNothingUnderWayChangeNothing) {
    TRecordingSink sink;
    const Tpv database = Database();
    auto house = GableHouse();
    TFszEditor editor(*house, &database, Defaults());
    EXPECT_FALSE(editor.DeleteKey());
    EXPECT_FALSE(editor.CancelInputStep());
    EXPECT_TRUE(sink.Shown().empty());
    EXPECT_EQ(editor.com_manager->GetUndoCount(), 0u);
    EXPECT_EQ(editor.Plan().items.size(), 1u);

    // An outline input drops its vertices one by one, then ends.
    editor.input.Mode = TPlanCommandState::kNoInstallArea;
    editor.input.Begin();
    editor.points = {{1, 1}, {2, 1}};
    // True comes only from the call that ends the input. With two points the calls give false (one
    // left), false (none left), true (input ended), then false because nothing is under way.
    EXPECT_FALSE(editor.CancelInputStep());
    EXPECT_EQ(editor.points.size(), 1u);
    EXPECT_FALSE(editor.CancelInputStep());
    EXPECT_TRUE(editor.points.empty());
    EXPECT_TRUE(editor.CancelInputStep());
    EXPECT_FALSE(editor.input.Active);
    EXPECT_FALSE(editor.CancelInputStep());

    // Delete with a pick asks Msg1; No keeps the item.
    editor.pick.Mode = TPlanCommandState::kRoof;
    editor.pick.Begin();
    editor.pick.ItemIndex = 0;
    sink.Answer(Message::mrNo);
    // The result tells that the key was handled, not that something was deleted: it is true here
    // although the answer is No and the item stays.
    EXPECT_TRUE(editor.DeleteKey());
    ASSERT_EQ(sink.Shown().size(), 1u);
    EXPECT_EQ(sink.Shown()[0].text, Translation::Texts().Fusezu.Msg1);
    EXPECT_EQ(editor.Plan().items.size(), 1u);
}

TEST(FszEditor, DeleteAllIsOneStepWithTheObjectAngle) {
    TRecordingSink sink;
    const Tpv database = Database();
    auto house = GableHouse();
    // The plan must count as edited, or the defaults would replace the angle of 30 set on the next
    // line.
    house->Plan.info_set = true;
    house->Plan.info.muki = 30.0;
    TFszEditor editor(*house, &database, Defaults());
    sink.Answer(Message::mrNo);
    EXPECT_FALSE(editor.DeleteAll());
    EXPECT_EQ(editor.Plan().items.size(), 1u);
    EXPECT_EQ(editor.com_manager->GetUndoCount(), 0u);

    sink.Answer(Message::mrYes);
    EXPECT_TRUE(editor.DeleteAll());
    EXPECT_EQ(sink.Shown().back().text, Translation::Texts().Fusezu.Msg2);
    EXPECT_TRUE(editor.Plan().items.empty());
    // The clearing also resets the object angle. Both changes share one history step, so the
    // single Undo below restores the roof and the 30 degrees together.
    EXPECT_EQ(editor.Plan().info.muki, 0.0);
    ASSERT_EQ(editor.com_manager->GetUndoCount(), 1u);
    EXPECT_EQ(editor.com_manager->GetUndoNames().front(),
              "[" + Translation::Texts().Fusezu.Msg3 + "]");
    editor.com_manager->Undo();
    EXPECT_EQ(editor.Plan().items.size(), 1u);
    EXPECT_EQ(editor.Plan().info.muki, 30.0) << "undone with the clearing";
}

TEST(FszEditor, HistoryIsClearedAndUnboundBeforeTheHouseGoes) {
    const Tpv database = Database();
    auto house = GableHouse();
    Dvk::Ptr::dk_shared_ptr<Dvk::Command::TComManager> history;
    int changes = 0;
    {
        auto editor = std::make_unique<TFszEditor>(*house, &database, Defaults());
        editor->OnUndoChanged = [&changes] { ++changes; };
        editor->Plan().AddItemCopy(FszTest::ModuleRow(editor->House(), 0, 1));
        EXPECT_EQ(changes, 1) << "the plan's commands land in the editor's history";
        // This second reference keeps the history alive after the editor is destroyed, so its
        // state can be inspected afterwards.
        history = editor->com_manager;
    }
    EXPECT_EQ(history->GetUndoCount(), 0u);
    EXPECT_FALSE(history->OnChange);
    // Setting the counter to 7 hides any notifications sent during destruction. A callback still
    // bound and running after this command would raise it to 8.
    history->Execute(new Dvk::Command::TComSetVar<int>(&changes, 7));
    EXPECT_EQ(changes, 7) << "no notification reaches the destroyed editor";
}

// The editor with its dimension drawing and settings in reach.
class TDimensionProbe : public TFszEditor {
public:
    using TFszEditor::TFszEditor;
    using TFszEditor::DrawOverallDimensions;
    using TFszEditor::fsz_info;
};

// Draws on a fresh recording surface each time, so the result counts the calls of this one drawing
// only. The surface is declared before the canvas that points to it and therefore outlives it.
size_t DimensionCalls(TDimensionProbe& editor) {
    TRecordingCanvasBackend surface;
    TDvkCanvas canvas;
    canvas.SetHandle(&surface);
    canvas.SetTransform(20.0, -5.0, 20.0, -5.0, 0, 0, 600, 400);
    editor.DrawOverallDimensions(canvas);
    return surface.calls.size();
}

TEST(FszEditor, OverallChainsOnlyInTheOverallStyle) {
    const Tpv database = Database();
    auto house = GableHouse();
    TDimensionProbe editor(*house, &database, Defaults());
    TDimensionProbe face(editor, 0);
    // Only the pair of dimensions shown and style 0 may draw. Style 1 with dimensions shown must
    // give zero calls, as must either style with them hidden.
    const struct {
        bool show;
        int style;
        bool drawn;
    } cases[] = {{true, 0, true}, {true, 1, false}, {false, 0, false}, {false, 1, false}};
    for (TDimensionProbe* e : {&editor, &face}) {
        for (const auto& c : cases) {
            // The settings are written again before every drawing, so no case depends on the one
            // before it or on whether the two editors share them.
            e->fsz_info->disp_yane = true;
            e->fsz_info->disp_sunpo = c.show;
            e->fsz_info->sunpo_type = c.style;
            EXPECT_EQ(DimensionCalls(*e) > 0, c.drawn)
                << c.show << " " << c.style << (e == &face ? " face" : " plan");
        }
    }
}

} // namespace
