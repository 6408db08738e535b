// gdi/device_context.cpp — the DC table and DrawTarget.
#include "gdi/device_context.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace wincompat::gdi {

namespace {

using DcTable = std::unordered_map<HDC, std::unique_ptr<DeviceContext>>;

// Keyed by handle, which is the DC's own address; the table owns each DC, and a find_dc pointer
// lasts until the entry is erased or extracted.
DcTable& dcs() {
    static DcTable table;
    return table;
}

// Released window DCs with their table nodes, ready to be handed out again.
constexpr std::size_t kSpareWindowDcs = 8;
// A node keeps its key and DC together, so reinserting it restores the old handle without
// allocating.
std::vector<DcTable::node_type>& spare_window_dcs() {
    static std::vector<DcTable::node_type> spares;
    return spares;
}

}  // namespace

HDC register_window_dc(HWND hwnd, std::shared_ptr<WindowSurface> surface) {
    auto& spares = spare_window_dcs();
    // With no spare node, a new DC is allocated and its address becomes the handle.
    if (spares.empty()) {
        auto dc = new_device_context();
        dc->hwnd = hwnd;
        dc->window = std::move(surface);
        return register_dc(std::move(dc));
    }
    DcTable::node_type node = std::move(spares.back());
    spares.pop_back();
    DeviceContext& dc = *node.mapped();
    // Gives the reused DC fresh stock objects and an empty save stack before the window is
    // attached.
    reset_device_context(dc);
    dc.hwnd = hwnd;
    dc.window = std::move(surface);
    // The key is read before the insert moves the node out.
    const HDC handle = node.key();
    dcs().insert(std::move(node));
    return handle;
}

void release_window_dc_handle(HDC handle) {
    // Once extracted, find_dc no longer sees the handle; an unknown handle does nothing.
    DcTable::node_type node = dcs().extract(handle);
    if (node.empty()) return;
    // Nothing of the window is kept while the DC waits.
    reset_device_context(*node.mapped());
    auto& spares = spare_window_dcs();
    // Beyond kSpareWindowDcs spares, the node and its DC are destroyed when this function returns.
    if (spares.size() < kSpareWindowDcs) spares.push_back(std::move(node));
}

HDC register_dc(std::unique_ptr<DeviceContext> dc) {
    auto handle = reinterpret_cast<HDC>(dc.get());
    dcs().emplace(handle, std::move(dc));
    return handle;
}

DeviceContext* find_dc(HDC handle) {
    auto found = dcs().find(handle);
    return found == dcs().end() ? nullptr : found->second.get();
}

bool erase_dc(HDC handle) { return dcs().erase(handle) > 0; }

std::shared_ptr<Font> selected_font(HDC handle, ClipRect& reach) {
    std::lock_guard lock(gdi_mutex());
    DeviceContext* dc = find_dc(handle);
    if (!dc) return nullptr;
    int width = 0, height = 0;
    surface_size(*dc, width, height);
    // Starts as the whole surface, then narrows to the clip; a 100x50 surface with clip
    // (20,10,200,40) gives (20,10,100,40).
    reach = {0, 0, width, height};
    if (const auto& clip = dc->state.clip)
        reach = {std::max(reach.left, clip->left), std::max(reach.top, clip->top), std::min(reach.right, clip->right),
                 std::min(reach.bottom, clip->bottom)};
    return dc->state.font;
}

void surface_size(const DeviceContext& dc, int& width, int& height) {
    // Both stay 0 for a DC that has neither a window nor a bitmap.
    width = height = 0;
    if (dc.window) {
        std::lock_guard lock(dc.window->mutex);
        width = dc.window->width;
        height = dc.window->height;
    } else if (dc.state.bitmap) {
        width = dc.state.bitmap->width;
        height = dc.state.bitmap->height;
    }
}

// The window lock is kept for the target's whole life, even when the surface is empty; in that
// case the raster gets no pixels and valid() is false.
DrawTarget::DrawTarget(DeviceContext& dc) : dc_(dc) {
    if (dc.window) {
        window_lock_ = std::unique_lock(dc.window->mutex);
        WindowSurface& window = *dc.window;
        if (window.width <= 0 || window.height <= 0 || !window.pixels) return;
        raster_.pixels = window.pixels;
        raster_.stride = window.width;
        raster_.width = window.width;
        raster_.height = window.height;
    } else if (dc.state.bitmap) {
        Bitmap& bitmap = *dc.state.bitmap;
        raster_.pixels = bitmap.pixels.data();
        raster_.stride = bitmap.width;
        raster_.width = bitmap.width;
        raster_.height = bitmap.height;
    }
    raster_.right = raster_.width;
    raster_.bottom = raster_.height;
    if (const auto& clip = dc.state.clip) {
        // The clip is clamped into the surface with right not before left; clip (-5,10,500,20) on
        // 100x50 gives (0,10,100,20).
        raster_.left = std::clamp(clip->left, 0, raster_.width);
        raster_.top = std::clamp(clip->top, 0, raster_.height);
        raster_.right = std::clamp(clip->right, raster_.left, raster_.width);
        raster_.bottom = std::clamp(clip->bottom, raster_.top, raster_.height);
    }
}

DrawTarget::~DrawTarget() {
    // The context goes before its surface, and the flush lands cairo's drawing in the pixels
    // before the window lock member is released.
    if (cr_) cairo_destroy(cr_);
    if (surface_) {
        cairo_surface_flush(surface_);
        cairo_surface_destroy(surface_);
    }
    // Unless the call marked a region itself, a window DC reports its whole clipped raster as
    // changed.
    if (dc_.window && valid() && !marked_) mark_changed(raster_.left, raster_.top, raster_.right, raster_.bottom);
}

cairo_t* DrawTarget::cairo() {
    // The context is made once; a target without pixels returns null.
    if (cr_ || !valid()) return cr_;
    // The stride is counted in 4-byte pixels, so cairo receives stride*4 bytes per row.
    surface_ = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(raster_.pixels),
                                                   CAIRO_FORMAT_RGB24, raster_.width, raster_.height,
                                                   static_cast<int>(raster_.stride * 4));
    cr_ = cairo_create(surface_);
    // Clipping the context to the raster's rectangle keeps cairo inside the DC's clip.
    cairo_rectangle(cr_, raster_.left, raster_.top, raster_.right - raster_.left, raster_.bottom - raster_.top);
    cairo_clip(cr_);
    return cr_;
}

void DrawTarget::mark_changed(int left, int top, int right, int bottom) {
    // Any call, even an empty one, stops the destructor from marking the whole clip.
    marked_ = true;
    if (!dc_.window || right <= left || bottom <= top) return;
    RECT& changed = dc_.window->changed;
    // An empty changed rectangle is replaced; otherwise both merge into their bounding box, so
    // (0,0,10,10) and (20,5,30,8) give (0,0,30,10).
    if (changed.right <= changed.left || changed.bottom <= changed.top) {
        changed = RECT{left, top, right, bottom};
        return;
    }
    changed = RECT{std::min<LONG>(changed.left, left), std::min<LONG>(changed.top, top),
                   std::max<LONG>(changed.right, right), std::max<LONG>(changed.bottom, bottom)};
}

}  // namespace wincompat::gdi
