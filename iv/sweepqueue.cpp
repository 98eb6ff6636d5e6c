#include "iv/sweepqueue.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

namespace {

// How long a thread out of work polls before it sleeps: longer than the run
// thread takes between two steps' posts, so that busy workers stay awake.
// Between looks it gives its core to any other thread that has work, so that
// on a loaded host the polling takes little from the sweeps and the shade.
constexpr std::chrono::microseconds kPollTime{100};

void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// Polls until done() or kPollTime has passed; done()'s last answer.
template <class F>
bool PollFor(F done) {
    const auto end = std::chrono::steady_clock::now() + kPollTime;
    while (true) {
        for (int k = 0; k < 64; ++k) {
            if (done()) {
                return true;
            }
            CpuRelax();
        }
        if (std::chrono::steady_clock::now() >= end) {
            return done();
        }
        std::this_thread::yield();
    }
}

} // namespace

TSweepQueue::TSweepQueue(int threads, std::size_t capacity) : ring_(capacity > 0 ? capacity : 1) {
    for (int t = 0; t < threads; ++t) {
        threads_.emplace_back([this] { Loop(); });
    }
}

TSweepQueue::~TSweepQueue() {
    stopping_ = true;
    ++posts_;
    posts_.notify_all();
    for (std::thread& t : threads_) {
        t.join();
    }
}

void TSweepQueue::Lock() {
    while (locked_.exchange(true, std::memory_order_acquire)) {
        int spins = 0;
        while (locked_.load(std::memory_order_relaxed)) {
            if (++spins < 256) {
                CpuRelax();
            } else {
                std::this_thread::yield(); // the holder may have lost its core
                spins = 0;
            }
        }
    }
}

bool TSweepQueue::TakeLocked(TTask& task, const std::atomic<int>* pending) {
    const std::size_t count = count_;
    if (count == 0) {
        return false;
    }
    if (pending) {
        // A task of this step that no worker has taken yet: to the head.
        std::size_t k = 0;
        while (k < count && ring_[(head_ + k) % ring_.size()].pending != pending) {
            ++k;
        }
        if (k == count) {
            return false;
        }
        std::swap(ring_[head_], ring_[(head_ + k) % ring_.size()]);
    }
    task = ring_[head_];
    head_ = (head_ + 1) % ring_.size();
    count_ = count - 1;
    return true;
}

void TSweepQueue::Solve(const TTask& task) {
    try {
        task.run->Run();
    } catch (...) {
        Lock();
        if (!failure_) {
            failure_ = std::current_exception();
        }
        Unlock();
    }
    --*task.pending;
    ++solves_;
    if (sleepingWaiters_ > 0) {
        solves_.notify_all();
    }
}

void TSweepQueue::Loop() {
    while (true) {
        TTask task;
        Lock();
        const bool taken = TakeLocked(task, nullptr);
        Unlock();
        if (taken) {
            // The wake-ups of a post go from thread to thread, so that the
            // poster wakes one only.
            if (count_ > 0 && sleepingWorkers_ > 0) {
                ++posts_;
                posts_.notify_one();
            }
            Solve(task);
            continue;
        }
        if (stopping_) {
            return;
        }
        if (PollFor([this] { return count_ > 0 || stopping_; })) {
            continue;
        }
        // A post after this load changes posts_, so the wait returns at once.
        const std::uint32_t seen = posts_;
        ++sleepingWorkers_;
        if (count_ == 0 && !stopping_) {
            posts_.wait(seen);
        }
        --sleepingWorkers_;
    }
}

void TSweepQueue::Post(TSweepTask& run, std::atomic<int>& pending, bool urgent) {
    TSweepTask* const one[] = {&run};
    Post(one, pending, urgent);
}

void TSweepQueue::Post(std::span<TSweepTask* const> tasks, std::atomic<int>& pending,
                       bool urgent) {
    if (tasks.empty()) {
        return;
    }
    pending += static_cast<int>(tasks.size());
    // All that fit go in under one lock; the rest are run here.
    Lock();
    const std::size_t count = count_;
    const std::size_t queued =
        threads_.empty() ? 0 : std::min(tasks.size(), ring_.size() - count);
    for (std::size_t k = 0; k < queued; ++k) {
        if (urgent) {
            // To the head in reverse, so that they are taken in order.
            head_ = (head_ + ring_.size() - 1) % ring_.size();
            ring_[head_] = {tasks[queued - 1 - k], &pending};
        } else {
            ring_[(head_ + count + k) % ring_.size()] = {tasks[k], &pending};
        }
    }
    count_ = count + queued;
    Unlock();
    if (queued > 0) {
        ++posts_;
        if (sleepingWorkers_ > 0) {
            posts_.notify_one();
        }
    }
    for (std::size_t k = queued; k < tasks.size(); ++k) {
        Solve({tasks[k], &pending});
    }
}

void TSweepQueue::Wait(const std::atomic<int>& pending) {
    // A task of the step may post further ones (the rests of its sweeps):
    // every post is looked at for them.
    while (pending > 0) {
        const std::uint32_t posted = posts_;
        TTask task;
        Lock();
        bool own = TakeLocked(task, &pending);
        if (!own) {
            own = TakeLocked(task, nullptr);
        }
        Unlock();
        if (own) {
            Solve(task);
            continue;
        }
        if (PollFor([&] { return pending == 0 || posts_ != posted; })) {
            continue;
        }
        // A task that posts does so before it is counted as solved.
        const std::uint32_t seen = solves_;
        ++sleepingWaiters_;
        if (pending > 0 && posts_ == posted) {
            solves_.wait(seen);
        }
        --sleepingWaiters_;
    }
    Lock();
    std::exception_ptr failure;
    std::swap(failure, failure_);
    Unlock();
    if (failure) {
        std::rethrow_exception(failure);
    }
}
