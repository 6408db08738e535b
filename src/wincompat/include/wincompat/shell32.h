// wincompat/shell32.h — the notification-area icon and file drag-and-drop.
#pragma once

#include "wincompat/types.h"

// The 128-bit identifier in Win32's field layout: one 32-bit part, two 16-bit parts, then eight
// single bytes.
struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};

#define NIM_ADD 0x00000000
#define NIM_MODIFY 0x00000001
#define NIM_DELETE 0x00000002
#define NIM_SETFOCUS 0x00000003
#define NIM_SETVERSION 0x00000004

#define NIF_MESSAGE 0x00000001
#define NIF_ICON 0x00000002
#define NIF_TIP 0x00000004

#define NOTIFYICON_VERSION_4 4

// uFlags (NIF_* bits) say which of uCallbackMessage, hIcon and szTip a call means; szTip holds at
// most 127 units plus the terminating zero.
struct NOTIFYICONDATAW {
    DWORD cbSize;
    HWND hWnd;
    UINT uID;
    UINT uFlags;
    UINT uCallbackMessage;
    HICON hIcon;
    WCHAR szTip[128];
    DWORD dwState;
    DWORD dwStateMask;
    WCHAR szInfo[256];
    // uTimeout and uVersion share one field; NIM_SETVERSION with NOTIFYICON_VERSION_4 goes through
    // uVersion.
    union {
        UINT uTimeout;
        UINT uVersion;
    };
    WCHAR szInfoTitle[64];
    DWORD dwInfoFlags;
    GUID guidItem;
    HICON hBalloonIcon;
};

BOOL Shell_NotifyIconW(DWORD message, NOTIFYICONDATAW* data);

// Files dropped on a window that accepts them arrive as WM_DROPFILES with the HDROP in wParam;
// DragFinish releases it after the queries.
void DragAcceptFiles(HWND hwnd, BOOL accept);
UINT DragQueryFileW(HDROP drop, UINT index, LPWSTR buffer, UINT buffer_length);
BOOL DragQueryPoint(HDROP drop, LPPOINT point);
void DragFinish(HDROP drop);
