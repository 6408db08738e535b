// bindings/run_wait.h — RunWait: what App.run installs, for the length of the
// run, around the engine's waits for window messages.
//
// The engine calls the App's message-wait hook only when no message is
// queued, i.e. when the UI thread is about to sleep. The hook gives up the
// interpreter lock for that sleep, so that other Python threads and
// background tasks run, and takes it back before the engine goes on.
//
// On the main thread the sleep also ends on a signal: for the length of the
// run Python's wakeup fd points at a SignalWake pipe (set once when the run
// starts, so a wait costs no call into Python and no system call of its own),
// and the signal's Python handler runs as soon as the lock is back. An error
// it raises (KeyboardInterrupt for Ctrl+C) leaves the wait and ends the run as
// an error of the run: App.run raises it once every window is closed.
//
// The program's own wakeup fd is set aside meanwhile and put back when the
// run ends (with the default warn_on_full_buffer); one the program sets
// during the run is kept instead. Until the run ends, signal numbers reach
// the run's pipe only; the Python handlers run as always. After the program
// replaces the run's fd, a signal is handled when the next frame ends the
// wait.
#pragma once

#include <memory>

#include <pybind11/pybind11.h>

#include "core/app.h"

namespace orvalume::bindings {

class SignalWake;

class RunWait {
public:
    explicit RunWait(core::App& app);
    // Puts the App's previous hook and the program's wakeup fd back.
    ~RunWait();
    RunWait(const RunWait&) = delete;
    RunWait& operator=(const RunWait&) = delete;

private:
    BOOL wait(const std::function<BOOL()>& get_message);
    void restore_wakeup_fd() noexcept;

    core::App& app_;
    core::App::MessageWait previous_;
    // Only on the main thread, where Python runs its signal handlers.
    std::unique_ptr<SignalWake> signals_;
    int previous_wakeup_fd_ = -1;  // the program's, while signals_ is armed
};

}  // namespace orvalume::bindings
