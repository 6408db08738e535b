// widgets/checkbox.h — an 18-pixel box with a tick and a caption.
#pragma once

#include <functional>

#include "widgets/widget.h"

namespace orvalume::widgets {

class Checkbox : public Widget {
public:
    using ChangeHandler = std::function<void(bool)>;

    // 220 x 28, unchecked, background fill. Toggling on click is installed
    // by whoever creates it (the Python factory), not here.
    explicit Checkbox(const std::string& text);

    void paint_self(graphics::Renderer& renderer) override;
    // The box, its tick and a line of text.
    PaintReach paint_reach() const override { return PaintReach::text; }
    // Shows none of its children.
    Children painted_children() const override { return {}; }

    bool checked() const { return checked_; }
    // Stores the value and notifies on every call, also without a change.
    void set_checked(bool checked);
    void set_on_change(ChangeHandler h) { on_change_ = std::move(h); }

private:
    bool checked_ = false;
    ChangeHandler on_change_;
};

}  // namespace orvalume::widgets
