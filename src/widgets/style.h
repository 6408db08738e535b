// widgets/style.h — the visual record every widget carries, and the two
// theme presets.
#pragma once

#include <memory>
#include <string>

#include "graphics/color.h"

namespace orvalume::widgets {

class Widget;

// Plain record copied by value. The defaults are those of a freshly
// constructed widget; dark_style() and light_style() are the App themes.
struct Style {
    graphics::Color background{45, 45, 52, 255};
    // Text; also the check tick, radio dot, slider knob, progress fill and
    // the focus border of text inputs.
    graphics::Color text_color{236, 236, 240, 255};
    // Border; also scroll-bar thumbs.
    graphics::Color border_color{90, 90, 100, 255};
    // Width and height of the corner ellipse of rounded rectangles.
    int border_radius = 12;
    // Border pen width; no border when 0 or negative.
    int border_width = 1;
    // Inner inset used by container layout and by list-like rows.
    int padding = 10;
    // Space the parent container keeps around the widget.
    int margin = 0;
    // A Button fills with `surface` instead of `background` while set.
    bool use_surface = true;
    graphics::Color surface{48, 48, 56, 255};
    std::string font_family = "Segoe UI";
    // Font size in points.
    int font_size = 16;

    // Assigns this whole record to the widget's style; a null widget is left alone.
    void apply_to(const std::shared_ptr<Widget>& widget) const;
};

Style dark_style();
Style light_style();

}  // namespace orvalume::widgets
