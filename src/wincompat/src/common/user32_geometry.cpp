// common/user32_geometry.cpp — showing, sizing and placing windows, frame
// metrics, coordinates, the monitor, titles, and the window's surface.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "common/text.h"
#include "common/window_ops.h"
#include "wincompat/kernel32.h"
#include "wincompat/user32.h"

namespace wincompat {

namespace {

// Frame arithmetic on sizes that may hold any int.
int saturate(std::int64_t v) {
    // For example, saturate(INT_MAX + 8) gives INT_MAX instead of wrapping.
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The lock is held only for the lookup; the returned shared_ptr keeps the record alive after it.
std::shared_ptr<WindowRecord> lookup(HWND hwnd) {
    auto& system = WindowSystem::get();
    std::lock_guard lock(system.mutex);
    return system.find(hwnd);
}

}  // namespace

// Asks the window procedure for its limits, with ptMaxSize preset to the screen size, and stores
// the track sizes in the record with negatives raised to 0. The procedure is called with no lock
// held.
MINMAXINFO query_minmax(HWND hwnd) {
    const SIZE screen = backend().screen_size();
    MINMAXINFO info{};
    info.ptMaxSize = POINT{screen.cx, screen.cy};
    // Track sizes start at 0: no limit unless the window procedure sets one.
    call_window_proc(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    auto& system = WindowSystem::get();
    std::lock_guard lock(system.mutex);
    if (auto record = system.find(hwnd)) {
        record->min_track_w = std::max<LONG>(0, info.ptMinTrackSize.x);
        record->min_track_h = std::max<LONG>(0, info.ptMinTrackSize.y);
        record->max_track_w = std::max<LONG>(0, info.ptMaxTrackSize.x);
        record->max_track_h = std::max<LONG>(0, info.ptMaxTrackSize.y);
    }
    return info;
}

void resize_outer(HWND hwnd, int outer_w, int outer_h, UINT kind) {
    const MINMAXINFO limits = query_minmax(hwnd);
    // A limit of 0 means none, and the result is then kept within 0..kMaxWindowSide. Example: a
    // width of 50 with minimum 100 and maximum 0 becomes 100.
    auto clamp = [](int v, LONG lo, LONG hi) {
        if (lo > 0) v = std::max<int>(v, lo);
        if (hi > 0) v = std::min<int>(v, hi);
        return std::clamp(v, 0, kMaxWindowSide);
    };
    int client_w = 0, client_h = 0;
    {
        auto& system = WindowSystem::get();
        std::lock_guard lock(system.mutex);
        auto record = system.find(hwnd);
        if (!record) return;
        // A fullscreen window ignores the track limits, not the largest side.
        record->outer_w = clamp(outer_w, record->fullscreen ? 0 : limits.ptMinTrackSize.x,
                                record->fullscreen ? 0 : limits.ptMaxTrackSize.x);
        record->outer_h = clamp(outer_h, record->fullscreen ? 0 : limits.ptMinTrackSize.y,
                                record->fullscreen ? 0 : limits.ptMaxTrackSize.y);
        RECT in{};
        frame_insets(record->style, in);
        // Insets larger than the outer size give a zero client side rather than a negative one.
        client_w = std::max<int>(0, record->outer_w - in.left - in.right);
        client_h = std::max<int>(0, record->outer_h - in.top - in.bottom);
        // The surface and its pixels are replaced only when the client size changes; the surface
        // mutex is taken while the window-system lock is held.
        if (client_w != record->client_w || client_h != record->client_h) {
            record->client_w = client_w;
            record->client_h = client_h;
            std::lock_guard surface_lock(record->surface->mutex);
            resize_window_surface(*record->surface, client_w, client_h);  // black
        }
        // The whole client area is marked for painting with erase even when the size did not
        // change. The owning thread's queue is woken so a waiting message loop sees it.
        record->invalid = true;
        record->erase = true;
        record->update = RECT{0, 0, client_w, client_h};
        if (auto queue = system.queue_of(record->thread_id)) queue->cv.notify_all();
    }
    // Size hints and WM_SIZE go out after the lock is released; WM_SIZE is sent on every call,
    // whether or not the size changed.
    backend().set_size_hints(hwnd, limits.ptMinTrackSize.x, limits.ptMinTrackSize.y, limits.ptMaxTrackSize.x,
                             limits.ptMaxTrackSize.y);
    call_window_proc(hwnd, WM_SIZE, kind, MAKELPARAM(client_w, client_h));
}

void apply_user_resize(HWND hwnd, int client_w, int client_h, UINT kind) {
    // Minimising only sets the flag and sends WM_SIZE with a zero size; the stored sizes and
    // surface are kept for the restore.
    if (kind == SIZE_MINIMIZED) {
        {
            auto& system = WindowSystem::get();
            std::lock_guard lock(system.mutex);
            auto record = system.find(hwnd);
            if (!record) return;
            record->minimized = true;
        }
        call_window_proc(hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
        return;
    }
    RECT in{};
    {
        auto& system = WindowSystem::get();
        std::lock_guard lock(system.mutex);
        auto record = system.find(hwnd);
        if (!record) return;
        record->minimized = false;
        frame_insets(record->style, in);
    }
    // The client size becomes an outer size by adding the style's insets, saturated; resize_outer
    // then applies the limits and derives the client size again from the result.
    resize_outer(hwnd, saturate(std::int64_t{client_w} + in.left + in.right),
                 saturate(std::int64_t{client_h} + in.top + in.bottom), kind);
}

std::shared_ptr<WindowSurface> window_surface(HWND hwnd) {
    auto record = lookup(hwnd);
    return record ? record->surface : nullptr;
}

void window_presented(HWND hwnd) {
    std::shared_ptr<WindowRecord> record;
    {
        auto& system = WindowSystem::get();
        std::lock_guard lock(system.mutex);
        record = system.find(hwnd);
        if (!record) return;
        ++record->present_count;
    }
    // The backend is called after the lock is released; the held shared_ptr keeps the record and
    // its surface alive meanwhile.
    backend().present(hwnd, *record->surface);
}

}  // namespace wincompat

using namespace wincompat;

// A change of visibility is told with WM_SHOWWINDOW; the first show also
// sends WM_SIZE and WM_MOVE (client size, client origin on the screen),
// which creation leaves out. Restoring a minimised window reports its client
// size again.
BOOL ShowWindow(HWND hwnd, int cmd) {
    const bool show = cmd != SW_HIDE;
    bool was_visible = false, first_show = false, restore = false;
    int client_w = 0, client_h = 0;
    POINT origin{};
    {
        auto& system = WindowSystem::get();
        std::lock_guard lock(system.mutex);
        auto record = system.find(hwnd);
        if (!record) return FALSE;
        was_visible = record->visible;
        record->visible = show;
        // first_show is computed before shown_once is set, so it holds only on the first call that
        // shows the window.
        first_show = show && !record->shown_once;
        record->shown_once = record->shown_once || show;
        // Restore applies only to a minimised window shown with SW_RESTORE or SW_SHOWNORMAL.
        restore = record->minimized && (cmd == SW_RESTORE || cmd == SW_SHOWNORMAL);
        client_w = record->client_w;
        client_h = record->client_h;
        RECT in{};
        frame_insets(record->style, in);
        origin = POINT{record->x + in.left, record->y + in.top};
    }
    backend().show_window(hwnd, show);
    if (show != was_visible) call_window_proc(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    // The window procedure may destroy the window while handling WM_SHOWWINDOW, hence the IsWindow
    // check.
    if (first_show && IsWindow(hwnd)) {
        call_window_proc(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client_w, client_h));
        call_window_proc(hwnd, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
    }
    if (cmd == SW_MINIMIZE || cmd == SW_SHOWMINIMIZED) apply_user_resize(hwnd, 0, 0, SIZE_MINIMIZED);
    else if (restore) apply_user_resize(hwnd, client_w, client_h, SIZE_RESTORED);
    // The result is the visibility before the call, not success.
    return was_visible ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND hwnd) {
    auto record = lookup(hwnd);
    if (!record) return FALSE;
    bool invalid = false;
    {
        std::lock_guard lock(WindowSystem::get().mutex);
        // Only a visible window with an invalid region is painted, synchronously through WM_PAINT;
        // any live window gets TRUE.
        invalid = record->invalid && record->visible;
    }
    if (invalid) call_window_proc(hwnd, WM_PAINT, 0, 0);
    return TRUE;
}

BOOL SetWindowPos(HWND hwnd, HWND, int x, int y, int cx, int cy, UINT flags) {
    int outer_w = 0, outer_h = 0;
    bool fullscreen = false, was_fullscreen = false;
    {
        auto& system = WindowSystem::get();
        std::lock_guard lock(system.mutex);
        auto record = system.find(hwnd);
        if (!record) return FALSE;
        if (!(flags & SWP_NOMOVE)) {
            record->x = x;
            record->y = y;
        }
        // SWP_NOSIZE keeps the current outer size, as SWP_NOMOVE above keeps the position; the
        // insert-after window is ignored.
        outer_w = (flags & SWP_NOSIZE) ? record->outer_w : cx;
        outer_h = (flags & SWP_NOSIZE) ? record->outer_h : cy;
        const SIZE screen = backend().screen_size();
        // No caption and no frame, covering the monitor: the window is fullscreen.
        was_fullscreen = record->fullscreen;
        // Example on a 1920 x 1080 screen: a window with neither caption nor thick frame at (0,
        // 0), sized 1920 x 1080, is fullscreen; at (1, 0) it is not. The sums are taken in 64 bits
        // so large sizes cannot wrap.
        fullscreen = (record->style & (WS_CAPTION | WS_THICKFRAME)) == 0 && record->x <= 0 && record->y <= 0 &&
                     std::int64_t{record->x} + outer_w >= screen.cx && std::int64_t{record->y} + outer_h >= screen.cy;
        record->fullscreen = fullscreen;
    }
    // The flag is already stored, so resize_outer below skips the track limits for a fullscreen
    // window.
    if (fullscreen != was_fullscreen) backend().set_fullscreen(hwnd, fullscreen);
    resize_outer(hwnd, outer_w, outer_h, SIZE_RESTORED);
    auto record = lookup(hwnd);
    // The backend gets the outer size after resize_outer's clamping, read back from the record;
    // TRUE is returned even if the window is gone by then.
    if (record) backend().set_geometry(hwnd, record->x, record->y, record->outer_w, record->outer_h);
    return TRUE;
}

BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL) {
    if (rect == nullptr) return FALSE;
    RECT in{};
    frame_insets(style, in);
    // Grows the client rectangle outward by the style's insets; the menu flag is ignored.
    rect->left = saturate(std::int64_t{rect->left} - in.left);
    rect->top = saturate(std::int64_t{rect->top} - in.top);
    rect->right = saturate(std::int64_t{rect->right} + in.right);
    rect->bottom = saturate(std::int64_t{rect->bottom} + in.bottom);
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
    auto& system = WindowSystem::get();
    std::lock_guard lock(system.mutex);
    auto record = system.find(hwnd);
    if (!record || rect == nullptr) return FALSE;
    *rect = record->minimized ? RECT{0, 0, 0, 0} : RECT{0, 0, record->client_w, record->client_h};
    return TRUE;
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
    auto& system = WindowSystem::get();
    std::lock_guard lock(system.mutex);
    auto record = system.find(hwnd);
    if (!record || rect == nullptr) return FALSE;
    *rect = RECT{record->x, record->y, record->x + record->outer_w, record->y + record->outer_h};
    return TRUE;
}

static bool client_origin(HWND hwnd, POINT& origin) {
    auto& system = WindowSystem::get();
    std::lock_guard lock(system.mutex);
    auto record = system.find(hwnd);
    if (!record) return false;
    RECT in{};
    frame_insets(record->style, in);
    // The client's top-left on the screen is the window's position moved in by the left and top
    // insets.
    origin = POINT{record->x + in.left, record->y + in.top};
    return true;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
    POINT o{};
    if (point == nullptr || !client_origin(hwnd, o)) return FALSE;
    point->x -= o.x;
    point->y -= o.y;
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
    POINT o{};
    if (point == nullptr || !client_origin(hwnd, o)) return FALSE;
    point->x += o.x;
    point->y += o.y;
    return TRUE;
}

// Reports whether the window exists and does nothing more.
BOOL SetForegroundWindow(HWND hwnd) { return IsWindow(hwnd); }

HMONITOR MonitorFromWindow(HWND, DWORD) {
    // One monitor.
    return reinterpret_cast<HMONITOR>(static_cast<ULONG_PTR>(1));
}

// Any non-null handle is answered with the screen, and the work area is the whole screen.
BOOL GetMonitorInfoW(HMONITOR monitor, MONITORINFO* info) {
    if (monitor == nullptr || info == nullptr) return FALSE;
    const SIZE screen = backend().screen_size();
    info->rcMonitor = RECT{0, 0, screen.cx, screen.cy};
    info->rcWork = info->rcMonitor;
    info->dwFlags = 1;  // MONITORINFOF_PRIMARY
    return TRUE;
}

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text) {
    // A null text sets an empty title; the record keeps UTF-16 and the backend gets UTF-8.
    std::u16string title(text ? text : u"", wide_length(text));
    {
        auto& system = WindowSystem::get();
        std::lock_guard lock(system.mutex);
        auto record = system.find(hwnd);
        if (!record) return FALSE;
        record->title = title;
    }
    backend().set_title(hwnd, to_utf8(title));
    return TRUE;
}

int GetWindowTextW(HWND hwnd, LPWSTR buffer, int max_count) {
    auto& system = WindowSystem::get();
    std::lock_guard lock(system.mutex);
    auto record = system.find(hwnd);
    if (!record || buffer == nullptr || max_count <= 0) return 0;
    // The title is cut to max_count - 1 units and terminated: "Hello" with max_count 3 gives "He"
    // and returns 2.
    const int n = std::min<int>(max_count - 1, static_cast<int>(record->title.size()));
    std::copy_n(record->title.data(), n, buffer);
    buffer[n] = 0;
    return n;
}
