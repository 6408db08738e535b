// gdi/text/glyph_cache.h — glyphs as coverage masks, rasterised once per
// face, size and glyph and then only composited: the process-wide cache
// that every shaped line takes its glyphs' masks from. Bounded by the bytes
// the masks take (the least recently asked-for go first; shaped lines that
// still hold a mask keep it alive) and thread-safe.
//
// A mask is the glyph as cairo draws it with the face's options (grey
// antialiasing, hinted), placed at a whole-pixel origin, as the shaper places
// every glyph.
#pragma once

#include <cairo.h>

#include <memory>

#include "gdi/text/glyph_mask.h"

namespace wincompat::gdi {

class FontFace;

// The mask of `glyph` of `face` drawn with `font` (that face at `em_pixels`);
// never null (an empty mask for a glyph without ink). Rasterises outside
// the cache's lock; takes no other lock of the layer.
std::shared_ptr<const GlyphMask> glyph_mask(const FontFace& face, cairo_scaled_font_t* font, double em_pixels,
                                            unsigned long glyph);

}  // namespace wincompat::gdi
