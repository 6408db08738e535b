// platform/tray_icon.cpp — adding, removing and the menu of the
// notification-area icon.
#include "platform/tray_icon.h"

#include "platform/icon_file.h"
#include "platform/utf.h"

namespace orvalume::platform {

void add_tray_icon(TrayIcon& tray, HWND hwnd, const std::string& icon_path, const std::string& tooltip) {
    tray.icon = nullptr;
    tray.owns_icon = false;
    if (!icon_path.empty()) {
        tray.icon = load_icon_file(icon_path);
        tray.owns_icon = tray.icon != nullptr;
    }
    if (!tray.icon) tray.icon = LoadIconW(nullptr, IDI_APPLICATION);

    tray.nid = NOTIFYICONDATAW{};
    tray.nid.cbSize = sizeof(NOTIFYICONDATAW);
    tray.nid.hWnd = hwnd;
    tray.nid.uID = 1;
    tray.nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    tray.nid.uCallbackMessage = tray.callback_message;
    tray.nid.hIcon = tray.icon;
    const WideString tip = tooltip.empty() ? to_utf16("Orvalume") : to_utf16(tooltip);
    wcsncpy_s(tray.nid.szTip, 128, tip.c_str(), _TRUNCATE);

    tray.added = Shell_NotifyIconW(NIM_ADD, &tray.nid) != FALSE;
    if (tray.added) {
        // Version 4: the notification's low word is the event, the high
        // word the icon id.
        tray.nid.uVersion = NOTIFYICON_VERSION_4;
        Shell_NotifyIconW(NIM_SETVERSION, &tray.nid);
    }
}

void remove_tray_icon(TrayIcon& tray) {
    if (tray.added) {
        Shell_NotifyIconW(NIM_DELETE, &tray.nid);
        tray.added = false;
    }
    if (tray.menu) {
        DestroyMenu(tray.menu);
        tray.menu = nullptr;
    }
    if (tray.icon && tray.owns_icon) {
        DestroyIcon(tray.icon);
        tray.icon = nullptr;
    }
}

bool run_tray_menu(TrayIcon& tray, HWND hwnd) {
    POINT pointer{};
    GetCursorPos(&pointer);
    // The menu only closes on a click elsewhere while its owner is in front.
    SetForegroundWindow(hwnd);
    if (!tray.menu) {
        tray.menu = CreatePopupMenu();
        InsertMenuW(tray.menu, 0, MF_BYPOSITION, kTrayExitCommand, TEXT("Exit"));
    }
    const BOOL command =
        TrackPopupMenu(tray.menu, TPM_RETURNCMD | TPM_NONOTIFY, pointer.x, pointer.y, 0, hwnd, nullptr);
    return static_cast<UINT_PTR>(command) == kTrayExitCommand;
}

}  // namespace orvalume::platform
