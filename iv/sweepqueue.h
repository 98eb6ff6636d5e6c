#pragma once
// The yield run's load sweeps on worker threads: a step posts its inverters'
// sweeps (begun from the step's own light table, see TSystemStepHalf, and
// solved unless another inverter's gives their results); the run goes on
// with the next steps meanwhile and waits for a step's tasks when the step
// ends. A waiting thread helps with its step's tasks that no worker has
// taken yet, and then with any other step's, rather than idle.
// The threads are made once per run; nothing allocates per step.
//
// A step lasts a few hundred microseconds and waking a sleeping thread costs
// tens of them on a virtual machine: a thread out of work polls for a short
// while before it sleeps, a post wakes one sleeping thread, and a thread that
// takes a task wakes the next one while tasks are left, so that the wake-ups
// are not all the poster's.

#include "iv/sweeptask.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>
#include <thread>
#include <vector>

class TSweepQueue {
public:
    // threads workers; room for capacity posted sweeps at a time.
    TSweepQueue(int threads, std::size_t capacity);
    ~TSweepQueue();
    TSweepQueue(const TSweepQueue&) = delete;
    TSweepQueue& operator=(const TSweepQueue&) = delete;

    // The tasks are run on the workers, in order; pending counts the posted
    // tasks of a step not yet done (a task that posts more of its step's does
    // so before it counts as done). Beyond the queue's room a task is run
    // here. Urgent tasks (ones the poster is about to wait for) go ahead of
    // those queued. Any thread may post, a task too.
    void Post(std::span<TSweepTask* const> tasks, std::atomic<int>& pending, bool urgent = false);
    void Post(TSweepTask& task, std::atomic<int>& pending, bool urgent = false);
    // Until the step's tasks are done, helping with those of the step that no
    // worker has taken, then with those of later steps. A task's exception
    // is thrown here.
    void Wait(const std::atomic<int>& pending);

private:
    struct TTask {
        TSweepTask* run = nullptr;
        std::atomic<int>* pending = nullptr;
    };
    void Loop();
    // The ring's lock: held for a few loads and stores only.
    void Lock();
    void Unlock() { locked_.store(false, std::memory_order_release); }
    // The task at the head, or the first one of pending when given; false
    // when there is none. The lock is held.
    bool TakeLocked(TTask& task, const std::atomic<int>* pending);
    // Runs a taken task; the lock is not held.
    void Solve(const TTask& task);

    std::atomic<bool> locked_{false};
    std::vector<TTask> ring_;
    std::size_t head_ = 0; // next to take
    std::atomic<std::size_t> count_{0};
    std::atomic<bool> stopping_{false};
    std::exception_ptr failure_; // under the lock
    // Bumped by every post, slept on by idle workers.
    std::atomic<std::uint32_t> posts_{0};
    std::atomic<int> sleepingWorkers_{0};
    // Bumped by every solved task, slept on by waiting threads.
    std::atomic<std::uint32_t> solves_{0};
    std::atomic<int> sleepingWaiters_{0};
    std::vector<std::thread> threads_;
};
