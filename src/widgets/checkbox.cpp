// widgets/checkbox.cpp — Checkbox state, notification and paint.
#include "widgets/checkbox.h"

#include "graphics/renderer.h"
#include "widgets/call_slot.h"
#include "widgets/pixel_math.h"

namespace orvalume::widgets {

Checkbox::Checkbox(const std::string& text) {
    set_size(220, 28);
    set_text(text);
    style().use_surface = false;
}

void Checkbox::set_checked(bool checked) {
    // The value is stored before notifying, so a handler that calls checked() sees the new value.
    checked_ = checked;
    call_slot(on_change_, checked);
}

void Checkbox::paint_self(graphics::Renderer& r) {
    const Style& s = style();
    const int bx = x();
    // This centres the 18-pixel box vertically, computed in 64 bits; a widget 28 high gives by = y
    // + 5.
    const int by = add_px(y(), (std::int64_t{height()} - 18) / 2);
    r.fill_round_rect(bx, by, 18, 18, s.background, 4);
    if (s.border_width > 0) r.stroke_round_rect(bx, by, 18, 18, s.border_color, 4, s.border_width);
    if (checked_) {
        // The tick is two 2-pixel strokes that meet at (8, 13) inside the box.
        r.draw_line(add_px(bx, 4), add_px(by, 9), add_px(bx, 8), add_px(by, 13), s.text_color, 2);
        r.draw_line(add_px(bx, 8), add_px(by, 13), add_px(bx, 14), add_px(by, 5), s.text_color, 2);
    }
    // The caption starts 10 pixels right of the 18-pixel box and is placed from the widget's top,
    // not the box's.
    r.draw_text(add_px(bx, 28), add_px(y(), 6), text(), s.text_color, s.font_family, s.font_size);
}

}  // namespace orvalume::widgets
