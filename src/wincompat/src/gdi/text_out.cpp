// gdi/text_out.cpp — TextOutA: the bytes drawn as UTF-8 with the selected
// font, characters it lacks from its fallback fonts, shaped; the top of the
// text cell at y, antialiased, in the text colour; in OPAQUE mode the cell
// box is filled with the background colour first.
//
// The line is shaped (or found shaped) before the GDI lock is taken, so
// that one thread's shaping never holds up another thread's drawing, and
// only when some of it can show: text above, below or right of what the DC
// can reach is not shaped at all.
#include <string_view>

#include "gdi/device_context.h"
#include "gdi/text/shaped_line_cache.h"
#include "wincompat/gdi32.h"

using namespace wincompat::gdi;

BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int length) {
    if (length < 0 || (length > 0 && !text)) return FALSE;
    ClipRect reach{};
    const std::shared_ptr<Font> font = selected_font(dc, reach);
    if (!font) return FALSE;
    const int cell = font->ascent + font->descent;
    // Glyphs may overhang their cell by about a cell's height.
    const bool may_show = length > 0 && static_cast<double>(x) < static_cast<double>(reach.right) + cell &&
                          y < reach.bottom && static_cast<double>(y) + cell > reach.top;
    const auto line =
        may_show ? shaped_line(*font, std::string_view(text, static_cast<std::size_t>(length))) : nullptr;
    return paint_dc(dc, [&](DeviceContext& context, DrawTarget& target) {
        // Past the left edge nothing shows either, and cairo's fixed-point
        // positions would wrap.
        if (!line || static_cast<double>(x) + line->width + cell <= reach.left) return true;
        cairo_t* cr = target.cr();
        if (context.state.bk_mode == OPAQUE) {
            cairo_save(cr);
            cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
            cairo_rectangle(cr, x, y, line->width, cell);
            set_source_color(cr, context.state.bk_color);
            cairo_fill(cr);
            cairo_restore(cr);
        }
        set_source_color(cr, context.state.text_color);
        draw_shaped_line(cr, *line, x, y + font->ascent, reach.left - 2.0 * cell, reach.right + cell);
        return true;
    });
}
