// bindings/background_task.h — the Python task of App.run_async as the engine
// runs it on a worker thread.
//
// The task lets go of its callable once it has run, so a task that refers to
// its App makes no lasting cycle; it is not reported to the collector, which
// must not clear a task that has yet to run.
//
// An error the task raises is reported the way Python reports an error that
// ends a thread nobody joins: through threading.excepthook, with None as the
// thread (the worker has no threading.Thread object). That hook, not
// sys.unraisablehook, is where Python sends the errors of its own threads,
// and where tools that watch threads (and the default hook, which prints the
// traceback and keeps quiet about SystemExit) look for them. A hook that
// fails in turn is reported through sys.unraisablehook. The error then goes
// on to the engine, which drops it and so does not post the completion
// callback.
#pragma once

#include <functional>

#include <pybind11/pybind11.h>

namespace orvalume::bindings {

std::function<void()> background_task(pybind11::function task);

}  // namespace orvalume::bindings
