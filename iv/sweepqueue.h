#pragma once
// The yield run's load sweeps on worker threads: a step posts the rest of
// its inverters' sweeps that no other inverter shares once they are begun and
// solved to their first points, and goes on with the next step while they
// are solved (from their second point on, a sweep reads only its own
// context, see TSystemStepHalf); it waits for them when the step ends. The
// waiting thread helps with its step's tasks that no worker has taken yet.
// The threads are made once per run; nothing allocates per step.

#include "iv/sweeptask.h"

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

class TSweepQueue {
public:
    // threads workers; room for capacity posted sweeps at a time.
    TSweepQueue(int threads, std::size_t capacity);
    ~TSweepQueue();
    TSweepQueue(const TSweepQueue&) = delete;
    TSweepQueue& operator=(const TSweepQueue&) = delete;

    // The task is run on a worker; pending counts the posted tasks of a step
    // not yet done. Beyond the queue's room the task is run here.
    void Post(TSweepTask& task, int& pending);
    // Until the step's tasks are done, helping with those of the step that no
    // worker has taken. A task's exception is thrown here.
    void Wait(const int& pending);

private:
    struct TTask {
        TSweepTask* run = nullptr;
        int* pending = nullptr;
    };
    void Loop();
    // Solves a task taken off the queue; the lock is held on entry and exit.
    void Solve(const TTask& task, std::unique_lock<std::mutex>& lock);

    std::mutex mutex_;
    std::condition_variable posted_;
    std::condition_variable solved_;
    std::vector<TTask> ring_;
    std::size_t head_ = 0; // next to take
    std::size_t count_ = 0;
    bool stopping_ = false;
    std::exception_ptr failure_;
    std::vector<std::thread> threads_;
};
