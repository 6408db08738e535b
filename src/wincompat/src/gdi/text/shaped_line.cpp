// gdi/text/shaped_line.cpp — drawing a shaped line. The glyphs are placed
// in device space rather than through a translated matrix: with the matrix
// the scaled font is set for, cairo can keep using it as it is.
#include "gdi/text/shaped_line.h"

namespace wincompat::gdi {

void draw_shaped_line(cairo_t* cr, const ShapedLine& line, double x, double baseline) {
    thread_local std::vector<cairo_glyph_t> placed;
    for (const GlyphRun& run : line.runs) {
        if (run.glyphs.empty() || !run.font) continue;
        placed.assign(run.glyphs.begin(), run.glyphs.end());
        for (cairo_glyph_t& glyph : placed) {
            glyph.x += x;
            glyph.y += baseline;
        }
        cairo_set_scaled_font(cr, run.font.get());
        cairo_show_glyphs(cr, placed.data(), static_cast<int>(placed.size()));
    }
}

}  // namespace wincompat::gdi
