// widgets/slider.cpp — Slider value rules, pointer dragging and paint.
#include "widgets/slider.h"

#include <cmath>

#include "graphics/renderer.h"
#include "platform/win32_api.h"
#include "widgets/call_slot.h"
#include "widgets/pixel_math.h"

namespace orvalume::widgets {

Slider::Slider(double min, double max, double value) : min_value_(min), max_value_(max), value_(value) {
    set_size(320, 36);
    style().use_surface = false;
    style().border_radius = 10;
    style().border_width = 1;
    set_focusable(true);
    // Raw captures: the handlers live in this widget's own slots.
    set_on_mouse_down([this](int mx, int) { set_value_from_pointer(mx); });
    // Dragging: the App delivers moves to the focused slider also when no
    // button is held, so the move follows the pointer only while the left
    // button is down; hovering after a click leaves the value alone.
    set_on_mouse_move([this](int mx, int) {
        if (is_focused() && GetKeyState(VK_LBUTTON) < 0) set_value_from_pointer(mx);
    });
}

double Slider::clamp(double v) const {
    if (std::isnan(v) || v < min_value_) v = min_value_;
    if (v > max_value_) v = max_value_;
    return v;
}

void Slider::set_value(double value) {
    const double v = clamp(value);
    // A NaN lower bound makes v NaN, which equals nothing: compare it
    // explicitly so such a slider does not notify on every call.
    if (v == value_ || (std::isnan(v) && std::isnan(value_))) return;
    value_ = v;
    call_slot(on_change_, v);
}

int Slider::track_width() const {
    const std::int64_t tw = std::int64_t{width()} - 20;
    return tw > 0 ? static_cast<int>(tw) : 1;
}

void Slider::set_value_from_pointer(int mx) {
    const double t = unit_clamp(static_cast<double>(std::int64_t{mx} - x() - 10) / track_width());
    set_value((max_value_ - min_value_) * t + min_value_);
}

void Slider::paint_self(graphics::Renderer& r) {
    const Style& s = style();
    r.fill_round_rect(x(), y(), width(), height(), s.background, s.border_radius);
    if (s.border_width > 0) {
        r.stroke_round_rect(x(), y(), width(), height(), s.border_color, s.border_radius, s.border_width);
    }
    const int tw = track_width();
    const int mid = add_px(y(), std::int64_t{height()} / 2);
    r.fill_round_rect(add_px(x(), 10), add_px(mid, -3), tw, 6, graphics::Color{0, 0, 0, 60}, 3);
    // unit_clamp maps NaN (equal infinite bounds, a NaN value) to 0, so the
    // knob offset is always within [0, tw].
    const double t = max_value_ == min_value_ ? 0.0 : unit_clamp((value_ - min_value_) / (max_value_ - min_value_));
    const std::int64_t knob = truncate_wide(t * tw);
    r.draw_circle(add_px(x(), 10 + knob), mid, 8, s.text_color, true, 1);
}

}  // namespace orvalume::widgets
