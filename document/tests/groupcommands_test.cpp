/*
 * Runs the group commands against a whole document and checks the group list and the undo history
 * side by side. TGroupedDocument builds the trees and one group, then notes the undo count, so a
 * test sees just the steps its own commands add. Commands address objects by document index.
 */
#include "document/groupcommands.h"

#include "document/kage.h"
#include "model/tree.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace document_groupcommands_test_file {

namespace {

// A document with n trees and one group of the given members.
struct TGroupedDocument {
    explicit TGroupedDocument(int trees, const std::vector<int>& members) {
        TTree tree;
        tree.SetDefaultShape();
        for (int i = 0; i < trees; ++i) {
            doc.AddObject(&tree);
        }
        TGroup group;
        group.Name = "Trees";
        for (int m : members) {
            // Members must come from the document: the local tree is just the source for AddObject
            // and is not itself listed.
            group.Objects.push_back(doc.GetObject(static_cast<unsigned>(m)));
        }
        doc.GetCadManager().SetGroups({group});
        // Taken last, so the steps of the setup are not counted.
        steps = doc.GetUndoCount();
    }
    const TGroups& Groups() const { return doc.GetCadManager().GetGroups(); }
    Tkage doc;
    std::size_t steps = 0;
};

TEST(GroupCommands, ReleasingTheLastMemberRemovesTheGroupInOneStep) {
    TGroupedDocument d(2, {1});
    // Everything is selected first so that the check below can show the release clearing the
    // selection.
    d.doc.SelectAllObjects();
    GroupCommands::ReleaseObject(d.doc, 1);
    EXPECT_TRUE(d.Groups().empty());
    EXPECT_EQ(d.doc.GetUndoCount(), d.steps + 1);
    // The newest step comes first. Emptying the group by releasing its last member is named as a
    // change, not as a deletion.
    EXPECT_EQ(d.doc.GetUndoNames().front(), "[変更]グループ");
    EXPECT_TRUE(d.doc.GetCadManager().GetSelectedObjects().empty());

    d.doc.Undo(1);
    ASSERT_EQ(d.Groups().size(), 1u);
    EXPECT_EQ(d.Groups()[0].Name, "Trees");
    EXPECT_TRUE(d.Groups()[0].Contains(d.doc.GetObject(1)));
}

TEST(GroupCommands, ReleasingOneOfSeveralKeepsTheGroup) {
    TGroupedDocument d(3, {0, 2});
    GroupCommands::ReleaseObject(d.doc, 2);
    ASSERT_EQ(d.Groups().size(), 1u);
    EXPECT_EQ(d.Groups()[0].GetCount(), 1);
    EXPECT_TRUE(d.Groups()[0].Contains(d.doc.GetObject(0)));
}

TEST(GroupCommands, AnObjectInNoGroupChangesNothing) {
    TGroupedDocument d(3, {0});
    GroupCommands::ReleaseObject(d.doc, 1);
    GroupCommands::ReleaseGroupOf(d.doc, 2);
    ASSERT_EQ(d.Groups().size(), 1u);
    EXPECT_EQ(d.Groups()[0].GetCount(), 1);
    EXPECT_EQ(d.doc.GetUndoCount(), d.steps); // empty groups add no step
}

TEST(GroupCommands, ReleaseAddAndOutOfRange) {
    TGroupedDocument d(3, {0, 1});
    GroupCommands::ReleaseGroupOf(d.doc, 1);
    EXPECT_TRUE(d.Groups().empty());
    EXPECT_EQ(d.doc.GetUndoNames().front(), "[削除]グループ");
    d.doc.Undo(1);
    ASSERT_EQ(d.Groups().size(), 1u);

    // An object added to the group it is in is listed twice.
    d.doc.GetCadManager().SelectObject(1, true);
    d.doc.GetCadManager().SelectObject(2, true);
    GroupCommands::AddSelectedToGroup(d.doc, 0);
    EXPECT_EQ(d.Groups()[0].GetCount(), 4);
    EXPECT_EQ(d.doc.GetUndoNames().front(), "[変更]グループ");

    // Object 0 belongs to the group, and one selected member is enough for the whole group to go.
    d.doc.GetCadManager().SelectObject(0, true);
    GroupCommands::ReleaseGroupsOfSelected(d.doc);
    EXPECT_TRUE(d.Groups().empty());
    EXPECT_EQ(d.doc.GetUndoNames().front(), "[削除]グループ");

    // Valid indexes are 0 to 2. The bad ones throw without leaving a step in the history.
    const std::size_t steps = d.doc.GetUndoCount();
    EXPECT_THROW(GroupCommands::ReleaseObject(d.doc, 3), std::out_of_range);
    EXPECT_THROW(GroupCommands::ReleaseGroupOf(d.doc, -1), std::out_of_range);
    EXPECT_EQ(d.doc.GetUndoCount(), steps);
}

} // namespace

}  // namespace document_groupcommands_test_file
