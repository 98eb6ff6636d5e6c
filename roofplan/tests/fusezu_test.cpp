/*
 * Checks that TFusezu owns its items, roof faces and pictures and runs its edits as commands
 * through com_manager. A newly built plan carries out edits without recording them, so the tests
 * on undo call ShareEditorHistory first. They then edit, look at the newest undo name or the
 * number of steps, and undo. Many checks compare raw pointers, to show that the same object comes
 * back and not merely an equal one.
 */
#include "roofplan/fusezu.h"

#include <gtest/gtest.h>

#include <cmath>

namespace roofplan_fusezu_test_file {

namespace {

// A rectangle 4 wide and 3 deep that starts at x; the first point is repeated to close the
// outline.
std::unique_ptr<TYane> Roof(double x) {
    auto roof = std::make_unique<TYane>();
    std::vector<TPoint2> points = {{x, 0}, {x, 3}, {x + 4, 3}, {x + 4, 0}, {x, 0}};
    roof->SetOutline(points);
    return roof;
}

std::unique_ptr<TF_Panel> Array(int32_t face) {
    auto panel = std::make_unique<TF_Panel>(-1);
    panel->type = 0;
    panel->face_index = face;
    return panel;
}

// A plan whose history keeps every step, as in the editor.
void ShareEditorHistory(TFusezu& plan) {
    // Replaces the manager the plan was built with, so it has to come before the edits a test
    // wants to undo.
    plan.com_manager = Dvk::Ptr::dk_shared_ptr<Dvk::Command::TComManager>(
        new Dvk::Command::TComManager());
}

Tplate FacePlate(double x) {
    Tplate plate;
    plate.SetPoints({{x, 0, 0}, {x, 3, 1}, {x + 2, 3, 1}, {x + 2, 0, 0}});
    return plate;
}

TEST(Fusezu, ANewPlanKeepsNoCommands) {
    TFusezu plan;
    EXPECT_TRUE(plan.items.empty());
    EXPECT_EQ(plan.roof_shape, 0);
    EXPECT_EQ(plan.sub_roof_shape, 0);
    EXPECT_FALSE(plan.info_set);
    plan.AddItem(Roof(0));
    EXPECT_EQ(plan.GetYaneCount(), 1);
    EXPECT_EQ(plan.com_manager->GetUndoCount(), 0u);
    plan.DeleteItemAt(0);
    EXPECT_TRUE(plan.items.empty());
    EXPECT_EQ(plan.com_manager->GetUndoCount(), 0u);
}

// A copy clones the items and has its own command manager; with a shared one, undo in one plan
// would act on the other's steps.
TEST(Fusezu, CopiesAreIndependent) {
    TFusezu plan;
    plan.AddItem(Roof(0));
    plan.AddItem(Array(0));
    plan.AddItem(Roof(10));
    plan.info.module_unit = 1.1;
    plan.sub_roof_shape = 2;
    TFusezu copy(plan);
    ASSERT_EQ(copy.items.size(), 3u);
    EXPECT_NE(copy.items[0], plan.items[0]);
    EXPECT_EQ(copy.info.module_unit, 1.1);
    EXPECT_EQ(copy.sub_roof_shape, 2);
    EXPECT_NE(copy.com_manager.get(), plan.com_manager.get());
    copy.DeleteItem(copy.GetPanel(0));
    EXPECT_EQ(copy.GetPanelCount(), 0);
    EXPECT_EQ(plan.GetPanelCount(), 1);
    const TFusezu& itself = copy;
    copy = itself; // to itself: unchanged
    EXPECT_EQ(copy.items.size(), 2u);
    TFusezu assigned;
    assigned = plan;
    EXPECT_EQ(assigned.GetYaneCount(), 2);
}

// GetYane and GetPanel count within their own type, not in items: with roof, array, roof,
// GetPanel(0) is items[1] and GetYane(2) is past the end.
TEST(Fusezu, TypedViewsFollowTheItemOrder) {
    TFusezu plan;
    plan.AddItem(Roof(0));
    plan.AddItem(Array(0));
    plan.AddItem(Roof(10));
    const std::vector<TYane*> roofs = plan.GetYaneList();
    ASSERT_EQ(roofs.size(), 2u);
    EXPECT_EQ(roofs[0], plan.items[0]);
    EXPECT_EQ(roofs[1], plan.items[2]);
    EXPECT_EQ(plan.GetPanel(0), plan.items[1]);
    EXPECT_EQ(plan.GetYane(2), nullptr);
    EXPECT_EQ(plan.IndexOfItem(plan.items[2]), 2);
    EXPECT_EQ(plan.IndexOfItem(nullptr), -1);
}

TEST(Fusezu, RoofFacesAndRefitting) {
    TFusezu plan;
    plan.AddItem(Roof(0));
    plan.AddItem(Roof(10));
    const Tplate faces[2] = {FacePlate(0), FacePlate(2)};
    plan.SetRoofFaces(0, faces, 2);
    plan.SetRoofFaces(1, faces, 1);
    ASSERT_EQ(plan.GetYane(0)->GetYanemenCount(), 2);
    EXPECT_EQ(plan.FindFace(plan.GetYane(1)->GetYanemen(0)), plan.GetYane(1)->GetYanemen(0));
    // FindFace gives a pointer back when the face belongs to one of the plan's roofs, and null for
    // this one.
    TYanemen stranger;
    EXPECT_EQ(plan.FindFace(&stranger), nullptr);

    // Both roofs together have three faces, so index 3 is out of range however they are counted,
    // and -1 names none. Those two arrays keep a face_slope of 0.
    for (int32_t face : {1, 3, -1}) {
        auto panel = Array(face);
        panel->mdl_xw = 1.0;
        panel->mdl_yw = 1.0;
        panel->SetModule(-1, 0, 0, false);
        plan.AddItem(std::move(panel));
    }
    plan.RefitItemsToRoof();
    // Only the array on face 1 of the first roof takes that face's frame.
    EXPECT_NEAR(plan.GetPanel(0)->face_slope, std::atan(1.0 / 3.0), 1e-12);
    EXPECT_NEAR(plan.GetPanel(0)->face_xw, 2.0, 1e-12);
    EXPECT_EQ(plan.GetPanel(1)->face_slope, 0.0);
    EXPECT_EQ(plan.GetPanel(2)->face_slope, 0.0);
    plan.DeleteAllPanels();
    EXPECT_EQ(plan.GetPanelCount(), 0);
    EXPECT_EQ(plan.GetYaneCount(), 2);
}

// The history holds the item while its addition is undone, so redo puts the very same object back.
// GetUndoNames lists the newest step first.
TEST(Fusezu, AddUndoRedoKeepTheSameItem) {
    TFusezu plan;
    ShareEditorHistory(plan);
    plan.AddItem(Roof(0));
    TPlanItem* roof = plan.items[0];
    plan.com_manager->Undo(1);
    EXPECT_TRUE(plan.items.empty());
    plan.com_manager->Redo(1);
    ASSERT_EQ(plan.items.size(), 1u);
    EXPECT_EQ(plan.items[0], roof);
    EXPECT_EQ(plan.com_manager->GetUndoNames().front(), "[追加]All Roofs");
}

TEST(Fusezu, DeletingKeepsTheOrderAndTheName) {
    TFusezu plan;
    ShareEditorHistory(plan);
    plan.AddItem(Roof(0));
    plan.AddItem(Array(0));
    plan.AddItem(Roof(10));
    // Deleted items live on in the history, so these pointers match again after Undo; comparing
    // the lists checks the order too.
    const std::vector<TPlanItem*> before = plan.items;
    plan.DeleteItemAt(1);
    EXPECT_EQ(plan.items.size(), 2u);
    EXPECT_EQ(plan.com_manager->GetUndoNames().front(), "[削除]PV module");
    plan.com_manager->Undo(1);
    EXPECT_EQ(plan.items, before);
    // Outside the list nothing runs.
    const std::size_t steps = plan.com_manager->GetUndoCount();
    // Three items are back in the list, so index 3 is just past its end. Calls like these must not
    // leave empty steps in the history.
    plan.DeleteItemAt(3);
    plan.DeleteItemAt(-1);
    plan.DeleteItem(nullptr);
    EXPECT_EQ(plan.com_manager->GetUndoCount(), steps);
    plan.DeleteAllItems();
    EXPECT_TRUE(plan.items.empty());
    EXPECT_EQ(plan.com_manager->GetUndoCount(), steps + 1);
    EXPECT_EQ(plan.com_manager->GetUndoNames().front(), "[削除]全てのオブジェクト");
    plan.com_manager->Undo(1);
    EXPECT_EQ(plan.items, before);
}

TEST(Fusezu, SettingsAndShapesAreUndoable) {
    TFusezu plan;
    ShareEditorHistory(plan);
    // A direct assignment makes no step, so undoing SetSubRoofShape returns to this 1.
    plan.sub_roof_shape = 1;
    plan.SetSubRoofShape(3);
    EXPECT_EQ(plan.sub_roof_shape, 3);
    EXPECT_EQ(plan.com_manager->GetUndoNames().front(), "[変更]屋根形状");
    plan.com_manager->Undo(1);
    EXPECT_EQ(plan.sub_roof_shape, 1);
    TFusezu_info settings;
    settings.grid_unit_x = 0.25;
    // The whole settings struct is swapped in one step, named by the given text. Undo brings back
    // 0.5, the grid unit of a new plan.
    plan.SetInfo(settings, "grid");
    EXPECT_EQ(plan.info.grid_unit_x, 0.25);
    EXPECT_EQ(plan.com_manager->GetUndoNames().front(), "grid");
    plan.com_manager->Undo(1);
    EXPECT_EQ(plan.info.grid_unit_x, 0.5);
}

// The command copies the edited values into the existing object, so pointers to it stay good. For
// an item of another type or an index outside the list, NewComSetPlanItem returns null instead of
// a command.
TEST(Fusezu, ReplacingAnItemKeepsItsObject) {
    TFusezu plan;
    ShareEditorHistory(plan);
    plan.AddItem(Array(0));
    TPlanItem* original = plan.items[0];
    TF_Panel edited(-1);
    edited.type = 0;
    edited.face_index = 0;
    edited.ksha = 12.0;
    plan.com_manager->Execute(NewComSetPlanItem(plan, 0, edited));
    EXPECT_EQ(plan.items[0], original);
    EXPECT_EQ(plan.GetPanel(0)->ksha, 12.0);
    EXPECT_EQ(plan.com_manager->GetUndoNames().front(), "[変更]PV module");
    plan.com_manager->Undo(1);
    EXPECT_EQ(plan.GetPanel(0)->ksha, 30.0);
    TYanemen face;
    EXPECT_EQ(NewComSetPlanItem(plan, 0, face), nullptr);
    EXPECT_EQ(NewComSetPlanItem(plan, 1, edited), nullptr);
    EXPECT_EQ(NewComSetPlanItem(plan, -1, edited), nullptr);
}

} // namespace

namespace {

TEST(Fusezu, SnappingToAnArrayGrid) {
    TFusezu plan;
    plan.AddItem(Roof(0));
    const Tplate faces[1] = {FacePlate(0)};
    plan.SetRoofFaces(0, faces, 1);
    // The reference outlives the AddItem below, because items holds pointers and growing it does
    // not move the roof.
    const TYanemen& face = *plan.GetYane(0)->GetYanemen(0);
    TPoint2 snapped;
    // No array on the face yet: a new one, the point stays.
    ASSERT_TRUE(face.SnapToArrayGrid(0.3, 0.7, snapped, 1, nullptr, plan));
    EXPECT_EQ(snapped.x, 0.3);
    EXPECT_EQ(snapped.y, 0.7);
    auto panel = Array(0);
    panel->mdl_xw = 1.0;
    panel->mdl_yw = 1.0;
    panel->origin = TPoint2(0.1, 0.2);
    panel->SetModule(-1, 0, 0, false);
    plan.AddItem(std::move(panel));
    const TF_Panel* array = plan.GetPanel(0);
    const double up = std::cos(face.tilt);
    // Columns step by half a module: (0.9 - 0.1) / 0.5 = 1.6 rounds to 2, which gives 1.1. Rows
    // step by the module's depth on the plan, 1.0 * cos(tilt), and 1.6 rows also round to 2.
    ASSERT_TRUE(face.SnapToArrayGrid(0.9, 0.2 + 1.6 * up, snapped, 1, nullptr, plan));
    EXPECT_NEAR(snapped.x, 1.1, 1e-12); // half-module columns
    EXPECT_NEAR(snapped.y, 0.2 + 2.0 * up, 1e-12);
    ASSERT_TRUE(face.SnapToArrayGrid(0.3, 0.2, snapped, 2, array, plan));
    EXPECT_NEAR(snapped.x, 0.1, 1e-12);
    EXPECT_FALSE(face.SnapToArrayGrid(0.3, 0.2, snapped, 3, array, plan));
    TF_Panel empty(-1);
    EXPECT_FALSE(face.SnapToArrayGrid(0.3, 0.2, snapped, 4, &empty, plan));
    // A full array takes no further module.
    for (int i = 1; i < TF_Panel::kMaxModules; ++i) {
        // Slot 0 already holds the module at (0, 0), so i starts at 1. Modules stand two half
        // columns apart, twenty to a row: i = 21 goes to column 2, row 1.
        plan.GetPanel(0)->SetModule(-1, 2 * (i % 20), i / 20, false);
    }
    EXPECT_FALSE(face.SnapToArrayGrid(0.3, 0.2, snapped, 1, nullptr, plan));
}

TEST(Fusezu, PanelPlatesOfTheFirstRoof) {
    TFusezu plan;
    EXPECT_EQ(plan.MakePanelPlates(1, nullptr), 0);
    plan.AddItem(Roof(0));
    const Tplate faces[2] = {FacePlate(0), FacePlate(2)};
    plan.SetRoofFaces(0, faces, 2);
    for (int32_t face : {0, 1, 5}) {
        auto panel = Array(face);
        panel->mdl_xw = 0.5;
        panel->mdl_yw = 0.5;
        panel->SetModule(-1, 0, 0, false);
        panel->SetModule(-1, 2, 0, false);
        plan.AddItem(std::move(panel));
    }
    // The arrays on faces 0 and 1 give two plates each, 4 in all. The first roof has no face 5, so
    // the third array is passed over.
    EXPECT_EQ(plan.MakePanelPlates(7, nullptr), 4);
    ASSERT_NE(plan.GetPanel(1)->cells[1].model_plate, nullptr);
    EXPECT_EQ(plan.GetPanel(1)->cells[1].model_plate->linkKey1, 7);
    EXPECT_EQ(plan.GetPanel(1)->cells[1].model_plate->linkKey2, 1);
    EXPECT_EQ(plan.GetPanel(2)->cells[0].model_plate, nullptr);
}

} // namespace

namespace {

TDraftPicture Picture(const std::string& name, double x) {
    TDraftPicture picture;
    picture.SetName(name);
    picture.SetOrigin(x, 1.0);
    return picture;
}

TEST(Fusezu, PicturesAreOwnedCopiedAndEditedAsSteps) {
    TFusezu plan;
    ShareEditorHistory(plan);
    plan.AddPicture(Picture("first", 0.0));
    plan.AddPicture(Picture("second", 5.0));
    ASSERT_EQ(plan.pictures.size(), 2u);
    EXPECT_EQ(plan.com_manager->GetUndoNames().front(), "[追加]second");

    TFusezu copy(plan);
    ASSERT_EQ(copy.pictures.size(), 2u);
    EXPECT_NE(copy.pictures[0], plan.pictures[0]);
    copy.DeletePictureAt(0);
    EXPECT_EQ(plan.pictures.size(), 2u);

    // This pointer is followed through a move, a replacement and a deletion, and stays good
    // because edits change the picture in place and the history keeps deleted ones.
    TDraftPicture* second = plan.pictures[1];
    plan.MovePicture(second, TPoint2(2.0, -1.0));
    EXPECT_EQ(second->GetOrigin().x, 7.0);
    EXPECT_EQ(second->GetOrigin().y, 0.0);
    plan.com_manager->Undo(1);
    EXPECT_EQ(second->GetOrigin().x, 5.0);
    EXPECT_EQ(second->GetOrigin().y, 1.0);
    TDraftPicture stranger;
    const std::size_t steps = plan.com_manager->GetUndoCount();
    // A picture the plan does not own, or index 2 in a list of two, must leave the history as it
    // was.
    plan.MovePicture(&stranger, TPoint2(1.0, 1.0));
    plan.DeletePicture(&stranger);
    plan.SetPicture(2, stranger);
    EXPECT_EQ(plan.com_manager->GetUndoCount(), steps);

    plan.SetPicture(1, Picture("renamed", 9.0));
    EXPECT_EQ(plan.pictures[1], second);
    EXPECT_EQ(second->GetName(), "renamed");
    // The step is named after the picture as it was before the change.
    EXPECT_EQ(plan.com_manager->GetUndoNames().front(), "[変更]second");
    plan.com_manager->Undo(1);
    EXPECT_EQ(second->GetName(), "second");

    plan.DeleteAllPictures();
    EXPECT_TRUE(plan.pictures.empty());
    EXPECT_EQ(plan.com_manager->GetUndoNames().front(), "[削除]全ての下絵");
    plan.com_manager->Undo(1);
    ASSERT_EQ(plan.pictures.size(), 2u);
    EXPECT_EQ(plan.pictures[1], second);
}

// Items and pictures go in a single step, so one Undo restores both; with two steps the plan would
// be left half restored.
TEST(Fusezu, ClearAllIsOneStep) {
    TFusezu plan;
    ShareEditorHistory(plan);
    plan.AddItem(Roof(0));
    plan.AddItem(Array(0));
    plan.AddPicture(Picture("p", 0.0));
    const std::vector<TPlanItem*> items = plan.items;
    const std::size_t steps = plan.com_manager->GetUndoCount();
    plan.ClearAll();
    EXPECT_TRUE(plan.items.empty());
    EXPECT_TRUE(plan.pictures.empty());
    EXPECT_EQ(plan.com_manager->GetUndoCount(), steps + 1);
    EXPECT_EQ(plan.com_manager->GetUndoNames().front(), "[全消去]");
    plan.com_manager->Undo(1);
    EXPECT_EQ(plan.items, items);
    EXPECT_EQ(plan.pictures.size(), 1u);
}

} // namespace

}  // namespace roofplan_fusezu_test_file
