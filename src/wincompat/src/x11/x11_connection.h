// x11/x11_connection.h — the process's connection to the X server.
//
// Opens the display (after XInitThreads, so several threads may call Xlib),
// interns the atoms, opens the input method and checks for MIT-SHM. wait()
// sleeps until the connection has events, the calling thread is woken
// (thread_waker.h) or the timeout passes: the message loop's one sleep.
#pragma once

#include <X11/Xlib.h>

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

    // Returns when X events are queued or readable, when the calling thread
    // is woken, or after timeout_ms (negative: no timeout). True when X
    // input may be waiting.
    bool wait(int timeout_ms);

private:
    Display* display_ = nullptr;
    int screen_ = 0;
    ::Window root_ = 0;
    Visual* visual_ = nullptr;
    int depth_ = 0;
    Atoms atoms_;
    XIM input_method_ = nullptr;
    bool has_shm_ = false;
};

}  // namespace wincompat::x11
