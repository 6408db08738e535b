// gdi/shapes.cpp — FillRect, Rectangle, RoundRect, Ellipse, MoveToEx and
// LineTo with GDI's pixel rules, aliased.
//
// Shapes paint inside their bounding box [left, right) x [top, bottom): the
// brush fills the shape, then a one-pixel pen paints the shape's outermost
// pixels. A wider PS_SOLID pen is centred on that outline (Win32's CreatePen:
// "the pen is centered on the frame" for widths above one, unlike
// PS_INSIDEFRAME), so it reaches past the box: a pen of width w covers the
// pixels [c - w/2, c - w/2 + w) across an outline pixel c, with round joins
// and caps. With antialiasing off cairo covers a pixel when its centre is
// inside the path, so integer outlines give exact coverage.
#include <algorithm>
#include <cmath>
#include <cstdint>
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

// The round end of a wide pen on the pixel (x, y): its w x w square of
// pixels [x - w/2, x - w/2 + w), less the four corner pixels once the pen is
// three or more wide.
void pen_nib(cairo_t* cr, int x, int y, int w) {
    const double left = x - w / 2, top = y - w / 2;
    const int cut = w >= 3 ? 1 : 0;
    cairo_rectangle(cr, left + cut, top, w - 2 * cut, w);
    if (cut) {
        cairo_rectangle(cr, left, top + cut, cut, w - 2 * cut);
        cairo_rectangle(cr, left + w - cut, top + cut, cut, w - 2 * cut);
    }
}

// A wide pen along the axis-aligned run of pixels from (x0, y0) to (x1, y1):
// a nib on each end and, between them, the full width of the pen.
void pen_run(cairo_t* cr, int x0, int y0, int x1, int y1, int w) {
    pen_nib(cr, x0, y0, w);
    pen_nib(cr, x1, y1, w);
    const int half = w / 2;
    if (y0 == y1 && std::abs(x1 - x0) > 1)
        cairo_rectangle(cr, std::min(x0, x1) + 1, y0 - half, std::abs(x1 - x0) - 1, w);
    else if (x0 == x1 && std::abs(y1 - y0) > 1)
        cairo_rectangle(cr, x0 - half, std::min(y0, y1) + 1, w, std::abs(y1 - y0) - 1);
}

