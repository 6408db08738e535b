// gdi/text_out.cpp — TextOutA: the bytes drawn as UTF-8 with the selected
// font, the top of the text cell at y, antialiased, in the text colour;
// in OPAQUE mode the cell box is filled with the background colour first.
#include <cmath>
#include <string_view>

#include "gdi/device_context.h"
#include "common/text.h"
#include "wincompat/gdi32.h"

using namespace wincompat::gdi;

BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int length) {
    if (length < 0 || (length > 0 && !text)) return FALSE;
    std::string utf8 = wincompat::valid_utf8(std::string_view(text ? text : "", static_cast<std::size_t>(length)));
    return paint_dc(dc, [&](DeviceContext& context, DrawTarget& target) {
        const Font& font = *context.state.font;
        cairo_t* cr = target.cr();
        cairo_set_font_face(cr, font.face);
        cairo_set_font_size(cr, font.em_size);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
        cairo_set_font_options(cr, options);
        cairo_font_options_destroy(options);

        cairo_font_extents_t font_extents{};
        cairo_font_extents(cr, &font_extents);
        double ascent = std::ceil(font_extents.ascent);
        double cell = ascent + std::ceil(font_extents.descent);
        // Text runs right and down from (x, y). Starting past the drawable
        // area it cannot show, and cairo's fixed-point positions would wrap.
        double clip_left = 0, clip_top = 0, clip_right = 0, clip_bottom = 0;
        cairo_clip_extents(cr, &clip_left, &clip_top, &clip_right, &clip_bottom);
        const double reach = font_extents.max_x_advance * static_cast<double>(utf8.size()) + cell + 1;
        if (x >= clip_right + cell || y >= clip_bottom || x + reach <= clip_left || y + cell <= clip_top) return true;
        if (context.state.bk_mode == OPAQUE && !utf8.empty()) {
            cairo_text_extents_t extents{};
            cairo_text_extents(cr, utf8.c_str(), &extents);
            cairo_save(cr);
            cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
            cairo_rectangle(cr, x, y, std::ceil(extents.x_advance), cell);
            set_source_color(cr, context.state.bk_color);
            cairo_fill(cr);
            cairo_restore(cr);
        }
        set_source_color(cr, context.state.text_color);
        cairo_move_to(cr, x, y + ascent);
        cairo_show_text(cr, utf8.c_str());
        return true;
    });
}
