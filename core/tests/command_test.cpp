/*
 * Checks how TComExecutor, and in a few tests TComManager, runs, records, undoes, redoes, groups
 * and deletes commands. The commands log their calls to the fixture's log_, so an expected string
 * such as "+a+b-b-a" is the whole trace in order. The executor takes over every command given to
 * it, and the static count of live commands shows when it lets go of them. Change notices are
 * counted in changes_ from the call of Bind on, which some tests make late to leave out the
 * preparation.
 */
#include "core/command.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace core_command_test_file {

namespace {

using Dvk::Command::TComExecutor;
using Dvk::Command::TComManager;
using Dvk::Command::TCommand;
using TNames = std::vector<std::string>;

// Writes "+name" on Execute and "-name" on Undo to a shared log; counts the
// live commands so that leaks and double deletes show.
class TLogCommand : public TCommand {
public:
    // Commands are deleted inside the executor, out of the test's reach, so the count is kept for
    // the class as a whole. SetUp puts it back to 0.
    static inline int alive = 0;

    TLogCommand(std::string* log, std::string name) : log_(log), name_(std::move(name)) { ++alive; }
    ~TLogCommand() override { --alive; }

    void Execute() override {
        *log_ += "+" + name_;
        // The hook runs after the log entry. A nested command therefore appears behind its outer
        // one, and a command whose hook throws has still logged its name.
        if (onExecute) {
            onExecute();
        }
    }
    void Undo() override {
        *log_ += "-" + name_;
        if (onUndo) {
            onUndo();
        }
    }
    std::string GetName() override { return name_; }

    std::function<void()> onExecute;
    std::function<void()> onUndo;

private:
    // Points to the fixture's log, which outlives the commands because executors are locals of the
    // test body.
    std::string* log_;
    std::string name_;
};

class CommandTest : public ::testing::Test {
protected:
    void SetUp() override { TLogCommand::alive = 0; }
    // The executors of the test body are destroyed by now, so a command still counted here was
    // leaked, and a negative count means a double delete.
    void TearDown() override { EXPECT_EQ(TLogCommand::alive, 0) << "leaked or deleted twice"; }

    TLogCommand* Make(const std::string& name) { return new TLogCommand(&log_, name); }
    void Bind(TComExecutor& executor) {
        executor.OnChange = [this](void* argument) {
            EXPECT_EQ(argument, nullptr);
            ++changes_;
        };
    }

