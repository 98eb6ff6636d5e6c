/*
 * Runs object changes through a manager with an undo history and checks the undo names, the values
 * restored by Undo and the clean-up of a command group that was not ended.
 */
#include "model/objectcommands.h"

#include "buttaimanager_testutil.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace model_objectcommands_test_file {

using namespace mgr_test;

// Undo names are listed newest first. The add entry keeps "North" although the house is renamed
// afterwards.
TEST(ObjectCommands, AddIsNamedWhenBuiltDeleteWhenAsked) {
    TManagerWithHistory h;
    // The test house names itself by its own name, as the base object does.
    auto* house = new TTestHouse();
    house->Name = "North";
    h.manager.Add(house);
    house->Name = "South";
    h.manager.Delete(0);
    EXPECT_EQ(h.History().GetUndoNames(), (std::vector<std::string>{"[削除]South", "[追加]North"}));
}

TEST(ObjectCommands, SetterCommandsUndoWithTheOldValue) {
    TManagerWithHistory h;
    Tbuild* b = NewBuilding(0, 0, 5);
    h.manager.Add(b);
    int changes = 0;
    // Set after Add, so it counts just the two setters and their two undos.
    h.manager.OnChange = [&changes](Tbuttai*) { ++changes; };

    h.manager.MoveObject(0, TPoint3(1, 2, 3));
    EXPECT_EQ(b->GetPosition(), TPoint3(1, 2, 3));
    h.manager.RotateObject(0, TPoint3(1, 2, 90));
    EXPECT_EQ(b->GetPosition(), TPoint3(1, 2, 3));
    // The angle is the z of the argument and appears in Direction with its sign reversed.
    EXPECT_NEAR(b->Direction, -90.0, 1e-9);
    EXPECT_EQ(h.History().GetUndoNames().front(), "[変更]" + b->GetDefaultName());

    h.History().Undo();
    EXPECT_NEAR(b->Direction, 0.0, 1e-9);
    h.History().Undo();
    EXPECT_EQ(b->GetPosition(), TPoint3(0, 0, 0));
    EXPECT_EQ(changes, 4);
}

TEST(ObjectCommands, AGroupLeftByAnExceptionIsCancelled) {
    TManagerWithHistory h;
    Tbuild* b = NewBuilding(0, 0, 5);
    h.manager.Add(b);
    try {
        TButtaiCommandGroup group(h.History());
        h.manager.MoveObject(0, TPoint3(4, 0, 0));
        // There is no object 5, so this throws, End is skipped, and the group's destructor takes
        // back the first move. Only the Add stays in the history.
        h.manager.MoveObject(5, TPoint3(4, 0, 0));
        group.End("never");
    } catch (const std::out_of_range&) {
    }
    EXPECT_EQ(b->GetPosition(), TPoint3(0, 0, 0));
    EXPECT_EQ(h.History().GetUndoCount(), 1u);
    EXPECT_FALSE(h.History().IsGrouping());
}

}  // namespace model_objectcommands_test_file
