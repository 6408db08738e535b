// gdi/text/shaped_line.cpp — drawing a shaped line. The glyphs are placed
// in device space rather than through a translated matrix: with the matrix
// the scaled font is set for, cairo can keep using it as it is. Glyphs far
// outside are left out, which also keeps every position cairo sees within
// the range of its fixed-point numbers.
#include "gdi/text/shaped_line.h"

namespace wincompat::gdi {

void draw_shaped_line(cairo_t* cr, const ShapedLine& line, double x, double baseline, double left, double right) {
    thread_local std::vector<cairo_glyph_t> placed;
    for (const GlyphRun& run : line.runs) {
        if (!run.font) continue;
        placed.clear();
        for (cairo_glyph_t glyph : run.glyphs) {
            glyph.x += x;
            if (glyph.x < left || glyph.x >= right) continue;
            glyph.y += baseline;
            placed.push_back(glyph);
        }
        if (placed.empty()) continue;
        cairo_set_scaled_font(cr, run.font.get());
        cairo_show_glyphs(cr, placed.data(), static_cast<int>(placed.size()));
    }
}

}  // namespace wincompat::gdi
