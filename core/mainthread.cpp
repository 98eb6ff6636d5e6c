/*
 * Runs work from other threads on the user-interface thread through one shared queue. Synchronize
 * queues a pointer to a request on its own stack and sleeps until CheckSynchronize has run the
 * work and marked it done; an exception travels back inside the request. One mutex guards the
 * queue, the wake-up and the thread id, and it is never held while work or the wake-up runs.
 */
#include "core/mainthread.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>

namespace MainThread {

namespace {

struct TRequest {
    const std::function<void()>* work;
    std::exception_ptr error;
    bool done = false;
};

struct TQueue {
    std::mutex mutex;
    std::condition_variable queued;    // a request arrived
    std::condition_variable finished;  // a request was served
    std::deque<TRequest*> requests;
    std::function<void()> wake;
    std::thread::id mainThread = std::this_thread::get_id();
};

TQueue& Queue() {
    static TQueue queue;
    return queue;
}

// Built during static initialisation, on the thread that starts the program.
[[maybe_unused]] const bool g_queueBuilt = (Queue(), true);

}  // namespace

void SetMainThread(std::thread::id id) {
    std::lock_guard<std::mutex> lock(Queue().mutex);
    Queue().mainThread = id;
}

// Takes the queue's mutex, which is not recursive, so it must not be called with that mutex held.
bool IsMainThread() {
    std::lock_guard<std::mutex> lock(Queue().mutex);
    return Queue().mainThread == std::this_thread::get_id();
}

void Synchronize(const std::function<void()>& work) {
    if (IsMainThread()) {
        work();
        return;
    }
    TQueue& q = Queue();
    TRequest request{&work, nullptr, false};
    std::function<void()> wake;
    {
        std::lock_guard<std::mutex> lock(q.mutex);
        q.requests.push_back(&request);
        // Copied under the lock and called after it is released, so the wake-up may itself call
        // functions that take the mutex.
        wake = q.wake;
    }
    q.queued.notify_all();
    if (wake) {
        wake();
    }
    std::unique_lock<std::mutex> lock(q.mutex);
    q.finished.wait(lock, [&] { return request.done; });
    if (request.error) {
        std::rethrow_exception(request.error);
    }
}

bool CheckSynchronize(std::chrono::milliseconds timeout) {
    TQueue& q = Queue();
    std::deque<TRequest*> batch;
    {
        std::unique_lock<std::mutex> lock(q.mutex);
        if (q.requests.empty() && timeout.count() > 0) {
            q.queued.wait_for(lock, timeout, [&] { return !q.requests.empty(); });
        }
        // Taking the whole queue at once lets the work run unlocked, and a request that arrives
        // meanwhile goes into the emptied queue.
        batch.swap(q.requests);
    }
    for (TRequest* request : batch) {
        try {
            (*request->work)();
        } catch (...) {
            request->error = std::current_exception();
        }
        {
            std::lock_guard<std::mutex> lock(q.mutex);
            // The error is stored before done is set. Once the mutex is released the waiting
            // thread may return and its request is gone, so request must not be used after this
            // block.
            request->done = true;
        }
        q.finished.notify_all();
    }
    return !batch.empty();
}

void SetWakeMainThread(std::function<void()> wake) {
    std::lock_guard<std::mutex> lock(Queue().mutex);
    Queue().wake = std::move(wake);
}

void WaitFor(const std::function<bool()>& done) {
    while (!done()) {
        // The end of a worker does not signal the queue, so the 10 ms limit is what brings done()
        // up for another test when no request arrives.
        CheckSynchronize(std::chrono::milliseconds(10));
    }
}

}  // namespace MainThread
