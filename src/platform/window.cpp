// platform/window.cpp — Window: creation, destruction, the window
// procedure and its message table, file drops and the tray branch.
//
// No exception leaves the window procedure: callbacks run through
// guarded(), which keeps the first escaping error and posts the quit
// message, and the message then completes as usual.
#include "platform/window.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "graphics/pixel_math.h"
#include "platform/icon_file.h"
#include "platform/utf.h"

namespace orvalume::platform {

std::atomic<int> live_window_count{0};

namespace {

constexpr const WCHAR* kClassName = TEXT("OrvalumeWindowClass");
constexpr UINT_PTR kFrameTimerId = 1;
constexpr UINT kFrameIntervalMs = 16;
// A one-shot timer for a frame that cannot wait for the next tick.
constexpr UINT_PTR kSoonTimerId = 2;
constexpr UINT kSoonIntervalMs = 1;
// WS_OVERLAPPEDWINDOW, and the same without sizing border and maximise box.
constexpr DWORD kResizableStyle = 0x00CF0000;
constexpr DWORD kFixedStyle = 0x00CA0000;
// Longest dropped name taken, in UTF-16 units with its terminating zero.
constexpr UINT kDropNameCapacity = 260;

void register_window_class(HINSTANCE instance) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &Window::window_proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorA(nullptr, arrow_cursor_id());
    wc.lpszClassName = kClassName;
    // Registering again fails harmlessly once the class exists.
    RegisterClassW(&wc);
}

void cover_monitor(HWND hwnd) {
    const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
    MONITORINFO info{};
    info.cbSize = sizeof(MONITORINFO);
    GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &info);
    SetWindowLongPtrW(hwnd, GWL_STYLE, style & ~static_cast<LONG_PTR>(kResizableStyle));
    const RECT& m = info.rcMonitor;
    SetWindowPos(hwnd, nullptr, m.left, m.top, m.right - m.left, m.bottom - m.top,
                 SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
}

}  // namespace

Window::~Window() { destroy(); }

bool Window::create(const core::WindowSpec& spec) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    register_window_class(instance);

    const DWORD style = spec.resizable ? kResizableStyle : kFixedStyle;
    RECT outer{0, 0, spec.width, spec.height};
    AdjustWindowRect(&outer, style, FALSE);  // the WindowSpec size is the client size

    const WideString title = to_utf16(spec.title);
    // Computed wide: the declared size may be any int.
    const int outer_w = graphics::saturate_int(std::int64_t{outer.right} - outer.left);
    const int outer_h = graphics::saturate_int(std::int64_t{outer.bottom} - outer.top);
    hwnd_ = CreateWindowExW(0, kClassName, title.c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT, outer_w, outer_h,
                            nullptr, nullptr, instance, this);
    min_width_ = spec.min_width;
    min_height_ = spec.min_height;
    max_width_ = spec.max_width;
    max_height_ = spec.max_height;
    if (!hwnd_) return false;

    if (!spec.icon_path.empty()) {
        if (HICON icon = load_icon_file(spec.icon_path)) {
            SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
            SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
        }
    }
    if (spec.fullscreen) cover_monitor(hwnd_);

    timer_id_ = SetTimer(hwnd_, kFrameTimerId, kFrameIntervalMs, nullptr);
    live_window_count.fetch_add(1);
    counted_ = true;
    DragAcceptFiles(hwnd_, TRUE);
    return true;
}

void Window::show() {
    if (!hwnd_) return;
    ShowWindow(hwnd_, SW_SHOW);
    UpdateWindow(hwnd_);
}

void Window::destroy() {
    if (!hwnd_) return;
    if (timer_id_ != 0) {
        KillTimer(hwnd_, timer_id_);
        timer_id_ = 0;
    }
    DestroyWindow(hwnd_);
    hwnd_ = nullptr;
}

void Window::enable_tray(const std::string& icon_path, const std::string& tooltip, std::function<void()> on_click) {
    if (!hwnd_) return;
    if (!tray_) tray_ = std::make_unique<TrayIcon>();
    tray_->on_click = std::move(on_click);
    if (tray_->added) remove_tray_icon(*tray_);
    add_tray_icon(*tray_, hwnd_, icon_path, tooltip);
}

std::exception_ptr Window::take_exception() { return std::exchange(pending_exception_, nullptr); }

void Window::request_frame_soon() {
    if (hwnd_) SetTimer(hwnd_, kSoonTimerId, kSoonIntervalMs, nullptr);
}

bool Window::post_frame_request(HWND hwnd) { return PostMessageW(hwnd, WM_TIMER, kFrameTimerId, 0) != FALSE; }

SIZE Window::client_size() const {
    RECT client{};
    if (!hwnd_ || !GetClientRect(hwnd_, &client)) return SIZE{0, 0};
    return SIZE{client.right - client.left, client.bottom - client.top};
}

template <typename Callback, typename... Args>
void Window::guarded(Callback& callback, Args&&... args) {
    if (!callback) return;
    try {
        callback(std::forward<Args>(args)...);
    } catch (...) {
        if (!pending_exception_) pending_exception_ = std::current_exception();
        PostQuitMessage(0);
    }
}

LRESULT CALLBACK Window::window_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
        auto* window = static_cast<Window*>(create->lpCreateParams);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
        if (window) return window->handle_message(hwnd, msg, wparam, lparam);
        return DefWindowProcW(hwnd, msg, wparam, lparam);
    }
    // Messages before WM_NCCREATE (the first WM_GETMINMAXINFO) find no
    // window yet and get the default handling.
    auto* window = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (window) return window->handle_message(hwnd, msg, wparam, lparam);
    return DefWindowProcW(hwnd, msg, wparam, lparam);
}

