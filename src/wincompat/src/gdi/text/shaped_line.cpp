// gdi/text/shaped_line.cpp — drawing a shaped line.
#include "gdi/text/shaped_line.h"

namespace wincompat::gdi {

void draw_shaped_line(cairo_t* cr, const ShapedLine& line, double x, double baseline) {
    if (line.runs.empty()) return;
    cairo_save(cr);
    cairo_translate(cr, x, baseline);
    for (const GlyphRun& run : line.runs) {
        if (run.glyphs.empty() || !run.font) continue;
        cairo_set_scaled_font(cr, run.font.get());
        cairo_show_glyphs(cr, run.glyphs.data(), static_cast<int>(run.glyphs.size()));
    }
    cairo_restore(cr);
}

}  // namespace wincompat::gdi
