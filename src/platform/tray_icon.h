// platform/tray_icon.h — the notification-area icon of window 0: its
// record and the shell operations behind Window::enable_tray, the icon's
// right-click menu and its removal when the window is destroyed.
#pragma once

#include <functional>
#include <string>

#include "platform/win32_api.h"

namespace orvalume::platform {

// The window message that carries the icon's notifications (WM_APP + 42).
inline constexpr UINT kTrayCallbackMessage = 0x802A;
// Command id of the menu's single item "Exit".
inline constexpr UINT_PTR kTrayExitCommand = 1;

struct TrayIcon {
    NOTIFYICONDATAW nid{};
    HICON icon = nullptr;
    bool owns_icon = false;  // loaded from a file: destroyed on removal
    std::function<void()> on_click;
    HMENU menu = nullptr;
    UINT callback_message = kTrayCallbackMessage;
    bool added = false;
};

// Loads the icon (the stock application icon when the path is empty or
// unreadable), rebuilds `nid` for `hwnd` with the tooltip ("Orvalume" when
// empty, cut to 127 UTF-16 units) and adds it to the notification area.
void add_tray_icon(TrayIcon& tray, HWND hwnd, const std::string& icon_path, const std::string& tooltip);

// Takes the icon out of the notification area and frees the menu and an
// owned icon. Safe to call on a record that is not added.
void remove_tray_icon(TrayIcon& tray);

// Shows the popup menu with its item "Exit" at the pointer; true when
// "Exit" was chosen.
bool run_tray_menu(TrayIcon& tray, HWND hwnd);

}  // namespace orvalume::platform
