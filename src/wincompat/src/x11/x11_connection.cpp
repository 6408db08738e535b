// x11/x11_connection.cpp — opening the display and the poll()-based wait.
#include "x11/x11_connection.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XShm.h>
#include <poll.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <thread>

#include "x11/error_trap.h"
#include "x11/thread_waker.h"

namespace wincompat::x11 {

std::unique_ptr<X11Connection> X11Connection::open(const char* display_name) {
    static const bool threads_ready = XInitThreads() != 0;
    if (!threads_ready) return nullptr;
    if (!display_name && !std::getenv("DISPLAY")) return nullptr;
    install_error_handler();  // before any connection: the default handler ends the process
    // A server that is there now and then refuses one connection attempt
    // (seen right after other clients went away): try a few times before
    // settling for no display.
    Display* display = nullptr;
    for (int attempt = 0; attempt < 3 && !display; ++attempt) {
        if (attempt) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        display = XOpenDisplay(display_name);
    }
    if (!display) return nullptr;
    return std::make_unique<X11Connection>(Key{}, display);
}

X11Connection::X11Connection(Key, Display* display)
    : display_(display),
      screen_(DefaultScreen(display)),
      root_(RootWindow(display, screen_)),
      visual_(DefaultVisual(display, screen_)),
      depth_(DefaultDepth(display, screen_)) {
    atoms_.intern(display_);
    has_shm_ = XShmQueryExtension(display_) == True;
    // Held keys repeat as presses alone (as on Windows), not release/press pairs.
    XkbSetDetectableAutoRepeat(display_, True, nullptr);

    // The input method needs the locale's character set; typed text is
    // read back as UTF-8 with Xutf8LookupString whatever the locale, but
    // XOpenIM refuses to work in the plain "C" locale's modifiers.
    if (!XSupportsLocale()) std::setlocale(LC_CTYPE, "C.UTF-8");
    XSetLocaleModifiers("");
    input_method_ = XOpenIM(display_, nullptr, nullptr, nullptr);
    if (!input_method_) {
        XSetLocaleModifiers("@im=none");
        input_method_ = XOpenIM(display_, nullptr, nullptr, nullptr);
    }
}

X11Connection::~X11Connection() {
    if (input_method_) XCloseIM(input_method_);
    XCloseDisplay(display_);
}

int X11Connection::screen_width() const { return DisplayWidth(display_, screen_); }
int X11Connection::screen_height() const { return DisplayHeight(display_, screen_); }

namespace {

// Input that reaches the socket while the loop is busy waits at most this
// long, plus the message being handled, before a paint or timer message
// would go ahead of it; right after a wait or a read there is nothing new to
// look for.
constexpr auto kSocketLookInterval = std::chrono::milliseconds(1);

}  // namespace

void X11Connection::flush_new_requests() {
    const unsigned long next = XNextRequest(display_);
    if (next == flushed_at_request_.load(std::memory_order_relaxed)) return;
    XFlush(display_);
    flushed_at_request_.store(next, std::memory_order_relaxed);
}

void X11Connection::note_socket_looked_at() {
    socket_looked_at_.store(std::chrono::steady_clock::now().time_since_epoch().count(), std::memory_order_relaxed);
}

bool X11Connection::socket_look_due() const {
    const std::chrono::steady_clock::duration since_epoch(socket_looked_at_.load(std::memory_order_relaxed));
    return std::chrono::steady_clock::now().time_since_epoch() - since_epoch >= kSocketLookInterval;
}

int X11Connection::pending(bool read_socket) {
    if (!read_socket) return XEventsQueued(display_, QueuedAlready);
    const int count = XPending(display_);
    if (count == 0) note_socket_looked_at();  // read to the end
    return count;
}

bool X11Connection::wait(int timeout_ms) {
    // Requests made since the last sleep (the frame's) go out; any events xcb
    // read meanwhile are in Xlib's queue afterwards, where poll() cannot see them.
    flush_new_requests();
    if (XEventsQueued(display_, QueuedAlready) > 0) return false;
    pollfd fds[2] = {
        {ConnectionNumber(display_), POLLIN, 0},
        {current_thread_wake_fd(), POLLIN, 0},
    };
    const nfds_t count = fds[1].fd >= 0 ? 2 : 1;
    int result;
    do {
        result = ::poll(fds, count, timeout_ms < 0 ? -1 : timeout_ms);
    } while (result < 0 && errno == EINTR);
    note_socket_looked_at();
    if (count == 2 && (fds[1].revents & POLLIN)) drain_current_thread_wake_fd();
    return result > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR));
}

}  // namespace wincompat::x11
