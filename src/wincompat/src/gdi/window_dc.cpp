// gdi/window_dc.cpp — DCs that paint onto a window's presented surface
// (BeginPaint and GetDC on the window side hand these out).
#include "gdi/device_context.h"

namespace wincompat {

HDC create_window_dc(HWND hwnd) {
    // Asked before taking the GDI lock: the window side has locks of its own.
    auto surface = window_surface(hwnd);
    if (!surface) return nullptr;
    std::lock_guard lock(gdi::gdi_mutex());
    return gdi::register_window_dc(hwnd, std::move(surface));
}

void release_window_dc(HDC handle) {
    std::lock_guard lock(gdi::gdi_mutex());
    if (gdi::DeviceContext* dc = gdi::find_dc(handle); dc && dc->window) gdi::release_window_dc_handle(handle);
}

}  // namespace wincompat
