// widgets/radio_button.h — one choice of a group; clicking it unchecks its
// checked siblings of the same group.
#pragma once

#include <functional>
#include <string>

#include "widgets/widget.h"

namespace orvalume::widgets {

class RadioButton : public Widget {
public:
    using ChangeHandler = std::function<void(bool)>;

    // 220 x 28, focusable; the click handler is select().
    RadioButton(const std::string& text, std::string group, bool checked);

    void paint_self(graphics::Renderer& renderer) override;
    // The circle, its dot and a line of text.
    PaintReach paint_reach() const override { return PaintReach::text; }
    // Shows none of its children.
    Children painted_children() const override { return {}; }

    const std::string& group() const { return group_; }
    void set_group(std::string group) { group_ = std::move(group); }
    bool checked() const { return checked_; }
    // Notifies only on a change; touches no other radio button.
    void set_checked(bool checked);
    void set_on_change(ChangeHandler h) { on_change_ = std::move(h); }

    // Unchecks every checked sibling (same parent, same group, byte for
    // byte), then checks this one if it was not checked.
    void select();

private:
    std::string group_;
    bool checked_ = false;
    ChangeHandler on_change_;
};

}  // namespace orvalume::widgets
