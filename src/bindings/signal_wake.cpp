// bindings/signal_wake.cpp — the wake pipe of SignalWake, its watcher
// thread, and the few calls that differ between a CRT and a POSIX pipe.
#include "bindings/signal_wake.h"

#include <cerrno>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#endif

namespace orvalume::bindings {

namespace {

#ifdef _WIN32

// A CRT pipe, not inherited by child processes; its write end does not
// block (a full pipe drops the byte, which is harmless: a wake-up is queued).
bool open_pipe(int& read_fd, int& write_fd) {
    int fds[2] = {-1, -1};
    if (_pipe(fds, 256, _O_BINARY | _O_NOINHERIT) != 0) return false;
    DWORD mode = PIPE_READMODE_BYTE | PIPE_NOWAIT;
    SetNamedPipeHandleState(reinterpret_cast<HANDLE>(_get_osfhandle(fds[1])), &mode, nullptr, nullptr);
    read_fd = fds[0];
    write_fd = fds[1];
    return true;
}

int read_some(int fd, char* buffer, unsigned size) { return _read(fd, buffer, size); }
void close_fd(int fd) { _close(fd); }
void keep_signals_away() {}

#else

bool open_pipe(int& read_fd, int& write_fd) {
    int fds[2] = {-1, -1};
    if (::pipe(fds) != 0) return false;
    for (int fd : fds) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    // Written from a signal handler: it must never block.
    ::fcntl(fds[1], F_SETFL, ::fcntl(fds[1], F_GETFL) | O_NONBLOCK);
    read_fd = fds[0];
    write_fd = fds[1];
    return true;
}

int read_some(int fd, char* buffer, unsigned size) { return static_cast<int>(::read(fd, buffer, size)); }
void close_fd(int fd) { ::close(fd); }

// Signals are delivered to the process's other threads: the watcher only
// ever sees what the handler wrote.
void keep_signals_away() {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);
}

#endif

}  // namespace

SignalWake::SignalWake() : thread_(GetCurrentThreadId()) {
    if (!open_pipe(read_fd_, write_fd_)) {
        read_fd_ = write_fd_ = -1;
        return;
    }
    watcher_ = std::thread([this] { watch(); });
}

SignalWake::~SignalWake() {
    if (write_fd_ >= 0) close_fd(write_fd_);  // the watcher reads the end of the pipe and stops
    if (watcher_.joinable()) watcher_.join();
    if (read_fd_ >= 0) close_fd(read_fd_);
}

void SignalWake::watch() {
    keep_signals_away();
    char bytes[64];
    for (;;) {
        const int got = read_some(read_fd_, bytes, sizeof bytes);
        if (got > 0) {
            // WM_NULL does nothing when dispatched: it only ends the wait.
            PostThreadMessageW(thread_, WM_NULL, 0, 0);
        } else if (got == 0 || errno != EINTR) {
            return;  // the write end was closed (or the pipe failed)
        }
    }
}

}  // namespace orvalume::bindings
