// gdi/dc_calls.cpp — creating and deleting memory DCs, selecting objects,
// SaveDC/RestoreDC, clipping, colours and modes, device caps and GetPixel.
#include <algorithm>
#include <utility>

#include "gdi/device_context.h"
#include "wincompat/gdi32.h"

using namespace wincompat::gdi;
using wincompat::WindowSurface;

namespace {

// The selected object of `object`'s kind is replaced; the displaced one is
// returned. Null when the object cannot go into this DC.
HGDIOBJ select_into(DeviceContext& dc, const std::shared_ptr<GdiObject>& object) {
    // The handle returned is the displaced object's address, the key the object table uses, read
    // before the slot is overwritten.
    auto swap_in = [&](auto& slot, auto replacement) -> HGDIOBJ {
        HGDIOBJ previous = slot.get();
        slot = std::move(replacement);
        return previous;
    };
    switch (object->kind) {
    case ObjectKind::bitmap: {
        // A window DC has no bitmap slot, so selecting a bitmap into one fails and leaves the DC
        // unchanged.
        if (dc.window) return nullptr;
        // A bitmap lives in one DC at a time: beyond the table's reference
        // and the caller's, any other one is a DC that has it selected.
        if (!object->stock && object != dc.state.bitmap && object.use_count() > 2) return nullptr;
        return swap_in(dc.state.bitmap, std::static_pointer_cast<Bitmap>(object));
    }
    case ObjectKind::pen: return swap_in(dc.state.pen, std::static_pointer_cast<Pen>(object));
    case ObjectKind::brush: return swap_in(dc.state.brush, std::static_pointer_cast<Brush>(object));
    case ObjectKind::font: return swap_in(dc.state.font, std::static_pointer_cast<Font>(object));
    }
    // Reached only for a kind that the switch does not name.
    return nullptr;
}

// With no clip, the whole surface counts as a simple region; a clip collapsed to zero width or
// height reports NULLREGION.
int clip_kind(const DeviceContext& dc) {
    if (!dc.state.clip) return SIMPLEREGION;
    const ClipRect& c = *dc.state.clip;
    return c.left < c.right && c.top < c.bottom ? SIMPLEREGION : NULLREGION;
}

}  // namespace

namespace wincompat::gdi {

// Every new DC starts with the stock objects, as on Windows.
std::unique_ptr<DeviceContext> new_device_context() {
    auto dc = std::make_unique<DeviceContext>();
    reset_device_context(*dc);
    return dc;
}

// Assigning a fresh DcState drops the bitmap, clip and position too, and clearing the saves
// releases every object they referenced.
void reset_device_context(DeviceContext& dc) {
    dc.state = DcState{};
    dc.state.pen = std::static_pointer_cast<Pen>(stock_object(BLACK_PEN));
    dc.state.brush = std::static_pointer_cast<Brush>(stock_object(WHITE_BRUSH));
    dc.state.font = std::static_pointer_cast<Font>(stock_object(DEFAULT_GUI_FONT));
    dc.saved.clear();
    dc.hwnd = nullptr;
    dc.window.reset();
}

}  // namespace wincompat::gdi

HDC CreateCompatibleDC(HDC) {
    std::lock_guard lock(gdi_mutex());
    auto dc = new_device_context();
    // A memory DC starts on the 1x1 stock bitmap, so it has a bitmap to read and paint before the
    // caller selects one.
    dc->state.bitmap = stock_bitmap();
    return register_dc(std::move(dc));
}

BOOL DeleteDC(HDC handle) {
    std::lock_guard lock(gdi_mutex());
    DeviceContext* dc = find_dc(handle);
    if (!dc || dc->window) return FALSE;  // window DCs go back through ReleaseDC/EndPaint
    // Destroying the DC drops its references to the selected and saved objects, which lets
    // DeleteObject succeed for them afterwards.
    return erase_dc(handle) ? TRUE : FALSE;
}

HGDIOBJ SelectObject(HDC handle, HGDIOBJ object) {
    std::lock_guard lock(gdi_mutex());
    DeviceContext* dc = find_dc(handle);
    auto found = find_object(object);
    // A handle missing from either table gives null, just as a refused selection does.
    if (!dc || !found) return nullptr;
    return select_into(*dc, found);
}