    std::string log_;
    int changes_ = 0;
};

TEST_F(CommandTest, MaximumZeroRunsAndDeletesAtOnce) {
    TComExecutor executor(0);
    Bind(executor);
    executor.Execute(Make("a"));
    EXPECT_EQ(log_, "+a");
    EXPECT_EQ(TLogCommand::alive, 0);
    EXPECT_EQ(executor.GetUndoCount(), 0u);
    // The change is announced although no step was kept.
    EXPECT_EQ(changes_, 1);
    executor.Undo();
    EXPECT_EQ(log_, "+a");
}

TEST_F(CommandTest, MaximumZeroStillDiscardsTheRedoSteps) {
    TComExecutor executor;
    executor.Execute(Make("a"));
    executor.Undo();
    // Lowering the maximum leaves the redo step in place; only the next Execute discards it.
    executor.SetMaxCount(0);
    ASSERT_EQ(executor.GetRedoCount(), 1u);
    Bind(executor);
    executor.Execute(Make("b"));
    EXPECT_EQ(executor.GetRedoCount(), 0u);
    EXPECT_EQ(executor.GetUndoCount(), 0u);
    EXPECT_EQ(changes_, 1);
    EXPECT_EQ(TLogCommand::alive, 0);
}

TEST_F(CommandTest, MaximumThreeKeepsTheNewest) {
    TComManager manager(3);
    for (const char* name : {"a", "b", "c", "d"}) {
        manager.Execute(Make(name));
    }
    // The fourth command pushes out a, the oldest. It is deleted without being undone, so no "-a"
    // ever reaches the log.
    EXPECT_EQ(manager.GetUndoNames(), (TNames{"d", "c", "b"}));
    EXPECT_EQ(TLogCommand::alive, 3);
    // Asking for more steps than there are stops at the end of the history.
    manager.Undo(10);
    EXPECT_EQ(log_, "+a+b+c+d-d-c-b");
    // Redo names start with the step that Redo would take next, which is the one undone last.
    EXPECT_EQ(manager.GetRedoNames(), (TNames{"b", "c", "d"}));
    manager.Redo(2);
    EXPECT_EQ(log_, "+a+b+c+d-d-c-b+b+c");
    EXPECT_EQ(manager.GetUndoNames(), (TNames{"c", "b"}));
}

// A history menu entry names a step; undoing down to it also undoes the
// unnamed steps in between, which take no entry of their own.
TEST_F(CommandTest, DepthOfANamedStepCountsTheUnnamedStepsBeforeIt) {
    TComExecutor executor;
    executor.Execute(Make("a"));
    executor.Execute(Make(""));
    executor.Execute(Make("b"));
    executor.Execute(Make(""));
    executor.Execute(Make(""));
    executor.Execute(Make("c"));
    EXPECT_EQ(executor.GetUndoNames(), (TNames{"c", "b", "a"}));
    // Newest first, the steps are c, unnamed, unnamed, b, unnamed, a. The depth is the number of
    // steps to undo to include the named one: 1 for c, 4 for b and 6 for a. A name index without
    // an entry gives 0.
    EXPECT_EQ(executor.GetUndoDepth(0), 1u);
    EXPECT_EQ(executor.GetUndoDepth(1), 4u);
    EXPECT_EQ(executor.GetUndoDepth(2), 6u);
    EXPECT_EQ(executor.GetUndoDepth(3), 0u) << "no fourth name";
    executor.Undo(static_cast<uint32_t>(executor.GetUndoDepth(1)));
    EXPECT_EQ(executor.GetUndoNames(), (TNames{"a"}));
    EXPECT_EQ(executor.GetUndoCount(), 2u) << "the unnamed step below b stays";
    EXPECT_EQ(executor.GetRedoNames(), (TNames{"b", "c"}));
    // The redo steps are b, unnamed, unnamed, c, so c is the fourth. Once b is redone, c moves up
    // to depth 3.
    EXPECT_EQ(executor.GetRedoDepth(1), 4u);
    executor.Redo(static_cast<uint32_t>(executor.GetRedoDepth(0)));
    EXPECT_EQ(executor.GetUndoNames(), (TNames{"b", "a"}));
    EXPECT_EQ(executor.GetRedoDepth(0), 3u);
}

TEST_F(CommandTest, DefaultMaximum) {
    EXPECT_EQ(TComExecutor().GetMaxCount(), 9999u);
    EXPECT_EQ(TComManager().GetMaxCount(), 9999u);
}

TEST_F(CommandTest, ExecutingAfterUndoDiscardsTheRedoSteps) {
    TComExecutor executor;
    Bind(executor);
    executor.Execute(Make("a"));
    executor.Execute(Make("b"));
    executor.Execute(Make("c"));
    executor.Undo(2);
    EXPECT_EQ(executor.GetRedoNames(), (TNames{"b", "c"}));
    executor.Execute(Make("d"));
    EXPECT_EQ(executor.GetRedoCount(), 0u);
    EXPECT_EQ(executor.GetUndoNames(), (TNames{"d", "a"}));
    EXPECT_EQ(TLogCommand::alive, 2);
    // Five calls gave six notices, which fits one for each command run and one for each of the two
    // steps undone.
    EXPECT_EQ(changes_, 6);
    // The redo steps are gone, so this does nothing and the log ends with "+d".
    executor.Redo();
    EXPECT_EQ(log_, "+a+b+c-c-b+d");
}

TEST_F(CommandTest, NestedGroupsMakeOneStepNamedByTheOuterEnd) {
    TComExecutor executor;
    Bind(executor);
    executor.BeginGroup();
    executor.BeginGroup();
    executor.Execute(Make("a"));
    // Closes only the inner level. Its commands stay in the outer group, and the name N1 never
    // shows.
    executor.EndGroup("N1");
    EXPECT_TRUE(executor.IsGrouping());
    executor.Execute(Make("b"));
    // Commands in a group run at once, but the notice waits until the outermost group ends.
    EXPECT_EQ(changes_, 0);
    executor.EndGroup("N2");
    EXPECT_FALSE(executor.IsGrouping());
    EXPECT_EQ(changes_, 1);
    EXPECT_EQ(executor.GetUndoNames(), (TNames{"N2"}));
    executor.Undo();
    // A group is undone in reverse order and redone in the original one.
    EXPECT_EQ(log_, "+a+b-b-a");
    executor.Redo();
    EXPECT_EQ(log_, "+a+b-b-a+a+b");
}

TEST_F(CommandTest, EmptyGroupRecordsNothing) {
    TComExecutor executor;
    Bind(executor);
    executor.BeginGroup();
    executor.EndGroup("nothing");
    EXPECT_FALSE(executor.IsGrouping());
    EXPECT_EQ(executor.GetUndoCount(), 0u);
    // An empty group leaves no step and sends no notice.
    EXPECT_EQ(changes_, 0);
    // Ending or cancelling with no group open is ignored, so neither call needs a check before it.
    executor.EndGroup("again"); // no group open
    executor.CancelGroup();
    EXPECT_EQ(executor.GetUndoCount(), 0u);
}

TEST_F(CommandTest, GroupWithoutNameTakesItsFirstCommandsName) {
    TComExecutor executor;
    executor.BeginGroup();
    executor.Execute(Make("first"));
    executor.Execute(Make("second"));
    executor.EndGroup("");
    EXPECT_EQ(executor.GetUndoNames(), (TNames{"first"}));
}

TEST_F(CommandTest, CancelGroupUndoesItsCommands) {
    TComExecutor executor;
    Bind(executor);
    executor.Execute(Make("a"));
    executor.BeginGroup();
    executor.BeginGroup();
    executor.Execute(Make("b"));
    executor.Execute(Make("c"));
    executor.CancelGroup(); // one level only
    EXPECT_TRUE(executor.IsGrouping());
    // Cancelling the inner level undoes nothing yet: b and c still belong to the outer group.
    EXPECT_EQ(log_, "+a+b+c");
    executor.CancelGroup();
    EXPECT_FALSE(executor.IsGrouping());
    EXPECT_EQ(log_, "+a+b+c-c-b");
    EXPECT_EQ(executor.GetUndoNames(), (TNames{"a"}));
    // The one notice came from a. Cancelling undoes and deletes b and c but announces nothing.
    EXPECT_EQ(changes_, 1);
    EXPECT_EQ(TLogCommand::alive, 1);
}

TEST_F(CommandTest, UndoWhileAGroupIsOpen) {
    TComExecutor executor;
    executor.Execute(Make("a"));
    executor.BeginGroup();
    executor.Execute(Make("b"));
    // One call takes back two things: the open group is cancelled, which undoes b, and then the
    // last recorded step a is undone. Only a can be redone, since b was dropped with its group.
    executor.Undo();
    EXPECT_EQ(log_, "+a+b-b-a");
    EXPECT_FALSE(executor.IsGrouping());
    EXPECT_EQ(executor.GetRedoNames(), (TNames{"a"}));
}

TEST_F(CommandTest, MergeLastTwo) {
    TComExecutor executor;
    executor.Execute(Make("a"));
    // With a single step there is nothing to merge, and the step stays as it is.
    executor.MergeLastTwo();
    EXPECT_EQ(executor.GetUndoCount(), 1u);

    // b is undone and redone first, so the merge meets a step that came back through Redo.
    executor.Execute(Make("b"));
    executor.Undo();
    executor.Redo();
    Bind(executor);
    executor.MergeLastTwo();
    EXPECT_EQ(changes_, 0);
    // The merged step keeps the name of the older one. Its two parts are undone newest first and
    // redone oldest first.
    EXPECT_EQ(executor.GetUndoNames(), (TNames{"a"}));
    log_.clear();
    executor.Undo();
    EXPECT_EQ(log_, "-b-a");
    executor.Redo();
    EXPECT_EQ(log_, "-b-a+a+b");

    executor.BeginGroup(); // refused while a group is open
    executor.Execute(Make("c"));
    executor.MergeLastTwo();
    executor.EndGroup("C");
    // The refused merge leaves c in its group, which becomes a step of its own above a.
    EXPECT_EQ(executor.GetUndoNames(), (TNames{"C", "a"}));
}

TEST_F(CommandTest, MergedStepOfAnUnnamedCommandIsUnlisted) {
    TComExecutor executor;
    executor.Execute(Make(""));
    executor.Execute(Make("b"));
    executor.MergeLastTwo();
    EXPECT_EQ(executor.GetUndoCount(), 1u);
    // The older step had no name, so neither has the merged one: b disappears from the list
    // although the step still counts.
    EXPECT_TRUE(executor.GetUndoNames().empty());
}

TEST_F(CommandTest, UnnamedCommandsAreUndoneButNotListed) {
    TComExecutor executor;
    executor.Execute(Make("a"));
    executor.Execute(Make(""));
    EXPECT_EQ(executor.GetUndoNames(), (TNames{"a"}));
    // Undo takes the newest step whether or not it is listed, here the unnamed one, which logs a
    // bare "+" and "-".
    executor.Undo();
    EXPECT_EQ(log_, "+a+-");
    EXPECT_TRUE(executor.GetRedoNames().empty());
    EXPECT_EQ(executor.GetRedoCount(), 1u);
}

TEST_F(CommandTest, SetMaxCountDropsTheOldest) {
    TComExecutor executor;
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        executor.Execute(Make(name));
    }
    Bind(executor);
    // Keeps d and e; the three older commands are deleted without being undone. Raising the
    // maximum later does not bring them back.
    executor.SetMaxCount(2);
    EXPECT_EQ(executor.GetUndoNames(), (TNames{"e", "d"}));
    EXPECT_EQ(TLogCommand::alive, 2);
    executor.SetMaxCount(100);
    EXPECT_EQ(executor.GetUndoCount(), 2u);
    EXPECT_EQ(executor.GetMaxCount(), 100u);
    // Both calls send a notice, even the second, which drops no step.
    EXPECT_EQ(changes_, 2);
}

