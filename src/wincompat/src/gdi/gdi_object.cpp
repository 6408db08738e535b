// gdi/gdi_object.cpp — the handle table, the stock objects and the calls that
// create and delete pens, brushes and bitmaps.
#include "gdi/gdi_object.h"

#include <array>
#include <unordered_map>

#include "gdi/fonts.h"
#include "wincompat/gdi32.h"

namespace wincompat::gdi {

Bitmap::Bitmap(int w, int h) : GdiObject(ObjectKind::bitmap), width(w), height(h) {
    surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);  // zero-filled: black
}

Bitmap::~Bitmap() { cairo_surface_destroy(surface); }

std::mutex& gdi_mutex() {
    static std::mutex mutex;
    return mutex;
}

namespace {

std::unordered_map<void*, std::shared_ptr<GdiObject>>& table() {
    static std::unordered_map<void*, std::shared_ptr<GdiObject>> objects;
    return objects;
}

std::shared_ptr<Pen> make_pen(int style, int width, COLORREF color) {
    auto pen = std::make_shared<Pen>();
    pen->style = style;
    pen->width = width;
    pen->color = color & 0xFFFFFF;
    return pen;
}

std::shared_ptr<Brush> make_brush(COLORREF color, bool hollow) {
    auto brush = std::make_shared<Brush>();
    brush->color = color & 0xFFFFFF;
    brush->hollow = hollow;
    return brush;
}

constexpr int stock_count = 20;
constexpr int system_font = 13;

struct StockObjects {
    std::array<std::shared_ptr<GdiObject>, stock_count> objects;
    std::shared_ptr<Bitmap> bitmap;

    StockObjects() {
        objects[WHITE_BRUSH] = make_brush(0xFFFFFF, false);
        objects[1] = make_brush(0xC0C0C0, false);  // LTGRAY_BRUSH
        objects[2] = make_brush(0x808080, false);  // GRAY_BRUSH
        objects[3] = make_brush(0x404040, false);  // DKGRAY_BRUSH
        objects[BLACK_BRUSH] = make_brush(0x000000, false);
        objects[NULL_BRUSH] = make_brush(0, true);
        objects[WHITE_PEN] = make_pen(PS_SOLID, 1, 0xFFFFFF);
        objects[BLACK_PEN] = make_pen(PS_SOLID, 1, 0x000000);
        objects[NULL_PEN] = make_pen(PS_NULL, 1, 0);
        auto font = realise_font(default_font_request());
        objects[system_font] = font;
        objects[DEFAULT_GUI_FONT] = font;
        bitmap = std::make_shared<Bitmap>(1, 1);
        for (auto& object : objects) {
            if (!object) continue;
            object->stock = true;
            table().emplace(object.get(), object);
        }
        bitmap->stock = true;
        table().emplace(bitmap.get(), bitmap);
    }
};

StockObjects& stock() {
    static StockObjects objects;
    return objects;
}

}  // namespace

void* register_object(std::shared_ptr<GdiObject> object) {
    stock();  // the stock objects come first, so they are always in the table
    void* handle = object.get();
    table().emplace(handle, std::move(object));
    return handle;
}

std::shared_ptr<GdiObject> find_object(void* handle) {
    stock();
    auto found = table().find(handle);
    return found == table().end() ? nullptr : found->second;
}

std::shared_ptr<Bitmap> stock_bitmap() { return stock().bitmap; }

std::shared_ptr<GdiObject> stock_object(int index) {
    if (index < 0 || index >= stock_count) return nullptr;
    return stock().objects[static_cast<std::size_t>(index)];
}

}  // namespace wincompat::gdi

using namespace wincompat::gdi;

HGDIOBJ GetStockObject(int index) {
    std::lock_guard lock(gdi_mutex());
    return stock_object(index).get();
}

HPEN CreatePen(int style, int width, COLORREF color) {
    if (style != PS_SOLID && style != PS_NULL) return nullptr;
    std::lock_guard lock(gdi_mutex());
    return static_cast<HPEN>(register_object(make_pen(style, width < 1 ? 1 : width, color)));
}

HBRUSH CreateSolidBrush(COLORREF color) {
    std::lock_guard lock(gdi_mutex());
    return static_cast<HBRUSH>(register_object(make_brush(color, false)));
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    auto bitmap = std::make_shared<Bitmap>(width, height);
    if (cairo_surface_status(bitmap->surface) != CAIRO_STATUS_SUCCESS) return nullptr;
    std::lock_guard lock(gdi_mutex());
    return static_cast<HBITMAP>(register_object(std::move(bitmap)));
}

BOOL DeleteObject(HGDIOBJ handle) {
    std::lock_guard lock(gdi_mutex());
    auto found = table().find(handle);
    if (found == table().end() || found->second->stock) return FALSE;
    // Another reference means a device context still has it selected (or
    // saved): deleting it would leave that DC drawing with a dead object.
    if (found->second.use_count() > 1) return FALSE;
    table().erase(found);
    return TRUE;
}
