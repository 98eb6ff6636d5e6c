// The abort flag as long calculations see it, and who clears it when.

#include "core/programstate.h"
#include "core/progress.h"

#include <gtest/gtest.h>

#include <optional>

namespace core_progress_test_file {

namespace {

using Progress::TAbortToken;
using Progress::TProgressScope;

class AbortProtocol : public ::testing::Test {
protected:
    ~AbortProtocol() override {
        Progress::SetProcessEventsHook(nullptr);
        ResetProgramState();
    }
    bool Aborted() const { return TAbortToken().IsAborted(); }
};

TEST_F(AbortProtocol, WhoSetsAndWhoClears) {
    Progress::RequestAbort(); // left over from a cancelled run
    ASSERT_TRUE(Aborted());
    {
        TProgressScope first;
        EXPECT_FALSE(Aborted());  // opening clears
        Progress::RequestAbort(); // the user cancels
        {
            TProgressScope nested;
            EXPECT_TRUE(Aborted()); // a second window keeps the first one's cancel
            nested.Restart();
            EXPECT_TRUE(Aborted()); // so does its compact show
            EXPECT_EQ(TProgressScope::OpenCount(), 2);
        }
        EXPECT_TRUE(Aborted());
        first.Restart(); // the only window: its compact show clears
        EXPECT_FALSE(Aborted());
        Progress::RequestAbort();
    }
    EXPECT_EQ(TProgressScope::OpenCount(), 0);
    EXPECT_TRUE(Aborted()); // stays set after the run
    {
        TProgressScope hidden(false); // a window not shown runs nothing
        EXPECT_FALSE(Aborted());
        Progress::RequestAbort();
        TProgressScope next;
        EXPECT_FALSE(Aborted()); // and keeps no cancel alive
        EXPECT_EQ(TProgressScope::OpenCount(), 2);
        EXPECT_EQ(TProgressScope::RunningCount(), 1);
        Progress::RequestAbort();
        hidden.SetShown(true);
        hidden.Restart(); // another one runs: the cancel stays
        EXPECT_TRUE(Aborted());
    }
    EXPECT_EQ(TProgressScope::RunningCount(), 0);
    Progress::ClearAbort(); // the main window's construction ends
    EXPECT_FALSE(Aborted());
}

TEST_F(AbortProtocol, PollLetsPendingEventsThroughFirst) {
    TAbortToken token;
    EXPECT_FALSE(token.Poll()); // no hook: nothing happens
    int calls = 0;
    Progress::SetProcessEventsHook([&] {
        if (++calls == 3) {
            Progress::RequestAbort(); // a click delivered while events are processed
        }
    });
    int steps = 0;
    while (!token.Poll()) {
        ++steps;
    }
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(calls, 3);
    // Reading the flag alone processes nothing.
    EXPECT_TRUE(token.IsAborted());
    EXPECT_EQ(calls, 3);
}

TEST_F(AbortProtocol, StopDemoLinkStartsWithTheMenuItemsCaption) {
    EXPECT_EQ(Progress::StopDemoLink().Caption, "Stop Demo(&D)");
    EXPECT_FALSE(Progress::StopDemoLink().StopDemo);
}

} // namespace

}  // namespace core_progress_test_file
