// x11/ui_text.cpp — the UI font, realised once, and its shaped lines.
#include "x11/ui_text.h"

#include <memory>
#include <vector>

#include "gdi/fonts.h"
#include "gdi/text/shaped_line_cache.h"

namespace wincompat::x11 {

namespace {

const gdi::Font* ui_font() {
    static const std::shared_ptr<gdi::Font> font =
        gdi::realise_font(gdi::FontRequest{"DejaVu Sans", -static_cast<int>(ui_font_size), 400, false});
    return font.get();
}

}  // namespace

int ui_text_width(std::string_view text) {
    const gdi::Font* font = ui_font();
    return font ? gdi::shaped_line(*font, text)->width : 0;
}

void draw_ui_text(cairo_t* cr, std::string_view text, double x, double baseline) {
    const gdi::Font* font = ui_font();
    if (!font) return;
    double left = 0, top = 0, right = 0, bottom = 0;
    cairo_clip_extents(cr, &left, &top, &right, &bottom);
    const double overhang = 2 * ui_font_size;  // how far a glyph may reach past its origin
    // Placed in device space: with the matrix the scaled font is set for,
    // cairo keeps using it as it is. Glyphs far outside are left out.
    std::vector<cairo_glyph_t> placed;
    for (const gdi::GlyphRun& run : gdi::shaped_line(*font, text)->runs) {
        if (!run.font) continue;
        placed.clear();
        for (cairo_glyph_t glyph : run.glyphs) {
            glyph.x += x;
            if (glyph.x < left - overhang || glyph.x >= right + overhang) continue;
            glyph.y += baseline;
            placed.push_back(glyph);
        }
        if (placed.empty()) continue;
        cairo_set_scaled_font(cr, run.font.get());
        cairo_show_glyphs(cr, placed.data(), static_cast<int>(placed.size()));
    }
}

}  // namespace wincompat::x11
