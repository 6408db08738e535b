// widgets/list_view.h — a list of text rows with at most one selected row.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "widgets/widget.h"

namespace orvalume::widgets {

class ListView : public Widget {
public:
    using SelectHandler = std::function<void(int)>;

    // 520 x 220, focusable, radius 10, nothing selected. The mouse-down
    // slot is handle_click.
    explicit ListView(std::vector<std::string> items);

    void paint_self(graphics::Renderer& renderer) override;
    // Shows none of its children.
    Children painted_children() const override { return {}; }

    const std::vector<std::string>& items() const { return items_; }
    int selected_index() const { return selected_index_; }
    int item_height() const { return item_height_; }
    // Replaces the items; the selection is limited to them (-1 when empty).
    // Never notifies.
    void set_items(std::vector<std::string> items);
    // Negative means none (-1); limited to count - 1; stores and notifies
    // on a change.
    void set_selected_index(int index);
    void set_on_select(SelectHandler h) { on_select_ = std::move(h); }
    // A press on a row other than the selected one selects it and notifies.
    void handle_click(int x, int y);

private:
    std::vector<std::string> items_;
    int selected_index_ = -1;
    int item_height_ = 24;
    SelectHandler on_select_;
};

}  // namespace orvalume::widgets
