/*
 * Drives the undoable closure and vector commands on TCounted objects, mostly through a
 * TComExecutor. The elements sit as raw pointers in the fixture's list_, and TCounted::Alive()
 * shows at each stage whether an element still exists. Ownership moves with the state of a
 * command: an element that is out of the list belongs to the command that took it out, and
 * destroying that command deletes it. Each test starts from a reset count and must end at zero
 * once TearDown has deleted what list_ still holds.
 */
#include "core/closure.h"

#include "counted.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace core_closure_test_file {

namespace {

using namespace Dvk::Command;

class ClosureTest : public ::testing::Test {
protected:
    void SetUp() override { TCounted::ResetCounts(); }
    void TearDown() override {
        // Runs after the locals of the test body are gone, so executors have already deleted their
        // commands. An element left in list_ must therefore have no other owner.
        for (TCounted* e : list_) {
            delete e;
        }
        list_.clear();
        EXPECT_EQ(TCounted::Alive(), 0) << "leaked or deleted twice";
    }

    std::vector<TCounted*> list_;
};

TEST_F(ClosureTest, UndoNamesCarryTheProgramStringPrefixes) {
    EXPECT_EQ(UndoPrefix(TUndoPrefix::Add), "[追加]");
    EXPECT_EQ(UndoPrefix(TUndoPrefix::Set), "[変更]");
    EXPECT_EQ(UndoPrefix(TUndoPrefix::Del), "[削除]");
}

TEST_F(ClosureTest, AddClosureOwnsItsElementWhileUndone) {
    auto* element = new TCounted("house", 1);
    TComExecutor executor;
    // The command reaches the container only through these two functions. pop_back ignores its
    // argument, which works because the added element is the last one.
    executor.Execute(new TComAddClosure<TCounted>([this](TCounted* e) { list_.push_back(e); },
                                                  [this](TCounted*) { list_.pop_back(); },
                                                  element));
    ASSERT_EQ(list_.size(), 1u);
    element->name = "renamed";
    // The label still says house after the rename, so an add takes its name before this point,
    // unlike the delete command below.
    EXPECT_EQ(executor.GetUndoNames(), (std::vector<std::string>{"[追加]house"}));
    executor.Undo();
    EXPECT_TRUE(list_.empty());
    // The list is empty now, so the undone command alone holds the element.
    EXPECT_EQ(TCounted::Alive(), 1);
    executor.Redo();
    ASSERT_EQ(list_.size(), 1u);
    EXPECT_EQ(list_[0], element); // the same object comes back
    executor.Undo();
    // A new edit discards the undone add, and the element with it.
    int other = 0;
    executor.Execute(new TComSetVar<int>(&other, 5));
    EXPECT_EQ(TCounted::Alive(), 0);
}

TEST_F(ClosureTest, AddClosureWithoutBoundMethodsDoesNothing) {
    // With no functions bound, Undo must not claim the element either: it never left list_, and
    // TearDown would delete it a second time.
    auto* element = new TCounted("e", 1);
    list_.push_back(element);
    {
        TComAddClosure<TCounted> command(nullptr, nullptr, element);
        command.Execute();
        command.Undo();
    }
    EXPECT_EQ(TCounted::Alive(), 1);
}

TEST_F(ClosureTest, DeleteClosureOwnsItsElementWhileExecuted) {
    list_ = {new TCounted("a", 1), new TCounted("b", 2), new TCounted("c", 3)};
    TCounted* b = list_[1];
    // Erasing drops only the pointer. The TCounted itself lives on and becomes the command's to
    // delete.
    const auto erase = [this](int i) { list_.erase(list_.begin() + i); };
    const auto insert = [this](int i, TCounted* e) { list_.insert(list_.begin() + i, e); };
    TComExecutor executor;
    executor.Execute(new TComDeleteClosure<TCounted>(erase, insert, 1, b));
    ASSERT_EQ(list_.size(), 2u);
    b->name = "bee"; // the name is asked when shown
    EXPECT_EQ(executor.GetUndoNames(), (std::vector<std::string>{"[削除]bee"}));
    executor.Undo();
    ASSERT_EQ(list_.size(), 3u);
    EXPECT_EQ(list_[1], b);
    executor.Redo();
    // b is out of the list again, yet all three exist: two in list_, one in the command.
    EXPECT_EQ(TCounted::Alive(), 3);
    executor.Clear(); // the deletion becomes final
    EXPECT_EQ(TCounted::Alive(), 2);
}

TEST_F(ClosureTest, DeleteClosureWithMaximumZeroDeletesAtOnce) {
    list_ = {new TCounted("a", 1)};
    // A maximum of 0 keeps no step, so the command is destroyed right after it ran and takes the
    // removed element with it.
    TComExecutor executor(0);
    TCounted* a = list_[0];
    executor.Execute(new TComDeleteClosure<TCounted>(
        [this](int i) { list_.erase(list_.begin() + i); },
        [this](int i, TCounted* e) { list_.insert(list_.begin() + i, e); }, 0, a));
    EXPECT_TRUE(list_.empty());
    EXPECT_EQ(TCounted::Alive(), 0);
}

TEST_F(ClosureTest, SetClosureKeepsIndependentCopies) {
    list_ = {new TCounted("old", 1)};
    TCounted source("new", 2);
    // Copies a state into the existing element instead of replacing the pointer. The same function
    // serves both directions: Execute hands it the new state, Undo the old one.
    const auto assign = [this](int i, TCounted* state) { list_[i]->Assign(state); };
    TComExecutor executor;
    executor.Execute(
        new TComSetClosure<TCounted>(assign, assign, 0, &source, list_[0], CloneCounted));
    EXPECT_EQ(list_[0]->name, "new");
    EXPECT_EQ(TCounted::Alive(), 4); // element, source and the two states
    source.value = 99;               // later changes of the source do not count
    executor.Undo();
    EXPECT_EQ(list_[0]->name, "old");
    EXPECT_EQ(list_[0]->value, 1);
    EXPECT_EQ(executor.GetRedoNames(), (std::vector<std::string>{"[変更]old"}));
    executor.Redo();
    EXPECT_EQ(list_[0]->value, 2);
    executor.Clear();
    // Clearing deletes the two states, so 4 falls to 2: the element and the source.
    EXPECT_EQ(TCounted::Alive(), 2);
}

TEST_F(ClosureTest, SetClosureWithoutACloneHasNoEffect) {
    list_ = {new TCounted("old", 1)};
    TCounted source("new", 2);
    int calls = 0;
    const auto assign = [&calls](int, TCounted*) { ++calls; };
    // This clone function returns null for both states. The command then calls neither function,
    // and its name is the bare prefix.
    TComSetClosure<TCounted> command(assign, assign, 0, &source, list_[0],
                                     [](const TCounted*) -> TCounted* { return nullptr; });
    command.Execute();
    command.Undo();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(command.GetName(), "[変更]");
}

TEST_F(ClosureTest, SetFuncClosureCallsTheSetterThroughTheBoundMethod) {
    TCounted target("t", 1);
    int calls = 0;
    // The bound method gets the object, the setter and the value, and has to call the setter
    // itself. The counter shows that both directions pass through here.
    const auto call = [&calls](TCounted* object,
                               const TComSetFuncClosure<TCounted, int>::TSetter& setter,
                               const int& value) {
        ++calls;
        setter(object, value);
    };
    // The last argument is the value to restore, read as 1 before Execute changes it: 1 becomes 7,
    // then 1 again.
    TComSetFuncClosure<TCounted, int> command(call, call, &target, &TCounted::SetValue, 7,
                                              target.value);
    command.Execute();
    EXPECT_EQ(target.value, 7);
    command.Undo();
    EXPECT_EQ(target.value, 1);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(command.GetName(), "[変更]t");
}

TEST_F(ClosureTest, SetFuncAndSetVarAreUnnamedUnlessNamed) {
    TCounted target("t", 1);
    TComSetFunc<TCounted, int> func(&target, &TCounted::SetValue, 3, 1);
    func.Execute();
    EXPECT_EQ(target.value, 3);
    func.Undo();
    EXPECT_EQ(target.value, 1);
    EXPECT_EQ(func.GetName(), "");

    double variable = 1.5;
    TComSetVar<double> set(&variable, 2.5);
    variable = 1.75; // the old value was taken when the command was built
    set.Execute();
    EXPECT_EQ(variable, 2.5);
    set.Undo();
    EXPECT_EQ(variable, 1.5);
    EXPECT_EQ(set.GetName(), "");
    set.SetName("width");
    EXPECT_EQ(set.GetName(), "width");
}

TEST_F(ClosureTest, SetVectorAssignsIntoTheSameElement) {
    list_ = {new TCounted("a", 1), new TCounted("b", 2)};
    TCounted* b = list_[1];
    TComExecutor executor;
    executor.Execute(new TComSetVector<TCounted>(&list_, 1, TCounted("bb", 20)));
    // The contents change but the pointer does not, so pointers to the element held elsewhere stay
    // valid through Execute and Undo.
    EXPECT_EQ(list_[1], b);
    EXPECT_EQ(b->value, 20);
    // The element is called bb by now, but the label shows the name from before the change.
    EXPECT_EQ(executor.GetUndoNames(), (std::vector<std::string>{"[変更]b"}));
    executor.Undo();
    EXPECT_EQ(b->name, "b");
    EXPECT_EQ(b->value, 2);
    executor.Clear();
}

TEST_F(ClosureTest, VectorCommandsRejectAnIndexBeyondTheVector) {
    list_ = {new TCounted("a", 1)};
    TComExecutor executor;
    try {
        // With one element, index 1 is the first one out of range. The exception passes through
        // the executor, which records no step, and the TearDown count shows that the command's
        // copies are gone too.
        executor.Execute(new TComSetVector<TCounted>(&list_, 1, TCounted("x", 0)));
        FAIL() << "no error";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "invalid vector<T> subscript");
    }
    EXPECT_THROW(executor.Execute(new TComDeleteVector<TCounted>(&list_, 1)), std::out_of_range);
    EXPECT_THROW(executor.Execute(new TComDeleteVector<TCounted>(&list_, -1)), std::out_of_range);
    EXPECT_EQ(executor.GetUndoCount(), 0u);
    EXPECT_EQ(list_.size(), 1u);

