// widgets/button.h — a clickable box with a caption.
#pragma once

#include "widgets/widget.h"

namespace orvalume::widgets {

class Button : public Widget {
public:
    // 220 x 42 with the caption; the click handler comes from the caller.
    explicit Button(const std::string& text);
    // Surface (or background) fill, border, caption at (x + 14, y + 12).
    void paint_self(graphics::Renderer& renderer) override;
    // Fill, border and a line of text.
    PaintReach paint_reach() const override { return PaintReach::text; }
    // Shows none of its children.
    Children painted_children() const override { return {}; }
};

}  // namespace orvalume::widgets
