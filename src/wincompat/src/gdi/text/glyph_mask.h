// gdi/text/glyph_mask.h — a glyph as a coverage mask, and how a mask is
// composited into 32-bit pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "gdi/raster.h"

namespace wincompat::gdi {

struct GlyphMask {
    int left = 0, top = 0;  // of the mask from the glyph's origin on its baseline (y down)
    int width = 0, height = 0;
    std::vector<std::uint8_t> coverage;  // width * height, row by row; 0 = none, 255 = full
};

// Composites `mask` with its origin at (x, baseline) in `color` over the
// raster's pixels, within its clip: each pixel moves towards the colour by
// the coverage, rounded as cairo's compositing rounds.
void composite_mask(const Raster& raster, const GlyphMask& mask, std::int64_t x, std::int64_t baseline,
                    std::uint32_t color);

}  // namespace wincompat::gdi
