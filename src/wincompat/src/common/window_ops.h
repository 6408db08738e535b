// common/window_ops.h — operations on window records shared by the user32
// files (called without the window-system lock held).
#pragma once

#include <string>
#include <vector>

#include "common/window_system.h"

namespace wincompat {

// Calls the window's procedure directly (on the caller's thread).
LRESULT call_window_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
// Sends WM_GETMINMAXINFO to the window procedure and records its answer.
MINMAXINFO query_minmax(HWND hwnd);
// Gives the window a new outer size (clamped to its limits), updates the
// client size and surface, and sends WM_SIZE with `kind`.
void resize_outer(HWND hwnd, int outer_w, int outer_h, UINT kind);
// The user's resize or minimise, dispatched from the internal message.
void apply_user_resize(HWND hwnd, int client_w, int client_h, UINT kind);
// Drops posted messages for a destroyed window (freeing drop handles).
void purge_posted(ThreadQueue& queue, HWND hwnd);
// Drop handles: created for a WM_DROPFILES, freed by DragFinish.
HDROP create_drop(std::vector<std::u16string> names, POINT point);
void free_drop(HDROP drop);

}  // namespace wincompat
