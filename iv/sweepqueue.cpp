#include "iv/sweepqueue.h"

#include <utility>


TSweepQueue::TSweepQueue(int threads, std::size_t capacity) : ring_(capacity > 0 ? capacity : 1) {
    for (int t = 0; t < threads; ++t) {
        threads_.emplace_back([this] { Loop(); });
    }
}

TSweepQueue::~TSweepQueue() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    posted_.notify_all();
    for (std::thread& t : threads_) {
        t.join();
    }
}

void TSweepQueue::Solve(const TTask& task, std::unique_lock<std::mutex>& lock) {
    lock.unlock();
    std::exception_ptr failure;
    try {
        task.run->Run();
    } catch (...) {
        failure = std::current_exception();
    }
    lock.lock();
    if (failure && !failure_) {
        failure_ = failure;
    }
    --*task.pending;
    solved_.notify_all();
}

void TSweepQueue::Loop() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        posted_.wait(lock, [this] { return stopping_ || count_ > 0; });
        if (stopping_) {
            return;
        }
        const TTask task = ring_[head_];
        head_ = (head_ + 1) % ring_.size();
        --count_;
        Solve(task, lock);
    }
}

void TSweepQueue::Post(TSweepTask& run, int& pending) {
    std::unique_lock<std::mutex> lock(mutex_);
    ++pending;
    if (count_ == ring_.size() || threads_.empty()) {
        Solve({&run, &pending}, lock);
        return;
    }
    ring_[(head_ + count_) % ring_.size()] = {&run, &pending};
    ++count_;
    lock.unlock();
    posted_.notify_one();
}

void TSweepQueue::Wait(const int& pending) {
    std::unique_lock<std::mutex> lock(mutex_);
    while (pending > 0) {
        // A task of this step that no worker has taken yet: to the head, and
        // done here.
        std::size_t k = 0;
        while (k < count_ && ring_[(head_ + k) % ring_.size()].pending != &pending) {
            ++k;
        }
        if (k < count_) {
            std::swap(ring_[head_], ring_[(head_ + k) % ring_.size()]);
            const TTask task = ring_[head_];
            head_ = (head_ + 1) % ring_.size();
            --count_;
            Solve(task, lock);
        } else {
            solved_.wait(lock);
        }
    }
    if (failure_) {
        std::exception_ptr failure;
        std::swap(failure, failure_);
        std::rethrow_exception(failure);
    }
}
