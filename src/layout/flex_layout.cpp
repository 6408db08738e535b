// layout/flex_layout.cpp — the placement rules of FlexLayout.
//
// Map: apply() walks the tree; lay_out() handles one container and hands
// off to place_line() (column and row, one routine with the axes swapped)
// or place_grid(). Every value is computed in int64 and saturated only when
// stored back, so no gap, padding, margin or size can overflow; divisions
// truncate toward zero, as C++ integer division does.
#include "layout/flex_layout.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "widgets/container.h"
#include "widgets/pixel_math.h"
#include "widgets/tabs.h"

namespace orvalume::layout {

namespace {

using widgets::Container;
using widgets::saturate_int;
using widgets::Widget;
using i64 = std::int64_t;

struct InnerBox {
    i64 x, y, w, h;
};

void set_position_wide(Widget& w, i64 x, i64 y) {
    w.set_position(saturate_int(x), saturate_int(y));
}

// Column and row share one routine: "main" is the axis the children follow
// (y for a column), "cross" the other one.
void place_line(const Container& c, const InnerBox& box, bool column) {
    const auto& children = c.children();
    const i64 n = static_cast<i64>(children.size());
    const i64 main_start = column ? box.y : box.x;
    const i64 main_len = column ? box.h : box.w;
    const i64 cross_start = column ? box.x : box.y;
    const i64 cross_len = column ? box.w : box.h;
    auto main_size = [column](const Widget& w) -> i64 { return column ? w.height() : w.width(); };
    auto cross_size = [column](const Widget& w) -> i64 { return column ? w.width() : w.height(); };

    i64 sum = 0;
    for (const auto& child : children) sum += main_size(*child) + 2 * i64{child->style().margin};

    i64 gap = c.gap();
    i64 cursor = main_start;
    switch (c.justify()) {
        case Container::Justify::Center: cursor = main_start + (main_len - sum - gap * (n - 1)) / 2; break;
        case Container::Justify::End: cursor = main_start + main_len - sum - gap * (n - 1); break;
        case Container::Justify::SpaceBetween:
            if (n > 1) gap = (main_len - sum) / (n - 1);
            break;
        default: break;  // Start and values outside the enum
    }

    for (const auto& child : children) {
        const i64 m = child->style().margin;
        const i64 along = main_size(*child);
        const i64 across = cross_size(*child);
        i64 cross_pos = cross_start + m;
        switch (c.align()) {
            case Container::Align::Center: cross_pos = cross_start + (cross_len - across) / 2; break;
            case Container::Align::End: cross_pos = cross_start + cross_len - across - m; break;
            case Container::Align::Stretch: {
                const int stretched = saturate_int(std::max<i64>(0, cross_len - 2 * m));
                if (column) child->set_size(stretched, child->height());
                else child->set_size(child->width(), stretched);
                break;
            }
            default: break;  // Start and values outside the enum
        }
        const i64 main_pos = cursor + m;
        if (column) set_position_wide(*child, cross_pos, main_pos);
        else set_position_wide(*child, main_pos, cross_pos);
        cursor += along + 2 * m + gap;
    }
}

void place_grid(const Container& c, const InnerBox& box) {
    const auto& children = c.children();
    const std::size_t n = children.size();
    const i64 cols = c.grid_columns() > 0 ? c.grid_columns() : 1;
    const i64 gap = c.gap();
    // rows never exceeds n, so a huge column count costs nothing.
    const std::size_t rows = static_cast<std::size_t>((static_cast<i64>(n) + cols - 1) / cols);

    std::vector<i64> row_h(rows, 0);
    for (std::size_t i = 0; i < n; ++i) {
        const auto& child = children[i];
        const i64 h = i64{child->height()} + 2 * i64{child->style().margin};
        auto& slot = row_h[static_cast<std::size_t>(static_cast<i64>(i) / cols)];
        slot = std::max(slot, h);
    }

    const i64 cell = (box.w - (cols - 1) * gap) / cols;
    const bool stretch = c.align() == Container::Align::Stretch;
    i64 row_y = box.y;
    for (std::size_t i = 0; i < n; ++i) {
        const auto& child = children[i];
        const i64 row = static_cast<i64>(i) / cols;
        const i64 column = static_cast<i64>(i) % cols;
        if (i > 0 && column == 0) row_y += row_h[static_cast<std::size_t>(row - 1)] + gap;
        const i64 m = child->style().margin;
        if (stretch) child->set_size(saturate_int(std::max<i64>(0, cell - 2 * m)), child->height());
        set_position_wide(*child, box.x + column * (cell + gap) + m, row_y + m);
    }
}

void lay_out(const Container& c) {
    if (c.children().empty() || c.layout() == Container::LayoutMode::None) return;
    const i64 p = c.style().padding;
    const InnerBox box{i64{c.x()} + p, i64{c.y()} + p, std::max<i64>(0, i64{c.width()} - 2 * p),
                       std::max<i64>(0, i64{c.height()} - 2 * p)};
    switch (c.layout()) {
        case Container::LayoutMode::Row: place_line(c, box, false); break;
        case Container::LayoutMode::Grid: place_grid(c, box); break;
        default: place_line(c, box, true); break;  // Column and values outside the enum
    }
}

}  // namespace

void FlexLayout::apply(const std::shared_ptr<widgets::Container>& root) {
    // Pre-order with an explicit stack, so a deep tree cannot exhaust the
    // call stack. Children go on in reverse to come off in order.
    std::vector<Widget*> pending;
    if (root) pending.push_back(root.get());
    while (!pending.empty()) {
        Widget* w = pending.back();
        pending.pop_back();
        if (!w) continue;
        // Tab pages first go below their strip, so their children are
        // placed inside them.
        if (auto* tabs = dynamic_cast<widgets::Tabs*>(w)) tabs->place_pages();
        if (const auto* c = dynamic_cast<const Container*>(w)) lay_out(*c);
        const auto& children = w->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back(it->get());
    }
}

}  // namespace orvalume::layout
