// widgets/text_editor.cpp — key and character rules of the text inputs.
#include "widgets/text_editor.h"

#include <algorithm>
#include <limits>

#include "platform/win32_api.h"
#include "widgets/text_clipboard.h"
#include "widgets/text_units.h"
#include "widgets/widget.h"

namespace orvalume::widgets {

namespace {

constexpr int vk_a = 0x41;
constexpr int vk_c = 0x43;
constexpr int vk_v = 0x56;
constexpr int vk_x = 0x58;

namespace tu = text_units;

// Start of the line that holds `p`: just after the last line feed before it.
int line_start(std::string_view t, int p) {
    if (p <= 0) return 0;
    const auto lf = t.rfind('\n', static_cast<std::size_t>(p - 1));
    return lf == std::string_view::npos ? 0 : static_cast<int>(lf) + 1;
}

// End of the line that starts at `start`: its line feed, or the text's end.
int line_end(std::string_view t, int start) {
    const auto lf = t.find('\n', static_cast<std::size_t>(start));
    return tu::length_of(t.substr(0, lf));
}

// Characters that can be typed: everything but the C0 and C1 controls.
bool printable(char32_t cp) { return cp >= 0x20 && cp != 0x7F && !(cp >= 0x80 && cp <= 0x9F); }

// Keys that type nothing and move nothing; pressed without Shift they end
// the selection. Modifiers and character keys are not among them, so a
// following Ctrl combination or typed character still sees the selection.
bool ends_selection(int vk, EditRules rules) {
    switch (vk) {
    case VK_ESCAPE:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_INSERT:
        return true;
    case VK_RETURN:
    case VK_UP:
    case VK_DOWN:
        return !rules.multiline;
    default:
        return vk >= VK_F1 && vk <= VK_F24;
    }
}

}  // namespace

TextEditor::TextEditor(const std::string& text)
    : caret_(tu::length_of(text)), anchor_(caret_), sel_start_(caret_), sel_end_(caret_) {}

void TextEditor::limit(std::string_view t) {
    const int len = tu::length_of(t);
    for (int* p : {&caret_, &anchor_, &sel_start_, &sel_end_}) *p = tu::char_start(t, std::clamp(*p, 0, len));
}

void TextEditor::attach(Widget& widget, const std::string& text, int width, int height, EditRules rules) {
    widget.set_text(text);
    widget.set_size(width, height);
    widget.set_focusable(true);
    widget.style().use_surface = false;
    // Raw captures: the editor lives and dies with the widget that holds the slots.
    widget.set_on_char([this, &widget, rules](unsigned ch) { character(widget, ch, rules); });
    widget.set_on_key_down([this, &widget, rules](int vk) { key_down(widget, vk, rules); });
}

TextEditor::Span TextEditor::limited(std::string_view t) const {
    TextEditor copy = *this;
    copy.limit(t);
    return Span{copy.caret_, copy.lo(), copy.hi()};
}

void TextEditor::move_to(int p) {
    caret_ = anchor_ = sel_start_ = sel_end_ = p;
    pending_high_ = 0;
}

void TextEditor::extend_to(int p) {
    if (!has_selection()) anchor_ = caret_;
    caret_ = p;
    sel_start_ = anchor_;
    sel_end_ = p;
    pending_high_ = 0;
}

void TextEditor::end_selection() { anchor_ = sel_start_ = sel_end_ = caret_; }

bool TextEditor::replace(Widget& w, int from, int to, std::string_view insert) {
    const std::string& t = w.text();
    constexpr auto max = static_cast<std::size_t>(std::numeric_limits<int>::max());
    const std::size_t kept = t.size() - static_cast<std::size_t>(to - from);
    if (!insert.empty() && (kept > max || insert.size() > max - kept)) return false;
    std::string next;
    next.reserve(kept + insert.size());
    next.append(t, 0, static_cast<std::size_t>(from)).append(insert).append(t, static_cast<std::size_t>(to));
    w.set_text(std::move(next));
    move_to(from + static_cast<int>(insert.size()));
    return true;
}

int TextEditor::vertical_target(std::string_view t, bool down) const {
    const int len = tu::length_of(t);
    const int start = line_start(t, caret_);
    const int column = tu::count_chars(t, start, caret_);
    int target = start;  // the first line stays the first, the last the last
    if (down) {
        const int end = line_end(t, start);
        if (end < len) target = end + 1;
    } else if (start > 0) {
        target = line_start(t, start - 1);
    }
    return tu::advance_chars(t, target, column, std::min(line_end(t, target), len));
}

void TextEditor::key_down(Widget& w, int vk, EditRules rules) {
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const std::string& t = w.text();
    limit(t);
    const int len = tu::length_of(t);
    const std::string_view selected =
        has_selection() ? std::string_view(t).substr(static_cast<std::size_t>(lo()), static_cast<std::size_t>(hi() - lo()))
                        : std::string_view(t);
    if (ctrl) {
        switch (vk) {
        case vk_a:
            anchor_ = sel_start_ = 0;
            caret_ = sel_end_ = len;
            return;
        case vk_c:
            if (rules.clipboard_out) text_clipboard::copy(selected);
            return;
        case vk_x:
            // Only what the clipboard took is deleted: a failed copy keeps
            // text, caret and selection.
            if (!rules.clipboard_out || !text_clipboard::copy(selected)) return;
            if (has_selection()) {
                replace(w, lo(), hi(), {});
            } else {
                replace(w, 0, len, {});
            }
            return;
        case vk_v: {
            // Foreign bytes are made well-formed so that the text stays
            // valid UTF-8 for every later step and conversion.
            const std::string pasted = tu::sanitize(text_clipboard::read());
            if (pasted.empty()) return;
            if (has_selection()) {
                replace(w, lo(), hi(), pasted);
            } else {
                replace(w, caret_, caret_, pasted);
            }
            return;
        }
        default:
            break;
        }
    }
    switch (vk) {
    case VK_BACK:
        if (has_selection()) {
            replace(w, lo(), hi(), {});
        } else if (caret_ > 0) {
            replace(w, tu::prev_char(t, caret_), caret_, {});
        }
        return;
    case VK_DELETE:
        if (has_selection()) {
            replace(w, lo(), hi(), {});
        } else if (caret_ < len) {
            replace(w, caret_, tu::next_char(t, caret_), {});
        }
        return;
    case VK_LEFT:
        go(tu::prev_char(t, caret_), shift);
        return;
    case VK_RIGHT:
        go(tu::next_char(t, caret_), shift);
        return;
    case VK_HOME:
        go(rules.multiline ? line_start(t, caret_) : 0, shift);
        return;
    case VK_END:
        go(rules.multiline ? std::min(line_end(t, line_start(t, caret_)), len) : len, shift);
        return;
    case VK_UP:
    case VK_DOWN:
        if (rules.multiline) {
            go(vertical_target(t, vk == VK_DOWN), shift);
            return;
        }
        break;
    default:
        break;
    }
    if (!shift && ends_selection(vk, rules)) end_selection();
}

void TextEditor::character(Widget& w, unsigned unit, EditRules rules) {
    char32_t cp = unit;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        pending_high_ = static_cast<char16_t>(unit);  // a second high half replaces a lone first one
        return;
    }
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
        if (pending_high_ == 0) return;  // a low half without its high half
        cp = 0x10000 + ((static_cast<char32_t>(pending_high_) - 0xD800) << 10) + (unit - 0xDC00);
    }
    pending_high_ = 0;
    if (unit > 0xFFFF) return;  // not a UTF-16 unit
    if (rules.multiline && cp == 13) {
        cp = 10;
    } else if (!printable(cp)) {
        return;
    }
    limit(w.text());
    const std::string bytes = tu::encode(cp);
    if (has_selection()) {
        replace(w, lo(), hi(), bytes);
    } else {
        replace(w, caret_, caret_, bytes);
    }
}

}  // namespace orvalume::widgets
