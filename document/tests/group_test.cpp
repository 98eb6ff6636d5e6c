/*
 * Checks the Groups functions, which take a group list and hand back a changed one, together with
 * the TGroup record itself. Most cases draw on the four buildings of a shared fixture; the groups
 * hold plain pointers to them, so the fixture has to outlive every list built from it. Lists are
 * compared by name and by member order, with repeated members counted. The record cases write to a
 * scratch file, rewind it and read back, turning object pointers into kind and index pairs and
 * back through callbacks.
 */
#include "document/group.h"

#include "core/sections.h"
#include "core/tests/scratchfile.h"
#include "localisation/transstring.h"
#include "model/build.h"
#include "model/cadtype.h"
#include "model/tree.h"

#include <gtest/gtest.h>

#include <memory>

namespace document_group_test_file {

namespace {

// Expected names are built from the loaded language's own text, so the tests hold whatever that
// text is.
std::string GroupText() {
    return Translation::TransString().GetVesmiraIni()->Items.Group;
}

TGroup Named(const std::string& name, std::vector<Tbuttai*> objects = {}) {
    TGroup g;
    g.Name = name;
    g.Objects = std::move(objects);
    return g;
}

class GroupsTest : public ::testing::Test {
protected:
    // Four unselected buildings; objects_ repeats the pointers of owned_ in the same order, so
    // at(i) is the object at container index i.
    GroupsTest() {
        for (int i = 0; i < 4; ++i) {
            owned_.push_back(std::make_unique<Tbuild>());
            objects_.push_back(owned_.back().get());
        }
    }
    Tbuttai* at(int i) const { return objects_[static_cast<std::size_t>(i)]; }

