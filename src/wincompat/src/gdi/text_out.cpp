// gdi/text_out.cpp — TextOutA: the bytes drawn as UTF-8 with the selected
// font, characters it lacks from its fallback fonts, shaped; the top of the
// text cell at y, antialiased (the glyphs' cached coverage masks composited
// into the pixels), in the text colour; in OPAQUE mode the cell box is
// filled with the background colour first.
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
        if (!line) return true;
        const Raster& r = target.raster();
        if (context.state.bk_mode == OPAQUE)
            r.rect(x, y, std::int64_t{x} + line->width, std::int64_t{y} + cell, pixel_of(context.state.bk_color));
        draw_shaped_line(r, *line, x, std::int64_t{y} + font->ascent, pixel_of(context.state.text_color));
        return true;
    });
}
