/*
 * Exercises the shared pointer, the element container and the undo history that container
 * deletions go through. The container tests fill a container, delete through it, then undo, redo
 * or clear the history and count which elements are still alive. Ownership moves along that path:
 * a listed element is the test's to delete, while one removed by Delete belongs to its command
 * until that is undone or dropped. Copies of a container stand outside this and own nothing. The
 * fixture zeroes the element counters before each test and expects them to balance afterwards.
 */
#include "core/container.h"

#include "counted.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace core_container_test_file {

namespace {

using Dvk::Command::TComAddClosure;
using Dvk::Command::TComExecutor;
using Dvk::Command::TComManager;
using Dvk::Container::managed_vector;
using Dvk::Container::managed_vector_flex;
using Dvk::Ptr::dk_shared_ptr;

// Counts destructions in a static that the fixture does not reset, so a test using it must zero
// the count itself.
class TCountedManager : public TComManager {
public:
    static inline int destroyed = 0;
    ~TCountedManager() override { ++destroyed; }
};

// The owner's duty: delete every element, first to last, before the container.
template <class Container> void DeleteElements(Container& container) {
    // The list is left as it was, so its pointers dangle afterwards: nothing may reach an element
    // through the container once this has run.
    for (TCounted* e : container.Elements()) {
        delete e;
    }
}

class ContainerTest : public ::testing::Test {
protected:
    void SetUp() override { TCounted::ResetCounts(); }
    // Runs after the test body's locals are gone, so what containers and histories free on
    // destruction is already counted. A leak leaves the balance above zero, a second delete below.
    void TearDown() override { EXPECT_EQ(TCounted::Alive(), 0) << "leaked or deleted twice"; }
};

TEST_F(ContainerTest, SharedPointerDeletesOnceWhenTheLastReferenceGoes) {
    {
        dk_shared_ptr<TCounted> first(new TCounted("shared", 1));
        EXPECT_EQ(first.use_count(), 1);
        {
            dk_shared_ptr<TCounted> second(first);
            dk_shared_ptr<TCounted> third = second;
            dk_shared_ptr<TCounted> fourth;
            fourth = third;
            const dk_shared_ptr<TCounted>& itself = fourth;
            // Assigning a pointer to itself must leave the count alone: first, second, third and
            // fourth still make 4.
            fourth = itself;
            EXPECT_EQ(first.use_count(), 4);
            EXPECT_EQ(fourth->name, "shared");
        }
        EXPECT_EQ(TCounted::Alive(), 1);
        EXPECT_EQ(first.use_count(), 1);
    }
    EXPECT_EQ(TCounted::destroyed, 1);

    dk_shared_ptr<TCounted> empty(nullptr);
    EXPECT_FALSE(empty);
    // A pointer made from null has no holders at all, so its count is 0 rather than 1.
    EXPECT_EQ(empty.use_count(), 0);
}

TEST_F(ContainerTest, SharedPointerAssignmentReleasesTheOldObject) {
    dk_shared_ptr<TCounted> a(new TCounted("a", 1));
    dk_shared_ptr<TCounted> b(new TCounted("b", 2));
    // a was the only holder of its object, so overwriting it destroys that object at once; both
    // pointers then share "b".
    a = b;
    EXPECT_EQ(TCounted::destroyed, 1);
    EXPECT_EQ(a->name, "b");
    EXPECT_EQ(b.use_count(), 2);
    a.Release();
    EXPECT_FALSE(a);
    EXPECT_EQ(b.use_count(), 1);
}

TEST_F(ContainerTest, SharedPointerToADerivedHistory) {
    TCountedManager::destroyed = 0;
    {
        dk_shared_ptr<TComManager> manager(new TCountedManager);
        // Converting to the base type joins the same count, so the manager survives the release of
        // the pointer it was created in.
        dk_shared_ptr<TComExecutor> executor = manager;
        EXPECT_EQ(manager.use_count(), 2);
        manager.Release();
        EXPECT_EQ(TCountedManager::destroyed, 0);
        EXPECT_EQ(executor.use_count(), 1);
    }
    EXPECT_EQ(TCountedManager::destroyed, 1); // through the virtual destructor
}

TEST_F(ContainerTest, NewContainerDeletesAtOnce) {
    managed_vector<TCounted> container;
    container.PushBack(new TCounted("a", 1));
    container.PushBack(new TCounted("b", 2));
    // The history a new container starts with keeps no steps, so the deleted element is destroyed
    // here and the Undo below has nothing to bring back.
    container.Delete(0);
    ASSERT_EQ(container.Count(), 1);
    EXPECT_EQ(container[0]->name, "b");
    EXPECT_EQ(TCounted::Alive(), 1);
    EXPECT_EQ(container.GetExecutor()->GetUndoCount(), 0u);
    container.GetExecutor()->Undo();
    EXPECT_EQ(container.Count(), 1);
    EXPECT_TRUE(container.OwnsElements());
    DeleteElements(container);
}

TEST_F(ContainerTest, DeleteOnASharedHistoryCanBeUndone) {
    dk_shared_ptr<TComManager> history(new TComManager);
    managed_vector<TCounted> container;
    container.SetExecutor(history);
    // One reference is the test's, the other the container's.
    EXPECT_EQ(history.use_count(), 2);
    for (int i = 0; i < 3; ++i) {
        container.PushBack(new TCounted("e" + std::to_string(i), i));
    }
    TCounted* middle = container[1];
    // The command takes over the element and remembers its index, which is why Undo can put the
    // same pointer back at 1 instead of a clone.
    container.Delete(1);
    EXPECT_EQ(container.Count(), 2);
    EXPECT_EQ(history->GetUndoNames(), (std::vector<std::string>{"[削除]e1"}));
    history->Undo();
    ASSERT_EQ(container.Count(), 3);
    EXPECT_EQ(container[1], middle);
    history->Redo();
    EXPECT_EQ(container.Count(), 2);
    EXPECT_EQ(TCounted::Alive(), 3); // the deleted element lives in its command
    // The deletion stands redone, so dropping its command destroys e1 and the count goes from 3 to
    // 2.
    history->Clear();
    EXPECT_EQ(TCounted::Alive(), 2);
    DeleteElements(container);
}

TEST_F(ContainerTest, ContainerHistoryOutlivesTheContainer) {
    dk_shared_ptr<TComManager> history(new TComManager);
    {
        managed_vector<TCounted> container;
        container.SetExecutor(history);
        container.PushBack(new TCounted("a", 1));
        DeleteElements(container);
    }
    // The container gave up its reference when it was destroyed, leaving the test's own.
    EXPECT_EQ(history.use_count(), 1);
}

TEST_F(ContainerTest, OnlyAssignmentFiresTheChangeNotification) {
    managed_vector<TCounted> container;
    std::vector<TCounted*> changed;
    container.OnChange = [&changed](TCounted* e) { changed.push_back(e); };
    auto* a = new TCounted("a", 1);
    container.PushBack(a);
    container.PushBack(new TCounted("b", 2));
    // An index equal to the count is valid and appends; with z put in front, the order becomes z,
    // a, b, c.
    container.Insert(2, new TCounted("c", 3));
    container.Insert(0, new TCounted("z", 0));
    EXPECT_EQ(container[0]->name, "z");
    EXPECT_EQ(container[3]->name, "c");
    // Erase only unlinks, so the pointer has to be saved first for the element to be deleted
    // afterwards.
    TCounted* z = container[0];
    container.Erase(0);
    delete z;
    EXPECT_TRUE(changed.empty());

    const TCounted source("a2", 10);
    // The values are copied into the listed element through its virtual Assign. The pointer stays
    // the same, so a source on the stack is fine.
    container.AssignAt(0, &source);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0], a);
    EXPECT_EQ(a->name, "a2");
    EXPECT_EQ(a->value, 10);
    container.AssignAt(0, a); // from itself
    EXPECT_EQ(a->value, 10);
    DeleteElements(container);
}

