// widgets/dropdown.cpp — Dropdown selection rules, opening and closing,
// press handling and paint.
#include "widgets/dropdown.h"

#include <cstdint>

#include "graphics/renderer.h"
#include "widgets/call_slot.h"
#include "widgets/pixel_math.h"
#include "widgets/row_list.h"

namespace orvalume::widgets {

namespace {

// A dropdown always names one item when it has any: 0..count - 1, and 0
// when there are none.
int limit_choice(std::int64_t index, std::size_t count) {
    if (index < 0 || count == 0) return 0;
    const std::int64_t last = static_cast<std::int64_t>(count) - 1;
    return saturate_int(index < last ? index : last);
}

}  // namespace

Dropdown::Dropdown(std::vector<std::string> items, int selected)
    : items_(std::move(items)), selected_index_(selected) {
    set_size(320, 36);
    style().use_surface = false;
    style().border_radius = 10;
    style().border_width = 1;
    set_focusable(true);
    // A raw capture: the handler lives in this widget's own slot.
    set_on_mouse_down([this](int x, int y) { handle_click(x, y); });
}

const std::string& Dropdown::selected_text() const {
    static const std::string empty;
    if (items_.empty()) return empty;
    return items_[static_cast<std::size_t>(limit_choice(selected_index_, items_.size()))];
}

int Dropdown::open_height() const {
    return saturate_int(std::int64_t{header_height_} + static_cast<std::int64_t>(items_.size()) * item_height_);
}

void Dropdown::set_items(std::vector<std::string> items) {
    items_ = std::move(items);
    selected_index_ = limit_choice(selected_index_, items_.size());
    if (open_) set_size(width(), open_height());
}

void Dropdown::set_selected_index(int index) {
    const int limited = limit_choice(index, items_.size());
    if (limited == selected_index_) return;
    selected_index_ = limited;  // stored before the callback, which may throw
    call_slot(on_change_, limited);
}

void Dropdown::toggle() {
    open_ = !open_;
    set_size(width(), open_ ? open_height() : header_height_);
}

void Dropdown::close() {
    open_ = false;
    set_size(width(), header_height_);
}

void Dropdown::handle_click(int, int y) {
    if (!open_) {
        toggle();
        return;
    }
    const std::int64_t d = std::int64_t{y} - this->y() - header_height_;
    if (d >= 0) {
        const std::int64_t row = d / item_height_;
        if (row < static_cast<std::int64_t>(items_.size()) && row != selected_index_) {
            selected_index_ = static_cast<int>(row);
            // A throwing callback leaves the new index stored and the list open.
            call_slot(on_change_, selected_index_);
            // The callback may have closed the list itself (or reopened it);
            // the press always ends closed.
            if (open_) close();
            return;
        }
    }
    close();
}

void Dropdown::paint_self(graphics::Renderer& r) {
    const Style& s = style();
    paint_box(r, *this);
    r.draw_text(add_px(x(), 12), add_px(y(), 10), selected_text(), s.text_color, s.font_family, s.font_size);
    if (!open_) return;
    const int band_width = saturate_int(std::int64_t{width()} - 8);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const int rt = add_px(y(), std::int64_t{header_height_} + static_cast<std::int64_t>(i) * item_height_);
        if (static_cast<std::int64_t>(i) == selected_index_) {
            r.fill_round_rect(add_px(x(), 4), rt, band_width, item_height_, graphics::Color{0, 0, 0, 60}, 6);
        }
        r.draw_text(add_px(x(), 12), add_px(rt, 6), items_[i], s.text_color, s.font_family, s.font_size);
    }
}

}  // namespace orvalume::widgets
