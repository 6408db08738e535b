// widgets/tree_view.h — a list of rows, each indented by its depth, with at
// most one selected row. The depths only indent: nothing expands or collapses.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "widgets/widget.h"

namespace orvalume::widgets {

class TreeView : public Widget {
public:
    using SelectHandler = std::function<void(int)>;

    struct Item {
        std::string label;
        // Indentation level; negative depths are drawn as 0.
        int depth = 0;
    };

    // 520 x 240, focusable, radius 10, nothing selected. The mouse-down
    // slot is handle_click.
    explicit TreeView(std::vector<Item> items);

    void paint_self(graphics::Renderer& renderer) override;
    // Shows none of its children.
    Children painted_children() const override { return {}; }

    const std::vector<Item>& items() const { return items_; }
    int selected_index() const { return selected_index_; }
    int item_height() const { return item_height_; }
    // The same selection rules as ListView.
    void set_items(std::vector<Item> items);
    void set_selected_index(int index);
    void set_on_select(SelectHandler h) { on_select_ = std::move(h); }
    void handle_click(int x, int y);

private:
    std::vector<Item> items_;
    int selected_index_ = -1;
    int item_height_ = 24;
    SelectHandler on_select_;
};

}  // namespace orvalume::widgets
