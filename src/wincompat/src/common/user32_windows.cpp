// common/user32_windows.cpp — window classes, creation and destruction, the
// default window procedure and the window long values.
#include <algorithm>

#include "common/icon_store.h"
#include "common/text.h"
#include "common/window_ops.h"
#include "wincompat/kernel32.h"
#include "wincompat/user32.h"

namespace wincompat {

// The procedure is read under the window-system lock but called after the lock is released,
// because the procedure may call back into functions that take the same non-recursive mutex. An
// unknown handle gives 0 without any call, and a record without a procedure falls back to
// DefWindowProcW.
LRESULT call_window_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    WNDPROC proc = nullptr;
    {
        auto& system = WindowSystem::get();
        std::lock_guard lock(system.mutex);
        auto record = system.find(hwnd);
        if (!record) return 0;
        proc = record->proc;
    }
    return proc ? proc(hwnd, msg, wparam, lparam) : DefWindowProcW(hwnd, msg, wparam, lparam);
}

namespace {

constexpr int kDefaultX = 100, kDefaultY = 100, kDefaultW = 800, kDefaultH = 600;

// Unregisters a window whose creation failed before any message past WM_NCCREATE. It sends nothing
// and asks the backend for nothing, so it suits only the failure paths before WM_CREATE.
void erase_record(HWND hwnd) {
    auto& system = WindowSystem::get();
    std::lock_guard lock(system.mutex);
    system.windows.erase(hwnd);
    auto& order = system.creation_order;
    order.erase(std::remove(order.begin(), order.end(), hwnd), order.end());
}

}  // namespace

}  // namespace wincompat

using namespace wincompat;

// Fails with 0 when the class struct, its name or its procedure is missing, or when a class of the
// same name already exists. Otherwise the atom is 0xC000 plus the new count of classes, so the
// first class registered gets 0xC001 and the second 0xC002.
ATOM RegisterClassW(const WNDCLASSW* wc) {
    if (wc == nullptr || wc->lpszClassName == nullptr || wc->lpfnWndProc == nullptr) return 0;
    std::u16string name(wc->lpszClassName, wide_length(wc->lpszClassName));
    auto& system = WindowSystem::get();
    std::lock_guard lock(system.mutex);
    for (const auto& c : system.classes)
        if (c.name == name) return 0;  // already registered
    system.classes.push_back(WindowClass{name, wc->lpfnWndProc, wc->hCursor, wc->hIcon});
    return static_cast<ATOM>(0xC000 + system.classes.size());
}

