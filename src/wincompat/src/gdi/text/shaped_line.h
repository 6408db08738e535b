// gdi/text/shaped_line.h — one line of text as it is drawn: runs of glyphs,
// each from one face at one size, in visual order from left to right, with
// every glyph's position in whole pixels from the start of the line on its
// baseline and its coverage mask. Made once per font and text and then only
// composited.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "gdi/raster.h"
#include "gdi/text/font_face.h"
#include "gdi/text/glyph_cache.h"
#include "gdi/text/scaled_font.h"

namespace wincompat::gdi {

struct GlyphRun {
    std::shared_ptr<const FontFace> face;
    ScaledFontPtr font;                 // the face at the line's size
    std::vector<cairo_glyph_t> glyphs;  // glyph ids; x right and y down from the line's origin
    std::vector<std::shared_ptr<const GlyphMask>> masks;  // one per glyph
};

struct ShapedLine {
    std::vector<GlyphRun> runs;
    int width = 0;  // the advance of the whole line
};

// Composites `line` in `color` into the raster, its origin at (x, baseline).
void draw_shaped_line(const Raster& raster, const ShapedLine& line, std::int64_t x, std::int64_t baseline,
                      std::uint32_t color);

}  // namespace wincompat::gdi
