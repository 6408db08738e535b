// x11/x11_backend.cpp — windows, presentation and the shell on X11; the
// event routing lives in x11_backend_events.cpp.
#include "x11/x11_backend.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/input_feed.h"
#include "common/text.h"
#include "common/window_ops.h"
#include "common/window_system.h"
#include "wincompat/kernel32.h"
#include "x11/error_trap.h"
#include "x11/thread_waker.h"
#include "x11/x11_message_box.h"
#include "x11/x11_popup_menu.h"

namespace wincompat::x11 {
namespace {

// The window's style and the frame the window side assumes for it.
RECT frame_of(HWND hwnd, DWORD* style_out = nullptr) {
    // Reads the style under the window-system lock; an unknown hwnd counts as style 0 and gets
    // that style's frame.
    auto& system = WindowSystem::get();
    std::lock_guard lock(system.mutex);
    RECT insets{};
    DWORD style = 0;
    if (auto record = system.find(hwnd)) style = record->style;
    frame_insets(style, insets);
    if (style_out) *style_out = style;
    return insets;
}

// A limit of the outer size as a limit of the client size (0 stays unlimited).
int client_limit(int outer, int frame) { return outer > 0 ? std::max(1, outer - frame) : 0; }

// CF_UNICODETEXT bytes (little-endian UTF-16, NUL-terminated) as UTF-8.
std::string unicode_text_to_utf8(const std::vector<BYTE>& data) {
    // The byte count is halved, so an odd trailing byte is dropped; the text ends at the first
    // NUL, or takes the whole buffer if there is none.
    std::u16string units(data.size() / 2, u'\0');
    std::memcpy(units.data(), data.data(), units.size() * 2);
    if (const auto end = units.find(u'\0'); end != std::u16string::npos) units.resize(end);
    return to_utf8(units);
}

}  // namespace

// Returns null when no display can be opened; otherwise the backend owns the connection.
std::unique_ptr<Backend> open_x11_backend() {
    auto connection = X11Connection::open();
    if (!connection) return nullptr;
    return std::make_unique<X11Backend>(std::move(connection));
}

// The XDND receiver takes a predicate saying whether an X window accepts drops; it maps the XID to
// its hwnd, then reads that window's accepts_drops flag without locking, since route() already
// holds mutex_.
X11Backend::X11Backend(std::shared_ptr<X11Connection> connection)
    : connection_(std::move(connection)),
      clipboard_(X11Clipboard::open()),
      xdnd_(*connection_, [this](::Window xid) {
          // Called from route() with mutex_ held.
          auto it = by_xid_.find(xid);
          if (it == by_xid_.end()) return false;
          auto window = windows_.find(it->second);
          return window != windows_.end() && window->second->accepts_drops;
      }) {
    ::Window root = 0, child = 0;
    int root_x = 0, root_y = 0, x = 0, y = 0;
    unsigned mask = 0;
    // Seeds cursor_ with the pointer's root position, so cursor_pos() has a real answer before any
    // pointer event arrives.
    if (XQueryPointer(connection_->display(), connection_->root(), &root, &child, &root_x, &root_y, &x, &y, &mask)) {
        cursor_ = POINT{root_x, root_y};
    }
    // Key positions are read once here; route() reads them again when a keyboard MappingNotify
    // arrives.
    input_.read_key_places(connection_->display());
}

// Tray icons and native windows are released under mutex_, before the remaining members are
// destroyed.
X11Backend::~X11Backend() {
    std::lock_guard lock(mutex_);
    tray_.clear();
    windows_.clear();
}

// The caller must hold mutex_; an unknown hwnd gives null.
X11Backend::NativeWindow* X11Backend::find_locked(HWND hwnd) {
    auto it = windows_.find(hwnd);
    return it == windows_.end() ? nullptr : it->second.get();
}

// ---- windows --------------------------------------------------------------

bool X11Backend::create_window(HWND hwnd, std::optional<POINT> position, int outer_w, int outer_h,
                               const std::string& title) {
    // The frame is read before mutex_ is taken, because frame_of takes the window-system lock.
    // Example: 800x600 outer with insets 8, 31, 8, 8 gives a 784x561 client.
    DWORD style = 0;
    const RECT frame = frame_of(hwnd, &style);
    const int client_w = std::max(0, outer_w - frame.left - frame.right);
    const int client_h = std::max(0, outer_h - frame.top - frame.bottom);
    // The X window is the client area; the program's position is the outer one.
    std::optional<POINT> client_at;
    // The requested outer corner is moved in by the left and top insets to place the client-area X
    // window.
    if (position) client_at = POINT{position->x + frame.left, position->y + frame.top};
    auto native = std::make_unique<NativeWindow>();
    native->hwnd = hwnd;
    native->window = std::make_unique<X11Window>(*connection_, title, client_at, client_w, client_h);
    // On failure the NativeWindow is discarded and nothing is registered in either map.
    if (!native->window->valid()) return false;
    if (!position) {
        // Until the window manager places it (and a configure event says
        // where), the window is where the server created it.
        const POINT origin = native->window->origin();
        auto& system = WindowSystem::get();
        std::lock_guard lock(system.mutex);
        // The record stores the outer position, so the frame insets are taken off the X origin.
        if (auto record = system.find(hwnd)) {
            record->x = origin.x - frame.left;
            record->y = origin.y - frame.top;
        }
    }
    native->presenter = std::make_unique<X11Presenter>(*connection_);
    native->client_w = client_w;
    native->client_h = client_h;
    native->resizable = (style & WS_THICKFRAME) != 0;
    native->window->set_size_hints(native->resizable, {}, client_w, client_h);
    // mutex_ is taken only after the window-system lock has been released, so this method never
    // holds both at once.
    std::lock_guard lock(mutex_);
    by_xid_[native->window->id()] = hwnd;
    windows_[hwnd] = std::move(native);
    return true;
}

// Both maps are updated; the XID is read from the entry before erasing it destroys the X window.
void X11Backend::destroy_window(HWND hwnd) {
    std::lock_guard lock(mutex_);
    auto it = windows_.find(hwnd);
    if (it == windows_.end()) return;
    by_xid_.erase(it->second->window->id());
    windows_.erase(it);
}

void X11Backend::show_window(HWND hwnd, bool visible) {
    if (visible) {
        // Creation asks for the limits before the window procedure knows its
        // window; ask again before the window manager first sees the window.
        const MINMAXINFO limits = query_minmax(hwnd);
        set_size_hints(hwnd, limits.ptMinTrackSize.x, limits.ptMinTrackSize.y, limits.ptMaxTrackSize.x,
                       limits.ptMaxTrackSize.y);
    }
    std::lock_guard lock(mutex_);
    NativeWindow* native = find_locked(hwnd);
    // When the window is already in the requested state, no X request is made.
    if (!native || native->window->mapped() == visible) return;
    if (visible) {
        native->window->show();
    } else {
        native->window->hide();
    }
}

void X11Backend::set_title(HWND hwnd, const std::string& utf8) {
    std::lock_guard lock(mutex_);
    if (NativeWindow* native = find_locked(hwnd)) {
        native->window->set_title(utf8);
        // The flush sends the request now rather than leaving it buffered until the next read.
        XFlush(connection_->display());
    }
}

void X11Backend::set_icon(HWND hwnd, const PixelImage& pixels) {
    std::lock_guard lock(mutex_);
    if (NativeWindow* native = find_locked(hwnd)) {
        native->window->set_icon(pixels.width, pixels.height, pixels.pixels);
        XFlush(connection_->display());
    }
}

// Outer geometry is turned into client geometry the same way create_window does it; a size smaller
// than the frame becomes 0.
void X11Backend::set_geometry(HWND hwnd, int x, int y, int outer_w, int outer_h) {
    const RECT frame = frame_of(hwnd);
    const int client_w = std::max(0, outer_w - frame.left - frame.right);
    const int client_h = std::max(0, outer_h - frame.top - frame.bottom);
    std::lock_guard lock(mutex_);
    NativeWindow* native = find_locked(hwnd);
    if (!native) return;
    // The window side knows this size already: its echo is not a user resize.
    native->client_w = client_w;
    native->client_h = client_h;
    // A fixed-size window's hints carry its client size, so they are re-sent with the new size
    // before the move and resize.
    if (!native->resizable) native->window->set_size_hints(false, native->limits, client_w, client_h);
    native->window->move_resize(x + frame.left, y + frame.top, client_w, client_h);
}

// Outer limits become client limits by subtracting the frame, and 0 stays unlimited: a max width
// of 1024 with a 16-pixel frame gives 1008, and a min width of 10 gives max(1, -6) = 1.
void X11Backend::set_size_hints(HWND hwnd, int min_w, int min_h, int max_w, int max_h) {
    DWORD style = 0;
    const RECT frame = frame_of(hwnd, &style);
    const int frame_w = frame.left + frame.right;
    const int frame_h = frame.top + frame.bottom;
    std::lock_guard lock(mutex_);
    NativeWindow* native = find_locked(hwnd);
    // While fullscreen, the hints are left as they are.
    if (!native || native->window->fullscreen()) return;
    native->resizable = (style & WS_THICKFRAME) != 0;
    const SizeLimits limits{client_limit(min_w, frame_w), client_limit(min_h, frame_h), client_limit(max_w, frame_w),
                            client_limit(max_h, frame_h)};
    // The request is skipped only for a resizable window whose limits have not changed; a
    // non-resizable window always re-sends its hints.
    if (limits.min_width == native->limits.min_width && limits.min_height == native->limits.min_height &&
        limits.max_width == native->limits.max_width && limits.max_height == native->limits.max_height &&
        native->resizable) {
        return;  // asked again on every resize; unchanged hints need no request
    }
    native->limits = limits;
    native->window->set_size_hints(native->resizable, limits, native->client_w, native->client_h);
    XFlush(connection_->display());
}

// On entering fullscreen, the stored client size becomes the screen size, so a ConfigureNotify
// with that size posts no resize; leaving fullscreen does not change the stored size.
void X11Backend::set_fullscreen(HWND hwnd, bool fullscreen) {
    std::lock_guard lock(mutex_);
    NativeWindow* native = find_locked(hwnd);
    if (!native) return;
    native->window->set_fullscreen(fullscreen);
    if (fullscreen) {
        native->client_w = connection_->screen_width();
        native->client_h = connection_->screen_height();
    }
}

void X11Backend::accept_drops(HWND hwnd, bool accept) {
    std::lock_guard lock(mutex_);
    NativeWindow* native = find_locked(hwnd);
    if (!native) return;
    // The xdnd_ predicate reads this flag, so it must be set under mutex_.
    native->accepts_drops = accept;
    native->window->set_accepts_drops(accept);
    XFlush(connection_->display());
}

void X11Backend::present(HWND hwnd, WindowSurface& surface) {
    std::lock_guard lock(mutex_);
    NativeWindow* native = find_locked(hwnd);
    // Nothing is drawn while the window is unmapped or minimised; the surface keeps its changed
    // area for a later present.
    if (!native || !native->window->mapped() || native->minimized) return;
    std::lock_guard surface_lock(surface.mutex);
    // The whole surface is requested when shown_all is false, that is after an Expose or
    // MapNotify; otherwise the presenter is left to use the surface's change tracking.
    native->presenter->present_window(native->window->id(), surface, !native->shown_all);
    native->shown_all = true;
    // Change tracking is reset under the surface lock, so changes made after this present are not
    // lost.
    surface.all_changed = false;
    surface.changed = RECT{};
}

std::unique_ptr<PixelStore> X11Backend::make_pixel_store(int width, int height) {
    return make_x11_pixel_store(connection_, width, height);
}

// ---- screen and pointer ------------------------------------------------------

SIZE X11Backend::screen_size() { return SIZE{connection_->screen_width(), connection_->screen_height()}; }

// cursor_ is written by event routing under mutex_, so reads take the same lock.
POINT X11Backend::cursor_pos() {
    std::lock_guard lock(mutex_);
    return cursor_;
}

// No lock is taken here; its callers in route() already hold mutex_.
void X11Backend::note_pointer(int root_x, int root_y) { cursor_ = POINT{root_x, root_y}; }

// ---- shell ---------------------------------------------------------------------

bool X11Backend::tray_add(const TrayRecord& record) {
    std::lock_guard lock(mutex_);
    // Without a tray manager on this screen, adding an icon fails.
    if (X11TrayIcon::tray_manager(*connection_) == None) return false;  // no tray on this screen
    for (const auto& entry : tray_) {
        // A second icon with the same (hwnd, id) pair is refused.
        if (entry.hwnd == record.hwnd && entry.id == record.id) return false;
    }
    auto icon = std::make_unique<X11TrayIcon>(*connection_, record.icon_pixels.width, record.icon_pixels.height,
                                              record.icon_pixels.pixels, record.tooltip);
    // If docking fails, the icon is destroyed and not recorded.
    if (!icon->dock()) return false;
    tray_.push_back(TrayEntry{record.hwnd, record.id, std::move(icon)});
    return true;
}

bool X11Backend::tray_modify(const TrayRecord& record) {
    std::lock_guard lock(mutex_);
    for (auto& entry : tray_) {
        if (entry.hwnd != record.hwnd || entry.id != record.id) continue;
        entry.icon->set_image(record.icon_pixels.width, record.icon_pixels.height, record.icon_pixels.pixels);
        entry.icon->set_tooltip(record.tooltip);
        return true;
    }
    return false;
}

bool X11Backend::tray_delete(HWND hwnd, UINT id) {
    std::lock_guard lock(mutex_);
    for (auto it = tray_.begin(); it != tray_.end(); ++it) {
        if (it->hwnd == hwnd && it->id == id) {
            // Erasing the entry destroys its X11TrayIcon.
            tray_.erase(it);
            return true;
        }
    }
    return false;
}

UINT_PTR X11Backend::popup_menu(HWND, const std::vector<NativeMenuItem>& items, int x, int y) {
    // An empty menu returns 0 without opening a window.
    if (items.empty()) return 0;
    X11PopupMenu menu(*connection_, items, x, y);
    if (!menu.open()) return 0;
    // The grab sends every pointer and key event to the menu's window.
    const auto chosen = run_modal(menu.id(), [&menu](XEvent& event) -> std::optional<long> {
        if (auto id = menu.handle_event(event)) return static_cast<long>(*id);
        return std::nullopt;
    });
    // A loop that ended without a choice, for example on WM_QUIT, returns 0.
    return static_cast<UINT_PTR>(chosen.value_or(0));
}

int X11Backend::message_box(HWND, const std::string& caption, const std::string& text, UINT type) {
    X11MessageBox box(*connection_, caption, text, type);
    box.show();
    const auto answer = run_modal(box.id(), [&box](XEvent& event) -> std::optional<long> {
        if (auto result = box.handle_event(event)) return *result;
        return std::nullopt;
    });
    // If the loop ended without an answer, the result is 0.
    return static_cast<int>(answer.value_or(0));
}

// Modal loops nest: the previous modal_ is saved and restored, so an inner loop's end hands events
// back to the outer dialog.
std::optional<long> X11Backend::run_modal(::Window window, std::function<std::optional<long>(XEvent&)> handle) {
    // The thread's own loop keeps running, as in a Windows modal loop: its
    // windows repaint, their timers fire and their input is dispatched;
    // the pump hands the dialog's events to `handle` meanwhile.
    Modal modal{window, std::move(handle), std::nullopt, GetCurrentThreadId()};
    Modal* outer = nullptr;
    {
        std::lock_guard lock(mutex_);
        outer = modal_;
        modal_ = &modal;
    }
    bool quit = false;
    WPARAM quit_code = 0;
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            // route() sets the result on whichever thread pumps, under mutex_, and then posts
            // WM_NULL to this thread to wake the GetMessageW below.
            if (modal.result) break;
        }
        MSG msg;
        // GetMessageW returns 0 for WM_QUIT and -1 on error; only 0 is re-posted as a quit.
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0) {
            quit = got == 0;
            quit_code = msg.wParam;
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    std::optional<long> result;
    {
        std::lock_guard lock(mutex_);
        modal_ = outer;
        result = modal.result;
    }
    if (quit) PostQuitMessage(static_cast<int>(quit_code));  // the outer loop must see it too
    return result;
}

