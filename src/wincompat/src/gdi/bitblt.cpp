// gdi/bitblt.cpp — BitBlt with SRCCOPY between memory DCs and into window
// DCs. The copied rectangle is cut to the source's pixels and to the
// destination's clip, and copied row by row.
//
// Into a window, a row whose pixels are there already is not written, and
// only the rows that changed are marked for the backend to show: a frame
// that repeats most of the last one costs the display only what changed.
#include <algorithm>
#include <cstring>
#include <vector>

#include "gdi/device_context.h"
#include "wincompat/gdi32.h"

using namespace wincompat::gdi;
using wincompat::WindowSurface;

namespace {

struct Source {
    const std::uint32_t* pixels = nullptr;
    std::ptrdiff_t stride = 0;
    int width = 0, height = 0;
};

// The thread's copy of a window's presented pixels: reading a window DC
// while painting into the same window would otherwise take its lock twice.
Source snapshot_window(WindowSurface& window) {
    thread_local std::vector<std::uint32_t> copy;
    std::lock_guard lock(window.mutex);
    if (window.width <= 0 || window.height <= 0 || !window.pixels) return {};
    copy.assign(window.pixels, window.pixels + static_cast<std::size_t>(window.width) * window.height);
    return Source{copy.data(), window.width, window.width, window.height};
}

}  // namespace

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int src_x, int src_y, DWORD rop) {
    if (rop != SRCCOPY) return FALSE;
    std::shared_ptr<Bitmap> source_bitmap;
    std::shared_ptr<WindowSurface> source_window;
    {
        std::lock_guard lock(gdi_mutex());
        DeviceContext* dc = find_dc(src);
        if (!dc) return FALSE;
        source_bitmap = dc->state.bitmap;  // kept alive for the copy
        source_window = dc->window;
    }
    Source source;
    if (source_window) {
        source = snapshot_window(*source_window);
        if (!source.pixels) return FALSE;
    }
    return paint_dc(dest, [&](DeviceContext&, DrawTarget& target) {
        if (!source_window)
            source = Source{source_bitmap->pixels.data(), source_bitmap->width, source_bitmap->width,
                            source_bitmap->height};
        const Raster& r = target.raster();
        // Only the part of the rectangle that lies on the source (and in the
        // destination's clip) is copied.
        const std::int64_t dx = std::int64_t{x} - src_x, dy = std::int64_t{y} - src_y;
        const std::int64_t left = std::max({std::int64_t{src_x}, std::int64_t{0}, r.left - dx});
        const std::int64_t top = std::max({std::int64_t{src_y}, std::int64_t{0}, r.top - dy});
        const std::int64_t right = std::min({std::int64_t{src_x} + width, std::int64_t{source.width}, r.right - dx});
        const std::int64_t bottom =
            std::min({std::int64_t{src_y} + height, std::int64_t{source.height}, r.bottom - dy});
        if (right <= left || bottom <= top) {
            target.mark_changed(0, 0, 0, 0);
            return true;
        }
        const std::size_t row_bytes = static_cast<std::size_t>(right - left) * 4;
        const bool into_window = target.window();
        int first = 0, last = -1;  // destination rows that changed
        auto copy_row = [&](std::int64_t sy) {
            const std::uint32_t* from = source.pixels + sy * source.stride + left;
            std::uint32_t* to = r.row(static_cast<int>(sy + dy)) + (left + dx);
            if (into_window) {
                if (std::memcmp(to, from, row_bytes) == 0) return;
                if (last < first) first = static_cast<int>(sy + dy);
                last = static_cast<int>(sy + dy);
            }
            std::memmove(to, from, row_bytes);
        };
        // Within one bitmap the rows may overlap: copy away from the overlap.
        if (dy > 0)
            for (std::int64_t sy = bottom - 1; sy >= top; --sy) copy_row(sy);
        else
            for (std::int64_t sy = top; sy < bottom; ++sy) copy_row(sy);
        if (into_window) {
            if (last < first) target.mark_changed(0, 0, 0, 0);
            else target.mark_changed(static_cast<int>(left + dx), first, static_cast<int>(right + dx), last + 1);
        }
        return true;
    });
}
