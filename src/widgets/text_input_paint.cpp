// widgets/text_input_paint.cpp — frame, selection band, text and caret of
// the one-line inputs.
#include "widgets/text_input_paint.h"

#include <algorithm>

#include "graphics/renderer.h"
#include "widgets/pixel_math.h"
#include "widgets/text_editor.h"
#include "widgets/text_units.h"
#include "widgets/widget.h"

namespace orvalume::widgets {

// The product is taken in 64 bits and saturated back to int: font 16 gives 96 / 10 = 9, while font
// 10 gives 6, raised to 7.
int char_width(int font_size) { return saturate_int(std::max<std::int64_t>(7, std::int64_t{font_size} * 6 / 10)); }

void paint_input_frame(const Widget& w, graphics::Renderer& r) {
    const Style& s = w.style();
    r.fill_round_rect(w.x(), w.y(), w.width(), w.height(), s.background, s.border_radius);
    if (s.border_width > 0) {
        // The border colour alone marks focus; with border_width 0, a focused input looks like an
        // unfocused one.
        r.stroke_round_rect(w.x(), w.y(), w.width(), w.height(), w.is_focused() ? s.text_color : s.border_color,
                            s.border_radius, s.border_width);
    }
}

void paint_line_input(const Widget& w, graphics::Renderer& r, const TextEditor& editor, const std::string& shown) {
    const Style& s = w.style();
    const std::string& text = w.text();
    const std::int64_t cw = char_width(s.font_size);
    // Positions are limited first, so no column is counted past the text's end.
    const TextEditor::Span span = editor.limited(text);
    const int left = add_px(w.x(), 12);
    paint_input_frame(w, r);
    if (span.lo != span.hi) {
        const std::int64_t before = text_units::count_chars(text, 0, span.lo);
        const std::int64_t chars = text_units::count_chars(text, span.lo, span.hi);
        // The band's x is the count of characters before lo times the character width; its width
        // is at least 1 pixel, and it starts 2 pixels above the text.
        r.fill_round_rect(add_px(left, before * cw), add_px(w.y(), 10), saturate_int(std::max<std::int64_t>(chars * cw, 1)),
                          add_px(s.font_size, 8), selection_color, 6);
    }
    r.draw_text(left, add_px(w.y(), 12), shown, s.text_color, s.font_family, s.font_size);
    if (w.is_focused()) {
        // The caret column counts characters of w.text(), not of shown.
        const int cx = add_px(left, text_units::count_chars(text, 0, span.caret) * cw);
        // The caret runs from y + 10 to y + height - 10: 22 pixels tall in a 42-pixel box.
        r.draw_line(cx, add_px(w.y(), 10), cx, add_px(w.y(), std::int64_t{w.height()} - 10), s.text_color, 1);
    }
}

}  // namespace orvalume::widgets
