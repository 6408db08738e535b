// common/input_feed.cpp — native events turned into posted messages on the
// window's thread (see input_feed.h).
#include "common/input_feed.h"

#include <optional>

#include "common/shell_state.h"
#include "common/window_ops.h"
#include "wincompat/kernel32.h"
#include "wincompat/shell32.h"
#include "wincompat/user32.h"

namespace wincompat {

namespace {

// Reads the cursor from the backend before taking the window-system lock. Under that lock it finds
// the record and queues the message, stamped with the tick count and cursor, for the window's
// owning thread. Returns false when the window is unknown or post_locked refuses.
bool post_to_window(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, int vk) {
    const POINT cursor = backend().cursor_pos();
    auto& system = WindowSystem::get();
    std::lock_guard lock(system.mutex);
    auto record = system.find(hwnd);
    if (!record) return false;
    QueuedMessage qm{MSG{hwnd, msg, wparam, lparam, GetTickCount(), cursor}, vk};
    return system.post_locked(record->thread_id, qm);
}

}  // namespace

bool post_input(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, int vk) {
    return post_to_window(hwnd, msg, wparam, lparam, vk);
}

bool post_resize(HWND hwnd, int client_w, int client_h, UINT kind) {
    // MAKELPARAM keeps 16 bits per side, so each side is clamped to 0..0xFFFF first: a width of
    // 70000 posts 65535, and a negative one posts 0.
    const int w = std::max(0, std::min(client_w, 0xFFFF));
    const int h = std::max(0, std::min(client_h, 0xFFFF));
    return post_to_window(hwnd, kInternalResize, kind, MAKELPARAM(w, h), 0);
}

bool post_close(HWND hwnd) { return post_to_window(hwnd, WM_CLOSE, 0, 0, 0); }

bool post_drop(HWND hwnd, std::vector<std::u16string> names, POINT client_point) {
    {
        auto& system = WindowSystem::get();
        std::lock_guard lock(system.mutex);
        auto record = system.find(hwnd);
        if (!record || !record->accepts_drops) return false;
    }
    HDROP drop = create_drop(std::move(names), client_point);
    if (post_to_window(hwnd, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0, 0)) return true;
    // A failed post leaves no receiver to call DragFinish, so the handle is freed here.
    free_drop(drop);
    return false;
}

bool post_tray_event(HWND hwnd, UINT id, UINT event) {
    auto record = tray_record(hwnd, id);
    if (!record || record->callback_message == 0) return false;
    // From version 4 the wParam carries the cursor position and the lParam the event with the id;
    // older versions put the id in wParam and the event in lParam.
    if (record->version >= NOTIFYICON_VERSION_4) {
        const POINT cursor = backend().cursor_pos();
        return post_to_window(hwnd, record->callback_message, MAKEWPARAM(cursor.x, cursor.y), MAKELPARAM(event, id), 0);
    }
    return post_to_window(hwnd, record->callback_message, id, event, 0);
}

}  // namespace wincompat
