// gdi/bitblt.cpp — BitBlt with SRCCOPY between memory DCs and into window
// DCs. The copied rectangle is cut to the source's pixels and to the
// destination's clip.
#include <algorithm>
#include <cstring>

#include "gdi/device_context.h"
#include "wincompat/gdi32.h"

using namespace wincompat::gdi;
using wincompat::WindowSurface;

namespace {

// A private copy of a window's presented pixels (reading a window DC while
// painting into the same window would otherwise take its lock twice).
cairo_surface_t* snapshot_window(WindowSurface& window) {
    std::lock_guard lock(window.mutex);
    if (window.width <= 0 || window.height <= 0) return nullptr;
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_RGB24, window.width, window.height);
    if (cairo_surface_status(copy) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(copy);
        return nullptr;
    }
    cairo_surface_flush(copy);
    unsigned char* data = cairo_image_surface_get_data(copy);
    int stride = cairo_image_surface_get_stride(copy);
    std::size_t row = static_cast<std::size_t>(window.width) * 4;
    for (int y = 0; y < window.height && static_cast<std::size_t>(y + 1) * window.width <= window.pixels.size(); ++y)
        std::memcpy(data + static_cast<std::ptrdiff_t>(y) * stride,
                    window.pixels.data() + static_cast<std::size_t>(y) * window.width, row);
    cairo_surface_mark_dirty(copy);
    return copy;
}

// An owned reference to the source DC's pixels; null for an unknown DC.
cairo_surface_t* source_pixels(HDC source) {
    std::shared_ptr<WindowSurface> window;
    {
        std::lock_guard lock(gdi_mutex());
        DeviceContext* dc = find_dc(source);
        if (!dc) return nullptr;
        if (!dc->window) return cairo_surface_reference(dc->state.bitmap->surface);
        window = dc->window;
    }
    return snapshot_window(*window);
}

}  // namespace

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int src_x, int src_y, DWORD rop) {
    if (rop != SRCCOPY) return FALSE;
    cairo_surface_t* source = source_pixels(src);
    if (!source) return FALSE;
    BOOL result = paint_dc(dest, [&](DeviceContext&, DrawTarget& target) {
        // Only the part of the rectangle that lies on the source is copied.
        int source_width = cairo_image_surface_get_width(source);
        int source_height = cairo_image_surface_get_height(source);
        int left = std::max(src_x, 0), top = std::max(src_y, 0);
        int right = std::min(src_x + width, source_width), bottom = std::min(src_y + height, source_height);
        if (right <= left || bottom <= top) return true;
        cairo_t* cr = target.cr();
        cairo_surface_t* pixels = source;
        cairo_surface_t* copy = nullptr;
        if (source == target.surface()) {  // overlapping copy within one bitmap
            copy = cairo_surface_create_similar_image(source, CAIRO_FORMAT_RGB24, source_width, source_height);
            cairo_t* copier = cairo_create(copy);
            cairo_set_source_surface(copier, source, 0, 0);
            cairo_paint(copier);
            cairo_destroy(copier);
            pixels = copy;
        }
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, pixels, x - src_x, y - src_y);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_rectangle(cr, x + (left - src_x), y + (top - src_y), right - left, bottom - top);
        cairo_fill(cr);
        if (copy) cairo_surface_destroy(copy);
        return true;
    });
    cairo_surface_destroy(source);
    return result;
}
