// async/async_executor.h — the App's background tasks: one new thread per
// scheduled piece of work. A running worker is kept in the executor's list;
// a finished one takes itself out and is joined soon after (by the next
// worker to finish, or by wait_all), so an executor holds the threads that
// run and at most one that has just ended, however many tasks it ran.
//
// wait_all joins every worker except the calling thread itself: an App may be
// destroyed from inside one of its own tasks (the task dropped the last
// reference to it), and joining that thread would wait for itself. That worker
// is detached instead (it owns its work and finishes on its own), and
// owner_gone() tells the work, on that thread, that its owner no longer exists.
//
// wait_for_running_tasks waits for the work of every executor in the process,
// for a program that must not end while a task still runs.
#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <mutex>
#include <thread>

namespace orvalume::async {

class AsyncExecutor {
public:
    AsyncExecutor() = default;
    AsyncExecutor(const AsyncExecutor&) = delete;
    AsyncExecutor& operator=(const AsyncExecutor&) = delete;
    ~AsyncExecutor();

    // Starts one new thread that runs `work`. An error thrown by `work` is
    // dropped on the worker. Throws std::system_error when the thread cannot
    // be started; then nothing is kept and `work` is dropped.
    void schedule(std::function<void()> work);

    // Waits for every scheduled thread in scheduling order (tasks scheduled
    // meanwhile included), then forgets them.
    void wait_all();

    // Threads started and not yet joined: the running ones, and the last one
    // that finished.
    std::size_t task_count() const;

    // True on a worker thread whose executor ran wait_all on that same thread
    // (its owner was destroyed from inside the work): the work must not touch
    // its owner any more.
    static bool owner_gone();

    // Blocks until no work of any executor is running (the calling thread's
    // own, when it is a worker, excepted). Work scheduled while it waits is
    // waited for too.
    static void wait_for_running_tasks();
    // Work of every executor that has been scheduled and has not yet ended.
    static std::size_t running_tasks();

private:
    using Worker = std::list<std::thread>::iterator;

    // The worker thread's body: runs and destroys `work`, then finish().
    void run(Worker self, std::function<void()> work);
    // Hands the worker's own thread to finished_, takes its node out, and
    // joins the worker that finished before it.
    void finish(Worker self) noexcept;

    mutable std::mutex mutex_;
    std::list<std::thread> running_;  // one node per running worker, in scheduling order
    std::thread finished_;            // the last worker that ended, not yet joined
};

}  // namespace orvalume::async
