// gdi/shapes.cpp — FillRect, Rectangle, RoundRect, Ellipse, MoveToEx and
// LineTo with GDI's pixel rules, aliased.
//
// Shapes paint inside their bounding box [left, right) x [top, bottom): the
// brush fills the shape, then the pen paints the ring between the shape's
// outline and the same outline moved `pen width` pixels inwards. With
// antialiasing off cairo covers a pixel when its centre is inside the path,
// so integer outlines give exact coverage.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "gdi/device_context.h"
#include "wincompat/gdi32.h"
#include "wincompat/user32.h"

using namespace wincompat::gdi;

namespace {

struct Box {
    double left, top, right, bottom;
    double width() const { return right - left; }
    double height() const { return bottom - top; }
};

Box normalised(int left, int top, int right, int bottom) {
    return Box{static_cast<double>(std::min(left, right)), static_cast<double>(std::min(top, bottom)),
               static_cast<double>(std::max(left, right)), static_cast<double>(std::max(top, bottom))};
}

// A rectangle whose corners are quarters of an ellipse rx x ry (radii).
void rounded_path(cairo_t* cr, const Box& box, double rx, double ry) {
    rx = std::min(rx, box.width() / 2);
    ry = std::min(ry, box.height() / 2);
    cairo_new_sub_path(cr);
    if (rx <= 0 || ry <= 0) {
        cairo_rectangle(cr, box.left, box.top, box.width(), box.height());
        return;
    }
    auto corner = [&](double cx, double cy, double from, double to) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, from, to);
        cairo_restore(cr);
    };
    corner(box.right - rx, box.top + ry, -M_PI / 2, 0);
    corner(box.right - rx, box.bottom - ry, 0, M_PI / 2);
    corner(box.left + rx, box.bottom - ry, M_PI / 2, M_PI);
    corner(box.left + rx, box.top + ry, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// Brush over the shape, pen around its inner edge. rx/ry are the corner
// radii (half the box for an ellipse).
bool paint_shape(const DeviceContext& dc, cairo_t* cr, Box box, double rx, double ry) {
    if (box.width() <= 0 || box.height() <= 0) return true;
    // Cairo's fixed-point paths hold only a few million pixels. A shape
    // that misses the drawable area paints nothing; edges far beyond it
    // are pulled in to where the pen and the corners (radii taken from the
    // whole box) no longer reach the visible pixels.
    rx = std::min(rx, box.width() / 2);
    ry = std::min(ry, box.height() / 2);
    double left = 0, top = 0, right = 0, bottom = 0;
    cairo_clip_extents(cr, &left, &top, &right, &bottom);
    if (box.right <= left || box.left >= right || box.bottom <= top || box.top >= bottom) return true;
    const double reach = 2 * std::max(rx, ry) + dc.state.pen->width + 2;
    box.left = std::max(box.left, left - reach);
    box.top = std::max(box.top, top - reach);
    box.right = std::min(box.right, right + reach);
    box.bottom = std::min(box.bottom, bottom + reach);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    const Brush& brush = *dc.state.brush;
    const Pen& pen = *dc.state.pen;
    if (!brush.hollow) {
        rounded_path(cr, box, rx, ry);
        set_source_color(cr, brush.color);
        cairo_fill(cr);
    }
    if (pen.style == PS_NULL) return true;
    double w = pen.width;
    rounded_path(cr, box, rx, ry);
    Box inner{box.left + w, box.top + w, box.right - w, box.bottom - w};
    if (inner.width() > 0 && inner.height() > 0)
        rounded_path(cr, inner, rx > 0 ? std::max(rx - w, 0.0) : 0, ry > 0 ? std::max(ry - w, 0.0) : 0);
    set_source_color(cr, pen.color);
    cairo_fill(cr);
    return true;
}

// The pixels of a 1-pixel line from (x0, y0) towards (x1, y1), the end
// point left out (Bresenham).
void bresenham_path(cairo_t* cr, long long x0, long long y0, long long x1, long long y1) {
    const long long dx = std::llabs(x1 - x0), dy = -std::llabs(y1 - y0);
    const long long sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    long long error = dx + dy;
    while (x0 != x1 || y0 != y1) {
        cairo_rectangle(cr, static_cast<double>(x0), static_cast<double>(y0), 1, 1);
        const long long twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

// A line reaching beyond the drawable area is first cut to that area grown
// by a pixel on every side (Liang-Barsky), so that coordinates anywhere in
// the int range cost only the pixels that can show. A line inside keeps
// its exact pixels; the cut ends lie on the invisible border.
void thin_line_path(cairo_t* cr, int x0, int y0, int x1, int y1) {
    double left = 0, top = 0, right = 0, bottom = 0;
    cairo_clip_extents(cr, &left, &top, &right, &bottom);
    left = std::floor(left) - 1;
    top = std::floor(top) - 1;
    right = std::ceil(right) + 1;
    bottom = std::ceil(bottom) + 1;
    auto inside = [&](int x, int y) { return x >= left && x <= right && y >= top && y <= bottom; };
    if (inside(x0, y0) && inside(x1, y1)) {
        bresenham_path(cr, x0, y0, x1, y1);
        return;
    }
    const double dx = static_cast<double>(x1) - x0, dy = static_cast<double>(y1) - y0;
    double t0 = 0, t1 = 1;
    // Each edge as p * t <= q.
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {x0 - left, right - x0, y0 - top, bottom - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return;  // parallel to this edge and outside it
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    if (t0 > t1) return;  // misses the area
    const auto at = [](double from, double delta, double t) { return std::llround(from + delta * t); };
    const long long cx1 = t1 < 1 ? at(x0, dx, t1) : x1, cy1 = t1 < 1 ? at(y0, dy, t1) : y1;
    bresenham_path(cr, t0 > 0 ? at(x0, dx, t0) : x0, t0 > 0 ? at(y0, dy, t0) : y0, cx1, cy1);
}

}  // namespace

int FillRect(HDC dc, const RECT* rect, HBRUSH handle) {
    if (!rect) return 0;
    std::shared_ptr<Brush> brush;
    {
        std::lock_guard lock(gdi_mutex());
        auto object = find_object(handle);
        if (!object || object->kind != ObjectKind::brush) return 0;
        brush = std::static_pointer_cast<Brush>(object);
    }
    return paint_dc(dc, [&](DeviceContext&, DrawTarget& target) {
        if (brush->hollow || rect->right <= rect->left || rect->bottom <= rect->top) return true;
        cairo_t* cr = target.cr();
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_rectangle(cr, rect->left, rect->top, static_cast<double>(rect->right) - rect->left,
                        static_cast<double>(rect->bottom) - rect->top);
        set_source_color(cr, brush->color);
        cairo_fill(cr);
        return true;
    });
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
    return paint_dc(dc, [&](DeviceContext& context, DrawTarget& target) {
        return paint_shape(context, target.cr(), normalised(left, top, right, bottom), 0, 0);
    });
}

BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int corner_width, int corner_height) {
    return paint_dc(dc, [&](DeviceContext& context, DrawTarget& target) {
        // The corner arguments are the full diameters of the corner ellipse.
        return paint_shape(context, target.cr(), normalised(left, top, right, bottom),
                           std::abs(corner_width) / 2.0, std::abs(corner_height) / 2.0);
    });
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
    return paint_dc(dc, [&](DeviceContext& context, DrawTarget& target) {
        Box box = normalised(left, top, right, bottom);
        return paint_shape(context, target.cr(), box, box.width() / 2, box.height() / 2);
    });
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
        const Pen& pen = *context.state.pen;
        if (pen.style == PS_NULL) return true;
        cairo_t* cr = target.cr();
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        set_source_color(cr, pen.color);
        if (pen.width <= 1) {
            thin_line_path(cr, from.x, from.y, x, y);
            cairo_fill(cr);
        } else {
            // Wide pens are centred on the line through the pixel centres.
            cairo_set_line_width(cr, pen.width);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_move_to(cr, from.x + 0.5, from.y + 0.5);
            cairo_line_to(cr, x + 0.5, y + 0.5);
            cairo_stroke(cr);
        }
        return true;
    });
}
