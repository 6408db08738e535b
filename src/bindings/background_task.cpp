// bindings/background_task.cpp — running a Python task once on a worker and
// reporting its error to threading.excepthook.
#include "bindings/background_task.h"

#include <utility>

#include "bindings/py_callback.h"

namespace orvalume::bindings {

namespace py = pybind11;

namespace {

// Takes the interpreter lock, builds threading.ExceptHookArgs from the error's type, value and
// traceback with None as the thread, and calls threading.excepthook with it. An error raised by
// the hook itself is handed to discard_as_unraisable, so it goes to sys.unraisablehook and never
// escapes.
void report_to_excepthook(py::error_already_set& error) {
    py::gil_scoped_acquire gil;
    try {
        py::module_ threading = py::module_::import("threading");
        py::object args = threading.attr("ExceptHookArgs")(
            py::make_tuple(error.type(), error.value(), error.trace(), py::none()));
        threading.attr("excepthook")(std::move(args));
    } catch (py::error_already_set& hook_error) {
        hook_error.discard_as_unraisable("threading.excepthook of a background task");
    }
}

// Wraps the callable as a run-once PyCallback, so the callable is let go once it has run. A Python
// error passes through the excepthook report before leaving.
class ReportingTask {
public:
    explicit ReportingTask(py::function task) : task_(PyCallback<>::once(std::move(task))) {}

    void operator()() const {
        try {
            task_();
        } catch (py::error_already_set& error) {
            report_to_excepthook(error);
            // Rethrown after the report, so the caller of the task still sees it fail.
            throw;
        }
    }

private:
    PyCallback<> task_;
};

}  // namespace

// The returned std::function holds a ReportingTask, so every call goes through the
// report-and-rethrow path.
std::function<void()> background_task(py::function task) { return ReportingTask(std::move(task)); }

}  // namespace orvalume::bindings
