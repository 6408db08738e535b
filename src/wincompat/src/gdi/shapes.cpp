// gdi/shapes.cpp — FillRect, Rectangle, RoundRect, Ellipse, MoveToEx and
// LineTo: the DC's pen and brush handed to the span painters (shape_spans.h),
// which hold GDI's pixel rules.
//
// Shapes paint inside their bounding box [left, right) x [top, bottom), a
// wider pen centred on its outline reaching past it; an inverted box is
// normalised first. The corner arguments of RoundRect are the full
// diameters of the corner ellipse.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "gdi/device_context.h"
#include "gdi/shape_spans.h"
#include "wincompat/gdi32.h"
#include "wincompat/user32.h"

using namespace wincompat::gdi;

namespace {

PenSpec pen_of(const DeviceContext& dc) {
    const Pen& pen = *dc.state.pen;
    return PenSpec{pen.style != PS_NULL, std::max(pen.width, 1), pixel_of(pen.color)};
}

std::optional<std::uint32_t> brush_of(const DeviceContext& dc) {
    const Brush& brush = *dc.state.brush;
    if (brush.hollow) return std::nullopt;
    return pixel_of(brush.color);
}

BOOL paint_box(HDC dc, int left, int top, int right, int bottom, std::int64_t corner_w, std::int64_t corner_h) {
    return paint_dc(dc, [&](DeviceContext& context, DrawTarget& target) {
        const RoundedBox box(std::min(left, right), std::min(top, bottom), std::max(left, right),
                             std::max(top, bottom), corner_w, corner_h);
        paint_rounded_box(target.raster(), box, brush_of(context), pen_of(context));
        return true;
    });
}

}  // namespace

int FillRect(HDC dc, const RECT* rect, HBRUSH handle) {
    if (!rect) return 0;
    std::uint32_t color = 0;
    {
        std::lock_guard lock(gdi_mutex());
        auto object = find_object(handle);
        if (!object || object->kind != ObjectKind::brush) return 0;
        const auto& brush = static_cast<const Brush&>(*object);
        if (brush.hollow) return paint_dc(dc, [](DeviceContext&, DrawTarget&) { return true; });
        color = pixel_of(brush.color);
    }
    return paint_dc(dc, [&](DeviceContext&, DrawTarget& target) {
        // The right and bottom sides are left out also when they lie left of
        // or above the others: an inverted rectangle fills from one past its
        // right (bottom) side up to and including its left (top) side.
        const std::int64_t l = rect->left, t = rect->top, r = rect->right, b = rect->bottom;
        const std::int64_t x0 = r < l ? r + 1 : l, x1 = r < l ? l + 1 : r;
        const std::int64_t y0 = b < t ? b + 1 : t, y1 = b < t ? t + 1 : b;
        if (l != r && t != b) target.raster().rect(x0, y0, x1, y1, color);
        return true;
    });
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) { return paint_box(dc, left, top, right, bottom, 0, 0); }

BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int corner_width, int corner_height) {
    return paint_box(dc, left, top, right, bottom, corner_width, corner_height);
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
    const std::int64_t w = std::int64_t{right} - left, h = std::int64_t{bottom} - top;
    return paint_box(dc, left, top, right, bottom, w, h);
}

BOOL MoveToEx(HDC handle, int x, int y, LPPOINT previous) {
    std::lock_guard lock(gdi_mutex());
    DeviceContext* dc = find_dc(handle);
    if (!dc) return FALSE;
    if (previous) *previous = dc->state.position;
    dc->state.position = POINT{x, y};
    return TRUE;
}

BOOL LineTo(HDC dc, int x, int y) {
    POINT from{};
    {
        // The position moves also on a DC that has no pixels to paint.
        std::lock_guard lock(gdi_mutex());
        DeviceContext* context = find_dc(dc);
        if (!context) return FALSE;
        from = std::exchange(context->state.position, POINT{x, y});
    }
    return paint_dc(dc, [&](DeviceContext& context, DrawTarget& target) {
        paint_line(target.raster(), from.x, from.y, x, y, pen_of(context));
        return true;
    });
}
