// widgets/style.cpp — the theme presets and Style::apply_to.
#include "widgets/style.h"

#include "widgets/widget.h"

namespace orvalume::widgets {

void Style::apply_to(const std::shared_ptr<Widget>& widget) const {
    // Copies the whole record, so font, padding, radius and widths are replaced along with the
    // colours.
    if (widget) widget->style() = *this;
}

// Only the four colours differ from a default Style; the other fields keep the struct defaults.
Style dark_style() {
    Style s;
    s.background = {40, 44, 52, 255};
    s.text_color = {235, 235, 240, 255};
    s.border_color = {80, 86, 96, 255};
    s.surface = {58, 62, 72, 255};
    return s;
}

Style light_style() {
    Style s;
    s.background = {245, 246, 250, 255};
    s.text_color = {24, 26, 31, 255};
    s.border_color = {200, 204, 214, 255};
    s.surface = {255, 255, 255, 255};
    return s;
}

}  // namespace orvalume::widgets