LRESULT Window::handle_message(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
        case WM_DESTROY:
            handle_destroy(hwnd);
            return 0;
        case WM_SIZE:
            guarded(on_resize_, static_cast<int>(LOWORD(lparam)), static_cast<int>(HIWORD(lparam)));
            lost_pixels_ = true;
            InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        case WM_PAINT: {
            // A paint this window did not ask for comes from the window
            // system, which wants the pixels back.
            if (!frame_asked_) lost_pixels_ = true;
            frame_asked_ = false;
            PAINTSTRUCT ps{};
            HDC dc = BeginPaint(hwnd, &ps);
            guarded(on_paint_, static_cast<void*>(dc));
            EndPaint(hwnd, &ps);  // also after a raising callback: the window is validated
            return 0;
        }
        case WM_CLOSE:
            DestroyWindow(hwnd);
            return 0;
        case WM_ERASEBKGND:
            // Only the window system asks for erasing (the frame timer never
            // does): what the window showed is gone. The frame's back-buffer
            // copy covers everything, so nothing is erased here.
            lost_pixels_ = true;
            return 1;
        case WM_FONTCHANGE:
            fonts_changed_ = true;
            return DefWindowProcW(hwnd, msg, wparam, lparam);
        case WM_GETMINMAXINFO: {
            auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
            if (min_width_ > 0) info->ptMinTrackSize.x = min_width_;
            if (min_height_ > 0) info->ptMinTrackSize.y = min_height_;
            if (max_width_ > 0) info->ptMaxTrackSize.x = max_width_;
            if (max_height_ > 0) info->ptMaxTrackSize.y = max_height_;
            return 0;
        }
        case WM_KEYDOWN:
            guarded(on_key_down_, static_cast<int>(wparam));
            return 0;
        case WM_CHAR:
            guarded(on_char_, static_cast<unsigned int>(wparam));
            return 0;
        case WM_TIMER: {
            if (wparam == kSoonTimerId) KillTimer(hwnd, kSoonTimerId);
            if (!on_paint_) return 0;
            // The frame clock: paint on the next idle turn of the loop. A
            // window without a client area (minimised) gets no paint
            // message, so its frame runs from here, without a paint DC.
            RECT client{};
            GetClientRect(hwnd, &client);
            if (client.right <= client.left || client.bottom <= client.top) {
                guarded(on_paint_, nullptr);
            } else {
                frame_asked_ = true;
                InvalidateRect(hwnd, nullptr, FALSE);
            }
            return 0;
        }
        case WM_MOUSEMOVE:
            guarded(on_mouse_move_, GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
            return 0;
        case WM_LBUTTONDOWN:
            guarded(on_mouse_button_, GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam), true);
            return 0;
        case WM_LBUTTONUP:
            guarded(on_mouse_button_, GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam), false);
            return 0;
        case WM_MOUSEWHEEL: {
            POINT pt{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};  // screen coordinates
            ScreenToClient(hwnd, &pt);
            guarded(on_mouse_wheel_, static_cast<int>(pt.x), static_cast<int>(pt.y),
                    static_cast<int>(GET_WHEEL_DELTA_WPARAM(wparam)));
            return 0;
        }
        case WM_DROPFILES:
            handle_drop(hwnd, reinterpret_cast<HDROP>(wparam));
            return 0;
        default:
            if (tray_ && msg == tray_->callback_message) return handle_tray(hwnd, msg, wparam, lparam);
            return DefWindowProcW(hwnd, msg, wparam, lparam);
    }
}

void Window::handle_destroy(HWND hwnd) {
    if (timer_id_ != 0) {
        KillTimer(hwnd, timer_id_);
        timer_id_ = 0;
    }
    if (hwnd_ && tray_) remove_tray_icon(*tray_);
    // Only a window that entered the count leaves it: a creation that
    // fails after WM_NCCREATE still delivers WM_DESTROY.
    if (counted_) {
        counted_ = false;
        if (live_window_count.fetch_sub(1) - 1 <= 0) PostQuitMessage(0);
    }
    // The handle is dead from here on; forgetting it keeps destroy() from
    // calling DestroyWindow on a handle that may name another window later.
    if (hwnd == hwnd_) hwnd_ = nullptr;
}

void Window::handle_drop(HWND hwnd, HDROP drop) {
    (void)hwnd;
    if (!on_drop_files_) {
        DragFinish(drop);
        return;
    }
    POINT pt{};
    DragQueryPoint(drop, &pt);
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    std::vector<std::string> paths;
    paths.reserve(count);
    for (UINT i = 0; i < count; ++i) {
        WCHAR buffer[kDropNameCapacity] = {};
        const UINT length = DragQueryFileW(drop, i, buffer, kDropNameCapacity);
        if (length == 0) continue;
        // A name longer than the buffer arrives cut to capacity - 1 units.
        paths.push_back(to_utf8(buffer, std::min<UINT>(length, kDropNameCapacity - 1)));
    }
    DragFinish(drop);
    guarded(on_drop_files_, static_cast<int>(pt.x), static_cast<int>(pt.y), std::move(paths));
}

LRESULT Window::handle_tray(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (LOWORD(lparam)) {
        case WM_LBUTTONUP:
            guarded(tray_->on_click);
            return 0;
        case WM_RBUTTONUP:
            if (run_tray_menu(*tray_, hwnd)) {
                exit_chosen_ = true;
                PostQuitMessage(0);
            }
            return 0;
        default:
            return DefWindowProcW(hwnd, msg, wparam, lparam);
    }
}

}  // namespace orvalume::platform