HWND CreateWindowExW(DWORD ex_style, LPCWSTR class_name, LPCWSTR window_name, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    // Taking the thread's queue here creates it on first use, and its thread id marks this thread
    // as the window's owner, which is the only thread DestroyWindow accepts.
    if (class_name == nullptr) return nullptr;
    auto queue = this_thread_queue();
    const std::u16string cls(class_name, wide_length(class_name));
    auto record = std::make_shared<WindowRecord>();
    {
        auto& system = WindowSystem::get();
        std::lock_guard lock(system.mutex);
        auto it = std::find_if(system.classes.begin(), system.classes.end(),
                               [&](const WindowClass& c) { return c.name == cls; });
        // An unknown class returns before the record is registered, so the unused record is simply
        // dropped.
        if (it == system.classes.end()) return nullptr;
        record->hwnd = reinterpret_cast<HWND>(system.next_handle);
        // Handles start at 0x100000 and step by 4 (0x100000, 0x100004, and so on). The counter
        // only grows, so a destroyed window's handle is never given out again.
        system.next_handle += 4;
        record->thread_id = queue->thread_id;
        record->proc = it->proc;
        record->class_name = cls;
        record->title = std::u16string(window_name ? window_name : u"", wide_length(window_name));
        // Visibility is kept only in `visible`. WS_VISIBLE is stripped here, and GetWindowLongPtrW
        // adds it back from the flag.
        record->style = style & ~static_cast<DWORD>(WS_VISIBLE);
        record->ex_style = ex_style;
        record->x = x == CW_USEDEFAULT ? kDefaultX : x;
        // As in Win32, y is taken only when x is given: with x set to CW_USEDEFAULT the y argument
        // is ignored, and height follows width in the same way.
        record->y = x == CW_USEDEFAULT ? kDefaultY : y;
        record->outer_w = width == CW_USEDEFAULT ? kDefaultW : width;
        record->outer_h = width == CW_USEDEFAULT ? kDefaultH : height;
        system.windows.emplace(record->hwnd, record);
        system.creation_order.push_back(record->hwnd);
    }
    HWND hwnd = record->hwnd;

    // As Windows does: the size limits are asked for first, before WM_NCCREATE.
    MINMAXINFO limits = query_minmax(hwnd);
    // A limit of 0 or below means no limit on that side. For example, a width of 50 with a minimum
    // of 100 becomes 100, and every result is then held to between 0 and kMaxWindowSide.
    auto clamp = [](int v, LONG lo, LONG hi) {
        if (lo > 0) v = std::max<int>(v, lo);
        if (hi > 0) v = std::min<int>(v, hi);
        return std::clamp(v, 0, kMaxWindowSide);
    };
    backend();  // chosen (a display opened) before the lock, which then makes the surface's store
    {
        auto& system = WindowSystem::get();
        std::lock_guard lock(system.mutex);
        record->outer_w = clamp(record->outer_w, limits.ptMinTrackSize.x, limits.ptMaxTrackSize.x);
        record->outer_h = clamp(record->outer_h, limits.ptMinTrackSize.y, limits.ptMaxTrackSize.y);
        RECT in{};
        frame_insets(record->style, in);
        // Client size is the outer size minus the frame insets. For a style with WS_THICKFRAME and
        // the full WS_CAPTION, an 800×600 window gets insets of 8 at the sides, 31 at the top and
        // 8 at the bottom, which leaves a client area of 784×561.
        record->client_w = std::max<int>(0, record->outer_w - in.left - in.right);
        record->client_h = std::max<int>(0, record->outer_h - in.top - in.bottom);
        // The surface lock is taken while the window-system lock is held, which fixes the order as
        // the system lock first, then the surface lock.
        std::lock_guard surface_lock(record->surface->mutex);
        resize_window_surface(*record->surface, record->client_w, record->client_h);
    }

    CREATESTRUCTW cs{param, instance, menu, parent, record->outer_h, record->outer_w, record->y, record->x,
                     static_cast<LONG>(style), window_name, class_name, ex_style};
    // A zero answer to WM_NCCREATE cancels creation before any native window exists, so only the
    // record has to go.
    if (!call_window_proc(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        erase_record(hwnd);
        return nullptr;
    }
    // A window without a position (CW_USEDEFAULT) goes where the native
    // system places it, which then reports that place.
    std::optional<POINT> position;
    if (x != CW_USEDEFAULT) position = POINT{record->x, record->y};
    // A native window that cannot be created undoes the record in the same way; no WM_DESTROY is
    // sent because WM_CREATE never ran.
    if (!backend().create_window(hwnd, position, record->outer_w, record->outer_h, to_utf8(record->title))) {
        erase_record(hwnd);
        return nullptr;
    }
    backend().set_size_hints(hwnd, limits.ptMinTrackSize.x, limits.ptMinTrackSize.y, limits.ptMaxTrackSize.x,
                             limits.ptMaxTrackSize.y);
    // A result of -1 from WM_CREATE destroys the window through DestroyWindow, so its procedure
    // still receives WM_DESTROY and WM_NCDESTROY.
    if (call_window_proc(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    {
        auto& system = WindowSystem::get();
        std::lock_guard lock(system.mutex);
        if (!system.find(hwnd)) return nullptr;  // destroyed during WM_CREATE
        record->invalid = true;  // a new window starts fully invalid, to be erased
        record->erase = true;
        record->update = RECT{0, 0, record->client_w, record->client_h};
    }
    // WM_SIZE and WM_MOVE follow at the first show, as in Win32.
    if (style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOW);
    // ShowWindow runs the window's own handlers, which may destroy it, so the handle is checked
    // again before it is returned.
    return IsWindow(hwnd) ? hwnd : nullptr;
}

BOOL DestroyWindow(HWND hwnd) {
    std::shared_ptr<WindowRecord> record;
    {
        auto& system = WindowSystem::get();
        std::lock_guard lock(system.mutex);
        record = system.find(hwnd);
        // Only the owning thread may destroy a window. The `destroying` flag turns a nested call
        // into a no-op that returns FALSE, for example DestroyWindow called from inside
        // WM_DESTROY.
        if (!record || record->destroying || record->thread_id != GetCurrentThreadId()) return FALSE;
        record->destroying = true;
    }
    backend().show_window(hwnd, false);
    // The record is still registered while WM_DESTROY and WM_NCDESTROY run, so call_window_proc
    // can find the procedure. It is removed only after the native window is gone.
    call_window_proc(hwnd, WM_DESTROY, 0, 0);
    call_window_proc(hwnd, WM_NCDESTROY, 0, 0);
    backend().destroy_window(hwnd);
    {
        auto& system = WindowSystem::get();
        std::lock_guard lock(system.mutex);
        system.windows.erase(hwnd);
        auto& order = system.creation_order;
        order.erase(std::remove(order.begin(), order.end(), hwnd), order.end());
        // Timers and posted messages aimed at the dead handle are dropped from the owner's queue,
        // so none of them can reach a reused or unknown handle later.
        if (auto queue = system.queue_of(record->thread_id)) {
            auto& timers = queue->timers;
            timers.erase(std::remove_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.hwnd == hwnd; }),
                         timers.end());
            purge_posted(*queue, hwnd);
        }
    }
    return TRUE;
}

BOOL IsWindow(HWND hwnd) {
    auto& system = WindowSystem::get();
    std::lock_guard lock(system.mutex);
    return system.find(hwnd) ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd) {
    auto& system = WindowSystem::get();
    std::lock_guard lock(system.mutex);
    auto record = system.find(hwnd);
    return record && record->visible ? TRUE : FALSE;
}

LRESULT DefWindowProcW(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
    // Returning TRUE lets creation go ahead for windows whose procedure leaves WM_NCCREATE to the
    // default.
    case WM_NCCREATE:
        return TRUE;
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_ERASEBKGND:
        return 1;  // nothing to erase: resizing already cleared the surface
    case WM_PAINT:
        ValidateRect(hwnd, nullptr);  // an unhandled paint must not repeat forever
        return 0;
    case WM_SETICON: {
        HICON icon = reinterpret_cast<HICON>(lparam);
        HICON previous = nullptr;
        {
            auto& system = WindowSystem::get();
            std::lock_guard lock(system.mutex);
            auto record = system.find(hwnd);
            if (!record) return 0;
            // wparam ICON_BIG picks the big slot and any other value picks the small one. Only the
            // big icon is passed on to the native window, and an icon with no pixels is sent as an
            // empty image.
            HICON& slot = wparam == ICON_BIG ? record->icon_big : record->icon_small;
            previous = slot;
            slot = icon;
        }
        if (wparam == ICON_BIG) backend().set_icon(hwnd, icon_pixels(icon).value_or(PixelImage{}));
        return reinterpret_cast<LRESULT>(previous);
    }
    default:
        return 0;
    }
}

