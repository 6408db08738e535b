// async/async_executor.cpp — starting, waiting for and releasing worker threads.
#include "async/async_executor.h"

#include <utility>

namespace orvalume::async {

namespace {
// Set on a worker thread when its own executor was waited for (destroyed) from
// that thread; read by the work after it returns to the worker.
thread_local bool t_owner_gone = false;
}  // namespace

AsyncExecutor::~AsyncExecutor() { wait_all(); }

void AsyncExecutor::schedule(std::function<void()> work) {
    // Held until the new thread is recorded: a work that destroys the owner
    // at once waits in wait_all until then, and finds itself there.
    std::lock_guard lock(mutex_);
    // Room first (growing geometrically), so that nothing can fail after
    // the thread has started.
    if (tasks_.size() == tasks_.capacity()) tasks_.reserve(tasks_.empty() ? 8 : tasks_.capacity() * 2);
    std::packaged_task<void()> job([work = std::move(work)]() mutable { work(); });
    std::future<void> done = job.get_future();
    // The thread owns the job (and through it the work): it runs it, and the
    // job with its captured callables is destroyed on that thread.
    std::thread thread([job = std::move(job)]() mutable { job(); });
    tasks_.push_back(Task{std::move(thread), std::move(done)});
}

void AsyncExecutor::wait_all() {
    const std::thread::id self = std::this_thread::get_id();
    // Taken out under the lock and joined outside it; tasks that the joined
    // ones scheduled meanwhile are taken in the next round.
    for (;;) {
        std::vector<Task> tasks;
        {
            std::lock_guard lock(mutex_);
            tasks.swap(tasks_);
        }
        if (tasks.empty()) return;
        for (Task& task : tasks) {
            if (!task.thread.joinable()) continue;
            if (task.thread.get_id() == self) {
                // Destroyed from inside this very task: it cannot be joined
                // from here. It keeps running on its own and finishes
                // without us.
                t_owner_gone = true;
                task.thread.detach();
            } else {
                task.thread.join();
            }
        }
    }
}

bool AsyncExecutor::owner_gone() { return t_owner_gone; }

}  // namespace orvalume::async
