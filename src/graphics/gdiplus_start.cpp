/*
 * Starts GDI+ for one token holder, setting every field of the startup input explicitly.
 */
#include "graphics/gdiplus_start.h"

namespace orvalume::graphics {

void start_gdiplus(ULONG_PTR& token) {
    // A nonzero token means this holder already started GDI+, so a second start is skipped.
    if (token != 0) return;
    Gdiplus::GdiplusStartupInput input;
    input.GdiplusVersion = 1;
    input.DebugEventCallback = nullptr;
    input.SuppressBackgroundThread = FALSE;
    input.SuppressExternalCodecs = FALSE;
    ULONG_PTR started = 0;
    if (Gdiplus::GdiplusStartup(&started, &input, nullptr) == Gdiplus::Ok) token = started;
}

}  // namespace orvalume::graphics
