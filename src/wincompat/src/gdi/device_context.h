// gdi/device_context.h — device contexts: their selected objects, colours,
// modes, clip and current position, the SaveDC stack, and DrawTarget, the
// pixels every drawing call paints into.
//
// A memory DC paints into its selected bitmap. A window DC paints into the
// window's presented surface, locked for the duration of one call; the call
// then reports the change with window_presented (after every lock is gone).
#pragma once

#include <cairo.h>

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "common/shared.h"
#include "gdi/gdi_object.h"
#include "gdi/raster.h"

namespace wincompat::gdi {

struct ClipRect {
    int left, top, right, bottom;
};

struct DcState {
    std::shared_ptr<Bitmap> bitmap;  // memory DCs only
    std::shared_ptr<Pen> pen;
    std::shared_ptr<Brush> brush;
    std::shared_ptr<Font> font;
    std::optional<ClipRect> clip;  // none = the whole surface
    COLORREF text_color = 0x000000;
    COLORREF bk_color = 0xFFFFFF;
    int bk_mode = 2;  // OPAQUE
    POINT position{0, 0};
};

struct DeviceContext {
    DcState state;
    std::vector<DcState> saved;
    HWND hwnd = nullptr;                    // window DCs only
    std::shared_ptr<WindowSurface> window;  // window DCs only
};

// Needs gdi_mutex() held.
std::unique_ptr<DeviceContext> new_device_context();  // stock pen, brush and font
// Gives `dc` the state of a new DC: the stock objects, nothing saved, no
// window.
void reset_device_context(DeviceContext& dc);
HDC register_dc(std::unique_ptr<DeviceContext> dc);
DeviceContext* find_dc(HDC handle);
bool erase_dc(HDC handle);
// A DC painting onto `hwnd`'s surface: one released before is handed out
// again when there is one (as Windows hands out its cached DCs), so that a
// paint cycle allocates nothing once it has run.
HDC register_window_dc(HWND hwnd, std::shared_ptr<WindowSurface> surface);
// Takes a window DC back; its handle is unknown until handed out again.
void release_window_dc_handle(HDC handle);

// The DC's selected font and the rectangle its drawing can reach (its clip
// within its surface); null for an unknown DC. Takes gdi_mutex().
std::shared_ptr<Font> selected_font(HDC handle, ClipRect& reach);

// Surface size of the DC (selected bitmap or window surface).
void surface_size(const DeviceContext& dc, int& width, int& height);

// The pixels one drawing call may change: the DC's surface cut to its clip,
// written directly (raster()); a cairo context on the same pixels is made
// only for the calls that ask for one (pictures). valid() is false for a DC
// without pixels (an empty window surface). On a window DC the surface stays
// locked while the target lives, and what the call changed is marked on it:
// the whole clip, unless the call marks less (mark_changed).
class DrawTarget {
public:
    explicit DrawTarget(DeviceContext& dc);
    ~DrawTarget();
    DrawTarget(const DrawTarget&) = delete;
    DrawTarget& operator=(const DrawTarget&) = delete;

    bool valid() const { return raster_.pixels != nullptr; }
    const Raster& raster() const { return raster_; }
    int width() const { return raster_.width; }
    int height() const { return raster_.height; }
    bool window() const { return dc_.window != nullptr; }
    // The same pixels through cairo, clipped alike; made at the first call.
    cairo_t* cairo();
    // The call changed only [left, right) x [top, bottom) (empty: nothing).
    void mark_changed(int left, int top, int right, int bottom);

private:
    DeviceContext& dc_;
    std::unique_lock<std::mutex> window_lock_;
    Raster raster_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    bool marked_ = false;
};

// Runs `paint(DrawTarget&)` on the DC under the GDI lock and reports a window
// DC's change afterwards. FALSE for an unknown DC.
template <class Paint>
BOOL paint_dc(HDC handle, Paint&& paint) {
    HWND presented = nullptr;
    bool ok = false;
    {
        std::lock_guard lock(gdi_mutex());
        DeviceContext* dc = find_dc(handle);
        if (!dc) return FALSE;
        {
            DrawTarget target(*dc);
            ok = target.valid() ? paint(*dc, target) : true;
        }
        presented = dc->hwnd;
    }
    if (presented) window_presented(presented);
    return ok ? TRUE : FALSE;
}

}  // namespace wincompat::gdi
