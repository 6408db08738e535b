// widgets/progress_bar.h — a bar filled in proportion to a value in [0, 1].
#pragma once

#include "widgets/widget.h"

namespace orvalume::widgets {

class ProgressBar : public Widget {
public:
    // 320 x 22, radius 10; the value is stored unclamped.
    explicit ProgressBar(double value);

    void paint_self(graphics::Renderer& renderer) override;
    // Fill, border and the progress fill inside its box.
    PaintReach paint_reach() const override { return PaintReach::box; }
    // Shows none of its children.
    Children painted_children() const override { return {}; }

    double value() const { return value_; }
    // Stores the value limited to [0, 1]; NaN counts as 0. No callback.
    void set_value(double value);

private:
    double value_;
};

}  // namespace orvalume::widgets
