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

namespace orvalume::platform {

// The stock arrow cursor's id for the narrow LoadCursorA (IDC_ARROW is the
// wide form in a UNICODE build).
inline LPCSTR arrow_cursor_id() { return MAKEINTRESOURCEA(32512); }

}  // namespace orvalume::platform
