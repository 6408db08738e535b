// common/input_feed.h — how backends (and the test control) hand native
// events to the window side: each becomes a posted message on the window's
// thread, returned by GetMessageW and dispatched by the caller's loop.
// Callable from any thread; the window-system lock must not be held.
#pragma once

#include <string>
#include <vector>

#include "wincompat/types.h"

namespace wincompat {

// An input message. `vk` names the key or mouse button whose state changes
// when the message is retrieved (0 for none; VK_LSHIFT etc. for sided keys).
bool post_input(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, int vk);
// The user resized the client area (kind SIZE_RESTORED / SIZE_MAXIMIZED) or
// minimised the window (SIZE_MINIMIZED, size ignored).
bool post_resize(HWND hwnd, int client_w, int client_h, UINT kind);
bool post_close(HWND hwnd);
bool post_drop(HWND hwnd, std::vector<std::u16string> names, POINT client_point);
// A tray icon event (WM_LBUTTONDOWN ...) for the record (hwnd, id).
bool post_tray_event(HWND hwnd, UINT id, UINT event);

}  // namespace wincompat
