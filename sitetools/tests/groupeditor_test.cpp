/*
 * Checks the editor that sorts a document's objects into named groups. It works on its own copy of
 * the groups: renaming, adding, removing and releasing change that copy, and Commit writes the
 * result to the document as one undoable step. A result equal to the starting list is not written
 * at all.
 */
#include "sitetools/groupeditor.h"

#include "document/kage.h"
#include "model/tree.h"

#include <gtest/gtest.h>

namespace sitetools_groupeditor_test_file {

namespace {

// A document of n trees; groups are given as member indices.
struct TTrees {
    // The one tree is added n times and the document yields n distinct objects, whose pointers the
    // tests compare. Groups are set if there are some, and the step count is taken last, so that
    // building the document does not count as an edit.
    TTrees(int n, const std::vector<std::pair<std::string, std::vector<int>>>& groups) {
        TTree tree;
        tree.SetDefaultShape();
        for (int i = 0; i < n; ++i) {
            doc.AddObject(&tree);
            objects.push_back(doc.GetObject(static_cast<unsigned>(i)));
        }
        TGroups list;
        for (const auto& [name, members] : groups) {
            TGroup group;
            group.Name = name;
            for (int m : members) {
                group.Objects.push_back(objects[static_cast<std::size_t>(m)]);
            }
            list.push_back(group);
        }
        if (!list.empty()) {
            doc.GetCadManager().SetGroups(list);
        }
        steps = doc.GetUndoCount();
    }
    TGroupEditor Editor() const { return TGroupEditor(doc.GetCadManager().GetGroups(), objects); }
    Tkage doc;
    std::vector<Tbuttai*> objects;
    std::size_t steps = 0;
};

TEST(GroupEditor, UnchangedListCommitsNothing) {
    TTrees d(3, {{"A", {0}}});
    TGroupEditor editor = d.Editor();
    // Commit returns 2 when there was nothing to store and 1 when the document was changed.
    EXPECT_EQ(editor.Commit(d.doc), 2);
    // A change undone by hand is no change either.
    editor.Rename(0, "B");
    editor.Rename(0, "A");
    // The list is compared with its starting state; a mark set by the first rename would still
    // report a change here.
    EXPECT_FALSE(editor.IsChanged());
    EXPECT_EQ(editor.Commit(d.doc), 2);
    EXPECT_EQ(d.doc.GetUndoCount(), d.steps);
}

TEST(GroupEditor, DefaultNameTakesTheFirstFreeNumber) {
    TTrees d(1, {{"グループ1", {}}, {"x", {}}, {"グループ3", {}}});
    // 1 and 3 are taken, so the gap at 2 is used. The group "x" does not follow the pattern and
    // plays no part.
    EXPECT_EQ(d.Editor().DefaultName(), "グループ2");
    TTrees none(1, {});
    EXPECT_EQ(none.Editor().DefaultName(), "グループ1");
}

TEST(GroupEditor, ReleaseSelectsThePreviousOrTheFirstGroup) {
    TTrees d(1, {{"A", {}}, {"B", {}}, {"C", {}}});
    TGroupEditor editor = d.Editor();
    // The result is the index to select next: the one before, 0 if the first group went, and -1
    // once no group is left.
    EXPECT_EQ(editor.Release(2), 1);
    EXPECT_EQ(editor.Release(0), 0);
    EXPECT_EQ(editor.GetNames(), std::vector<std::string>{"B"});
    EXPECT_EQ(editor.Release(0), -1);
    EXPECT_EQ(editor.GetCount(), 0);
}

TEST(GroupEditor, GroupedObjectsAreNeverCandidates) {
    TTrees d(4, {{"A", {2}}, {"B", {}}});
    TGroupEditor editor = d.Editor();
    const std::vector<Tbuttai*> free = {d.objects[0], d.objects[1], d.objects[3]};
    EXPECT_EQ(editor.Candidates(), free);
    // An object in a group is no longer offered to another one. The group keeps the order in which
    // the objects were given, 3 before 0, while the candidates follow the document.
    editor.AddObjects(1, {d.objects[3], d.objects[0]});
    EXPECT_EQ(editor.Candidates(), std::vector<Tbuttai*>{d.objects[1]});
    EXPECT_EQ(editor.GetGroups()[1].Objects, (std::vector<Tbuttai*>{d.objects[3], d.objects[0]}));
}

TEST(GroupEditor, CheckedMembersLeaveAndEmptyGroupsAreNamedThenDropped) {
    TTrees d(3, {{"A", {0, 1, 2}}, {"B", {}}});
    TGroupEditor editor = d.Editor();
    // The flags go by position in the group's member list. Members 0 and 2 leave together, so the
    // flags refer to the list before the removal.
    editor.RemoveChecked(0, {true, false, true});
    EXPECT_EQ(editor.GetGroups()[0].Objects, std::vector<Tbuttai*>{d.objects[1]});
    // The group has shrunk to one member, and so has the list of flags. Removing it leaves the
    // group in place, empty.
    editor.RemoveChecked(0, {true});
    EXPECT_EQ(editor.EmptyGroupNames(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(TGroupEditor::EmptyGroupQuestion({"A", "B"}),
              "以下のグループには物体が追加されていません。以下のグループを削除します。\n\nA\nB");
    // B was empty from the start and A has become so; both go from the editor's copy.
    editor.DropGroupsNamed(editor.EmptyGroupNames());
    EXPECT_EQ(editor.GetCount(), 0);
    EXPECT_EQ(d.doc.GetCadManager().GetGroups().size(), 2u); // nothing before the commit
}

TEST(GroupEditor, CommitIsOneUndoableStep) {
    TTrees d(2, {});
    TGroupEditor editor = d.Editor();
    // AppendGroup returns the new group's index, which AddObjects needs.
    const int index = editor.AppendGroup(editor.DefaultName());
    editor.AddObjects(index, editor.Candidates());
    EXPECT_EQ(editor.Commit(d.doc), 1);
    ASSERT_EQ(d.doc.GetCadManager().GetGroups().size(), 1u);
    EXPECT_EQ(d.doc.GetCadManager().GetGroups()[0].Objects, d.objects);
    // Adding the group and filling it count as one step, so a single undo removes both.
    EXPECT_EQ(d.doc.GetUndoCount(), d.steps + 1);
    EXPECT_EQ(d.doc.GetUndoNames().front(), "[変更]グループ");
    d.doc.Undo(1);
    EXPECT_TRUE(d.doc.GetCadManager().GetGroups().empty());
}

} // namespace

} // namespace sitetools_groupeditor_test_file
