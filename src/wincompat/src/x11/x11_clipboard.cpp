// x11/x11_clipboard.cpp — serving and reading the CLIPBOARD selection.
#include "x11/x11_clipboard.h"

#include <X11/Xatom.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "x11/error_trap.h"

namespace wincompat::x11 {
namespace {

// UTF-8 to Latin-1 for the STRING target; characters beyond U+00FF become '?'.
std::string to_latin1(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            ++i;
        } else if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size()) {
            // Lead bytes C2 and C3 cover U+0080 to U+00FF: the lead's low two bits are the top
            // bits of the result, so "é" (C3 A9) gives (3 << 6) | 0x29 = 0xE9.
            out.push_back(static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F)));
            i += 2;
        } else {
            // Any other lead byte, or a C2/C3 with no byte after it, becomes one '?', and its
            // continuation bytes are skipped so each character yields a single '?'.
            out.push_back('?');
            ++i;
            while (i < utf8.size() && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) ++i;
        }
    }
    return out;
}

// Each byte of 0x80 and above becomes two UTF-8 bytes, so 0xE9 gives C3 A9 and the output is at
// most twice the input.
std::string from_latin1(const std::string& latin1) {
    std::string out;
    for (unsigned char c : latin1) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

}  // namespace

std::unique_ptr<X11Clipboard> X11Clipboard::open() {
    // Without DISPLAY no connection is attempted at all.
    if (!std::getenv("DISPLAY")) return nullptr;
    Display* display = nullptr;
    for (int attempt = 0; attempt < 3 && !display; ++attempt) {  // as X11Connection::open
        if (attempt) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        display = XOpenDisplay(nullptr);
    }
    if (!display) return nullptr;
    // The constructor is public but needs a Key, so open() remains the way to build one with a
    // live display.
    return std::make_unique<X11Clipboard>(Key{}, display);
}

X11Clipboard::X11Clipboard(Key, Display* display) : display_(display) {
    atoms_.intern(display_);
    XSetWindowAttributes attributes{};
    attributes.event_mask = PropertyChangeMask;
    // A 1x1 InputOnly window, created unmapped, that owns the selection and receives answers;
    // PropertyChangeMask is what delivers the INCR chunks to on_property.
    window_ = XCreateWindow(display_, DefaultRootWindow(display_), -10, -10, 1, 1, 0, CopyFromParent, InputOnly,
                            CopyFromParent, CWEventMask, &attributes);
    XFlush(display_);
    // On failure both ends are -1: poke() then writes nothing, and poll() ignores the negative
    // descriptor.
    if (::pipe2(stop_pipe_, O_NONBLOCK | O_CLOEXEC) != 0) stop_pipe_[0] = stop_pipe_[1] = -1;
    // The thread starts last, once the window, atoms and pipe it uses exist.
    thread_ = std::thread([this] { run(); });
}

void X11Clipboard::poke() {
    if (stop_pipe_[1] < 0) return;
    const char byte = 1;
    // The pipe is non-blocking, so a full pipe makes the write fail instead of blocking; the bytes
    // already in it still wake the thread.
    [[maybe_unused]] auto written = ::write(stop_pipe_[1], &byte, 1);
}

X11Clipboard::~X11Clipboard() {
    // Set before the wake-up so that the thread, having drained the pipe, sees it and returns.
    stopping_ = true;
    poke();
    // Joined before the window and display go, because the thread uses both.
    if (thread_.joinable()) thread_.join();
    XDestroyWindow(display_, window_);
    XCloseDisplay(display_);
    for (int fd : stop_pipe_) {
        if (fd >= 0) ::close(fd);
    }
}

void X11Clipboard::run() {
    for (;;) {
        // Events already in Xlib's queue are handled first, because poll() only sees the socket.
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type == SelectionRequest) {
                serve(event.xselectionrequest);
            } else if (event.type == SelectionClear && event.xselectionclear.selection == atoms_.CLIPBOARD) {
                std::lock_guard lock(mutex_);
                owner_ = false;
            } else if (event.type == SelectionNotify) {
                on_notify(event.xselection);
            } else if (event.type == PropertyNotify) {
                on_property(event.xproperty);
            }
        }
        pollfd fds[2] = {{ConnectionNumber(display_), POLLIN, 0}, {stop_pipe_[0], POLLIN, 0}};
        // A poll error other than an interruption ends the thread.
        if (::poll(fds, 2, -1) < 0 && errno != EINTR) return;
        if (fds[1].revents & POLLIN) {
            char buffer[64];
            // All queued wake bytes are drained at once; without stopping_, a wake only leads back
            // to XPending.
            while (::read(stop_pipe_[0], buffer, sizeof buffer) > 0) {
            }
            if (stopping_) return;
        }
        // A broken connection ends the thread.
        if (fds[0].revents & (POLLHUP | POLLERR)) return;
    }
}

