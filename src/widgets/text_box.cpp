// widgets/text_box.cpp — TextBox construction and paint.
#include "widgets/text_box.h"

#include "widgets/text_input_paint.h"

namespace orvalume::widgets {

TextBox::TextBox(const std::string& text) : editor_(text) {
    // Single-line rules with clipboard output, so Enter, Up and Down only end the selection.
    editor_.attach(*this, text, 320, 42, rules_);
}

// The widget's own text is shown unmasked, so shown and measured columns match.
void TextBox::paint_self(graphics::Renderer& renderer) { paint_line_input(*this, renderer, editor_, text()); }

}  // namespace orvalume::widgets
