// x11/x11_connection.h — the process's connection to the X server.
//
// Opens the display (after XInitThreads, so several threads may call Xlib),
// interns the atoms, opens the input method and checks for MIT-SHM. wait()
// sleeps until the connection has events, the calling thread is woken
// (thread_waker.h) or the timeout passes: the message loop's one sleep.
//
// Reading the socket costs a system call even when nothing came, so the
// connection reads it only when it can hold something: when the wait's poll()
// found it readable, or when it was last looked at a while ago (the loop has
// been busy since). What Xlib holds already is always taken; before a sleep
// the requests made since the last sleep are sent (XFlush, which also takes
// into Xlib's queue the events xcb read while it wrote), and the wait does not
// sleep while Xlib holds events, so nothing that was read is left behind.
#pragma once

#include <X11/Xlib.h>

#include <atomic>
#include <chrono>
#include <memory>

#include "x11/atoms.h"

namespace wincompat::x11 {

class X11Connection {
public:
    struct Key {};  // only open() constructs
    X11Connection(Key, Display* display);

    // Null when no display can be opened (DISPLAY unset or unreachable).
    static std::unique_ptr<X11Connection> open(const char* display_name = nullptr);
    ~X11Connection();
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    Display* display() const { return display_; }
    int screen() const { return screen_; }
    ::Window root() const { return root_; }
    Visual* visual() const { return visual_; }
    int depth() const { return depth_; }
    const Atoms& atoms() const { return atoms_; }
    XIM input_method() const { return input_method_; }
    bool has_shm() const { return has_shm_; }
    int screen_width() const;
    int screen_height() const;

    // Returns at once when Xlib holds events, else when the socket is
    // readable, the calling thread is woken, or after timeout_ms (negative:
    // no timeout). True when the socket is readable (or broken): only then is
    // reading it worth a system call.
    bool wait(int timeout_ms);

    // How many events XNextEvent can take without waiting: those Xlib holds
    // and, with `read_socket`, also those that have reached the socket
    // (flushing first, as XPending does).
    int pending(bool read_socket);
    // True when the socket was last looked at (by a wait or a read) long
    // enough ago that input may have come since.
    bool socket_look_due() const;

private:
    void note_socket_looked_at();
    // Sends the requests made since the last flush, if any.
    void flush_new_requests();

    Display* display_ = nullptr;
    int screen_ = 0;
    ::Window root_ = 0;
    Visual* visual_ = nullptr;
    int depth_ = 0;
    Atoms atoms_;
    XIM input_method_ = nullptr;
    bool has_shm_ = false;
    // XNextRequest() when the output was last flushed: equal now means no
    // request was made, written or answered since.
    std::atomic<unsigned long> flushed_at_request_{0};
    // steady_clock ticks of the last look at the socket.
    std::atomic<std::chrono::steady_clock::rep> socket_looked_at_{0};
};

}  // namespace wincompat::x11
