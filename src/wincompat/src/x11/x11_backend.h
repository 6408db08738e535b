// x11/x11_backend.h — the Backend for a real X server.
//
// Map: X11Backend (windows, presentation, tray, popup menus, message box,
// clipboard, the wait), open_x11_backend().
//
// Events are read by whichever thread retrieves messages: read_input() takes
// what has arrived before a paint or timer message is made, and wait() polls
// the X connection together with the thread's wake pipe until the next timer
// deadline; both turn every event they take into posted messages
// (common/input_feed.h) on the owning window's thread. Both take what Xlib
// holds; the socket is read only when it can hold something (see
// x11_connection.h), so an idle frame reads nothing.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "common/backend.h"
#include "x11/x11_clipboard.h"
#include "x11/x11_connection.h"
#include "x11/x11_input.h"
#include "x11/x11_pixel_store.h"
#include "x11/x11_presenter.h"
#include "x11/x11_tray_icon.h"
#include "x11/x11_window.h"
#include "x11/xdnd_receiver.h"

namespace wincompat::x11 {

class X11Backend final : public Backend {
public:
    explicit X11Backend(std::shared_ptr<X11Connection> connection);
    ~X11Backend() override;

    bool is_headless() const override { return false; }

    bool create_window(HWND hwnd, std::optional<POINT> position, int outer_w, int outer_h,
                       const std::string& title) override;
    void destroy_window(HWND hwnd) override;
    void show_window(HWND hwnd, bool visible) override;
    void set_title(HWND hwnd, const std::string& utf8) override;
    void set_icon(HWND hwnd, const PixelImage& pixels) override;
    void set_geometry(HWND hwnd, int x, int y, int outer_w, int outer_h) override;
    void set_size_hints(HWND hwnd, int min_w, int min_h, int max_w, int max_h) override;
    void set_fullscreen(HWND hwnd, bool fullscreen) override;
    void accept_drops(HWND hwnd, bool accept) override;
    void present(HWND hwnd, WindowSurface& surface) override;
    std::unique_ptr<PixelStore> make_pixel_store(int width, int height) override;

    SIZE screen_size() override;
    POINT cursor_pos() override;

    bool tray_add(const TrayRecord& record) override;
    bool tray_modify(const TrayRecord& record) override;
    bool tray_delete(HWND hwnd, UINT id) override;
    UINT_PTR popup_menu(HWND owner, const std::vector<NativeMenuItem>& items, int x, int y) override;
    int message_box(HWND owner, const std::string& caption, const std::string& text, UINT type) override;
    std::optional<std::string> file_dialog(HWND owner, bool save, const std::string& initial) override;

    void clipboard_set(UINT format, std::vector<BYTE> data) override;
    void clipboard_clear() override;
    std::optional<std::vector<BYTE>> clipboard_get(UINT format) override;

    void read_input() override;
    void wait(std::unique_lock<std::mutex>& lock, std::condition_variable& cv,
              std::optional<Clock::time_point> deadline) override;
    void wake(DWORD thread) override;

private:
    struct NativeWindow {
        HWND hwnd = nullptr;
        std::unique_ptr<X11Window> window;
        std::unique_ptr<X11Presenter> presenter;
        int client_w = 0;  // as last reported to (or set by) the window side
        int client_h = 0;
        bool minimized = false;
        bool shown_all = false;  // the server still shows all the surface showed (no expose since)
        bool accepts_drops = false;
        bool resizable = true;
        SizeLimits limits;
    };
    struct TrayEntry {
        HWND hwnd = nullptr;
        UINT id = 0;
        std::unique_ptr<X11TrayIcon> icon;
    };
    // A dialog or menu running its modal loop: the pump hands it the events
    // of its window until it has an answer.
    struct Modal {
        ::Window window = 0;
        std::function<std::optional<long>(XEvent&)> handle;
        std::optional<long> result;
        DWORD thread = 0;
    };
    // What routing an event asks of the window side, done after mutex_ is
    // released (posting takes the window-system lock).
    using Deferred = std::vector<std::function<void()>>;

    // Routes every event Xlib holds and, with `read_socket`, every event that
    // has reached the socket. Called without any lock held.
    void pump(bool read_socket);
    // `filtered`: a key press the input method consumed.
    void route(XEvent& event, bool filtered, Deferred& deferred);
    void route_window_event(NativeWindow& native, XEvent& event, Deferred& deferred);
    void route_tray_event(TrayEntry& entry, XEvent& event, Deferred& deferred);
    void note_pointer(int root_x, int root_y);
    void release_stale_keys(HWND hwnd, Deferred& deferred);
    void post_messages(HWND hwnd, const std::vector<InputMessage>& messages, Deferred& deferred);
    std::optional<long> run_modal(::Window window, std::function<std::optional<long>(XEvent&)> handle);
    NativeWindow* find_locked(HWND hwnd);

    std::shared_ptr<X11Connection> connection_;  // shared with the window surfaces' images
    std::unique_ptr<X11Clipboard> clipboard_;
    std::mutex pump_mutex_;  // one reader of the connection at a time

    std::mutex mutex_;  // everything below
    std::map<HWND, std::unique_ptr<NativeWindow>> windows_;
    std::unordered_map<::Window, HWND> by_xid_;
    std::vector<TrayEntry> tray_;
    X11Input input_;
    XdndReceiver xdnd_;
    POINT cursor_{0, 0};
    Modal* modal_ = nullptr;  // innermost modal loop
    std::map<UINT, std::vector<BYTE>> other_formats_;  // clipboard formats other programs cannot read
};

// The X11 backend when a display can be opened; null otherwise.
std::unique_ptr<Backend> open_x11_backend();

}  // namespace wincompat::x11
