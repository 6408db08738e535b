// x11/thread_waker.cpp — the per-thread wake pipes and their registry.
#include "x11/thread_waker.h"

#include <fcntl.h>
#include <unistd.h>

#include <mutex>
#include <thread>
#include <unordered_map>

#include "wincompat/kernel32.h"

namespace wincompat::x11 {
namespace {

struct Pipe {
    int read_fd = -1;
    int write_fd = -1;
};

struct Registry {
    std::mutex mutex;
    std::unordered_map<DWORD, Pipe> pipes;  // by GetCurrentThreadId()
};

Registry& registry() {
    static Registry instance;
    return instance;
}

void write_byte(int fd) {
    const char byte = 1;
    // A full pipe already means "wake up"; EAGAIN is fine.
    [[maybe_unused]] auto written = ::write(fd, &byte, 1);
}

// Owns the calling thread's pipe; unregisters and closes it at thread exit.
class ThreadPipe {
public:
    ThreadPipe() : thread_(GetCurrentThreadId()) {
        int fds[2];
        if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) == 0) {
            pipe_ = {fds[0], fds[1]};
            std::lock_guard lock(registry().mutex);
            registry().pipes[thread_] = pipe_;
        }
    }
    ~ThreadPipe() {
        if (pipe_.read_fd < 0) return;
        {
            std::lock_guard lock(registry().mutex);
            registry().pipes.erase(thread_);
        }
        ::close(pipe_.read_fd);
        ::close(pipe_.write_fd);
    }
    ThreadPipe(const ThreadPipe&) = delete;
    ThreadPipe& operator=(const ThreadPipe&) = delete;
    int read_fd() const { return pipe_.read_fd; }

private:
    DWORD thread_;
    Pipe pipe_;
};

ThreadPipe& thread_pipe() {
    thread_local ThreadPipe pipe;
    return pipe;
}

}  // namespace

int current_thread_wake_fd() { return thread_pipe().read_fd(); }

void drain_current_thread_wake_fd() {
    const int fd = current_thread_wake_fd();
    if (fd < 0) return;
    char buffer[64];
    while (::read(fd, buffer, sizeof buffer) > 0) {
    }
}

void wake_thread(DWORD thread) {
    // A thread that posts to itself is not waiting: it looks at its queue
    // again before it sleeps, so a byte would only make that sleep end at once.
    if (thread == GetCurrentThreadId()) return;
    std::lock_guard lock(registry().mutex);
    auto it = registry().pipes.find(thread);
    if (it != registry().pipes.end()) write_byte(it->second.write_fd);
}

}  // namespace wincompat::x11
