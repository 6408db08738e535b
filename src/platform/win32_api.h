// platform/win32_api.h — the one include through which the engine reaches
// Win32: the real system headers on Windows, wincompat everywhere else.
//
// Both are used as a UNICODE build: TEXT("...") is a literal of the
// platform's WCHAR (wchar_t on Windows, char16_t in wincompat), and the stock
// resource ids such as IDC_ARROW are wide. The few names below cover what the
// two spell differently.
#pragma once

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <windowsx.h>
#include <shellapi.h>
#include <commdlg.h>
#include <objidl.h>
#include <gdiplus.h>
#else
#include "wincompat/windows.h"
#endif

#include <algorithm>
#include <climits>
#include <string>
#include <string_view>

namespace orvalume::platform {

// Draws UTF-8 text at (x, y) with the DC's font, colour and mode. Windows'
// GDI reads narrow text in the system's code page even when the process's is
// UTF-8, so there the text goes through the wide call; our layer's narrow
// call reads UTF-8.
inline BOOL text_out_utf8(HDC dc, int x, int y, std::string_view utf8) {
    const int length = static_cast<int>(std::min<std::size_t>(utf8.size(), INT_MAX));
#ifdef _WIN32
    if (length == 0) return TextOutW(dc, x, y, L"", 0);
    // Labels are short: a stack buffer spares the heap for almost every call.
    WCHAR small[256];
    std::wstring large;
    WCHAR* wide = small;
    int units = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
    if (units <= 0) return FALSE;
    if (units > static_cast<int>(std::size(small))) {
        large.resize(static_cast<std::size_t>(units));
        wide = large.data();
    }
    units = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide, units);
    return units > 0 && TextOutW(dc, x, y, wide, units);
#else
    return TextOutA(dc, x, y, utf8.data(), length);
#endif
}

// The stock arrow cursor's id for the narrow LoadCursorA (IDC_ARROW is the
// wide form in a UNICODE build).
inline LPCSTR arrow_cursor_id() { return MAKEINTRESOURCEA(32512); }

}  // namespace orvalume::platform
