// common/backend.h — what the window side of wincompat asks of the native
// system: the one abstract class a backend (headless, X11) implements.
//
// Map: NativeMenuItem, TrayRecord, Backend (windows, presentation, shell,
// dialogs, clipboard, waiting), backend() / select_headless_backend().
//
// How a backend feeds input. The window side owns the message queues; a
// backend never calls a window procedure. It turns each native event into
// a posted message with the functions of common/input_feed.h, from any
// thread, without holding the window-system lock:
//   post_input(hwnd, msg, wparam, lparam, vk)   keys, characters, mouse
//   post_resize(hwnd, client_w, client_h, kind) user resized / minimised
//   post_close(hwnd)                            close box (WM_CLOSE)
//   post_drop(hwnd, names_utf16, client_point)  files dropped (WM_DROPFILES)
//   post_tray_event(hwnd, uid, event)           a click on a tray icon
// Each posts to the window's thread queue and wakes it (through wake()).
// GetMessageW returns the message; the caller's loop dispatches it.
//
// Priority. Before GetMessageW or PeekMessageW makes up a WM_PAINT or
// WM_TIMER, it calls read_input() (lock not held): a backend with a native
// connection posts every event that has arrived, without waiting, so that
// painting and timers never keep input waiting. The headless backend's
// input is posted the moment the test control injects it.
//
// Waiting. GetMessageW calls wait() with the window-system lock held when
// its queue is empty. The headless backend waits on the queue's condition
// variable. A backend with a native connection may instead read events
// (posting them as above after releasing the lock) or poll its descriptor
// plus a wake pipe; wake() is called after every post so such a wait ends.
//
// Locking. screen_size(), cursor_pos() and wake() may be called with the
// window-system lock held; no backend method may call back into the window
// side (user32 functions, the input feed) from inside the call. Input is
// posted from the backend's own event handling, outside these calls.
//
// Choice. backend() picks the backend once per process at first use; the
// display backend is to be chosen there when a display opens, unless
// wct_use_headless() came first.
#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "common/shared.h"
#include "wincompat/types.h"

namespace wincompat {

using Clock = std::chrono::steady_clock;

struct NativeMenuItem {
    UINT_PTR id = 0;
    std::string text;  // UTF-8
};

// One notification-area icon as the shell records it.
struct TrayRecord {
    HWND hwnd = nullptr;
    UINT id = 0;
    UINT callback_message = 0;
    UINT version = 0;
    HICON icon = nullptr;
    bool stock_icon = false;
    std::string tooltip;   // UTF-8
    PixelImage icon_pixels;  // empty for the stock icon
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual bool is_headless() const = 0;

    // ---- windows (called on the window's thread, lock not held)
    // `position` is the outer position the program chose; none
    // (CW_USEDEFAULT) leaves the placement to the native system, which then
    // reports where the window went.
    virtual bool create_window(HWND hwnd, std::optional<POINT> position, int outer_w, int outer_h,
                               const std::string& title) = 0;
    virtual void destroy_window(HWND hwnd) = 0;
    virtual void show_window(HWND hwnd, bool visible) = 0;
    virtual void set_title(HWND hwnd, const std::string& utf8) = 0;
    virtual void set_icon(HWND hwnd, const PixelImage& pixels) = 0;  // empty: default icon
    virtual void set_geometry(HWND hwnd, int x, int y, int outer_w, int outer_h) = 0;
    // Track-size limits of the outer size; 0 = unlimited.
    virtual void set_size_hints(HWND hwnd, int min_w, int min_h, int max_w, int max_h) = 0;
    virtual void set_fullscreen(HWND hwnd, bool fullscreen) = 0;
    virtual void accept_drops(HWND hwnd, bool accept) = 0;
    // The window's surface changed; show it (the surface's mutex is not held).
    virtual void present(HWND hwnd, WindowSurface& surface) = 0;
    // Memory for width x height black pixels of a window surface; called
    // with the window-system lock and the surface's mutex held, so it takes
    // none of the backend's own locks. Never null.
    virtual std::unique_ptr<PixelStore> make_pixel_store(int width, int height) = 0;

    // ---- screen and pointer
    virtual SIZE screen_size() = 0;
    virtual POINT cursor_pos() = 0;

    // ---- shell
    virtual bool tray_add(const TrayRecord& record) = 0;
    virtual bool tray_modify(const TrayRecord& record) = 0;
    virtual bool tray_delete(HWND hwnd, UINT id) = 0;
    // Shows a popup menu and returns the chosen id (0: dismissed).
    virtual UINT_PTR popup_menu(HWND owner, const std::vector<NativeMenuItem>& items, int x, int y) = 0;
    virtual int message_box(HWND owner, const std::string& caption, const std::string& text, UINT type) = 0;
    // A file dialog; nullopt when cancelled. Paths UTF-8.
    virtual std::optional<std::string> file_dialog(HWND owner, bool save, const std::string& initial) = 0;

    // ---- clipboard (bytes of one format)
    virtual void clipboard_set(UINT format, std::vector<BYTE> data) = 0;
    virtual void clipboard_clear() = 0;
    virtual std::optional<std::vector<BYTE>> clipboard_get(UINT format) = 0;

    // ---- input: posts the native input that has arrived, without waiting
    // (called without the window-system lock)
    virtual void read_input() = 0;

    // ---- waiting (lock = the window-system lock, held on entry and exit)
    virtual void wait(std::unique_lock<std::mutex>& lock, std::condition_variable& cv,
                      std::optional<Clock::time_point> deadline) = 0;
    // Something was posted to `thread`'s queue (its cv was notified already).
    virtual void wake(DWORD thread) = 0;
};

// Pixels in plain memory (the headless backend's, and any backend's when
// the display cannot share memory).
std::unique_ptr<PixelStore> heap_pixel_store(int width, int height);

// The process's backend, chosen at the first use (headless for now).
Backend& backend();
// Picks the headless backend before any window exists; false when another
// backend is active already.
bool select_headless_backend();
bool backend_is_headless();

}  // namespace wincompat
