// x11/x11_window.cpp — creating the X window and setting its properties.
#include "x11/x11_window.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <algorithm>

#include "x11/x11_connection.h"

namespace wincompat::x11 {
namespace {

// Events every window selects; the constructor adds whatever the input context needs filtered.
constexpr long event_mask = ExposureMask | StructureNotifyMask | KeyPressMask | KeyReleaseMask |
                            ButtonPressMask | ButtonReleaseMask | PointerMotionMask | EnterWindowMask |
                            LeaveWindowMask | FocusChangeMask | PropertyChangeMask;

// _NET_WM_STATE client message actions.
constexpr long net_wm_state_remove = 0;
// Values for the first data word of a _NET_WM_STATE client message.
constexpr long net_wm_state_add = 1;

}  // namespace

X11Window::X11Window(X11Connection& connection, const std::string& title_utf8, std::optional<POINT> position,
                     int width, int height)
    : connection_(connection) {
    Display* display = connection_.display();
    XSetWindowAttributes attributes{};
    attributes.background_pixmap = None;  // the first frame paints everything; no flash of a background
    // NorthWestGravity keeps the existing contents at the top-left on a resize, so only newly
    // exposed area is left unpainted.
    attributes.bit_gravity = NorthWestGravity;
    attributes.event_mask = event_mask;
    // Without a position the window is created at 0,0, but the hints below then carry no
    // USPosition.
    const POINT at = position.value_or(POINT{0, 0});
    // Non-positive sizes become 1 because X does not accept zero-sized windows.
    window_ = XCreateWindow(display, connection_.root(), at.x, at.y,
                            static_cast<unsigned>(width > 0 ? width : 1), static_cast<unsigned>(height > 0 ? height : 1),
                            0, CopyFromParent, InputOutput, CopyFromParent,
                            CWBackPixmap | CWBitGravity | CWEventMask, &attributes);
    // On failure the window stays 0 and no property is set; valid() reports this.
    if (!window_) return;
    const Atoms& atoms = connection_.atoms();

    // With WM_DELETE_WINDOW listed, a close request from the window manager arrives as a client
    // message on this window.
    Atom protocols[] = {atoms.WM_DELETE_WINDOW};
    XSetWMProtocols(display, window_, protocols, 1);

    XClassHint class_hint{const_cast<char*>("orvalume"), const_cast<char*>("Orvalume")};
    XWMHints wm_hints{};
    // InputHint True asks the window manager to give this window keyboard focus.
    wm_hints.flags = InputHint | StateHint;
    wm_hints.input = True;
    wm_hints.initial_state = NormalState;
    // Also sets WM_CLIENT_MACHINE, which makes _NET_WM_PID meaningful.
    XSetWMProperties(display, window_, nullptr, nullptr, nullptr, 0, nullptr, &wm_hints, &class_hint);
    // _NET_WM_PID is a format-32 CARDINAL, so it is passed as a C long.
    const long pid = static_cast<long>(::getpid());
    XChangeProperty(display, window_, atoms._NET_WM_PID, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    XSizeHints hints{};
    // USPosition is set only for a caller-chosen position. Otherwise the hints stay empty and the
    // window manager places the window.
    if (position) {
        hints.flags = USPosition;
        hints.x = at.x;
        hints.y = at.y;
    }
    XSetWMNormalHints(display, window_, &hints);
    set_title(title_utf8);

    // An input context exists only when the connection has an input method. PreeditNothing and
    // StatusNothing leave all composing to the input method.
    if (XIM im = connection_.input_method()) {
        input_context_ = XCreateIC(im, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow, window_,
                                   XNFocusWindow, window_, nullptr);
        if (input_context_) {
            unsigned long filter_events = 0;
            XGetICValues(input_context_, XNFilterEvents, &filter_events, nullptr);
            // Events the input method needs are added to the window's own mask; otherwise
            // XFilterEvent would never see them.
            XSelectInput(display, window_, event_mask | static_cast<long>(filter_events));
        }
    }
}

X11Window::~X11Window() {
    if (input_context_) XDestroyIC(input_context_);
    if (window_) {
        XDestroyWindow(connection_.display(), window_);
        XFlush(connection_.display());
    }
}

void X11Window::set_title(const std::string& title_utf8) {
    Display* display = connection_.display();
    const Atoms& atoms = connection_.atoms();
    const auto* bytes = reinterpret_cast<const unsigned char*>(title_utf8.data());
    const int length = static_cast<int>(title_utf8.size());
    XChangeProperty(display, window_, atoms._NET_WM_NAME, atoms.UTF8_STRING, 8, PropModeReplace, bytes, length);
    // WM_NAME carries the same UTF-8 bytes for window managers that read only that property.
    XChangeProperty(display, window_, XA_WM_NAME, atoms.UTF8_STRING, 8, PropModeReplace, bytes, length);
    XChangeProperty(display, window_, atoms._NET_WM_ICON_NAME, atoms.UTF8_STRING, 8, PropModeReplace,
                    bytes, length);
}

void X11Window::set_size_hints(bool resizable, const SizeLimits& limits, int width, int height) {
    XSizeHints hints{};
    long supplied = 0;
    // The current hints are read first so that other fields, such as USPosition, survive. Only the
    // min and max flags are cleared and then rebuilt.
    XGetWMNormalHints(connection_.display(), window_, &hints, &supplied);
    hints.flags &= ~(PMinSize | PMaxSize);
    if (!resizable) {
        hints.flags |= PMinSize | PMaxSize;
        // A fixed size is expressed as equal minimum and maximum.
        hints.min_width = hints.max_width = width;
        hints.min_height = hints.max_height = height;
    } else {
        if (limits.min_width > 0 || limits.min_height > 0) {
            hints.flags |= PMinSize;
            // A limit given for one dimension only leaves the other minimum at 1.
            hints.min_width = limits.min_width > 0 ? limits.min_width : 1;
            hints.min_height = limits.min_height > 0 ? limits.min_height : 1;
        }
        if (limits.max_width > 0 || limits.max_height > 0) {
            hints.flags |= PMaxSize;
            // X has no "unlimited" per dimension; the largest window size stands for it.
            hints.max_width = limits.max_width > 0 ? limits.max_width : 32767;
            hints.max_height = limits.max_height > 0 ? limits.max_height : 32767;
        }
    }
    XSetWMNormalHints(connection_.display(), window_, &hints);
}

void X11Window::set_fullscreen(bool fullscreen) {
    // Asking for the current state does nothing, so no message is sent twice.
    if (fullscreen == fullscreen_) return;
    fullscreen_ = fullscreen;
    Display* display = connection_.display();
    const Atoms& atoms = connection_.atoms();
    if (!mapped_) {
        // Before mapping, the window manager reads the state property.
        if (fullscreen) {
            // PropModeReplace leaves fullscreen as the only state listed on the window.
            XChangeProperty(display, window_, atoms._NET_WM_STATE, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&atoms._NET_WM_STATE_FULLSCREEN), 1);
        } else {
            XDeleteProperty(display, window_, atoms._NET_WM_STATE);
        }
    } else {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window_;
        event.xclient.message_type = atoms._NET_WM_STATE;
        event.xclient.format = 32;
        event.xclient.data.l[0] = fullscreen ? net_wm_state_add : net_wm_state_remove;
        event.xclient.data.l[1] = static_cast<long>(atoms._NET_WM_STATE_FULLSCREEN);
        event.xclient.data.l[3] = 1;  // source: a normal application
        // The request goes to the root window with the substructure masks, where the window
        // manager listens for it.
        XSendEvent(display, connection_.root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    }
    // Without a window manager nobody honours the state: cover the screen
    // ourselves (a managed window gets the same geometry from its manager).
    if (fullscreen) {
        XSizeHints hints{};
        long supplied = 0;
        XGetWMNormalHints(display, window_, &hints, &supplied);
        // The minimum and maximum size are dropped so that a fixed-size window can still grow to
        // the screen.
        hints.flags &= ~(PMinSize | PMaxSize);
        XSetWMNormalHints(display, window_, &hints);
        XMoveResizeWindow(display, window_, 0, 0, static_cast<unsigned>(connection_.screen_width()),
                          static_cast<unsigned>(connection_.screen_height()));
    }
    XFlush(display);
}

void X11Window::set_icon(int width, int height, const std::vector<std::uint32_t>& argb) {
    Display* display = connection_.display();
    const Atoms& atoms = connection_.atoms();
    // An invalid size, or too few pixels, removes the icon instead of setting a partial one.
    if (width <= 0 || height <= 0 || argb.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        XDeleteProperty(display, window_, atoms._NET_WM_ICON);
        return;
    }
    // Format-32 properties travel as C longs, whatever their width.
    std::vector<long> data;
    // Two words of width and height come first, followed by one word per pixel.
    data.reserve(2 + argb.size());
    data.push_back(width);
    data.push_back(height);
    // Our pixels are premultiplied; the property holds straight alpha.
    for (std::size_t i = 0; i < static_cast<std::size_t>(width) * static_cast<std::size_t>(height); ++i) {
        const std::uint32_t p = argb[i];
        const std::uint32_t a = p >> 24;
        // Example: a = 0x80 and c = 0x40 give (16320+64)/128 = 128. A channel above its alpha is
        // clamped to 255.
        auto straight = [a](std::uint32_t c) { return a == 0 ? 0u : std::min(255u, (c * 255 + a / 2) / a); };
        const std::uint32_t pixel = a << 24 | straight((p >> 16) & 0xFF) << 16 | straight((p >> 8) & 0xFF) << 8 |
                                    straight(p & 0xFF);
        data.push_back(static_cast<long>(pixel));
    }
    XChangeProperty(display, window_, atoms._NET_WM_ICON, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
}

void X11Window::set_accepts_drops(bool accept) {
    Display* display = connection_.display();
    const Atoms& atoms = connection_.atoms();
    if (accept) {
        // XdndAware holds the highest XDND protocol version accepted, here 5.
        const long version = 5;
        XChangeProperty(display, window_, atoms.XdndAware, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&version), 1);
    } else {
        XDeleteProperty(display, window_, atoms.XdndAware);
    }
}

void X11Window::show() {
    XMapRaised(connection_.display(), window_);
    // mapped_ is set at request time, without waiting for the server; set_fullscreen chooses
    // between the property and the client message by it.
    mapped_ = true;
    XFlush(connection_.display());
}

void X11Window::hide() {
    XUnmapWindow(connection_.display(), window_);
    // A managed window is withdrawn only through the synthetic unmap (ICCCM 4.1.4).
    XEvent event{};
    event.xunmap.type = UnmapNotify;
    event.xunmap.event = connection_.root();
    event.xunmap.window = window_;
    XSendEvent(connection_.display(), connection_.root(), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    // Once unmapped, set_fullscreen goes back to writing the state property directly.
    mapped_ = false;
    XFlush(connection_.display());
}

void X11Window::minimize() {
    // XIconifyWindow asks the window manager to iconify the window; mapped_ is left unchanged.
    XIconifyWindow(connection_.display(), window_, connection_.screen());
    XFlush(connection_.display());
}

void X11Window::move_resize(int x, int y, int width, int height) {
    // Same clamping to at least 1 as in the constructor.
    XMoveResizeWindow(connection_.display(), window_, x, y, static_cast<unsigned>(width > 0 ? width : 1),
                      static_cast<unsigned>(height > 0 ? height : 1));
    XFlush(connection_.display());
}

POINT X11Window::origin() const {
    ::Window child = 0;
    int x = 0, y = 0;
    // A round trip to the server that gives the top-left of the client area in root coordinates.
    XTranslateCoordinates(connection_.display(), window_, connection_.root(), 0, 0, &x, &y, &child);
    return POINT{x, y};
}

void X11Window::focus_input(bool focused) {
    // Without an input context there is nothing to focus, so this does nothing.
    if (!input_context_) return;
    if (focused) {
        XSetICFocus(input_context_);
    } else {
        XUnsetICFocus(input_context_);
    }
}

}  // namespace wincompat::x11