void X11Clipboard::serve(const XSelectionRequestEvent& request) {
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.time = request.time;
    // None tells the requestor the conversion was refused; it is replaced only once data has been
    // written.
    reply.property = None;
    // Obsolete requestors name no property; the target then doubles as one.
    const Atom property = request.property != None ? request.property : request.target;

    // Copied under the lock so that the Xlib calls below run without holding it.
    std::string text;
    bool owner;
    bool has_text;
    {
        std::lock_guard lock(mutex_);
        owner = owner_;
        has_text = has_text_;
        text = text_;
    }
    if (owner && request.selection == atoms_.CLIPBOARD) {
        if (request.target == atoms_.TARGETS) {
            const long targets[] = {static_cast<long>(atoms_.TARGETS), static_cast<long>(atoms_.UTF8_STRING),
                                    static_cast<long>(atoms_.TEXT), static_cast<long>(XA_STRING)};
            XChangeProperty(display_, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(targets), has_text ? 4 : 1);
            reply.property = property;
        } else if (has_text && (request.target == atoms_.UTF8_STRING || request.target == atoms_.TEXT ||
                                request.target == XA_STRING)) {
            // STRING receives Latin-1; TEXT and UTF8_STRING both receive UTF-8 typed UTF8_STRING.
            const bool latin1 = request.target == XA_STRING;
            const std::string data = latin1 ? to_latin1(text) : text;
            // Texts beyond one request would need an incremental transfer,
            // which is not offered: refuse rather than send a broken request.
            long max_words = XExtendedMaxRequestSize(display_);
            if (max_words == 0) max_words = XMaxRequestSize(display_);
            // The limit is in bytes, with 64 words kept back for the request itself: for example
            // 65535 words allow (65535 - 64) * 4 = 261884 bytes.
            if (static_cast<long>(data.size()) > (max_words - 64) * 4) {
                XSendEvent(display_, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
                XFlush(display_);
                return;
            }
            XChangeProperty(display_, request.requestor, property, latin1 ? XA_STRING : atoms_.UTF8_STRING, 8,
                            PropModeReplace, reinterpret_cast<const unsigned char*>(data.data()),
                            static_cast<int>(data.size()));
            reply.property = property;
        }
    }
    // Failing and refused conversions also take this path, so every request gets a reply.
    ErrorTrap trap(display_);  // the requestor may be gone already
    XSendEvent(display_, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
    trap.failed();
}

// Runs on the serving thread and finishes the read that get_text has pending.
void X11Clipboard::on_notify(const XSelectionEvent& event) {
    {
        std::lock_guard lock(mutex_);
        // Only the answer for the target currently asked for is taken, and only once; late answers
        // after a timeout are dropped here.
        if (event.target != pending_target_ || pending_done_) return;
    }
    std::optional<std::string> result;
    if (event.property != None) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, remaining = 0;
        unsigned char* data = nullptr;
        // Deleting the property also tells an INCR sender to start.
        if (XGetWindowProperty(display_, window_, event.property, 0, 0x1FFFFFFF, True, AnyPropertyType, &type, &format,
                               &count, &remaining, &data) == Success) {
            // The read stays pending: the deletion above began the transfer, and the chunks are
            // collected by on_property.
            if (type == atoms_.INCR) {
                if (data) XFree(data);
                incr_active_ = true;
                incr_type_ = None;
                incr_buffer_.clear();
                return;  // the chunks arrive as property changes
            }
            // Only 8-bit data counts as text; anything else leaves result empty.
            if (data && format == 8) {
                std::string bytes(reinterpret_cast<char*>(data), count);
                result = type == XA_STRING ? from_latin1(bytes) : std::move(bytes);
            }
        }
        if (data) XFree(data);
    }
    // A refusal or unusable data finishes with nullopt, which lets get_text try the next target.
    finish_read(std::move(result));
}

void X11Clipboard::on_property(const XPropertyEvent& event) {
    // Only new values of the read property on this window matter, and only while an INCR transfer
    // runs.
    if (!incr_active_ || event.window != window_ || event.atom != atoms_.WINCOMPAT_SELECTION ||
        event.state != PropertyNewValue) {
        return;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    // Deleting each chunk as it is read asks the sender for the next one.
    if (XGetWindowProperty(display_, window_, event.atom, 0, 0x1FFFFFFF, True, AnyPropertyType, &type, &format,
                           &count, &remaining, &data) != Success) {
        incr_active_ = false;
        finish_read(std::nullopt);
        return;
    }
    if (data && format == 8 && count > 0) {
        incr_type_ = type;
        incr_buffer_.append(reinterpret_cast<char*>(data), count);
        XFree(data);
        std::lock_guard lock(mutex_);
        // Each chunk bumps the progress count, which gives get_text another second to wait.
        ++pending_progress_;
        answered_.notify_all();
        return;
    }
    if (data) XFree(data);
    // A chunk of length 0 ends the transfer.
    incr_active_ = false;
    std::string text = std::move(incr_buffer_);
    incr_buffer_.clear();
    finish_read(incr_type_ == XA_STRING ? from_latin1(text) : std::move(text));
}

// Sets the result and the done flag together under the lock, then wakes the waiting get_text.
void X11Clipboard::finish_read(std::optional<std::string> result) {
    std::lock_guard lock(mutex_);
    pending_result_ = std::move(result);
    pending_done_ = true;
    answered_.notify_all();
}

// Owner state is set before the server learns of it, so requests served after XSetSelectionOwner
// already see the new text.
void X11Clipboard::set_text(std::string utf8) {
    {
        std::lock_guard lock(mutex_);
        text_ = std::move(utf8);
        has_text_ = true;
        owner_ = true;
    }
    XSetSelectionOwner(display_, atoms_.CLIPBOARD, window_, CurrentTime);
    XSync(display_, False);  // owner before SetClipboardData returns, also for other clients
    poke();                  // the sync may have queued events the serving thread must see
}

// Ownership without text: get_text returns nullopt, and other clients are offered only TARGETS.
void X11Clipboard::clear() {
    {
        std::lock_guard lock(mutex_);
        text_.clear();
        has_text_ = false;
        owner_ = true;
    }
    XSetSelectionOwner(display_, atoms_.CLIPBOARD, window_, CurrentTime);
    XSync(display_, False);  // owner before SetClipboardData returns, also for other clients
    poke();                  // the sync may have queued events the serving thread must see
}

std::optional<std::string> X11Clipboard::get_text() {
    {
        std::lock_guard lock(mutex_);
        // While this process owns the selection, the answer comes from the stored text with no
        // server round trip.
        if (owner_) return has_text_ ? std::optional<std::string>(text_) : std::nullopt;
    }
    const bool owned = XGetSelectionOwner(display_, atoms_.CLIPBOARD) != None;
    poke();  // the round trip may have queued events the serving thread must see
    if (!owned) return std::nullopt;
    // UTF8_STRING is tried first; STRING is the fallback when the owner refuses it or gives
    // something other than 8-bit data.
    for (Atom target : {atoms_.UTF8_STRING, static_cast<Atom>(XA_STRING)}) {
        // The lock is held from setting the pending fields until wait_for releases it, so
        // on_notify cannot finish this read before it has been set up.
        std::unique_lock lock(mutex_);
        pending_target_ = target;
        pending_done_ = false;
        pending_progress_ = 0;
        pending_result_.reset();
        XConvertSelection(display_, atoms_.CLIPBOARD, target, atoms_.WINCOMPAT_SELECTION, window_, CurrentTime);
        XFlush(display_);
        // XFlush on this thread may have pulled events into Xlib's queue, where the serving
        // thread's poll() would not see them.
        poke();
        // A second for the owner to answer, and again after every chunk of
        // an incremental transfer.
        bool done = false;
        // seen starts at -1 so the first wait always runs; the loop repeats only while chunks keep
        // arriving. For example, with chunks at progress 1 and 2 it waits three times, and a
        // silent second ends it with done false.
        for (long seen = -1; !done && seen != pending_progress_;) {
            seen = pending_progress_;
            done = answered_.wait_for(lock, std::chrono::seconds(1),
                                      [this, seen] { return pending_done_ || pending_progress_ != seen; });
            done = pending_done_;
        }
        // Clearing the target makes on_notify ignore any answer that arrives late.
        pending_target_ = None;
        // A timeout gives nullopt at once, without trying STRING.
        if (!done) return std::nullopt;
        if (pending_result_) return pending_result_;
    }
    return std::nullopt;
}

}  // namespace wincompat::x11
