// platform/win32_api.h — the one include through which the engine reaches
// Win32: the real system headers on Windows, wincompat everywhere else.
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
