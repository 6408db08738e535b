// bindings/exit_wait.h — the interpreter's exit waits for background tasks.
//
// Python waits at exit for the threads it did not mark as daemons; the
// worker threads of run_async are waited for in the same way. Importing the
// module registers an exit function (atexit) that, without the interpreter
// lock, waits until no task of any App runs, tasks started meanwhile
// included. From then on no task starts: the interpreter is about to be
// finalised, and a worker must not take its lock after that has begun.
#pragma once

namespace orvalume::bindings {

// Registers the exit function; called once, when the module is made.
void register_exit_wait();

// Throws std::runtime_error once the exit function has run. Called with the
// interpreter lock held, before a task is started.
void require_tasks_allowed();

}  // namespace orvalume::bindings
