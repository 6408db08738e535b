// widgets/text_area.cpp — TextArea construction, line keys and paint.
#include "widgets/text_area.h"

#include <algorithm>
#include <string_view>

#include "graphics/renderer.h"
#include "widgets/pixel_math.h"
#include "widgets/text_input_paint.h"
#include "widgets/text_units.h"

namespace orvalume::widgets {

TextArea::TextArea(const std::string& text) : editor_(text) {
    // rules_ is multiline with clipboard output, so the installed handlers turn a typed carriage
    // return into a line feed and make Home, End, Up and Down follow lines.
    editor_.attach(*this, text, 520, 220, rules_);
}

void TextArea::handle_key(int vk) { editor_.key_down(*this, vk, rules_); }

void TextArea::paint_self(graphics::Renderer& r) {
    namespace tu = text_units;
    const Style& s = style();
    const std::string_view all = text();
    // Positions are ints, so only the part of the text that int positions can reach is painted and
    // measured.
    const std::string_view t = all.substr(0, static_cast<std::size_t>(tu::length_of(all)));
    const std::int64_t cw = char_width(s.font_size);
    // Each line is font_size + 6 pixels below the last: at font size 16, the second line's top is
    // y + 12 + 22 = y + 34.
    const std::int64_t line_height = std::int64_t{s.font_size} + 6;
    const TextEditor::Span span = editor_.limited(t);
    const int left = add_px(x(), 12);
    paint_input_frame(*this, r);
    int start = 0;
    // Each pass paints one line, from start to its line feed or the text's end.
    for (std::int64_t k = 0;; ++k) {
        const auto lf = t.find('\n', static_cast<std::size_t>(start));
        // With no further line feed, substr(0, npos) is the whole text, so end becomes the text's
        // length.
        const int end = tu::length_of(t.substr(0, lf));
        const int top = add_px(y(), 12 + k * line_height);
        // The selection is cut to this line; a line feed itself is never highlighted because b
        // stops at end.
        const int a = std::max(span.lo, start);
        const int b = std::min(span.hi, end);
        if (a < b) {
            r.fill_round_rect(add_px(left, tu::count_chars(t, start, a) * cw), add_px(top, -2),
                              saturate_int(tu::count_chars(t, a, b) * cw), add_px(s.font_size, 8), selection_color, 6);
        }
        r.draw_text(left, top, t.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)),
                    s.text_color, s.font_family, s.font_size);
        // The caret's line is the last that starts at or before it.
        if (is_focused() && span.caret >= start && span.caret <= end) {
            const int cx = add_px(left, tu::count_chars(t, start, span.caret) * cw);
            r.draw_line(cx, add_px(top, -2), cx, add_px(top, line_height), s.text_color, 1);
        }
        if (lf == std::string_view::npos) break;
        // Skips the line feed; a text ending in one gets a final empty line where the caret can
        // still be drawn.
        start = end + 1;
    }
}

}  // namespace orvalume::widgets
