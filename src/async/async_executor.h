// async/async_executor.h — the App's background tasks: one new thread per
// scheduled piece of work, each kept (with the future of its outcome) until
// wait_all, which the App's destructor calls.
//
// wait_all joins every worker except the calling thread itself: an App may be
// destroyed from inside one of its own tasks (the task dropped the last
// reference to it), and joining that thread would wait for itself. That worker
// is detached instead (it owns its work and finishes on its own), and
// owner_gone() tells the work, on that thread, that its owner no longer exists.
// A new worker may start running before schedule has recorded it; the list's
// mutex makes such a worker's wait_all wait until it is recorded.
#pragma once

#include <cstddef>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace orvalume::async {

class AsyncExecutor {
public:
    AsyncExecutor() = default;
    AsyncExecutor(const AsyncExecutor&) = delete;
    AsyncExecutor& operator=(const AsyncExecutor&) = delete;
    ~AsyncExecutor();

    // Starts one new thread that runs `work`. An error thrown by `work` is
    // stored in its future and never rethrown. Throws std::system_error when
    // the thread cannot be started; then nothing is kept and `work` is dropped.
    void schedule(std::function<void()> work);

    // Waits for every scheduled thread in scheduling order, then forgets them.
    void wait_all();

    // Tasks scheduled and not yet released by wait_all (finished ones included).
    std::size_t task_count() const {
        std::lock_guard lock(mutex_);
        return tasks_.size();
    }

    // True on a worker thread whose executor ran wait_all on that same thread
    // (its owner was destroyed from inside the work): the work must not touch
    // its owner any more.
    static bool owner_gone();

private:
    struct Task {
        std::thread thread;
        std::future<void> done;  // ready when the work returned or threw
    };
    mutable std::mutex mutex_;  // guards tasks_
    std::vector<Task> tasks_;
};

}  // namespace orvalume::async
