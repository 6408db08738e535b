// bindings/exit_wait.cpp — the exit function that waits for every App's
// background tasks, and the refusal of tasks after it.
#include "bindings/exit_wait.h"

#include <stdexcept>

#include <pybind11/pybind11.h>

#include "async/async_executor.h"

namespace orvalume::bindings {

namespace py = pybind11;

namespace {

// Read and written with the interpreter lock held only.
bool g_tasks_closed = false;

void wait_for_tasks_at_exit() {
    // Tasks are started with the lock held, so once none runs while this
    // thread holds it, none can start before the door is closed below.
    while (async::AsyncExecutor::running_tasks() > 0) {
        py::gil_scoped_release unlocked;  // a task running Python code can finish
        async::AsyncExecutor::wait_for_running_tasks();
    }
    g_tasks_closed = true;
}

}  // namespace

void register_exit_wait() {
    py::module_::import("atexit").attr("register")(py::cpp_function(&wait_for_tasks_at_exit));
}

void require_tasks_allowed() {
    if (g_tasks_closed) throw std::runtime_error("can't start a background task at interpreter shutdown");
}

}  // namespace orvalume::bindings
