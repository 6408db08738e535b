// widgets/button.cpp — Button construction and paint.
#include "widgets/button.h"

#include "graphics/renderer.h"
#include "widgets/pixel_math.h"

namespace orvalume::widgets {

Button::Button(const std::string& text) {
    set_size(220, 42);
    set_text(text);
}

void Button::paint_self(graphics::Renderer& r) {
    const Style& s = style();
    // use_surface picks the surface colour over the background for the fill; Checkbox, Dropdown
    // and Image switch that flag off in their constructors.
    r.fill_round_rect(x(), y(), width(), height(), s.use_surface ? s.surface : s.background, s.border_radius);
    if (s.border_width > 0) {
        r.stroke_round_rect(x(), y(), width(), height(), s.border_color, s.border_radius, s.border_width);
    }
    // The caption is inset 14 right and 12 down from the corner, and add_px keeps that shift from
    // overflowing near the int limits.
    r.draw_text(add_px(x(), 14), add_px(y(), 12), text(), s.text_color, s.font_family, s.font_size);
}

}  // namespace orvalume::widgets