int SaveDC(HDC handle) {
    std::lock_guard lock(gdi_mutex());
    DeviceContext* dc = find_dc(handle);
    if (!dc) return 0;
    // The whole state is copied, so its objects stay referenced, and cannot be deleted, while the
    // save exists; the first save returns 1.
    dc->saved.push_back(dc->state);
    return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC handle, int saved) {
    std::lock_guard lock(gdi_mutex());
    DeviceContext* dc = find_dc(handle);
    if (!dc) return FALSE;
    int depth = static_cast<int>(dc->saved.size());
    // Negative values count back from the latest save; positive ones name a
    // save by the number SaveDC returned. Restoring drops the later saves.
    int target = saved < 0 ? depth + saved + 1 : saved;
    // With three saves, -1 targets 3 and -3 targets 1, while -4 (target 0) and 4 both fail.
    if (saved == 0 || target < 1 || target > depth) return FALSE;
    DcState state = std::move(dc->saved[static_cast<std::size_t>(target - 1)]);
    // Restoring save 2 of three keeps only saved[0], so the depth becomes 1.
    dc->saved.resize(static_cast<std::size_t>(target - 1));
    // Keeps a window DC without a bitmap, as select_into does.
    if (dc->window) state.bitmap = nullptr;
    dc->state = std::move(state);
    return TRUE;
}

int IntersectClipRect(HDC handle, int left, int top, int right, int bottom) {
    std::lock_guard lock(gdi_mutex());
    DeviceContext* dc = find_dc(handle);
    if (!dc) return ERROR;
    // The corners are normalised first, so (10,10,0,0) and (0,0,10,10) clip alike.
    ClipRect rect{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    if (auto& clip = dc->state.clip) {
        // Clipping only narrows: the new clip is the overlap with the current one.
        rect = ClipRect{std::max(clip->left, rect.left), std::max(clip->top, rect.top),
                        std::min(clip->right, rect.right), std::min(clip->bottom, rect.bottom)};
    }
    // Disjoint rectangles would leave right before left, so the clip is collapsed to zero size
    // instead; a current clip of 0..10 and a new one of 20..30 give left 20 and right 20.
    rect.right = std::max(rect.right, rect.left);
    rect.bottom = std::max(rect.bottom, rect.top);
    dc->state.clip = rect;
    return clip_kind(*dc);
}

int SetBkMode(HDC handle, int mode) {
    std::lock_guard lock(gdi_mutex());
    DeviceContext* dc = find_dc(handle);
    // Any other mode returns 0 and keeps the old one; otherwise the previous mode comes back.
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    return std::exchange(dc->state.bk_mode, mode);
}

COLORREF SetTextColor(HDC handle, COLORREF color) {
    std::lock_guard lock(gdi_mutex());
    DeviceContext* dc = find_dc(handle);
    if (!dc) return CLR_INVALID;
    // The top byte is masked off, so plain RGB is stored, and the previous colour is returned.
    return std::exchange(dc->state.text_color, color & 0xFFFFFF);
}

COLORREF SetBkColor(HDC handle, COLORREF color) {
    std::lock_guard lock(gdi_mutex());
    DeviceContext* dc = find_dc(handle);
    if (!dc) return CLR_INVALID;
    return std::exchange(dc->state.bk_color, color & 0xFFFFFF);
}

int GetDeviceCaps(HDC handle, int index) {
    std::lock_guard lock(gdi_mutex());
    DeviceContext* dc = find_dc(handle);
    if (!dc) return 0;
    int width = 0, height = 0;
    switch (index) {
    case LOGPIXELSX:
    // A fixed 96 on both axes, whatever the surface is.
    case LOGPIXELSY: return 96;
    // The size comes from the window surface or from the selected bitmap; any other index gives 0.
    case HORZRES: surface_size(*dc, width, height); return width;
    case VERTRES: surface_size(*dc, width, height); return height;
    default: return 0;
    }
}

COLORREF GetPixel(HDC handle, int x, int y) {
    std::lock_guard lock(gdi_mutex());
    DeviceContext* dc = find_dc(handle);
    if (!dc) return CLR_INVALID;
    // Clip right and bottom are exclusive, and a point outside the clip reads as CLR_INVALID even
    // when it lies on the surface.
    if (const auto& clip = dc->state.clip)
        if (x < clip->left || x >= clip->right || y < clip->top || y >= clip->bottom) return CLR_INVALID;
    std::uint32_t pixel = 0;
    if (dc->window) {
        // The size and the pixel are read under the surface's own mutex, the one a DrawTarget
        // holds while painting.
        std::lock_guard surface_lock(dc->window->mutex);
        const WindowSurface& window = *dc->window;
        if (x < 0 || y < 0 || x >= window.width || y >= window.height || !window.pixels) return CLR_INVALID;
        // Rows are width pixels apart, so (3,2) on a 10-wide surface is index 23.
        pixel = window.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(window.width) +
                              static_cast<std::size_t>(x)];
    } else {
        const Bitmap& bitmap = *dc->state.bitmap;
        if (x < 0 || y < 0 || x >= bitmap.width || y >= bitmap.height) return CLR_INVALID;
        pixel = bitmap.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.width) +
                              static_cast<std::size_t>(x)];
    }
    return colorref_of(pixel);
}