std::optional<std::string> X11Backend::file_dialog(HWND, bool, const std::string&) {
    return std::nullopt;  // no file chooser: the dialog counts as cancelled
}

// ---- clipboard -------------------------------------------------------------------

void X11Backend::clipboard_set(UINT format, std::vector<BYTE> data) {
    // CF_TEXT takes the bytes up to the first NUL, or the whole vector if there is none.
    if (clipboard_ && format == CF_TEXT) {
        const auto end = std::find(data.begin(), data.end(), BYTE{0});
        clipboard_->set_text(std::string(data.begin(), end));
        return;
    }
    if (clipboard_ && format == CF_UNICODETEXT) {
        clipboard_->set_text(unicode_text_to_utf8(data));
        return;
    }
    // With no X clipboard, or for any other format, the data stays in this process's map only.
    std::lock_guard lock(mutex_);
    other_formats_[format] = std::move(data);
}

void X11Backend::clipboard_clear() {
    // Both the X selection and the in-process formats are cleared.
    if (clipboard_) clipboard_->clear();
    std::lock_guard lock(mutex_);
    other_formats_.clear();
}

std::optional<std::vector<BYTE>> X11Backend::clipboard_get(UINT format) {
    if (clipboard_ && format == CF_TEXT) {
        auto text = clipboard_->get_text();
        if (!text) return std::nullopt;
        // CF_TEXT is returned without a terminating NUL.
        return std::vector<BYTE>(text->begin(), text->end());
    }
    if (clipboard_ && format == CF_UNICODETEXT) {
        auto text = clipboard_->get_text();
        if (!text) return std::nullopt;
        std::vector<BYTE> bytes;
        // Each unit is written low byte first, so é (U+00E9) becomes E9 00; no terminating NUL is
        // added.
        for (char16_t unit : to_utf16(*text)) {
            bytes.push_back(static_cast<BYTE>(unit & 0xFF));
            bytes.push_back(static_cast<BYTE>(unit >> 8));
        }
        return bytes;
    }
    std::lock_guard lock(mutex_);
    auto it = other_formats_.find(format);
    if (it == other_formats_.end()) return std::nullopt;
    return it->second;
}

