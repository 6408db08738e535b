// widgets/password_box.cpp — PasswordBox construction and masked paint.
#include "widgets/password_box.h"

#include "widgets/text_input_paint.h"
#include "widgets/text_units.h"

namespace orvalume::widgets {

PasswordBox::PasswordBox(const std::string& text) : editor_(text) {
    editor_.attach(*this, text, 320, 42, rules_);
}

void PasswordBox::paint_self(graphics::Renderer& renderer) {
    // One asterisk per character, so the caret columns match the mask.
    const std::string& t = text();
    mask_.assign(static_cast<std::size_t>(text_units::count_chars(t, 0, text_units::length_of(t))), '*');
    paint_line_input(*this, renderer, editor_, mask_);
}

}  // namespace orvalume::widgets
