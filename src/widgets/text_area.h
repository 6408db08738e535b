// widgets/text_area.h — a multi-line text input: Enter types a line feed,
// Home, End, Up and Down follow the lines.
#pragma once

#include <string>

#include "widgets/text_editor.h"
#include "widgets/widget.h"

namespace orvalume::widgets {

class TextArea : public Widget {
public:
    // 520 x 220, focusable, no surface fill; caret at the end of `text`.
    // Installs the editing key-down and character handlers.
    explicit TextArea(const std::string& text);

    void paint_self(graphics::Renderer& renderer) override;
    // Shows none of its children.
    Children painted_children() const override { return {}; }

    // The key-down handler's body: the shared rules with line-aware keys.
    void handle_key(int vk);
    // Caret and selection, for inspection.
    const TextEditor& editor() const { return editor_; }

private:
    static constexpr EditRules rules_{true, true};
    TextEditor editor_;
};

}  // namespace orvalume::widgets