    std::vector<std::unique_ptr<Tbuttai>> owned_;
    std::vector<Tbuttai*> objects_;
};

TEST(Group, NewGroupIsEmptyAndCalledZero) {
    TGroup g;
    EXPECT_TRUE(g.Objects.empty());
    EXPECT_EQ(g.Name, "0");
}

TEST(Group, MakeGroupNameTakesTheFirstFreeNumber) {
    const std::string t = GroupText();
    EXPECT_EQ(Groups::MakeGroupName({}), t + "1");
    // With 1 and 3 taken the answer is 2: gaps are filled first, rather than counting on from the
    // highest number.
    EXPECT_EQ(Groups::MakeGroupName({Named(t + "1"), Named(t + "3")}), t + "2");
    // a renamed group frees its former number
    EXPECT_EQ(Groups::MakeGroupName({Named("roof"), Named(t + "2")}), t + "1");
    EXPECT_EQ(Groups::MakeGroupName({Named(t + "1"), Named(t + "2")}), t + "3");
}

TEST_F(GroupsTest, GroupSelectedTakesTheSelectionInContainerOrder) {
    // An empty selection still appends a group, one without members.
    TGroups none = Groups::GroupSelected({}, objects_);
    ASSERT_EQ(none.size(), 1u);
    EXPECT_TRUE(none[0].Objects.empty());
    EXPECT_EQ(none[0].Name, GroupText() + "1");

    // Selected in the order 3, 1, yet the members come out as 1, 3, because the order follows
    // objects_ and not the order of selection.
    at(3)->Selected = true;
    at(1)->Selected = true;
    const TGroups g = Groups::GroupSelected(none, objects_);
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(g[1].Objects, (std::vector<Tbuttai*>{at(1), at(3)}));
    EXPECT_EQ(g[1].Name, GroupText() + "2");
}

TEST_F(GroupsTest, AddSelectedListsAnObjectTwice) {
    at(0)->Selected = true;
    // Object 0 is already a member and is appended again, since membership is not checked before
    // adding.
    const TGroups g = Groups::AddSelectedToGroup({Named("a", {at(0)})}, 0, objects_);
    EXPECT_EQ(g[0].Objects, (std::vector<Tbuttai*>{at(0), at(0)}));
}

TEST_F(GroupsTest, RemoveAndRelease) {
    // Object 1 stands twice in "a" and once in "b", which tells apart removing one occurrence,
    // removing all of them and releasing a whole group.
    const TGroups groups = {Named("a", {at(0), at(1), at(1)}), Named("b", {at(1), at(2)}),
                            Named("c", {at(3)})};
    // The first group in list order wins, so object 1 gives 0 although "b" holds it too. An object
    // found nowhere, null included, gives -1.
    EXPECT_EQ(Groups::FindGroupOf(groups, at(1)), 0);
    EXPECT_EQ(Groups::FindGroupOf(groups, at(2)), 1);
    EXPECT_EQ(Groups::FindGroupOf(groups, nullptr), -1);

    // One occurrence goes, from the first group that holds the object: {0, 1, 1} becomes {0, 1}
    // and "b" keeps its own entry.
    const TGroups removed = Groups::RemoveFromGroup(groups, at(1));
    EXPECT_EQ(removed[0].Objects, (std::vector<Tbuttai*>{at(0), at(1)}));
    EXPECT_EQ(removed[1].Objects, groups[1].Objects);

    const TGroups all = Groups::RemoveFromAllGroups(groups, at(1));
    EXPECT_EQ(all[0].Objects, (std::vector<Tbuttai*>{at(0)}));
    EXPECT_EQ(all[1].Objects, (std::vector<Tbuttai*>{at(2)}));
    EXPECT_FALSE(Groups::IsInAnyGroup(at(1), all));

    // The whole group goes, not just the member: object 2 sits in "b", so "c" moves from index 2
    // to index 1.
    const TGroups released = Groups::ReleaseGroupOf(groups, at(2));
    ASSERT_EQ(released.size(), 2u);
    EXPECT_EQ(released[0].Name, "a");
    EXPECT_EQ(released[1].Name, "c");

    // An object in no group is no error and gives back an equal list, while a group index one past
    // the end throws.
    Tbuild outsider;
    EXPECT_EQ(Groups::ReleaseGroupOf(groups, &outsider), groups);
    EXPECT_EQ(Groups::RemoveFromGroup(groups, &outsider), groups);
    EXPECT_THROW(Groups::DeleteGroup(groups, 3), std::out_of_range);
    EXPECT_EQ(Groups::GetGroupNames(groups), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(GroupsTest, RecordRoundTripMapsObjectsByKindAndIndex) {
    auto tree = std::make_unique<TTree>();
    const TGroups groups = {Named("a", {at(2), tree.get()}), Named("b")};
    // Gives the position among objects of the same kind. The tree and building 0 both map to 0, so
    // the kind stored beside the index has to tell them apart.
    const auto indexOf = [&](const Tbuttai* o) -> int {
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            if (objects_[i] == o) {
                return static_cast<int>(i);
            }
        }
        return o == tree.get() ? 0 : -1;
    };
    const auto objectAt = [&](int kind, int index) -> Tbuttai* {
        if (kind == CAD_BUILDING && index >= 0 && index < 4) {
            return at(index);
        }
        if (kind == CAD_TREE && index == 0) {
            return tree.get();
        }
        return nullptr;
    };
    TScratchFile file;
    Groups::WriteGroups(file, groups, indexOf);
    file.Rewind();
    // The list starts with a stale group to show that reading replaces the contents instead of
    // appending.
    TGroups read = {Named("old")};
    EXPECT_TRUE(Groups::ReadGroups(file, read, objectAt));
    EXPECT_EQ(read, groups);
}

TEST(Group, RecordEdgeCases) {
    const auto noObjects = [](int, int) -> Tbuttai* { return nullptr; };
    {
        // count 0: an empty list replaces the old one
        TScratchFile file;
        // With no groups there is no object to look up, so an empty callback will do.
        Groups::WriteGroups(file, {}, nullptr);
        file.Rewind();
        TGroups read = {Named("old")};
        EXPECT_TRUE(Groups::ReadGroups(file, read, noObjects));
        EXPECT_TRUE(read.empty());
    }
    {
        // a group without its name section, and a pair naming no object
        TScratchFile file;
        // The record is laid out by hand: section 2 holds the group count 1, then a nested record
        // whose own section 2 holds one pair, 3 and 0. The inner record must end before the outer
        // one.
        TWriteRecord outer(file);
        outer.Begin(2);
        BinWriteInt(file, 1);
        TWriteRecord inner(file);
        inner.Begin(2);
        BinWriteInt(file, 1);
        BinWriteInt(file, 3);
        BinWriteInt(file, 0);
        inner.End();
        outer.End();
        file.Rewind();
        TGroups read;
        EXPECT_TRUE(Groups::ReadGroups(file, read, noObjects));
        ASSERT_EQ(read.size(), 1u);
        // The name keeps its initial "0" as nothing in the record sets it, and the pair that
        // resolves to null is dropped, not stored as a null member.
        EXPECT_EQ(read[0].Name, "0");
        EXPECT_TRUE(read[0].Objects.empty());
    }
    {
        // a record without the list leaves the groups
        TScratchFile file;
        BinWriteEndSection(file);
        file.Rewind();
        TGroups read = {Named("old")};
        EXPECT_FALSE(Groups::ReadGroups(file, read, noObjects));
        EXPECT_EQ(read.size(), 1u);
    }
}

TEST(Group, NameStopsAtALineBreak) {
    TScratchFile file;
    TWriteRecord r(file);
    // Section 3 carries the name. No object list follows, so the reader gets by with a null
    // callback.
    r.Begin(3);
    BinWriteString(file, "east\r\nwing", 100);
    r.End();
    file.Rewind();
    TGroup g;
    g.Read(file, nullptr);
    EXPECT_EQ(g.Name, "east");
}

} // namespace

namespace {

TEST_F(GroupsTest, MemberAccessFindsFirstOccurrencesAndRemovesByPosition) {
    // Object 0 stands at positions 0 and 2, so removal by position can be told from removal by
    // object.
    TGroup g = Named("g", {at(0), at(1), at(0), at(2)});
    EXPECT_EQ(g.GetCount(), 4);
    EXPECT_EQ(g.GetMembers(), (std::vector<Tbuttai*>{at(0), at(1), at(0), at(2)}));
    EXPECT_EQ(g.IndexOf(at(0)), 0);
    EXPECT_EQ(g.IndexOf(at(2)), 3);
    EXPECT_EQ(g.IndexOf(at(3)), -1);
    EXPECT_FALSE(g.Contains(at(3)));

    g.RemoveAt(0);
    EXPECT_EQ(g.GetMembers(), (std::vector<Tbuttai*>{at(1), at(0), at(2)}));
    EXPECT_EQ(g.IndexOf(at(0)), 1);
    // Three members remain, so 3 is one past the end. The failed calls leave the count as it was.
    EXPECT_THROW(g.RemoveAt(3), std::out_of_range);
    EXPECT_THROW(g.RemoveAt(-1), std::out_of_range);
    EXPECT_EQ(g.GetCount(), 3);
    // The copy handed out is the caller's own.
    std::vector<Tbuttai*> members = g.GetMembers();
    members.clear();
    EXPECT_EQ(g.GetCount(), 3);
}

} // namespace

}  // namespace document_group_test_file
