/*
 * Tests the editing services of the document that the dialogs are built on. RunObjectDialog wraps
 * a callback in an undo group, which is kept under a name on OK and rolled back on Cancel or an
 * exception. Module cells have a snapshot and restore pair of their own, and draft pictures are
 * edited through a working copy. Two more tests check that a history handler and a module database
 * provider are passed on and called.
 */
#include "document/kage.h"

#include "roofplan/draftpicture.h"
#include "model/panel.h"
#include "model/tree.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace document_kageedits_test_file {

namespace {

// Results of the callbacks: 1 keeps the group as one step, 2 rolls it back.
constexpr int kOk = 1;
constexpr int kCancel = 2;

TEST(KageEdits, ObjectDialogIsOneUndoStepOnOk) {
    Tkage doc;
    TTree tree;
    tree.SetDefaultShape();
    doc.AddObject(&tree);
    // Selects the first tree so that the later check is a real one: after OK no object may be
    // selected, neither the old one nor the two new ones.
    doc.SelectAllObjects();
    const std::size_t before = doc.GetUndoCount();

    // Three changes of two kinds run inside the callback. They must add one step in total, not
    // three.
    const int result = doc.RunObjectDialog(
        [&] {
            doc.AddObject(&tree);
            doc.AddObject(&tree);
            doc.SetAzimuth(20);
            return kOk;
        },
        "dialog step");
    EXPECT_EQ(result, kOk);
    EXPECT_EQ(doc.GetUndoCount(), before + 1);
    EXPECT_EQ(doc.GetUndoNames().front(), "dialog step");
    // One tree from before plus the two added by the callback. The same local is added each time,
    // yet each call gives a separate object.
    EXPECT_EQ(doc.GetCadManager().Count(), 3);
    for (int i = 0; i < doc.GetCadManager().Count(); ++i) {
        EXPECT_FALSE(doc.GetObject(static_cast<unsigned>(i))->Selected) << i;
    }
    doc.Undo(1);
    EXPECT_EQ(doc.GetCadManager().Count(), 1);
    EXPECT_EQ(doc.GetAzimuth(), 0);
}

TEST(KageEdits, CancelledOrFailingDialogUndoesEverything) {
    Tkage doc;
    TTree tree;
    tree.SetDefaultShape();
    doc.AddObject(&tree);
    const std::size_t before = doc.GetUndoCount();
    EXPECT_EQ(doc.RunObjectDialog(
                  [&] {
                      doc.AddObject(&tree);
                      return kCancel;
                  },
                  "cancelled"),
              kCancel);
    EXPECT_EQ(doc.GetCadManager().Count(), 1);
    EXPECT_EQ(doc.GetUndoCount(), before);
    // The rolled-back edits must not be offered for redo, or the user could bring back what was
    // cancelled.
    EXPECT_EQ(doc.GetRedoCount(), 0u);

    // The return type is spelled out because the body only throws, and it would otherwise be
    // deduced as void. The exception has to reach the caller after the rollback.
    EXPECT_THROW(doc.RunObjectDialog(
                     [&]() -> int {
                         doc.AddObject(&tree);
                         throw std::runtime_error("dialog failed");
                     },
                     "thrown"),
                 std::runtime_error);
    EXPECT_EQ(doc.GetCadManager().Count(), 1);
    // no group was left open: the next edit is a step of its own
    doc.AddObject(&tree);
    // Had the group stayed open after the exception, this add would have joined it and the count
    // would not have risen.
    EXPECT_EQ(doc.GetUndoCount(), before + 1);
}

TEST(KageEdits, ModuleCellsSurviveACancelledDialog) {
    Tkage doc;
    Tpanel p;
    p.ModuleNumberHorizontal = 2;
    p.ModuleNumberVertical = 2;
    doc.AddObject(&p);
    Tkage::TModuleCellSnapshot snapshot;
    doc.SaveModuleCells(snapshot);
    ASSERT_EQ(snapshot.size(), 1u);
    // The snapshot holds the cells in use, 2 * 2 = 4, in one inner list for each array.
    ASSERT_EQ(snapshot[0].size(), 4u);

    // Written in place, as a dialog does, so that only the snapshot can bring the old values back.
    auto* panel = const_cast<Tpanel*>(doc.GetPanel(0));
    panel->Cell(2).StringIndex = 3;
    panel->Cell(2).StringPosition = 1;
    doc.RestoreModuleCells(snapshot);
    EXPECT_EQ(doc.GetPanel(0)->Cell(2).StringIndex, -1);
    EXPECT_EQ(doc.GetPanel(0)->Cell(2).StringPosition, -1);
    // a snapshot of fewer arrays or cells leaves the rest alone
    panel->Cell(2).StringIndex = 3;
    // An empty snapshot covers no array, so the 3 just written must stay.
    doc.RestoreModuleCells({});
    EXPECT_EQ(doc.GetPanel(0)->Cell(2).StringIndex, 3);
}

TEST(KageEdits, HistoryChangeHandlerFollowsTheHistory) {
    Tkage doc;
    int calls = 0;
    doc.SetHistoryChangeHandler([&] { ++calls; });
    TTree tree;
    tree.SetDefaultShape();
    doc.AddObject(&tree);
    // Checked as more than before and not as an exact number, because one edit may call the
    // handler several times.
    EXPECT_GT(calls, 0);
    const int afterAdd = calls;
    doc.Undo(1);
    EXPECT_GT(calls, afterAdd);
    // A null handler switches the notice off; the redo that follows must work without one.
    doc.SetHistoryChangeHandler(nullptr);
    const int last = calls;
    doc.Redo(1);
    EXPECT_EQ(calls, last);
}

TEST(KageEdits, ModuleDatabaseProviderReachesTheContainer) {
    Tkage doc;
    bool asked = false;
    doc.SetModuleDatabaseProvider([&](Tpv&) { asked = true; });
    ASSERT_TRUE(doc.GetModuleDatabaseProvider());
    // Setting the provider on the document must also fill the callback of its container. The
    // callback is then called directly to show that it leads to the same function.
    ASSERT_TRUE(doc.GetCadManager().ModuleDatabaseCallback);
    Tpv db;
    doc.GetCadManager().ModuleDatabaseCallback(db);
    EXPECT_TRUE(asked);
}

TEST(KageEdits, EditingAPictureIsOneStepOnOkAndNoneOnCancel) {
    Tkage doc;
    TDraftPicture picture;
    picture.SetName("plan");
    picture.SetOrigin(1, 2);
    doc.AddDraftPicture(picture);
    const std::size_t before = doc.GetUndoCount();
    // One picture is stored, so index 0 is the only valid one. The bad index must throw even
    // though no editor has been set.
    EXPECT_THROW(doc.EditDraftPicture(1), std::out_of_range);

    int shown = 0;
    // The editor gets a working copy: its move to (5, 6) must not show in the stored picture after
    // Cancel.
    doc.PictureEditor = [&](TDraftPicture& working) {
        ++shown;
        EXPECT_EQ(working.GetName(), "plan");
        working.SetOrigin(5, 6);
        return kCancel;
    };
    doc.EditDraftPicture(0);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(doc.GetUndoCount(), before);
    EXPECT_EQ(doc.GetDraftPictureList()[0]->GetOrigin().x, 1);

    doc.PictureEditor = [](TDraftPicture& working) {
        working.SetOrigin(5, 6);
        working.SetName("moved");
        return kOk;
    };
    doc.EditDraftPicture(0);
    EXPECT_EQ(doc.GetUndoCount(), before + 1);
    // The step carries the name from before the edit, "plan", although the accepted copy is called
    // "moved".
    EXPECT_EQ(doc.GetUndoNames().front(), "[変更]plan");
    EXPECT_EQ(doc.GetDraftPictureList()[0]->GetOrigin().x, 5);
    doc.Undo(1);
    EXPECT_EQ(doc.GetDraftPictureList()[0]->GetOrigin().x, 1);
    EXPECT_EQ(doc.GetDraftPictureList()[0]->GetName(), "plan");
}

} // namespace

}  // namespace document_kageedits_test_file
