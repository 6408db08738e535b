// widgets/dropdown.h — a closed box showing the selected choice that unfolds
// into the list of all choices; the widget grows to cover the open list so
// presses on the list reach it.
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

    void paint(graphics::Renderer& renderer) override;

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