TEST_F(ContainerTest, PopBackIgnoresItsArgumentAndAnEmptyContainer) {
    managed_vector<TCounted> container;
    container.PopBack(nullptr);
    EXPECT_EQ(container.Count(), 0);
    auto* a = new TCounted("a", 1);
    auto* b = new TCounted("b", 2);
    container.PushBack(a);
    container.PushBack(b);
    // Although a is passed, b goes, because the last element is removed whatever the argument.
    // Neither element is deleted by this, hence the two deletes below.
    container.PopBack(a);
    ASSERT_EQ(container.Count(), 1);
    EXPECT_EQ(container[0], a);
    delete a;
    delete b;
}

TEST_F(ContainerTest, AddCommandBuiltByTheOwner) {
    dk_shared_ptr<TComManager> history(new TComManager);
    managed_vector<TCounted> container;
    container.SetExecutor(history);
    auto* a = new TCounted("a", 1);
    // Execute runs the first closure and Undo the second. Since PopBack ignores its argument,
    // undoing is right only while the added element is still the last.
    history->Execute(
        new TComAddClosure<TCounted>([&container](TCounted* e) { container.PushBack(e); },
                                     [&container](TCounted* e) { container.PopBack(e); }, a));
    EXPECT_EQ(container.Count(), 1);
    history->Undo();
    EXPECT_EQ(container.Count(), 0);
    history->Redo();
    EXPECT_EQ(container[0], a);
    DeleteElements(container);
    // The add command is in its done state, where the element belongs to the container, so
    // clearing must not delete a again.
    history->Clear();
}

