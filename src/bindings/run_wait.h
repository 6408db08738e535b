// bindings/run_wait.h — RunWait: what App.run installs, for the length of the
// run, around the engine's waits for window messages.
//
// The engine calls the App's message-wait hook only when no message is
// queued, i.e. when the UI thread is about to sleep. The hook gives up the
// interpreter lock for that sleep, so that other Python threads and
// background tasks run, and takes it back before the engine goes on.
//
// On the main thread the sleep also ends on a signal: Python's wakeup fd
// points at a SignalWake pipe during the sleep (the previous fd is restored
// afterwards, with the default warn_on_full_buffer), and the signal's Python handler runs as soon as the lock is
// back. An error it raises (KeyboardInterrupt for Ctrl+C) leaves the wait and
// ends the run as an error of the run: App.run raises it once every window is
// closed.
#pragma once

#include <memory>

#include <pybind11/pybind11.h>

#include "core/app.h"

namespace orvalume::bindings {

class SignalWake;

class RunWait {
public:
    explicit RunWait(core::App& app);
    // Puts the App's previous hook back.
    ~RunWait();
    RunWait(const RunWait&) = delete;
    RunWait& operator=(const RunWait&) = delete;

private:
    BOOL wait(const std::function<BOOL()>& get_message);

    core::App& app_;
    core::App::MessageWait previous_;
    // Only on the main thread, where Python runs its signal handlers.
    std::unique_ptr<SignalWake> signals_;
    pybind11::object set_wakeup_fd_;  // signal.set_wakeup_fd, with signals_
};

}  // namespace orvalume::bindings
