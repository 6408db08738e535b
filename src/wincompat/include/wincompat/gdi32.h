// wincompat/gdi32.h — device contexts, bitmaps, pens, brushes, fonts,
// shapes, clipping, text output and private font resources.
#pragma once

#include "wincompat/types.h"

// Modes for SetBkMode: OPAQUE fills the space behind text with the SetBkColor colour, TRANSPARENT
// leaves it as it was.
#define TRANSPARENT 1
#define OPAQUE 2

#define PS_SOLID 0
#define PS_NULL 5

// Indexes for GetStockObject; HOLLOW_BRUSH and NULL_BRUSH are the same index, so they name one
// stock object.
#define WHITE_BRUSH 0
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define DEFAULT_GUI_FONT 17

#define SRCCOPY 0x00CC0020

// Indexes for GetDeviceCaps: pixels per logical inch across and down, then the width and height in
// pixels.
#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define HORZRES 8
#define VERTRES 10

// Font weights run from 0, which takes any weight, through 400 for normal to 700 for bold.
#define FW_DONTCARE 0
#define FW_NORMAL 400
#define FW_BOLD 700
#define DEFAULT_CHARSET 1
#define OUT_DEFAULT_PRECIS 0
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define ANTIALIASED_QUALITY 4
#define CLEARTYPE_QUALITY 5
#define DEFAULT_PITCH 0
#define FF_DONTCARE 0

// Flags for AddFontResourceExW; a font added with FR_PRIVATE is seen only by this process, and
// RemoveFontResourceExW must be passed the same flags.
#define FR_PRIVATE 0x10
#define FR_NOT_ENUM 0x20

// CLR_INVALID is the failure value of colour results such as GetPixel; the region values are what
// IntersectClipRect returns.
#define CLR_INVALID 0xFFFFFFFF
#define ERROR 0
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3

HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// Returns the object it replaced, so the caller can select that object back before deleting its
// own.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
HGDIOBJ GetStockObject(int index);
HPEN CreatePen(int style, int width, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);
HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strike_out, DWORD charset, DWORD out_precision, DWORD clip_precision,
                  DWORD quality, DWORD pitch_and_family, LPCWSTR face_name);
int GetDeviceCaps(HDC dc, int index);

// SaveDC returns a level that RestoreDC accepts, undoing the clip and selections changed since
// that save.
int SaveDC(HDC dc);
BOOL RestoreDC(HDC dc, int saved);
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);

int SetBkMode(HDC dc, int mode);
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF SetBkColor(HDC dc, COLORREF color);
BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int length);

BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int corner_width, int corner_height);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous);
BOOL LineTo(HDC dc, int x, int y);
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int src_x, int src_y, DWORD rop);
COLORREF GetPixel(HDC dc, int x, int y);

int AddFontResourceExW(LPCWSTR name, DWORD flags, void* reserved);
BOOL RemoveFontResourceExW(LPCWSTR name, DWORD flags, void* reserved);
