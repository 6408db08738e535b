// common/shell_state.h — process-wide shell state kept by the window side:
// the tray records (shell32_tray.cpp) and the clipboard (user32_dialogs.cpp).
#pragma once

#include <optional>

#include "common/backend.h"

namespace wincompat {

// The record Shell_NotifyIconW keeps for (hwnd, id); nullopt when absent.
std::optional<TrayRecord> tray_record(HWND hwnd, UINT id);
// Test reset: forgets every tray record; closes and empties the clipboard.
void tray_forget_all();
void clipboard_reset();

}  // namespace wincompat
