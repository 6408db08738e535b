// widgets/label.cpp — Label construction and paint.
#include "widgets/label.h"

#include "graphics/renderer.h"

namespace orvalume::widgets {

Label::Label(const std::string& text) {
    set_size(220, 28);
    set_text(text);
}

void Label::paint_self(graphics::Renderer& r) {
    const Style& s = style();
    // Nothing else is drawn, so the style's background and border have no effect on this paint.
    r.draw_text(x(), y(), text(), s.text_color, s.font_family, s.font_size);
}

}  // namespace orvalume::widgets
