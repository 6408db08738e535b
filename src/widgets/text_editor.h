// widgets/text_editor.h — the editing state and rules shared by TextBox,
// PasswordBox and TextArea: caret, Shift selection, the Ctrl clipboard
// keys, typed characters and the line-aware keys of the multi-line input.
//
// Each input owns one TextEditor; the text itself stays in the widget's
// Widget::text(), which the editor reads and replaces through set_text.
#pragma once

#include <string>
#include <string_view>

namespace orvalume::widgets {

class Widget;

// How one input class applies the shared rules.
struct EditRules {
    bool multiline = false;      // Enter types a line feed; Home/End/Up/Down follow lines
    bool clipboard_out = true;   // Ctrl+C and Ctrl+X may put the text on the clipboard
};

class TextEditor {
public:
    // Caret at the end of `text`, no selection.
    explicit TextEditor(const std::string& text);

    // The construction every text input shares: `widget` (which owns this
    // editor) gets `text`, the given size, the focus flag, no surface colour,
    // and this editor's character and key handlers in its own slots.
    void attach(Widget& widget, const std::string& text, int width, int height, EditRules rules);

    // The key-down handler's body; reads Ctrl, then Shift, through GetKeyState.
    void key_down(Widget& widget, int vk, EditRules rules);
    // The character handler's body; `unit` is one UTF-16 unit.
    void character(Widget& widget, unsigned unit, EditRules rules);

    int caret() const { return caret_; }
    int anchor() const { return anchor_; }
    int selection_start() const { return sel_start_; }
    int selection_end() const { return sel_end_; }
    bool has_selection() const { return sel_start_ != sel_end_; }

    // The positions as painting uses them: limited to `text` (set_text may
    // have left them beyond it), each on a character start; lo..hi is the
    // selection (empty when lo == hi).
    struct Span {
        int caret;
        int lo;
        int hi;
    };
    Span limited(std::string_view text) const;

private:
    void limit(std::string_view text);
    void move_to(int p);
    void extend_to(int p);
    void go(int p, bool extend) { extend ? extend_to(p) : move_to(p); }
    void end_selection();
    int lo() const { return sel_start_ < sel_end_ ? sel_start_ : sel_end_; }
    int hi() const { return sel_start_ < sel_end_ ? sel_end_ : sel_start_; }
    // Replaces bytes [from, to) by `insert` and moves to the insert's end.
    // Refused (nothing changes) when the text would outgrow int positions.
    bool replace(Widget& widget, int from, int to, std::string_view insert);
    // The caret's target on the line above (up) or below.
    int vertical_target(std::string_view text, bool down) const;

    int caret_;
    int anchor_;
    int sel_start_;
    int sel_end_;
    // The first half of a surrogate pair, waiting for its second half.
    char16_t pending_high_ = 0;
};

}  // namespace orvalume::widgets
