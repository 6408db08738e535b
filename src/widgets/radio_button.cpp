// widgets/radio_button.cpp — RadioButton selection and paint.
#include "widgets/radio_button.h"

#include <vector>

#include "graphics/renderer.h"
#include "widgets/call_slot.h"
#include "widgets/pixel_math.h"

namespace orvalume::widgets {

RadioButton::RadioButton(const std::string& text, std::string group, bool checked)
    : group_(std::move(group)) {
    set_size(220, 28);
    set_text(text);
    style().use_surface = false;
    set_focusable(true);
    checked_ = checked;
    // A raw capture: the handler lives in this widget's own slot, and a
    // shared one would keep the widget alive forever.
    set_on_click([this] { select(); });
}

void RadioButton::set_checked(bool checked) {
    if (checked == checked_) return;
    checked_ = checked;
    call_slot(on_change_, checked);
}

void RadioButton::select() {
    // Keeps this widget alive even if a callback drops the last other owner.
    const auto self = weak_from_this().lock();
    if (const auto parent = this->parent()) {
        // A snapshot: a callback may attach widgets to the same parent.
        const std::vector<std::shared_ptr<Widget>> siblings = parent->children();
        for (const auto& sibling : siblings) {
            auto* radio = dynamic_cast<RadioButton*>(sibling.get());
            if (!radio || radio == this || radio->group_ != group_ || !radio->checked_) continue;
            radio->checked_ = false;
            call_slot(radio->on_change_, false);
        }
    }
    if (!checked_) {
        checked_ = true;
        call_slot(on_change_, true);
    }
}

void RadioButton::paint_self(graphics::Renderer& r) {
    const Style& s = style();
    const int cx = add_px(x(), 8);
    const int cy = add_px(y(), (std::int64_t{height()} - 16) / 2 + 8);
    r.draw_circle(cx, cy, 8, s.background, true, 1);
    if (s.border_width > 0) r.draw_circle(cx, cy, 8, s.border_color, false, s.border_width);
    if (checked_) r.draw_circle(cx, cy, 5, s.text_color, true, 1);
    r.draw_text(add_px(x(), 26), add_px(y(), 6), text(), s.text_color, s.font_family, s.font_size);
}

}  // namespace orvalume::widgets
