// widgets/text_input_paint.h — painting shared by the text inputs. No text
// is measured: every x position is a character column times a fixed width
// derived from the font size.
#pragma once

#include <string>

#include "graphics/color.h"

namespace orvalume::graphics {
class Renderer;
}

namespace orvalume::widgets {

class TextEditor;
class Widget;

// The selection band's colour (the renderer draws it opaque).
inline constexpr graphics::Color selection_color{60, 110, 220, 120};

// max(7, font_size * 6 / 10), truncating.
int char_width(int font_size);

// Background fill, then the border when border_width > 0: text_color
// while focused, else border_color.
void paint_input_frame(const Widget& w, graphics::Renderer& r);

// A one-line input: frame, selection band, `shown` at (x + 12, y + 12) and,
// while focused, the caret. Columns come from the widget's own text, so a
// masked `shown` needs one character per character of the text.
void paint_line_input(const Widget& w, graphics::Renderer& r, const TextEditor& editor, const std::string& shown);

}  // namespace orvalume::widgets
