// gdi/text/shaped_line.h — one line of text as it is drawn: runs of glyphs,
// each from one face at one size, in visual order from left to right, with
// every glyph's position in whole pixels from the start of the line on its
// baseline. Made once per font and text and then only drawn.
#pragma once

#include <cairo.h>

#include <memory>
#include <vector>

#include "gdi/text/font_face.h"
#include "gdi/text/scaled_font.h"

namespace wincompat::gdi {

struct GlyphRun {
    std::shared_ptr<const FontFace> face;
    ScaledFontPtr font;                 // the face at the line's size
    std::vector<cairo_glyph_t> glyphs;  // glyph ids; x right and y down from the line's origin
};

struct ShapedLine {
    std::vector<GlyphRun> runs;
    int width = 0;  // the advance of the whole line
};

// Draws `line` with the source of `cr`, its origin at (x, baseline). Only
// glyphs whose origin lies within [left, right) are drawn: the caller
// widens what it can show by what a glyph may reach beyond its origin.
void draw_shaped_line(cairo_t* cr, const ShapedLine& line, double x, double baseline, double left, double right);

}  // namespace wincompat::gdi