    // The set command tests the index on undo too.
    executor.Execute(new TComSetVector<TCounted>(&list_, 0, TCounted("y", 5)));
    // Clearing the list drops only pointers, so the element needs this owner or TearDown would
    // miss it.
    const std::unique_ptr<TCounted> taken(list_[0]);
    list_.clear();
    EXPECT_THROW(executor.Undo(), std::out_of_range);
    // The failed undo leaves its step in the history.
    EXPECT_EQ(executor.GetUndoCount(), 1u);
}

TEST_F(ClosureTest, AddAndDeleteVector) {
    list_ = {new TCounted("a", 1), new TCounted("b", 2)};
    TComExecutor executor;
    auto* c = new TCounted("c", 3);
    executor.Execute(new TComAddVector<TCounted>(&list_, c));
    ASSERT_EQ(list_.size(), 3u);
    EXPECT_EQ(list_[2], c);
    executor.Execute(new TComDeleteVector<TCounted>(&list_, 0));
    EXPECT_EQ(list_[0]->name, "b");
    // Names come newest first: the deletion ran after the addition.
    EXPECT_EQ(executor.GetUndoNames(), (std::vector<std::string>{"[削除]a", "[追加]c"}));
    EXPECT_EQ(TCounted::Alive(), 3);
    executor.Undo();
    EXPECT_EQ(list_[0]->name, "a");
    executor.Undo();
    EXPECT_EQ(list_.size(), 2u);
    EXPECT_EQ(TCounted::Alive(), 3); // c lives in its undone add
    // Both commands are undone here. The add deletes c, while the delete leaves a alone because a
    // is back in the list, so 3 falls to 2.
    executor.Clear();
    EXPECT_EQ(TCounted::Alive(), 2);
}

} // namespace

}  // namespace core_closure_test_file
