// widgets/slider.h — a value between two bounds, set by pressing and
// dragging along a track.
#pragma once

#include <functional>

#include "widgets/widget.h"

namespace orvalume::widgets {

class Slider : public Widget {
public:
    using ChangeHandler = std::function<void(double)>;

    // 320 x 36, focusable, radius 10; the three values are stored unclamped.
    // Installs the mouse-down and mouse-move handlers that drag the value.
    Slider(double min, double max, double value);

    void paint_self(graphics::Renderer& renderer) override;
    // Fill, border, track and knob.
    PaintReach paint_reach() const override { return PaintReach::box; }
    // Shows none of its children.
    Children painted_children() const override { return {}; }

    double value() const { return value_; }
    double min_value() const { return min_value_; }
    double max_value() const { return max_value_; }
    // Clamps to [min, max] (max wins when min > max; NaN becomes min) and
    // notifies only on a change.
    void set_value(double value);
    void set_on_change(ChangeHandler h) { on_change_ = std::move(h); }

    // Track width: width - 20, or 1 when that is not positive.
    int track_width() const;
    // Sets the value from a pointer x in client pixels.
    void set_value_from_pointer(int mx);

private:
    double clamp(double v) const;

    double min_value_;
    double max_value_;
    double value_;
    ChangeHandler on_change_;
};

}  // namespace orvalume::widgets