LONG_PTR GetWindowLongPtrW(HWND hwnd, int index) {
    auto& system = WindowSystem::get();
    std::lock_guard lock(system.mutex);
    auto record = system.find(hwnd);
    if (!record) return 0;
    // An unknown handle or an unsupported index reads as 0.
    switch (index) {
    case GWLP_USERDATA:
        return record->user_data;
    case GWL_STYLE:
        return static_cast<LONG_PTR>(record->style | (record->visible ? WS_VISIBLE : 0));
    case GWL_EXSTYLE:
        return record->ex_style;
    default:
        return 0;
    }
}

LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) {
    auto& system = WindowSystem::get();
    std::lock_guard lock(system.mutex);
    auto record = system.find(hwnd);
    if (!record) return 0;
    LONG_PTR previous = 0;
    switch (index) {
    case GWLP_USERDATA:
        previous = record->user_data;
        record->user_data = value;
        break;
    case GWL_STYLE:
        previous = static_cast<LONG_PTR>(record->style | (record->visible ? WS_VISIBLE : 0));
        // WS_VISIBLE in the new value is ignored, so setting the style never shows or hides the
        // window. The returned old style does carry the current visibility.
        record->style = static_cast<DWORD>(value) & ~static_cast<DWORD>(WS_VISIBLE);
        break;
    case GWL_EXSTYLE:
        previous = record->ex_style;
        record->ex_style = static_cast<DWORD>(value);
        break;
    // An unsupported index changes nothing and returns 0.
    default:
        break;
    }
    return previous;
}
