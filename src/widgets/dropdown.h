// widgets/dropdown.h — a closed box showing the selected choice that unfolds
// into the list of all choices; the widget grows to cover the open list, and
// while open it floats: it is painted over the rest of its window and takes
// the presses on its list before whatever lies below.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "widgets/widget.h"

namespace orvalume::widgets {

class Dropdown : public Widget {
public:
    using ChangeHandler = std::function<void(int)>;

    // 320 x 36, focusable, radius 10; `selected` is stored as given (the
    // header shows the nearest item). The mouse-down slot is handle_click.
    Dropdown(std::vector<std::string> items, int selected);

    void paint_self(graphics::Renderer& renderer) override;
    // Closed: box and a line of text. Open, its list paints every item below
    // the header, however tall the widget was made.
    PaintReach paint_reach() const override { return open_ ? PaintReach::anywhere : PaintReach::text; }
    // Shows none of its children.
    Children painted_children() const override { return {}; }
    // While open, the list lies over whatever the window shows there.
    bool floats() const override { return open_; }

    const std::vector<std::string>& items() const { return items_; }
    int selected_index() const { return selected_index_; }
    // The item nearest the stored index; a process-lifetime empty string
    // when there are no items.
    const std::string& selected_text() const;
    bool is_open() const { return open_; }
    int header_height() const { return header_height_; }
    int item_height() const { return item_height_; }

    // Replaces the items and limits the selection to them; an open list
    // takes its new height. Never notifies.
    void set_items(std::vector<std::string> items);
    // Limits to 0..count - 1 (0 without items); stores and notifies on a change.
    void set_selected_index(int index);
    void set_on_change(ChangeHandler h) { on_change_ = std::move(h); }
    // Opens or closes the list, resizing the widget to match.
    void toggle();
    // A press: opens a closed list; on an open one selects the row under y
    // and closes, or just closes.
    void handle_click(int x, int y);

private:
    void close();
    int open_height() const;

    std::vector<std::string> items_;
    int selected_index_;
    bool open_ = false;
    int header_height_ = 36;
    int item_height_ = 28;
    ChangeHandler on_change_;
};

}  // namespace orvalume::widgets
