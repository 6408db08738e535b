// x11/ui_text.h — the text of the layer's own X11 windows (message boxes,
// popup menus): one font, DejaVu Sans at 13 pixels per em, shaped and drawn
// as TextOutA draws, so every script shows and the widths that lay the
// windows out are those of the drawn text.
#pragma once

#include <cairo.h>

#include <string_view>

namespace wincompat::x11 {

inline constexpr double ui_font_size = 13.0;  // pixels per em

// The advance of `text` in pixels.
int ui_text_width(std::string_view text);

// Draws `text` with the source of `cr`, starting at x on the baseline.
void draw_ui_text(cairo_t* cr, std::string_view text, double x, double baseline);

}  // namespace wincompat::x11
