// wincompat/kernel32.h — module handles, integer scaling, movable global
// memory, thread ids, the tick count and UTF-8/UTF-16 conversion.
#pragma once

#include "wincompat/types.h"

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040

#define CP_ACP 0
#define CP_UTF8 65001
#define MB_ERR_INVALID_CHARS 0x00000008

#define INFINITE 0xFFFFFFFF

HMODULE GetModuleHandleW(LPCWSTR module_name);
int MulDiv(int number, int numerator, int denominator);

HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes);
LPVOID GlobalLock(HGLOBAL memory);
BOOL GlobalUnlock(HGLOBAL memory);
HGLOBAL GlobalFree(HGLOBAL memory);
std::size_t GlobalSize(HGLOBAL memory);

DWORD GetCurrentThreadId();
DWORD GetTickCount();
void Sleep(DWORD milliseconds);

// UTF-8 <-> UTF-16 as Windows does it; the narrow code page (CP_ACP) is
// UTF-8 here. Without MB_ERR_INVALID_CHARS every invalid sequence becomes
// U+FFFD; unpaired surrogates convert to U+FFFD in the other direction.
int MultiByteToWideChar(UINT code_page, DWORD flags, LPCSTR src, int src_length, LPWSTR dst, int dst_length);
int WideCharToMultiByte(UINT code_page, DWORD flags, LPCWSTR src, int src_length, LPSTR dst, int dst_length,
                        LPCSTR default_char, BOOL* used_default);

// Bounded, truncating wide copy; _TRUNCATE cuts to size - 1 units.
#define _TRUNCATE (static_cast<std::size_t>(-1))
#define STRUNCATE 80
int wcsncpy_s(WCHAR* dst, std::size_t dst_size, const WCHAR* src, std::size_t count);