// ---- waiting ------------------------------------------------------------------------

void X11Backend::wait(std::unique_lock<std::mutex>& lock, std::condition_variable&,
                      std::optional<Clock::time_point> deadline) {
    // Posters wake this thread with the window-system lock held: with the
    // pipe registered before the lock is let go, no wake-up can be missed.
    current_thread_wake_fd();
    // The lock is released before blocking, so other threads can post and then wake this thread
    // through its pipe.
    lock.unlock();
    int timeout_ms = -1;
    if (deadline) {
        const auto left = *deadline - Clock::now();
        // Round up: waking a little early would only spin until the deadline.
        const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
        // Negative or zero time left polls once; otherwise the value is rounded up and capped at
        // 1<<30 ms, so 2.3 ms left waits 3 ms.
        timeout_ms = ms <= 0 ? 0 : static_cast<int>(std::min<long long>(ms, 1 << 30));
    }
    // The socket is read only when the wait reported it readable.
    const bool readable = connection_->wait(timeout_ms);
    pump(readable);
    // The lock is taken again before returning, as the caller expects it held.
    lock.lock();
}

// Reads the socket only when the connection says it is due; otherwise only events Xlib already
// holds are routed.
void X11Backend::read_input() { pump(connection_->socket_look_due()); }

void X11Backend::wake(DWORD thread) { wake_thread(thread); }

}  // namespace wincompat::x11
