// bindings/signal_wake.h — SignalWake: a pipe whose every byte wakes one
// thread's message wait.
//
// The UI thread sleeps in GetMessageW, where no Python code runs, so a signal
// would wait there unhandled. While it sleeps, Python's C-level signal
// handler is pointed at this pipe (its wakeup fd, see run_wait.h); it writes
// the signal number there, and a small watcher thread that reads the pipe
// posts WM_NULL to the sleeping thread. The wait returns, and the loop takes
// the interpreter lock and runs the signal's Python handler.
//
// Only what Win32 offers crosses to the UI thread (PostThreadMessageW), so
// the same design serves both backends and Windows; the pipe is a CRT pipe
// there and a POSIX pipe elsewhere.
#pragma once

#include <thread>

#include "platform/win32_api.h"

namespace orvalume::bindings {

class SignalWake {
public:
    // Opens the pipe and starts the watcher; the calling thread is the one
    // woken. Without a pipe (write_fd() is -1) nothing is started.
    SignalWake();
    // Closes the write end, which ends the watcher, then the read end.
    ~SignalWake();
    SignalWake(const SignalWake&) = delete;
    SignalWake& operator=(const SignalWake&) = delete;

    // The end to hand to the signal handler: a file descriptor whose writes
    // never block; -1 when the pipe could not be opened.
    int write_fd() const { return write_fd_; }

private:
    void watch();

    DWORD thread_;
    int read_fd_ = -1;
    int write_fd_ = -1;
    std::thread watcher_;
};

}  // namespace orvalume::bindings