// A derived container's own element operations serve its deletions.
class TLoggingVector : public managed_vector<TCounted> {
public:
    // Logs the index before handing on to the base, so the log shows the order in which a deletion
    // and its undo call these overrides.
    void Erase(int index) override {
        log += "E" + std::to_string(index);
        managed_vector<TCounted>::Erase(index);
    }
    void Insert(int index, TCounted* element) override {
        log += "I" + std::to_string(index);
        managed_vector<TCounted>::Insert(index, element);
    }
    std::string log;
};

TEST_F(ContainerTest, DeletionUsesTheDerivedOperations) {
    dk_shared_ptr<TComManager> history(new TComManager);
    TLoggingVector container;
    container.SetExecutor(history);
    container.PushBack(new TCounted("a", 1));
    container.Delete(0);
    history->Undo();
    // Delete(0) went through Erase and the undo through Insert, both at index 0; PushBack uses
    // neither.
    EXPECT_EQ(container.log, "E0I0");
    DeleteElements(container);
}

TEST_F(ContainerTest, ACopyListsTheSameElementsButNeverDeletesThem) {
    dk_shared_ptr<TComManager> history(new TComManager);
    managed_vector_flex<TCounted> source;
    source.SetExecutor(history);
    source.OnChange = [](TCounted*) {};
    source.PushBack(new TCounted("a", 1));
    source.PushBack(new TCounted("b", 2));

    {
        // Only the element pointers are carried over: the callback, the ownership and the history
        // of the source are not.
        managed_vector_flex<TCounted> copy(source);
        ASSERT_EQ(copy.Count(), 2);
        EXPECT_EQ(copy[0], source[0]);
        EXPECT_FALSE(copy.OnChange);
        EXPECT_FALSE(copy.OwnsElements());
        EXPECT_NE(copy.GetExecutor().get(), source.GetExecutor().get());
        EXPECT_EQ(copy.GetExecutor()->GetMaxCount(), 0u);

        // Its private history keeps nothing, yet the element stays alive: the
        // source still lists it.
        copy.Delete(0);
        EXPECT_EQ(copy.Count(), 1);
        EXPECT_EQ(TCounted::Alive(), 2);
        EXPECT_EQ(history->GetUndoCount(), 0u);

        // Also when the copy is bound to a shared history and the step drops out.
        copy.SetExecutor(history);
        // The copy now lists just "b". Clearing the history drops this deletion's command, yet "b"
        // must survive because the copy did not own it.
        copy.Delete(0);
        history->Clear();
        EXPECT_EQ(TCounted::Alive(), 2);
    }
    ASSERT_EQ(source.Count(), 2);
    EXPECT_EQ(source[1]->name, "b");
    // The same deletion on the source does hand over ownership, so Clear destroys "b" and leaves
    // "a" for DeleteElements.
    source.Delete(1);
    history->Clear();
    EXPECT_EQ(TCounted::Alive(), 1);
    DeleteElements(source);
}

} // namespace

}  // namespace core_container_test_file
