// widgets/row_list.h — what ListView and TreeView share: the selection
// limits, the row under a press and the painting of their rows.
//
// Rows start `padding` below the widget's top, one `item_height` apart.
// Geometry is computed in int64, so any padding, position or item count
// from outside stays defined.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "graphics/renderer.h"
#include "widgets/pixel_math.h"
#include "widgets/widget.h"

namespace orvalume::widgets {

// A list selection: negative is none (-1), else at most count - 1, so an
// empty list always holds -1.
int limit_row_selection(std::int64_t index, std::size_t count);

// The row under the pointer y, or -1 when the press lies above the first
// row (inside the padding) or below the last one.
int row_at(const Widget& list, int pointer_y, int item_height, std::size_t count);

// Paints the rows of a list whose box is already painted: the selected
// row's band, then each text at x + 12 + indent, r + 5. Rows wholly above
// the box are skipped and painting stops at the first row starting below
// it (a row cut by the bottom edge is drawn whole). `row(i, indent)`
// returns the text of row i and sets its indent in pixels.
template <typename RowText>
void paint_rows(graphics::Renderer& r, const Widget& list, std::size_t count, int item_height, int selected,
                RowText row) {
    const Style& s = list.style();
    const std::int64_t top = list.y();
    const std::int64_t bottom = top + list.height();
    const int band_width = saturate_int(std::int64_t{list.width()} - 8);
    for (std::size_t i = 0; i < count; ++i) {
        const std::int64_t rt = top + s.padding + static_cast<std::int64_t>(i) * item_height;
        if (rt > bottom) break;
        if (rt + item_height < top) continue;
        const int ry = saturate_int(rt);
        if (static_cast<std::int64_t>(i) == selected) {
            r.fill_round_rect(add_px(list.x(), 4), ry, band_width, item_height, graphics::Color{0, 0, 0, 60}, 6);
        }
        std::int64_t indent = 0;
        const std::string& text = row(i, indent);
        r.draw_text(add_px(list.x(), 12 + indent), add_px(ry, 5), text, s.text_color, s.font_family, s.font_size);
    }
}

// The common start of every list-like paint: the fill, then the border
// when border_width > 0.
void paint_box(graphics::Renderer& r, const Widget& w);

}  // namespace orvalume::widgets
