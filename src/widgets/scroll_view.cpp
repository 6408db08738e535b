// widgets/scroll_view.cpp — extents, offset limits, the box and the scroll
// bars (the tree walks clip and shift the children by the offsets).
//
// Positions, sizes and offsets may hold any int: extents, offsets and bar
// geometry are computed in int64 and saturated, so nothing overflows.
#include "widgets/scroll_view.h"

#include <algorithm>
#include <cstdint>

#include "graphics/renderer.h"
#include "widgets/pixel_math.h"

namespace orvalume::widgets {
namespace {

constexpr graphics::Color track_color{0, 0, 0, 40};

// max(0, m - start) with m the largest child start + size, `start` counting
// as the first value of m.
template <typename Start, typename Size>
int extent(const std::vector<std::shared_ptr<Widget>>& children, int start, Start child_start, Size child_size) {
    if (children.empty()) return 0;
    std::int64_t m = start;
    for (const auto& c : children) m = std::max(m, std::int64_t{child_start(*c)} + child_size(*c));
    return saturate_int(m - start);
}

int limited(std::int64_t v, int max) { return saturate_int(std::clamp<std::int64_t>(v, 0, max)); }

// Thumb length and offset along a track: `view` of `content` is visible,
// scrolled by `scroll` out of content - view.
struct Thumb {
    int start;
    int length;
};

Thumb thumb(int track_start, int track, int view, int content, int scroll) {
    const int length = saturate_int(std::max<std::int64_t>(20, truncate_wide(static_cast<double>(view) / content * track)));
    const std::int64_t range = std::int64_t{content} - view;
    std::int64_t start = track_start;
    // |track - length| < 2^32 and scroll < 2^31: the product fits in int64.
    if (range > 0) start += (std::int64_t{track} - length) * scroll / range;
    return {saturate_int(start), length};
}

}  // namespace

ScrollView::ScrollView() {
    set_size(520, 240);
    style().use_surface = false;
    style().padding = 12;
    style().border_radius = 12;
    style().border_width = 1;
    set_focusable(false);
}

int ScrollView::content_width() const {
    return extent(children(), x(), [](const Widget& w) { return w.x(); }, [](const Widget& w) { return w.width(); });
}

int ScrollView::content_height() const {
    return extent(children(), y(), [](const Widget& w) { return w.y(); }, [](const Widget& w) { return w.height(); });
}

int ScrollView::max_scroll_x() const {
    return saturate_int(std::max<std::int64_t>(0, std::int64_t{content_width()} - width()));
}

int ScrollView::max_scroll_y() const {
    return saturate_int(std::max<std::int64_t>(0, std::int64_t{content_height()} - height()));
}

void ScrollView::clamp_scroll() {
    scroll_x_ = limited(scroll_x_, max_scroll_x());
    scroll_y_ = limited(scroll_y_, max_scroll_y());
}

void ScrollView::set_scroll_x(int x) {
    scroll_x_ = x;
    clamp_scroll();
}

void ScrollView::set_scroll_y(int y) {
    scroll_y_ = y;
    clamp_scroll();
}

// The sum is limited wide before it is stored: a huge step cannot overflow.
void ScrollView::scroll_by_x(int dx) {
    scroll_x_ = limited(std::int64_t{scroll_x_} + dx, max_scroll_x());
    clamp_scroll();
}

void ScrollView::scroll_by(int dy) {
    scroll_y_ = limited(std::int64_t{scroll_y_} + dy, max_scroll_y());
    clamp_scroll();
}

void ScrollView::add_child(const std::shared_ptr<Widget>& child) {
    Widget::add_child(child);
    clamp_scroll();
}

void ScrollView::paint_self(graphics::Renderer& r) {
    const Style& s = style();
    r.fill_round_rect(x(), y(), width(), height(), s.background, s.border_radius);
    if (s.border_width > 0) {
        r.stroke_round_rect(x(), y(), width(), height(), s.border_color, s.border_radius, s.border_width);
    }
}

void ScrollView::paint_over_children(graphics::Renderer& r) {
    const Style& s = style();
    // Bars in the view's own coordinates, vertical first; the track paints
    // opaque (alpha never reaches GDI).
    const int ch = content_height();
    if (ch > height()) {
        const int track = saturate_int(std::int64_t{height()} - 12);
        const int bx = add_px(x(), std::int64_t{width()} - 8);
        const int top = add_px(y(), 6);
        const Thumb t = thumb(top, track, height(), ch, scroll_y_);
        r.fill_round_rect(bx, top, 4, track, track_color, 2);
        r.fill_round_rect(bx, t.start, 4, t.length, s.border_color, 2);
    }
    const int cw = content_width();
    if (cw > width()) {
        const int track = saturate_int(std::int64_t{width()} - 12);
        const int left = add_px(x(), 6);
        const int by = add_px(y(), std::int64_t{height()} - 8);
        const Thumb t = thumb(left, track, width(), cw, scroll_x_);
        r.fill_round_rect(left, by, track, 4, track_color, 2);
        r.fill_round_rect(t.start, by, t.length, 4, s.border_color, 2);
    }
}

}  // namespace orvalume::widgets
