// platform/window.h — one native top-level window: creation from a
// WindowSpec, the frame timer, the window procedure that turns messages
// into the eight engine callbacks, the tray icon of window 0, and the
// first error that escaped a callback.
#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/window_spec.h"
#include "platform/tray_icon.h"
#include "platform/win32_api.h"

namespace orvalume::platform {

// Windows of every App and run in the process that were created and have
// not yet received their destroy message; the last one posts the quit.
extern std::atomic<int> live_window_count;

class Window {
public:
    using PaintCallback = std::function<void(void* hdc)>;
    using ResizeCallback = std::function<void(int width, int height)>;
    using MouseMoveCallback = std::function<void(int x, int y)>;
    using MouseButtonCallback = std::function<void(int x, int y, bool down)>;
    using MouseWheelCallback = std::function<void(int x, int y, int delta)>;
    using KeyDownCallback = std::function<void(int vk)>;
    using CharCallback = std::function<void(unsigned int ch)>;
    using DropFilesCallback = std::function<void(int x, int y, std::vector<std::string> paths)>;

    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Creates the window hidden, with its icon, fullscreen state, 16 ms
    // frame timer and drop acceptance. False when the window could not be
    // created (then nothing else happened).
    bool create(const core::WindowSpec& spec);
    // Shows the window and paints it at once.
    void show();
    // Stops the timer and destroys the native window.
    void destroy();
    HWND hwnd() const { return hwnd_; }

    void set_on_paint(PaintCallback callback) { on_paint_ = std::move(callback); }
    void set_on_resize(ResizeCallback callback) { on_resize_ = std::move(callback); }
    void set_on_mouse_move(MouseMoveCallback callback) { on_mouse_move_ = std::move(callback); }
    void set_on_mouse_button(MouseButtonCallback callback) { on_mouse_button_ = std::move(callback); }
    void set_on_mouse_wheel(MouseWheelCallback callback) { on_mouse_wheel_ = std::move(callback); }
    void set_on_key_down(KeyDownCallback callback) { on_key_down_ = std::move(callback); }
    void set_on_char(CharCallback callback) { on_char_ = std::move(callback); }
    void set_on_drop_files(DropFilesCallback callback) { on_drop_files_ = std::move(callback); }

    // Puts the notification-area icon up (replacing one shown before); a
    // left click calls `on_click`, a right click offers "Exit".
    void enable_tray(const std::string& icon_path, const std::string& tooltip, std::function<void()> on_click);

    // The first error that escaped a callback, handed over once.
    std::exception_ptr take_exception();
    // True while an error that escaped a callback is kept.
    bool has_exception() const { return pending_exception_ != nullptr; }
    // True once "Exit" was chosen from the tray menu.
    bool exit_chosen() const { return exit_chosen_; }
    // The client area's current size (0 x 0 without a window).
    SIZE client_size() const;

    // True once after the window system asked for the window's pixels again
    // (it had the background erased, or the window was resized, minimised
    // or restored, or it sent a paint that the window did not ask for): the
    // next frame must reach the window even when it repeats the last one.
    bool take_lost_pixels() { return std::exchange(lost_pixels_, false); }
    // True once after the system's fonts changed (WM_FONTCHANGE): text may
    // look different although the calls are the same.
    bool take_font_change() { return std::exchange(fonts_changed_, false); }
    // Asks for one more frame about a millisecond from now, as the frame
    // timer asks for one, for work that could not wait for the next tick.
    void request_frame_soon();
    // Asks for a frame of the window `hwnd` at once, with the message its
    // frame timer sends; any thread may call it. False when `hwnd` is no
    // longer a window.
    static bool post_frame_request(HWND hwnd);

    static LRESULT CALLBACK window_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
    LRESULT handle_message(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

private:
    // Runs one callback; an escaping error is kept (the first only) and
    // ends the message loop, and the message then finishes normally.
    template <typename Callback, typename... Args>
    void guarded(Callback& callback, Args&&... args);

    void handle_destroy(HWND hwnd);
    void handle_drop(HWND hwnd, HDROP drop);
    LRESULT handle_tray(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

    HWND hwnd_ = nullptr;
    UINT_PTR timer_id_ = 0;
    int min_width_ = 0;
    int min_height_ = 0;
    int max_width_ = 0;
    int max_height_ = 0;
    std::unique_ptr<TrayIcon> tray_;
    PaintCallback on_paint_;
    ResizeCallback on_resize_;
    MouseMoveCallback on_mouse_move_;
    MouseButtonCallback on_mouse_button_;
    MouseWheelCallback on_mouse_wheel_;
    KeyDownCallback on_key_down_;
    CharCallback on_char_;
    DropFilesCallback on_drop_files_;
    std::exception_ptr pending_exception_;
    // Set when this window entered live_window_count, so that only a
    // counted window lowers it.
    bool counted_ = false;
    bool exit_chosen_ = false;
    bool lost_pixels_ = false;
    bool fonts_changed_ = false;
    // Set when the window invalidated itself for a frame, until the paint.
    bool frame_asked_ = false;
};

}  // namespace orvalume::platform
