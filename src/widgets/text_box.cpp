// widgets/text_box.cpp — TextBox construction and paint.
#include "widgets/text_box.h"

#include "widgets/text_input_paint.h"

namespace orvalume::widgets {

TextBox::TextBox(const std::string& text) : editor_(text) {
    set_text(text);
    set_size(320, 42);
    set_focusable(true);
    style().use_surface = false;
    // Raw captures: the handlers live in this widget's own slots.
    set_on_char([this](unsigned ch) { editor_.character(*this, ch, rules_); });
    set_on_key_down([this](int vk) { editor_.key_down(*this, vk, rules_); });
}

void TextBox::paint(graphics::Renderer& renderer) { paint_line_input(*this, renderer, editor_, text()); }

}  // namespace orvalume::widgets
