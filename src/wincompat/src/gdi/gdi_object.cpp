// gdi/gdi_object.cpp — the handle table, the stock objects and the calls that
// create and delete pens, brushes and bitmaps.
#include "gdi/gdi_object.h"

#include <array>
#include <new>
#include <unordered_map>
#include <vector>

#include "gdi/fonts.h"
#include "wincompat/gdi32.h"

namespace wincompat::gdi {

Bitmap::Bitmap(int w, int h)
    : GdiObject(ObjectKind::bitmap), width(w), height(h), pixels(static_cast<std::size_t>(w) * h, 0) {}

std::mutex& gdi_mutex() {
    static std::mutex mutex;
    return mutex;
}

namespace {

using Table = std::unordered_map<void*, std::shared_ptr<GdiObject>>;

Table& table() {
    static Table objects;
    return objects;
}

// Deleted pens and brushes, each with its table entry, handed out again by
// the next CreatePen or CreateSolidBrush: a program that makes and deletes
// them in every drawing call (as the renderer does) allocates nothing once
// it has run. A reused object gets its old handle back, as Windows reuses
// the handles of deleted objects.
class SpareObjects {
public:
    static constexpr std::size_t kKept = 64;  // per kind

    SpareObjects() {
        pens_.reserve(kKept);
        brushes_.reserve(kKept);
    }
    // Keeps the deleted object's entry when there is room.
    void keep(Table::node_type node) {
        auto& spares = node.mapped()->kind == ObjectKind::pen ? pens_ : brushes_;
        if (spares.size() < kKept) spares.push_back(std::move(node));
    }
    // An entry of that kind to fill in and put back into the table; empty
    // when none is kept.
    Table::node_type take(ObjectKind kind) {
        auto& spares = kind == ObjectKind::pen ? pens_ : brushes_;
        if (spares.empty()) return {};
        Table::node_type node = std::move(spares.back());
        spares.pop_back();
        return node;
    }

private:
    std::vector<Table::node_type> pens_, brushes_;
};

SpareObjects& spares() {
    static SpareObjects kept;
    return kept;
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
    width = width < 1 ? 1 : width;
    std::lock_guard lock(gdi_mutex());
    Table::node_type node = spares().take(ObjectKind::pen);
    if (node.empty()) return static_cast<HPEN>(register_object(make_pen(style, width, color)));
    auto& pen = static_cast<Pen&>(*node.mapped());
    pen.style = style;
    pen.width = width;
    pen.color = color & 0xFFFFFF;
    return static_cast<HPEN>(table().insert(std::move(node)).position->first);
}

HBRUSH CreateSolidBrush(COLORREF color) {
    std::lock_guard lock(gdi_mutex());
    Table::node_type node = spares().take(ObjectKind::brush);
    if (node.empty()) return static_cast<HBRUSH>(register_object(make_brush(color, false)));
    auto& brush = static_cast<Brush&>(*node.mapped());
    brush.color = color & 0xFFFFFF;
    brush.hollow = false;
    return static_cast<HBRUSH>(table().insert(std::move(node)).position->first);
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) {
    // As large as an image surface may be (cairo's limit, which pictures
    // drawn into the bitmap go through).
    constexpr int kMaxSide = 32767;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
    std::shared_ptr<Bitmap> bitmap;
    try {
        bitmap = std::make_shared<Bitmap>(width, height);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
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
    const ObjectKind kind = found->second->kind;
    Table::node_type node = table().extract(found);
    if (kind == ObjectKind::pen || kind == ObjectKind::brush) spares().keep(std::move(node));
    return TRUE;
}
