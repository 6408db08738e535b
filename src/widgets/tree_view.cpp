// widgets/tree_view.cpp — TreeView selection rules, press handling and
// paint with each row indented 16 pixels per depth level.
#include "widgets/tree_view.h"

#include "graphics/renderer.h"
#include "widgets/call_slot.h"
#include "widgets/row_list.h"

namespace orvalume::widgets {

TreeView::TreeView(std::vector<Item> items) : items_(std::move(items)) {
    set_size(520, 240);
    style().use_surface = false;
    style().border_radius = 10;
    style().border_width = 1;
    set_focusable(true);
    // A raw capture: the handler lives in this widget's own slot.
    set_on_mouse_down([this](int x, int y) { handle_click(x, y); });
}

void TreeView::set_items(std::vector<Item> items) {
    items_ = std::move(items);
    selected_index_ = limit_row_selection(selected_index_, items_.size());
}

void TreeView::set_selected_index(int index) {
    const int limited = limit_row_selection(index, items_.size());
    if (limited == selected_index_) return;
    selected_index_ = limited;  // stored before the callback, which may throw
    call_slot(on_select_, limited);
}

void TreeView::handle_click(int, int y) {
    const int row = row_at(*this, y, item_height_, items_.size());
    if (row < 0 || row == selected_index_) return;
    selected_index_ = row;
    call_slot(on_select_, row);
}

void TreeView::paint_self(graphics::Renderer& r) {
    paint_box(r, *this);
    paint_rows(r, *this, items_.size(), item_height_, selected_index_,
               [this](std::size_t i, std::int64_t& indent) -> const std::string& {
                   const Item& item = items_[i];
                   indent = 16 * std::int64_t{item.depth > 0 ? item.depth : 0};
                   return item.label;
               });
}

}  // namespace orvalume::widgets