TEST_F(CommandTest, SetMaxCountBelowTheRedoStepsStopsAtTheEndOfTheUndoHistory) {
    TComExecutor executor;
    for (const char* name : {"a", "b", "c", "d", "e", "f", "g"}) {
        executor.Execute(Make(name));
    }
    // Leaves a and b to undo and c to g to redo. The lower maximum then removes only a and b, so
    // the five redo steps stay above the new limit of 1.
    executor.Undo(5);
    executor.SetMaxCount(1);
    EXPECT_EQ(executor.GetUndoCount(), 0u);
    EXPECT_EQ(executor.GetRedoCount(), 5u);
    EXPECT_EQ(executor.GetMaxCount(), 1u);
    executor.Redo();
    EXPECT_EQ(executor.GetUndoNames(), (TNames{"c"}));
}

TEST_F(CommandTest, ClearAndDestruction) {
    {
        TComExecutor executor;
        Bind(executor);
        executor.Execute(Make("a"));
        executor.Execute(Make("b"));
        executor.Undo();
        executor.BeginGroup();
        executor.Execute(Make("c"));
        executor.Clear();
        EXPECT_EQ(executor.GetUndoCount(), 0u);
        EXPECT_EQ(executor.GetRedoCount(), 0u);
        EXPECT_TRUE(executor.IsGrouping()); // an open group is not touched
        // The live command is c, held by the open group. Clear has deleted a from the undo steps
        // and b from the redo steps.
        EXPECT_EQ(TLogCommand::alive, 1);
        // From here on only the notice sent by the destructor counts.
        changes_ = 0;
    }
    // The destructor clears once more and drops the open group without undoing it.
    EXPECT_EQ(changes_, 1);
    EXPECT_EQ(log_, "+a+b-b+c");
}

