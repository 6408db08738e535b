// gdi/shape_spans.cpp — outlines, insides and nibs as spans; line walks.
//
// Only the rows that can reach the clip are looked at, so a shape or a line
// of any size costs what its visible part costs.
#include "gdi/shape_spans.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace wincompat::gdi {

namespace {

// The nib of a `width` pen on every pixel of the axis-aligned run from
// (xa, ya) to (xb, yb) (xa <= xb, ya <= yb, one of them equal): the run
// widened across to the pen's width, plus its round ends.
void stamp_run(const Raster& r, std::int64_t xa, std::int64_t ya, std::int64_t xb, std::int64_t yb, int width,
               std::uint32_t color) {
    const std::int64_t before = width / 2;
    const std::int64_t cut = width >= 3 ? 1 : 0;
    r.rect(xa - before + cut, ya - before, xb - before + width - cut, yb - before + width, color);
    if (cut) r.rect(xa - before, ya - before + cut, xb - before + width, yb - before + width - cut, color);
}

// The body of a wide line from (x0, y0) to (x1, y1), without its round ends:
// the parallelogram between the two ends moved out across the line by half
// the pen's width on each side, in whole pixels. The offset (nx, ny) of a
// side is rounded away from the line when it points right, and to the
// nearest pixel otherwise; a pixel is inside when its centre is, the left
// and top edges included and the right and bottom ones not. This is how
// Windows (as run under Wine) widens lines, and the body of every diagonal
// step of a wide outline.
void wide_body(const Raster& r, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, int width,
               std::uint32_t color) {
    if (x1 < x0 || (x1 == x0 && y1 < y0)) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    const double length = std::hypot(static_cast<double>(x1 - x0), static_cast<double>(y1 - y0));
    if (length == 0) return;
    const double half = width / 2.0;
    const double nx = -static_cast<double>(y1 - y0) / length * half;
    const double ny = static_cast<double>(x1 - x0) / length * half;
    struct Offset {
        std::int64_t x, y;
    };
    auto side = [](double x, double y) {
        auto nearest = [](double v) { return static_cast<std::int64_t>(std::floor(v + 0.5)); };
        auto away = [](double v) { return static_cast<std::int64_t>(v > 0 ? std::ceil(v) : std::floor(v)); };
        return x > 0 ? Offset{away(x), away(y)} : Offset{nearest(x), nearest(y)};
    };
    const Offset a = side(nx, ny), b = side(-nx, -ny);
    const std::int64_t vx[4] = {x0 + a.x, x1 + a.x, x1 + b.x, x0 + b.x};
    const std::int64_t vy[4] = {y0 + a.y, y1 + a.y, y1 + b.y, y0 + b.y};
    const std::int64_t top = std::max<std::int64_t>(*std::min_element(vy, vy + 4), r.top);
    const std::int64_t bottom = std::min<std::int64_t>(*std::max_element(vy, vy + 4), r.bottom);
    // ceil(n / d) for d != 0.
    auto ceil_div = [](std::int64_t n, std::int64_t d) {
        if (d < 0) n = -n, d = -d;
        return n >= 0 ? (n + d - 1) / d : -((-n) / d);
    };
    for (std::int64_t y = top; y < bottom; ++y) {
        // The parallelogram is convex: each row crosses two of its edges.
        std::int64_t cross[2];
        int count = 0;
        for (int i = 0; i < 4 && count < 2; ++i) {
            const int j = (i + 1) % 4;
            if (vy[i] == vy[j]) continue;
            if ((vy[i] <= y && y < vy[j]) || (vy[j] <= y && y < vy[i]))
                cross[count++] = vx[i] + ceil_div((y - vy[i]) * (vx[j] - vx[i]), vy[j] - vy[i]);
        }
        if (count == 2) r.span(y, std::min(cross[0], cross[1]), std::max(cross[0], cross[1]), color);
    }
}

// Row y's pixels, split: the outline runs [left_end, left_in) and
// [right_in, right_end) and the inside [left_in, right_in) (empty when the
// outline takes the whole row). False for a row without pixels.
struct RowParts {
    std::int64_t left_end, left_in, right_in, right_end;
};

// The parts of a row with indent `in` (not kOutside) between rows with
// indents `above` and `below`.
RowParts parts_of(const RoundedBox& box, std::int64_t in, std::int64_t above, std::int64_t below) {
    // A pixel is inside when the rows above and below have it too, and so
    // does its own row on both sides.
    const std::int64_t inner = std::max({in + 1, above, below});
    RowParts parts{box.left() + in, 0, 0, box.right() - in};
    if (2 * inner >= box.width()) {
        parts.left_in = parts.right_in = parts.right_end;
    } else {
        parts.left_in = box.left() + inner;
        parts.right_in = box.right() - inner;
    }
    return parts;
}

bool row_parts(const RoundedBox& box, std::int64_t y, RowParts& parts) {
    const std::int64_t in = box.indent(y);
    if (in == RoundedBox::kOutside) return false;
    parts = parts_of(box, in, box.indent(y - 1), box.indent(y + 1));
    return true;
}

// A one-pixel pen and an optional brush in one pass: each row's outline
// pixels and inside, with each row's indent worked out once. The same pixels
// as paint_inside and paint_outline, which a thin pen does not overlap.
void paint_thin(const Raster& r, const RoundedBox& box, std::optional<std::uint32_t> brush, std::uint32_t pen) {
    const std::int64_t y0 = std::max<std::int64_t>(box.top(), r.top);
    const std::int64_t y1 = std::min<std::int64_t>(box.bottom(), r.bottom);
    std::int64_t above = box.indent(y0 - 1), here = box.indent(y0);
    for (std::int64_t y = y0; y < y1; ++y) {
        const std::int64_t below = box.indent(y + 1);
        if (here != RoundedBox::kOutside) {
            const RowParts parts = parts_of(box, here, above, below);
            if (parts.left_in == parts.right_end) {
                r.span(y, parts.left_end, parts.right_end, pen);
            } else {
                r.span(y, parts.left_end, parts.left_in, pen);
                if (brush) r.span(y, parts.left_in, parts.right_in, *brush);
                r.span(y, parts.right_in, parts.right_end, pen);
            }
        }
        above = here;
        here = below;
    }
}

void paint_without_pen(const Raster& r, const RoundedBox& box, std::uint32_t brush) {
    if (box.square()) {
        r.rect(box.left(), box.top(), box.right() - 1, box.bottom() - 1, brush);
        return;
    }
    const std::int64_t y0 = std::max<std::int64_t>(box.top(), r.top);
    const std::int64_t y1 = std::min<std::int64_t>(box.bottom(), r.bottom);
    for (std::int64_t y = y0; y < y1; ++y) {
        const std::int64_t in = box.indent(y);
        if (in != RoundedBox::kOutside) r.span(y, box.left() + in, box.right() - in, brush);
    }
}

void paint_inside(const Raster& r, const RoundedBox& box, std::uint32_t brush) {
    const std::int64_t y0 = std::max<std::int64_t>(box.top(), r.top);
    const std::int64_t y1 = std::min<std::int64_t>(box.bottom(), r.bottom);
    RowParts parts{};
    for (std::int64_t y = y0; y < y1; ++y)
        if (row_parts(box, y, parts)) r.span(y, parts.left_in, parts.right_in, brush);
}

void paint_outline(const Raster& r, const RoundedBox& box, const PenSpec& pen) {
    // The rows whose nibs can reach the clip.
    const std::int64_t before = pen.width / 2, after = pen.width - 1 - before;
    const std::int64_t y0 = std::max<std::int64_t>(box.top(), std::int64_t{r.top} - after);
    const std::int64_t y1 = std::min<std::int64_t>(box.bottom(), std::int64_t{r.bottom} + before);
    RowParts parts{};
    for (std::int64_t y = y0; y < y1; ++y) {
        if (!row_parts(box, y, parts)) continue;
        if (parts.left_in == parts.right_end) {
            stamp_run(r, parts.left_end, y, parts.right_end - 1, y, pen.width, pen.color);
            continue;
        }
        stamp_run(r, parts.left_end, y, parts.left_in - 1, y, pen.width, pen.color);
        stamp_run(r, parts.right_in, y, parts.right_end - 1, y, pen.width, pen.color);
    }
    if (pen.width <= 1) return;
    // Going round the outline, a row whose indent differs from the next
    // one's is left diagonally, from the end of one row's run to the end of
    // the next one's: those steps widen into bodies of their own.
    const std::int64_t mirror = box.left() + box.right() - 1;
    for (std::int64_t y = y0 - 1; y < y1; ++y) {
        const std::int64_t in = box.indent(y), next = box.indent(y + 1);
        if (in == RoundedBox::kOutside || next == RoundedBox::kOutside || in == next) continue;
        const std::int64_t from = box.left() + (in > next ? in : next - 1);
        const std::int64_t to = in > next ? from - 1 : from + 1;
        wide_body(r, from, y, to, y + 1, pen.width, pen.color);
        wide_body(r, mirror - from, y, mirror - to, y + 1, pen.width, pen.color);
    }
}

// Painting reaches no further than this beyond the surface: a line across
// the whole int range must not take billions of steps.
constexpr double kMargin = 4096.0;

struct Bounds {
    double left, top, right, bottom;
    bool contain(double x, double y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

Bounds walk_bounds(const Raster& r, int pen_width) {
    const double m = kMargin + pen_width;
    return Bounds{-m, -m, r.width + m, r.height + m};
}

// Cuts the segment (x0, y0)-(x1, y1) to `box` (Liang-Barsky). False when no
// part of it lies inside.
bool clip_segment(double& x0, double& y0, double& x1, double& y1, const Bounds& box) {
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

// The pixels of a one-pixel line from (x0, y0) towards (x1, y1), its end
// point left out: one pixel per step along the longer axis, the other
// coordinate rounded to the nearest pixel, and a tie between two pixels
// settled towards the smaller coordinate whichever way the line runs (as
// Windows draws them). The ends lie near the surface (walk_bounds), so the
// 64-bit products cannot overflow.
template <class Plot>
void walk(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, Plot&& plot) {
    const bool x_major = std::llabs(x1 - x0) >= std::llabs(y1 - y0);
    const std::int64_t n = x_major ? std::llabs(x1 - x0) : std::llabs(y1 - y0);
    if (n == 0) return;
    const std::int64_t step = x_major ? (x1 > x0 ? 1 : -1) : (y1 > y0 ? 1 : -1);
    const std::int64_t minor_delta = x_major ? y1 - y0 : x1 - x0;
    // ceil(a / b) for b > 0.
    auto ceil_div = [](std::int64_t a, std::int64_t b) { return a >= 0 ? (a + b - 1) / b : -((-a) / b); };
    for (std::int64_t k = 0; k < n; ++k) {
        // minor = round-half-down(minor_delta * k / n) = ceil((2 * delta * k - n) / 2n).
        const std::int64_t minor = ceil_div(2 * minor_delta * k - n, 2 * n);
        if (x_major) plot(x0 + step * k, y0 + minor);
        else plot(x0 + minor, y0 + step * k);
    }
}

}  // namespace

void paint_rounded_box(const Raster& r, const RoundedBox& box, std::optional<std::uint32_t> brush,
                       const PenSpec& pen) {
    if (r.empty() || box.width() <= 0 || box.height() <= 0) return;
    if (!pen.visible) {
        if (brush) paint_without_pen(r, box, *brush);
        return;
    }
    // A one-pixel shape with a one-pixel pen paints nothing (as Windows,
    // run under Wine, draws it).
    if (pen.width <= 1 && box.width() == 1 && box.height() == 1) return;
    if (pen.width <= 1) {
        paint_thin(r, box, brush, pen.color);
        return;
    }
    if (brush) paint_inside(r, box, *brush);
    paint_outline(r, box, pen);
}

void paint_line(const Raster& r, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                const PenSpec& pen) {
    if (!pen.visible || r.empty()) return;
    const bool wide = pen.width > 1;
    const Bounds bounds = walk_bounds(r, pen.width);
    if (!bounds.contain(static_cast<double>(x0), static_cast<double>(y0)) ||
        !bounds.contain(static_cast<double>(x1), static_cast<double>(y1))) {
        // A long line is first cut to the walk's bounds, whose margin keeps
        // the cut ends (and any rounding there) out of sight.
        double ax = static_cast<double>(x0), ay = static_cast<double>(y0);
        double bx = static_cast<double>(x1), by = static_cast<double>(y1);
        if (!clip_segment(ax, ay, bx, by, bounds)) return;
        x0 = std::llround(ax);
        y0 = std::llround(ay);
        x1 = std::llround(bx);
        y1 = std::llround(by);
    }
    if (!wide && (x0 == x1 || y0 == y1)) {
        // Straight along an axis: one run, without its end.
        if (x0 == x1 && y0 == y1) return;
        std::int64_t xa = std::min(x0, x1), xb = std::max(x0, x1);
        std::int64_t ya = std::min(y0, y1), yb = std::max(y0, y1);
        if (y0 != y1) (y1 > y0 ? yb : ya) = y1 > y0 ? y1 - 1 : y1 + 1;
        else (x1 > x0 ? xb : xa) = x1 > x0 ? x1 - 1 : x1 + 1;
        r.rect(xa, ya, xb + 1, yb + 1, pen.color);
        return;
    }
    if (!wide) {
        walk(x0, y0, x1, y1, [&](std::int64_t x, std::int64_t y) { r.dot(x, y, pen.color); });
        return;
    }
    wide_body(r, x0, y0, x1, y1, pen.width, pen.color);
    stamp_run(r, x0, y0, x0, y0, pen.width, pen.color);
    stamp_run(r, x1, y1, x1, y1, pen.width, pen.color);
}

}  // namespace wincompat::gdi
