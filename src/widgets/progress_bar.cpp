// widgets/progress_bar.cpp — ProgressBar value and paint.
#include "widgets/progress_bar.h"

#include "graphics/renderer.h"
#include "widgets/pixel_math.h"

namespace orvalume::widgets {

ProgressBar::ProgressBar(double value) : value_(value) {
    set_size(320, 22);
    style().use_surface = false;
    style().border_radius = 10;
    style().border_width = 1;
}

void ProgressBar::set_value(double value) { value_ = unit_clamp(value); }

void ProgressBar::paint_self(graphics::Renderer& r) {
    const Style& s = style();
    r.fill_round_rect(x(), y(), width(), height(), s.background, s.border_radius);
    if (s.border_width > 0) {
        r.stroke_round_rect(x(), y(), width(), height(), s.border_color, s.border_radius, s.border_width);
    }
    // The value may be anything the constructor got (NaN, infinities):
    // unit_clamp bounds it, so the fill never exceeds the width.
    const int fill = saturate_int(truncate_wide(width() * unit_clamp(value_)));
    r.fill_round_rect(x(), y(), fill, height(), s.text_color, s.border_radius);
}

}  // namespace orvalume::widgets
