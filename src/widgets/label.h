// widgets/label.h — a line of text without box or border.
#pragma once

#include "widgets/widget.h"

namespace orvalume::widgets {

class Label : public Widget {
public:
    // 220 x 28 with the text.
    explicit Label(const std::string& text);
    // The text at (x, y), nothing else.
    void paint_self(graphics::Renderer& renderer) override;
    // Its text starts at its top-left corner.
    PaintReach paint_reach() const override { return PaintReach::text; }
    // Shows none of its children.
    Children painted_children() const override { return {}; }
};

}  // namespace orvalume::widgets
