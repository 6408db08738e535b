// gdi/rounded_box.cpp — stepping the corner ellipse, and the rows of the
// shape.
//
// The stepping works on the ellipse through the centres of the box's outer
// pixels: diameters a = width - 1 and b = height - 1, in integers scaled so
// that no half pixel appears. It starts on the widest row (two rows for an
// even height) at both sides and moves towards the top one pixel at a time,
// up, inwards or both, keeping the running error of the implicit equation
// (as in the incremental ellipse algorithms of the rasterisation
// literature): a step up is taken when twice the error is at most the
// vertical increment, a step in when it is at least the horizontal one.
// The first pixel it reaches on a row is that row's outermost one. It
// stops when the two sides meet; rows it did not reach are left as wide as
// the middle of the corner, which for an even width is nothing.
#include "gdi/rounded_box.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace wincompat::gdi {

namespace {

// Beyond this size the error terms (about 8 a^2 b^2) would not fit 64 bits.
constexpr std::int64_t kMaxStepped = 1 << 14;

// The indents of the top rows [0, h / 2) of a w x h ellipse, stepped.
// The thread's drawing calls run one at a time, so one buffer serves them.
const std::int32_t* step_corner(std::int64_t w, std::int64_t h) {
    thread_local std::vector<std::int32_t> indents;
    const std::int64_t rows = h / 2;
    indents.assign(static_cast<std::size_t>(rows), static_cast<std::int32_t>(w / 2));
    const std::int64_t a = w - 1, b = h - 1, b1 = b & 1;
    std::int64_t dx = 4 * (1 - a) * b * b, dy = 4 * (b1 + 1) * a * a;
    std::int64_t err = dx + dy + b1 * a * a;
    const std::int64_t step_y = 8 * a * a, step_x = 8 * b * b;
    std::int64_t x0 = 0, x1 = a;
    std::int64_t y1 = (b + 1) / 2 - b1;  // the upper of the widest rows
    std::int64_t last = -1;              // the row given its indent last
    do {
        if (y1 < rows && y1 != last) {
            indents[static_cast<std::size_t>(y1)] = static_cast<std::int32_t>(x0);
            last = y1;
        }
        const std::int64_t e2 = 2 * err;
        if (e2 <= dy) {
            --y1;
            dy += step_y;
            err += dy;
        }
        if (e2 >= dx) {
            ++x0;
            --x1;
            dx += step_x;
            err += dx;
        }
    } while (x0 <= x1 && y1 >= 0);
    return indents.data();
}

// The indent of a top row of a huge w x h ellipse: the first pixel whose
// centre lies within half a pixel of the ellipse across the row or down
// its column.
std::int64_t measured_indent(std::int64_t w, std::int64_t h, std::int64_t row) {
    const long double rx = (w - 1) / 2.0L, ry = (h - 1) / 2.0L;
    const long double dy = ry - row;
    auto half_width = [&](long double v) {
        const long double t = v / ry;
        return t >= 1 ? 0.0L : rx * std::sqrt(1 - t * t);
    };
    const long double across = half_width(dy) + 0.5L;
    const long double down = dy > 0.5L ? half_width(dy - 0.5L) : rx + 0.5L;
    const long double reach = std::max(across, down);
    if (reach <= 0) return w / 2;
    const long double first = std::floor(rx - reach) + 1;
    return std::clamp<std::int64_t>(static_cast<std::int64_t>(first), 0, w / 2);
}

}  // namespace

RoundedBox::RoundedBox(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                       std::int64_t corner_w, std::int64_t corner_h)
    : left_(left), top_(top), right_(right), bottom_(bottom) {
    corner_w = std::min(std::abs(corner_w), width());
    corner_h = std::min(std::abs(corner_h), height());
    if (corner_w <= 2 || corner_h <= 2) return;
    corner_w_ = corner_w;
    corner_h_ = corner_h;
    if (corner_w_ <= kMaxStepped && corner_h_ <= kMaxStepped) stepped_ = step_corner(corner_w_, corner_h_);
}

std::int64_t RoundedBox::corner_indent(std::int64_t row) const {
    return stepped_ ? stepped_[row] : measured_indent(corner_w_, corner_h_, row);
}

std::int64_t RoundedBox::indent(std::int64_t y) const {
    if (y < top_ || y >= bottom_) return kOutside;
    const std::int64_t row = y - top_;
    const std::int64_t rows = corner_h_ / 2;
    std::int64_t in = 0;
    if (row < rows) in = corner_indent(row);
    else if (row >= height() - rows) in = corner_indent(height() - 1 - row);
    return 2 * in > width() - 1 ? kOutside : in;
}

}  // namespace wincompat::gdi
