// wincompat/windows.h — the whole Win32-compatible surface in one include.
#pragma once

#include "wincompat/types.h"
#include "wincompat/kernel32.h"
#include "wincompat/user32.h"
#include "wincompat/gdi32.h"
#include "wincompat/gdiplus.h"
#include "wincompat/shell32.h"
#include "wincompat/comdlg32.h"
