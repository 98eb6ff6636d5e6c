#pragma once
// Handing work to the user-interface thread. A worker thread that needs the
// user interface (a message dialog) queues a request with Synchronize and
// waits; the user-interface thread serves the queue from its event loop (the
// Qt side installs a wake-up that posts CheckSynchronize into the loop) and
// from every wait on a worker (WaitFor), so a user-interface thread that waits
// for the very worker that asks never deadlocks.

#include <chrono>
#include <functional>
#include <thread>

namespace MainThread {

// The user-interface thread: the thread that started the program, or the one
// last given here (the program sets the thread of its application object).
void SetMainThread(std::thread::id id = std::this_thread::get_id());
bool IsMainThread();

// Runs work on the user-interface thread and returns when it has run; an
// exception it throws is thrown again here. On that thread it runs at once.
void Synchronize(const std::function<void()>& work);

// On the user-interface thread: runs every queued request, after waiting up to
// timeout for one when none is queued. Returns true when one ran. Requests made
// by a request (a dialog shown from a dialog) run in a later call.
bool CheckSynchronize(std::chrono::milliseconds timeout = std::chrono::milliseconds(0));

// Called on the requesting thread after each queued request, to wake the
// user-interface thread's event loop; empty by default.
void SetWakeMainThread(std::function<void()> wake);

// On the user-interface thread: waits until done() is true, serving queued
// requests meanwhile. Use it in place of a bare join of a worker that may ask
// for a message dialog.
void WaitFor(const std::function<bool()>& done);

}  // namespace MainThread
