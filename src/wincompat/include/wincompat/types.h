// wincompat/types.h — the basic Win32 types, handles, records and macros.
//
// Map of this file:
//   scalar types (BOOL, DWORD, WPARAM, ...), handle types, WCHAR as UTF-16,
//   POINT/RECT/SIZE/MSG, the word-extraction macros.
//
// WCHAR is a UTF-16 code unit (char16_t), as on Windows; wchar_t is 32 bits
// on Linux and is never used for Win32 text.
#pragma once

#include <cstddef>
#include <cstdint>

#define WINAPI
#define CALLBACK
#define APIENTRY

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using INT = int;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using UINT32 = std::uint32_t;
using INT32 = std::int32_t;
using UINT64 = std::uint64_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using UINT_PTR = std::uintptr_t;
using INT_PTR = std::intptr_t;
using DWORD_PTR = std::uintptr_t;
using PDWORD_PTR = DWORD_PTR*;
using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;
using ATOM = WORD;
using COLORREF = DWORD;
using WCHAR = char16_t;
using CHAR = char;
using LPSTR = char*;
using LPCSTR = const char*;
using LPWSTR = WCHAR*;
using LPCWSTR = const WCHAR*;
using LPVOID = void*;
using LPCVOID = const void*;
using HANDLE = void*;
using HGDIOBJ = void*;
using HGLOBAL = void*;

// Each handle kind becomes a pointer to its own never-defined struct, so an HDC will not silently
// convert to an HWND or HBRUSH while nullptr and comparisons still work; HCURSOR and HMODULE below
// are aliases and do mix with HICON and HINSTANCE.
#define WINCOMPAT_HANDLE(name) \
    struct name##__;           \
    using name = name##__*

WINCOMPAT_HANDLE(HWND);
WINCOMPAT_HANDLE(HDC);
WINCOMPAT_HANDLE(HBITMAP);
WINCOMPAT_HANDLE(HBRUSH);
WINCOMPAT_HANDLE(HPEN);
WINCOMPAT_HANDLE(HFONT);
WINCOMPAT_HANDLE(HICON);
WINCOMPAT_HANDLE(HMENU);
WINCOMPAT_HANDLE(HINSTANCE);
WINCOMPAT_HANDLE(HMONITOR);
WINCOMPAT_HANDLE(HDROP);
WINCOMPAT_HANDLE(HRGN);
#undef WINCOMPAT_HANDLE
using HCURSOR = HICON;
using HMODULE = HINSTANCE;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

struct POINT {
    LONG x;
    LONG y;
};
using LPPOINT = POINT*;

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
using LPRECT = RECT*;

struct SIZE {
    LONG cx;
    LONG cy;
};

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};
using LPMSG = MSG*;

// The value goes through DWORD_PTR first so a negative LPARAM shifts as unsigned bits, and bits
// above 31 are masked off: HIWORD(0x00050003) is 5 and LOWORD is 3.
#define LOWORD(l) (static_cast<WORD>(static_cast<DWORD_PTR>(l) & 0xffff))
#define HIWORD(l) (static_cast<WORD>((static_cast<DWORD_PTR>(l) >> 16) & 0xffff))
#define LOBYTE(w) (static_cast<BYTE>(static_cast<DWORD_PTR>(w) & 0xff))
// Through short so points left of or above the origin come back negative: a low word of 0xFFFF
// gives x = -1, where LOWORD alone gives 65535.
#define GET_X_LPARAM(lp) (static_cast<int>(static_cast<short>(LOWORD(lp))))
#define GET_Y_LPARAM(lp) (static_cast<int>(static_cast<short>(HIWORD(lp))))
#define GET_WHEEL_DELTA_WPARAM(wp) (static_cast<short>(HIWORD(wp)))
// Each half is cut to 16 bits before joining, so MAKELONG(-1, 2) is 0x0002FFFF.
#define MAKELONG(a, b) \
    (static_cast<LONG>((static_cast<DWORD>(static_cast<WORD>(a))) | (static_cast<DWORD>(static_cast<WORD>(b)) << 16)))
// Through DWORD, so the result is zero-extended: MAKELPARAM(0, 0x8000) is 0x80000000 and stays
// positive in a 64-bit LPARAM.
#define MAKELPARAM(l, h) (static_cast<LPARAM>(static_cast<DWORD>(MAKELONG(l, h))))
#define MAKEWPARAM(l, h) (static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(l, h))))
// The id is cut to 16 bits and carried as the pointer value itself; such a name must never be read
// as a string.
#define MAKEINTRESOURCEW(i) (reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
#define MAKEINTRESOURCEA(i) (reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
// A UTF-16 string literal; the layer is always wide, like a UNICODE build.
#define TEXT(quote) u##quote
// Red is the lowest byte and blue bits 16 to 23, so RGB(1, 2, 3) is 0x00030201; the Get*Value
// macros take the bytes back.
#define RGB(r, g, b) \
    (static_cast<COLORREF>(static_cast<BYTE>(r) | (static_cast<WORD>(static_cast<BYTE>(g)) << 8) | (static_cast<DWORD>(static_cast<BYTE>(b)) << 16)))
#define GetRValue(c) (LOBYTE(c))
#define GetGValue(c) (LOBYTE((c) >> 8))
#define GetBValue(c) (LOBYTE((c) >> 16))