// A pen wider than one pixel, centred on the shape's outermost pixels: a
// square-cornered box is four runs between its corner pixels; a curved
// outline is stroked along the centres of its outermost pixels with round
// joins.
void centred_outline(cairo_t* cr, const Box& box, double rx, double ry, int w) {
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    if (rx <= 0 || ry <= 0) {
        const int l = static_cast<int>(box.left), t = static_cast<int>(box.top);
        const int r = static_cast<int>(box.right) - 1, b = static_cast<int>(box.bottom) - 1;
        pen_run(cr, l, t, r, t, w);
        pen_run(cr, r, t, r, b, w);
        pen_run(cr, r, b, l, b, w);
        pen_run(cr, l, b, l, t, w);
        cairo_fill(cr);
        return;
    }
    // The pixels [c - w/2, c - w/2 + w) have their middle on the outline
    // pixel's centre for an odd width and on its leading edge for an even one.
    const double o = (w % 2) ? 0.5 : 0.0;
    Box centre{box.left + o, box.top + o, box.right - 1 + o, box.bottom - 1 + o};
    rounded_path(cr, centre, std::max(rx - 0.5, 0.0), std::max(ry - 0.5, 0.0));
    cairo_set_line_width(cr, w);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Brush over the shape, pen on its outline. rx/ry are the corner radii (half
// the box for an ellipse).
bool paint_shape(const DeviceContext& dc, const DrawTarget& target, const Box& box, double rx, double ry) {
    if (box.width() <= 0 || box.height() <= 0) return true;
    // A shape paints inside its box: one that misses the surface paints nothing.
    if (box.right <= 0 || box.bottom <= 0 || box.left >= target.width() || box.top >= target.height()) return true;
    cairo_t* cr = target.cr();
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
    set_source_color(cr, pen.color);
    if (pen.width > 1) {
        centred_outline(cr, box, rx, ry, pen.width);
        return true;
    }
    rounded_path(cr, box, rx, ry);
    Box inner{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
    if (inner.width() > 0 && inner.height() > 0)
        rounded_path(cr, inner, rx > 0 ? std::max(rx - 1, 0.0) : 0, ry > 0 ? std::max(ry - 1, 0.0) : 0);
    cairo_fill(cr);
    return true;
}

// Painting never reaches further than this beyond the surface: cairo's
// fixed-point coordinates wrap long before the int range ends, and a line
// across the whole int range must not take billions of steps.
constexpr double kMargin = 4096.0;

Box paint_bounds(const DrawTarget& target, double extra) {
    return Box{-kMargin - extra, -kMargin - extra, target.width() + kMargin + extra,
               target.height() + kMargin + extra};
}

bool inside(const Box& box, double x, double y) {
    return x >= box.left && x <= box.right && y >= box.top && y <= box.bottom;
}

// Cuts the segment (x0, y0)-(x1, y1) to `box` (Liang-Barsky). False when no
// part of it lies inside.
bool clip_segment(double& x0, double& y0, double& x1, double& y1, const Box& box) {
    const double dx = x1 - x0, dy = y1 - y0;
    double t0 = 0.0, t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - box.left, box.right - x0, y0 - box.top, box.bottom - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    const double sx = x0, sy = y0;
    x0 = sx + t0 * dx;
    y0 = sy + t0 * dy;
    x1 = sx + t1 * dx;
    y1 = sy + t1 * dy;
    return true;
}

// The pixels of a 1-pixel line from (x0, y0) towards (x1, y1), the end
// point left out: one pixel per step along the longer axis, the other
// coordinate rounded to the nearest pixel, and a tie between two pixels
// settled towards the smaller coordinate whichever way the line runs (as
// Windows draws them). Callers cut long lines to the painting bounds first,
// so the 64-bit products below cannot overflow.
void thin_line_walk(cairo_t* cr, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
    const bool x_major = std::llabs(x1 - x0) >= std::llabs(y1 - y0);
    const std::int64_t n = x_major ? std::llabs(x1 - x0) : std::llabs(y1 - y0);
    const std::int64_t step = x_major ? (x1 > x0 ? 1 : -1) : (y1 > y0 ? 1 : -1);
    const std::int64_t minor_delta = x_major ? y1 - y0 : x1 - x0;
    // ceil(a / b) for b > 0.
    auto ceil_div = [](std::int64_t a, std::int64_t b) { return a >= 0 ? (a + b - 1) / b : -((-a) / b); };
    for (std::int64_t k = 0; k < n; ++k) {
        // minor = round-half-down(minor_delta * k / n) = ceil((2 * delta * k - n) / 2n).
        const std::int64_t minor = ceil_div(2 * minor_delta * k - n, 2 * n);
        const std::int64_t x = x_major ? x0 + step * k : x0 + minor;
        const std::int64_t y = x_major ? y0 + minor : y0 + step * k;
        cairo_rectangle(cr, static_cast<double>(x), static_cast<double>(y), 1, 1);
    }
}

// A line with both ends near the surface is walked exactly; a longer one is
// first cut to the painting bounds, whose margin keeps the cut ends (and any
// rounding there) out of sight.
void thin_line_path(cairo_t* cr, const DrawTarget& target, int x0, int y0, int x1, int y1) {
    const Box bounds = paint_bounds(target, 0);
    if (inside(bounds, x0, y0) && inside(bounds, x1, y1)) {
        thin_line_walk(cr, x0, y0, x1, y1);
        return;
    }
    double ax = x0, ay = y0, bx = x1, by = y1;
    if (!clip_segment(ax, ay, bx, by, bounds)) return;
    thin_line_walk(cr, std::llround(ax), std::llround(ay), std::llround(bx), std::llround(by));
}

bool paint_bounds_hold(const DrawTarget& target, POINT from, int x, int y) {
    const Box bounds = paint_bounds(target, 0);
    return inside(bounds, from.x, from.y) && inside(bounds, x, y);
}

// A square-cornered box cut to the painting bounds: the same pixels on the
// surface, and coordinates cairo can hold.
Box square_box(const DrawTarget& target, const DeviceContext& dc, const Box& box) {
    const Box bounds = paint_bounds(target, dc.state.pen->width);
    return Box{std::clamp(box.left, bounds.left, bounds.right), std::clamp(box.top, bounds.top, bounds.bottom),
               std::clamp(box.right, bounds.left, bounds.right), std::clamp(box.bottom, bounds.top, bounds.bottom)};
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
        if (brush->hollow || rect->right == rect->left || rect->bottom == rect->top) return true;
        cairo_t* cr = target.cr();
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        // The right and bottom sides are left out also when they lie left of
        // or above the others: an inverted rectangle fills from one past its
        // right (bottom) side up to and including its left (top) side.
        const double x0 = rect->right < rect->left ? rect->right + 1.0 : rect->left;
        const double x1 = rect->right < rect->left ? rect->left + 1.0 : rect->right;
        const double y0 = rect->bottom < rect->top ? rect->bottom + 1.0 : rect->top;
        const double y1 = rect->bottom < rect->top ? rect->top + 1.0 : rect->bottom;
        // Cut to the surface first: cairo's fixed-point coordinates wrap far
        // inside the int range.
        const double left = std::max<double>(x0, 0), top = std::max<double>(y0, 0);
        const double right = std::min<double>(x1, target.width());
        const double bottom = std::min<double>(y1, target.height());
        if (right <= left || bottom <= top) return true;
        cairo_rectangle(cr, left, top, right - left, bottom - top);
        set_source_color(cr, brush->color);
        cairo_fill(cr);
        return true;
    });
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
    return paint_dc(dc, [&](DeviceContext& context, DrawTarget& target) {
        return paint_shape(context, target, square_box(target, context, normalised(left, top, right, bottom)), 0, 0);
    });
}

BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int corner_width, int corner_height) {
    return paint_dc(dc, [&](DeviceContext& context, DrawTarget& target) {
        // The corner arguments are the full diameters of the corner ellipse.
        Box box = normalised(left, top, right, bottom);
        if (corner_width == 0 || corner_height == 0) box = square_box(target, context, box);
        return paint_shape(context, target, box, std::abs(static_cast<double>(corner_width)) / 2.0,
                           std::abs(static_cast<double>(corner_height)) / 2.0);
    });
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
    return paint_dc(dc, [&](DeviceContext& context, DrawTarget& target) {
        Box box = normalised(left, top, right, bottom);
        return paint_shape(context, target, box, box.width() / 2, box.height() / 2);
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
            thin_line_path(cr, target, from.x, from.y, x, y);
            cairo_fill(cr);
        } else if ((from.x == x || from.y == y) && paint_bounds_hold(target, from, x, y)) {
            pen_run(cr, from.x, from.y, x, y, pen.width);
            cairo_fill(cr);
        } else {
            // Wide pens are centred on the line through the pixel centres.
            double ax = from.x + 0.5, ay = from.y + 0.5, bx = x + 0.5, by = y + 0.5;
            if (!clip_segment(ax, ay, bx, by, paint_bounds(target, pen.width))) return true;
            cairo_set_line_width(cr, pen.width);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_move_to(cr, ax, ay);
            cairo_line_to(cr, bx, by);
            cairo_stroke(cr);
        }
        return true;
    });
}
