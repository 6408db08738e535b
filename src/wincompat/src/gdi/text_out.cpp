// gdi/text_out.cpp — TextOutA: the bytes drawn as UTF-8 with the selected
// font, characters it lacks from its fallback fonts, shaped; the top of the
// text cell at y, antialiased, in the text colour; in OPAQUE mode the cell
// box is filled with the background colour first.
//
// The line is shaped (or found shaped) before the GDI lock is taken, so
// that one thread's shaping never holds up another thread's drawing.
#include <string_view>

#include "gdi/device_context.h"
#include "gdi/text/shaped_line_cache.h"
#include "wincompat/gdi32.h"

using namespace wincompat::gdi;

BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int length) {
    if (length < 0 || (length > 0 && !text)) return FALSE;
    const std::shared_ptr<Font> font = selected_font(dc);
    if (!font) return FALSE;
    const auto line = shaped_line(*font, std::string_view(text ? text : "", static_cast<std::size_t>(length)));
    return paint_dc(dc, [&](DeviceContext& context, DrawTarget& target) {
        cairo_t* cr = target.cr();
        const int cell = font->ascent + font->descent;
        // Text runs right and down from (x, y). Starting past the drawable
        // area it cannot show, and cairo's fixed-point positions would wrap.
        double clip_left = 0, clip_top = 0, clip_right = 0, clip_bottom = 0;
        cairo_clip_extents(cr, &clip_left, &clip_top, &clip_right, &clip_bottom);
        const double reach = static_cast<double>(line->width) + cell + 1;  // glyphs may overhang their advance
        if (x >= clip_right + cell || y >= clip_bottom || x + reach <= clip_left || y + cell <= clip_top) return true;
        if (context.state.bk_mode == OPAQUE && length > 0) {
            cairo_save(cr);
            cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
            cairo_rectangle(cr, x, y, line->width, cell);
            set_source_color(cr, context.state.bk_color);
            cairo_fill(cr);
            cairo_restore(cr);
        }
        set_source_color(cr, context.state.text_color);
        draw_shaped_line(cr, *line, x, y + font->ascent);
        return true;
    });
}
