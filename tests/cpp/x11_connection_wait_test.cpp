// x11_connection_wait_test.cpp — the message loop's sleep on a real X
// connection (a private Xvfb): it never sleeps on an event the connection
// has received already, wherever the event is held (still on the socket, in
// Xlib's queue after a round trip, in xcb's after a long write), and the
// requests made before it reach the server while it sleeps.
// GoogleTest before Xlib, whose None and Bool macros it would trip over.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "private_x_server.h"
#include "x11/x11_connection.h"

namespace orvalume::testing {
namespace {

using wincompat::x11::X11Connection;
using namespace std::chrono_literals;

constexpr long kMark = 0x5eed;
// Far longer than any of these waits may take: a wait that ends only at its
// timeout slept on an event it had.
constexpr int kLongTimeoutMs = 5000;

bool socket_readable(Display* display, int timeout_ms) {
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    return ::poll(&fd, 1, timeout_ms) == 1;
}

class X11ConnectionWait : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server_ = std::make_unique<PrivateXServer>(); }
    static void TearDownTestSuite() { server_.reset(); }

    void SetUp() override {
        if (server_->display().empty()) GTEST_SKIP() << "no Xvfb could be started";
        connection_ = X11Connection::open(server_->display().c_str());
        other_ = XOpenDisplay(server_->display().c_str());
        ASSERT_TRUE(connection_ && other_);
        display_ = connection_->display();
        window_ = XCreateSimpleWindow(display_, connection_->root(), 0, 0, 40, 30, 0, 0, 0);
        XSync(display_, False);
    }
    void TearDown() override {
        if (other_) XCloseDisplay(other_);
        if (display_) XDestroyWindow(display_, window_);
        connection_.reset();
    }

    // Another client sends our window a client message; returns once it has
    // reached our socket.
    void receive_client_message() {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window_;
        event.xclient.message_type = XInternAtom(other_, "ORVALUME_TEST_MARK", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = kMark;
        XSendEvent(other_, window_, False, 0, &event);
        XSync(other_, False);
        ASSERT_TRUE(socket_readable(display_, 2000)) << "the event never reached the socket";
    }

    // Takes the events after a wait as the backend's pump does; true when
    // the client message is among them.
    bool take_client_message(bool socket_readable_after_wait) {
        bool found = false;
        while (connection_->pending(socket_readable_after_wait) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            found = found || (event.type == ClientMessage && event.xclient.data.l[0] == kMark);
        }
        return found;
    }

    static inline std::unique_ptr<PrivateXServer> server_;
    std::unique_ptr<X11Connection> connection_;
    Display* display_ = nullptr;
    Display* other_ = nullptr;
    ::Window window_ = 0;
};

enum class HeldIn { socket, xlib_queue, xcb_queue };

struct HeldCase {
    const char* name;
    HeldIn held;
};

class X11ConnectionWaitHeld : public X11ConnectionWait, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(X11ConnectionWaitHeld, AnEventReceivedBeforeTheWaitEndsItAtOnce) {
    receive_client_message();
    switch (GetParam().held) {
        case HeldIn::socket:
            break;
        case HeldIn::xlib_queue:
            // A round trip reads the event into Xlib's queue.
            XSync(display_, False);
            ASSERT_EQ(XEventsQueued(display_, QueuedAlready), 1);
            break;
        case HeldIn::xcb_queue: {
            // Data too long for Xlib's buffer is written at once, and xcb
            // reads what is readable while it writes: the event lands in
            // xcb's queue, which neither Xlib's count nor poll() sees.
            const std::vector<unsigned char> data(64 * 1024, 'x');
            XChangeProperty(display_, window_, XA_STRING, XA_STRING, 8, PropModeReplace, data.data(),
                            static_cast<int>(data.size()));
            ASSERT_EQ(XEventsQueued(display_, QueuedAlready), 0);
            break;
        }
    }
    if (GetParam().held != HeldIn::socket) {
        ASSERT_FALSE(socket_readable(display_, 0)) << "the event was not read";
    }

    const auto start = std::chrono::steady_clock::now();
    const bool readable = connection_->wait(kLongTimeoutMs);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s) << "slept on an event it had";
    EXPECT_TRUE(take_client_message(readable));
}

INSTANTIATE_TEST_SUITE_P(Held, X11ConnectionWaitHeld,
                         ::testing::Values(HeldCase{"OnTheSocket", HeldIn::socket},
                                           HeldCase{"InXlibsQueue", HeldIn::xlib_queue},
                                           HeldCase{"InXcbsQueue", HeldIn::xcb_queue}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(X11ConnectionWait, RequestsMadeBeforeEachWaitReachTheServerDuringIt) {
    const Atom property = XInternAtom(display_, "ORVALUME_TEST_TEXT", False);
    XSync(display_, False);
    auto seen_by_the_other_client = [&]() -> std::string {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* bytes = nullptr;
        XGetWindowProperty(other_, window_, property, 0, 64, False, XA_STRING, &type, &format, &count, &after,
                           &bytes);
        std::string text = bytes ? std::string(reinterpret_cast<char*>(bytes), count) : std::string();
        if (bytes) XFree(bytes);
        return text;
    };
    // Two frames' worth: the second request comes after a wait that flushed.
    for (const char* text : {"first", "second"}) {
        XChangeProperty(display_, window_, property, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(text), static_cast<int>(std::strlen(text)));
        connection_->wait(50);
        EXPECT_EQ(seen_by_the_other_client(), text);
    }
}

}  // namespace
}  // namespace orvalume::testing