// A command that runs another command, or asks for Undo, through its own executor.
TEST_F(CommandTest, NestedExecuteRunsWithoutRecordingAndIsKeptWithTheStep) {
    TComExecutor executor;
    Bind(executor);
    TLogCommand* outer = Make("outer");
    // Calls back into the executor while Execute(outer) is still running. The inner command runs
    // at once but gets no step.
    outer->onExecute = [&] { executor.Execute(Make("inner")); };
    executor.Execute(outer);
    EXPECT_EQ(log_, "+outer+inner");
    EXPECT_EQ(executor.GetUndoNames(), (TNames{"outer"}));
    EXPECT_EQ(changes_, 1);
    EXPECT_EQ(TLogCommand::alive, 2); // the inner command lives with its step

    executor.Undo();
    executor.Redo(); // runs the outer again, which runs a second inner command
    // The log has no "-inner": undoing the step calls only the outer command's Undo, so that
    // method has to take back whatever the inner command did.
    EXPECT_EQ(log_, "+outer+inner-outer+outer+inner");
    EXPECT_EQ(executor.GetUndoNames(), (TNames{"outer"}));
    // The outer command and two inner ones. Each redo adds another inner command to the step, and
    // they are freed only with the step itself.
    EXPECT_EQ(TLogCommand::alive, 3);

    executor.Clear();
    EXPECT_EQ(TLogCommand::alive, 0);
}

TEST_F(CommandTest, NestedCommandsOfAnUnkeptStepAreDeletedWithIt) {
    TComExecutor executor(0);
    TLogCommand* outer = Make("outer");
    outer->onExecute = [&] { executor.Execute(Make("inner")); };
    executor.Execute(outer);
    EXPECT_EQ(log_, "+outer+inner");
    EXPECT_EQ(TLogCommand::alive, 0);
}

