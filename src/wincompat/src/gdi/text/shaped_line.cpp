// gdi/text/shaped_line.cpp — drawing a shaped line: each glyph's mask
// composited at its whole-pixel place.
#include "gdi/text/shaped_line.h"

namespace wincompat::gdi {

void draw_shaped_line(const Raster& raster, const ShapedLine& line, std::int64_t x, std::int64_t baseline,
                      std::uint32_t color) {
    for (const GlyphRun& run : line.runs)
        for (std::size_t i = 0; i < run.glyphs.size() && i < run.masks.size(); ++i)
            composite_mask(raster, *run.masks[i], x + static_cast<std::int64_t>(run.glyphs[i].x),
                           baseline + static_cast<std::int64_t>(run.glyphs[i].y), color);
}

}  // namespace wincompat::gdi
