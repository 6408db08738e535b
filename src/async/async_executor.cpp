// async/async_executor.cpp — starting, finishing, joining and releasing
// worker threads; the process-wide count of work that still runs.
#include "async/async_executor.h"

#include <atomic>
#include <utility>

#if defined(__GLIBCXX__)
#include <cxxabi.h>
#endif

namespace orvalume::async {

namespace {

// Set on a worker thread when its own executor was waited for (destroyed) from
// that thread; read by the worker after its work returns.
thread_local bool t_owner_gone = false;
// Set on a worker thread while its work runs.
thread_local bool t_in_work = false;

// Work of every executor that was scheduled and has not yet ended: counted
// before its thread starts, uncounted once the work and everything it held
// are gone.
std::atomic<std::size_t> g_running_work{0};

void work_ended() {
    t_in_work = false;
    g_running_work.fetch_sub(1);
    g_running_work.notify_all();
}

}  // namespace

AsyncExecutor::~AsyncExecutor() { wait_all(); }

void AsyncExecutor::schedule(std::function<void()> work) {
    // The node is made, and the lock held, before the thread starts: the
    // worker reaches its node (and whatever owns the executor) only through
    // this lock, so it always finds the node complete.
    std::lock_guard lock(mutex_);
    const Worker self = running_.emplace(running_.end());
    g_running_work.fetch_add(1);
    try {
        *self = std::thread(&AsyncExecutor::run, this, self, std::move(work));
    } catch (...) {
        running_.erase(self);
        g_running_work.fetch_sub(1);
        g_running_work.notify_all();
        throw;
    }
}

void AsyncExecutor::run(Worker self, std::function<void()> work) {
    t_in_work = true;
    // However the thread ends, it then leaves its node and is uncounted:
    // declared before `job`, so the job's callables are gone by then.
    struct Ending {
        AsyncExecutor& executor;
        Worker self;
        ~Ending() { executor.finish(self); }
    } ending{*this, self};
    std::function<void()> job = std::move(work);
    try {
        job();
#if defined(__GLIBCXX__)
    } catch (abi::__forced_unwind&) {
        // The thread is being ended (pthread_exit, cancellation): that
        // unwinding must go on.
        throw;
#endif
    } catch (...) {
        // The work's error ends here (whoever wants to see it reports it
        // inside the work).
    }
}

void AsyncExecutor::finish(Worker self) noexcept {
    if (t_owner_gone) {
        // wait_all ran on this thread: the executor no longer exists.
        work_ended();
        return;
    }
    std::thread previous;
    {
        std::lock_guard lock(mutex_);
        previous = std::exchange(finished_, std::move(*self));
        running_.erase(self);
    }
    work_ended();
    // Nothing of the executor is touched from here on: whoever joins this
    // thread (the next worker to finish, or wait_all) may destroy it.
    if (previous.joinable()) previous.join();
}

void AsyncExecutor::wait_all() {
    const std::thread::id self = std::this_thread::get_id();
    for (;;) {
        std::thread next;
        {
            std::lock_guard lock(mutex_);
            if (!running_.empty()) {
                const Worker first = running_.begin();
                if (first->get_id() == self) {
                    // Destroyed from inside this very task: it cannot be
                    // joined from here. It keeps running on its own and
                    // finishes without us.
                    t_owner_gone = true;
                    first->detach();
                    running_.erase(first);
                    continue;
                }
                // The worker erases its node itself before it ends.
                next = std::move(*first);
            } else if (finished_.joinable()) {
                next = std::move(finished_);
            } else {
                return;
            }
        }
        next.join();
    }
}

std::size_t AsyncExecutor::task_count() const {
    std::lock_guard lock(mutex_);
    return running_.size() + (finished_.joinable() ? 1 : 0);
}

bool AsyncExecutor::owner_gone() { return t_owner_gone; }

void AsyncExecutor::wait_for_running_tasks() {
    const std::size_t own = t_in_work ? 1 : 0;
    for (std::size_t now = g_running_work.load(); now > own; now = g_running_work.load()) {
        g_running_work.wait(now);
    }
}

std::size_t AsyncExecutor::running_tasks() { return g_running_work.load(); }

}  // namespace orvalume::async
