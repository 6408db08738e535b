// widgets/text_box.h — a one-line text input.
#pragma once

#include <string>

#include "widgets/text_editor.h"
#include "widgets/widget.h"

namespace orvalume::widgets {

class TextBox : public Widget {
public:
    // 320 x 42, focusable, no surface fill; caret at the end of `text`.
    // Installs the editing key-down and character handlers.
    explicit TextBox(const std::string& text);

    void paint_self(graphics::Renderer& renderer) override;
    // Frame, selection, one line of text and the caret.
    PaintReach paint_reach() const override { return PaintReach::text; }
    // Shows none of its children.
    Children painted_children() const override { return {}; }

    // Caret and selection, for inspection.
    const TextEditor& editor() const { return editor_; }

private:
    static constexpr EditRules rules_{false, true};
    TextEditor editor_;
};

}  // namespace orvalume::widgets