TEST_F(CommandTest, UndoFromInsideARunningCommandIsRefused) {
    TComExecutor executor;
    executor.Execute(Make("a"));
    Bind(executor);
    TLogCommand* b = Make("b");
    // Both hooks ask for an undo while b is running. The request is dropped without an error, a
    // log entry or a notice.
    b->onExecute = [&] { executor.Undo(); };
    b->onUndo = [&] { executor.Undo(); };
    executor.Execute(b);
    EXPECT_EQ(log_, "+a+b");
    EXPECT_EQ(executor.GetUndoNames(), (TNames{"b", "a"}));
    EXPECT_EQ(changes_, 1);

    executor.Undo(); // b's undo asks for another undo: refused
    EXPECT_EQ(log_, "+a+b-b");
    executor.Undo();
    EXPECT_EQ(log_, "+a+b-b-a"); // a is undone exactly once
    EXPECT_EQ(executor.GetRedoNames(), (TNames{"a", "b"}));
    TLogCommand* c = Make("c");
    // A redo from inside a running command is refused as well, so neither a nor b runs again
    // before the new step discards them.
    c->onExecute = [&] { executor.Redo(); };
    executor.Execute(c);
    EXPECT_EQ(log_, "+a+b-b-a+c");
    EXPECT_EQ(executor.GetUndoNames(), (TNames{"c"}));
}

TEST_F(CommandTest, AFailingExecuteIsNeitherRecordedNorLeaked) {
    TComExecutor executor;
    Bind(executor);
    executor.Execute(Make("a"));
    executor.BeginGroup();
    TLogCommand* failing = Make("f");
    failing->onExecute = [] { throw std::runtime_error("failed"); };
    EXPECT_THROW(executor.Execute(failing), std::runtime_error);
    // Only a is left: the executor deletes the command that threw before the exception reaches the
    // caller. The group stays open and usable.
    EXPECT_EQ(TLogCommand::alive, 1);
    EXPECT_TRUE(executor.IsGrouping());
    EXPECT_EQ(changes_, 1);

    // The depth is back at 0: the next command is recorded in the group.
    executor.Execute(Make("b"));
    executor.EndGroup("B");
    EXPECT_EQ(executor.GetUndoNames(), (TNames{"B", "a"}));
    executor.Undo();
    EXPECT_EQ(executor.GetRedoNames(), (TNames{"B"}));
}

TEST_F(CommandTest, AFailingUndoLeavesTheStepInPlace) {
    TComExecutor executor;
    executor.Execute(Make("a"));
    TLogCommand* b = Make("b");
    bool fail = true;
    b->onUndo = [&] {
        if (fail) {
            throw std::runtime_error("failed");
        }
    };
    executor.Execute(b);
    // The exception reaches the caller, and b stays on the undo side, so the same undo can be
    // tried again once the cause is gone.
    EXPECT_THROW(executor.Undo(), std::runtime_error);
    EXPECT_EQ(executor.GetUndoNames(), (TNames{"b", "a"}));
    EXPECT_EQ(executor.GetRedoCount(), 0u);
    fail = false;
    executor.Undo();
    EXPECT_EQ(executor.GetUndoNames(), (TNames{"a"}));
    EXPECT_EQ(executor.GetRedoNames(), (TNames{"b"}));
}

TEST_F(CommandTest, AFailingNestedCommandRestoresTheDepth) {
    TComExecutor executor;
    TLogCommand* outer = Make("outer");
    // The inner exception passes through two nested Execute calls, and each of them has to delete
    // its command and restore the nesting depth.
    outer->onExecute = [&] {
        TLogCommand* inner = Make("inner");
        inner->onExecute = [] { throw std::runtime_error("inner failed"); };
        executor.Execute(inner);
    };
    EXPECT_THROW(executor.Execute(outer), std::runtime_error);
    EXPECT_EQ(TLogCommand::alive, 0);
    EXPECT_EQ(executor.GetUndoCount(), 0u);
    // Had the depth stayed above 0, this command would count as nested: it would run but leave no
    // step.
    executor.Execute(Make("next"));
    EXPECT_EQ(executor.GetUndoNames(), (TNames{"next"}));
}

TEST_F(CommandTest, NullCommandIsIgnored) {
    TComExecutor executor;
    Bind(executor);
    // Passing null leaves no step and sends no notice.
    executor.Execute(nullptr);
    EXPECT_EQ(executor.GetUndoCount(), 0u);
    EXPECT_EQ(changes_, 0);
}

} // namespace

}  // namespace core_command_test_file
