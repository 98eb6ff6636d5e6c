// The sweep queue runs every posted task once, on its workers or on the
// thread that waits for it, and hands a task's exception to that thread.
#include "iv/sweepqueue.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace iv_sweepqueue_test_file {

namespace {

struct TCountingTask final : TSweepTask {
    std::atomic<int> runs{0};
    std::thread::id thread;
    void Run() override {
        thread = std::this_thread::get_id();
        ++runs;
    }
};

struct TThrowingTask final : TSweepTask {
    void Run() override { throw std::runtime_error("sweep failed"); }
};

} // namespace

// Steps of two batches each, as a run posts them (urgent begins, then the
// rests that go on while the next step is begun): every task once, and each
// wait returns with its own batch done.
TEST(SweepQueue, EveryPostedTaskRunsOnceWhateverTheThreadsAndTheRoom) {
    for (const int threads : {0, 1, 3, 7}) {
        for (const std::size_t room : {std::size_t{1}, std::size_t{4}, std::size_t{20}}) {
            TSweepQueue queue(threads, room);
            std::array<TCountingTask, 10> begun;
            std::array<TCountingTask, 3> rests[2];
            std::atomic<int> restPending[2] = {0, 0};
            std::vector<TSweepTask*> list;
            for (int step = 0; step < 50; ++step) {
                std::array<TCountingTask, 3>& rest = rests[step % 2];
                std::atomic<int>& pending = restPending[step % 2];
                // The rests of two steps ago are done before their tasks are posted again.
                queue.Wait(pending);
                list.clear();
                for (TCountingTask& t : begun) {
                    list.push_back(&t);
                }
                std::atomic<int> begunPending{0};
                queue.Post(list, begunPending, true);
                queue.Wait(begunPending);
                ASSERT_EQ(begunPending.load(), 0);
                for (const TCountingTask& t : begun) {
                    ASSERT_EQ(t.runs.load(), step + 1) << threads << " " << room;
                }
                list.clear();
                for (TCountingTask& t : rest) {
                    list.push_back(&t);
                }
                queue.Post(list, pending);
            }
            for (std::atomic<int>& pending : restPending) {
                queue.Wait(pending);
                EXPECT_EQ(pending.load(), 0);
            }
            for (const std::array<TCountingTask, 3>& rest : rests) {
                for (const TCountingTask& t : rest) {
                    EXPECT_EQ(t.runs.load(), 25) << threads << " " << room;
                }
            }
        }
    }
}

// Without workers, or beyond the room, a task runs on the posting thread.
TEST(SweepQueue, ATaskBeyondTheRoomRunsOnThePostingThread) {
    TSweepQueue none(0, 4);
    TCountingTask task;
    std::atomic<int> pending{0};
    none.Post(task, pending);
    EXPECT_EQ(task.runs.load(), 1);
    EXPECT_EQ(task.thread, std::this_thread::get_id());
    EXPECT_EQ(pending.load(), 0);
}

TEST(SweepQueue, ATasksExceptionIsThrownByTheWait) {
    for (const int threads : {0, 2}) {
        TSweepQueue queue(threads, 8);
        TThrowingTask failing;
        TCountingTask other;
        std::atomic<int> pending{0};
        TSweepTask* const tasks[] = {&other, &failing};
        // Without workers they run at the post, and the wait still throws.
        queue.Post(tasks, pending);
        EXPECT_THROW(queue.Wait(pending), std::runtime_error) << threads;
        EXPECT_EQ(pending.load(), 0);
        EXPECT_EQ(other.runs.load(), 1);
        // Thrown once: the next wait is clean.
        std::atomic<int> next{0};
        TCountingTask again;
        queue.Post(again, next);
        EXPECT_NO_THROW(queue.Wait(next));
        EXPECT_EQ(again.runs.load(), 1);
    }
}

} // namespace iv_sweepqueue_test_file
