// widgets/table.cpp — Table columns and paint: the header band and titles,
// column separators, then the rows until one starts below the box.
#include "widgets/table.h"

#include <cstdint>

#include "graphics/renderer.h"
#include "widgets/pixel_math.h"
#include "widgets/row_list.h"

namespace orvalume::widgets {

Table::Table(std::vector<std::string> headers, std::vector<std::vector<std::string>> rows)
    : headers_(std::move(headers)), rows_(std::move(rows)) {
    set_size(520, 240);
    style().use_surface = false;
    style().border_radius = 10;
    style().border_width = 1;
}

int Table::column_count() const {
    // Without headers one column is used, which also keeps column_width from dividing by zero.
    return headers_.empty() ? 1 : saturate_int(static_cast<std::int64_t>(headers_.size()));
}

int Table::column_width() const {
    // Example: width 520, padding 10 and 3 headers give (520 - 20) / 3 = 166.
    return saturate_int((std::int64_t{width()} - 2 * std::int64_t{style().padding}) / column_count());
}

void Table::paint_self(graphics::Renderer& r) {
    const Style& s = style();
    paint_box(r, *this);
    // Header band, inset 2 px, drawn before the titles.
    r.fill_round_rect(add_px(x(), 2), add_px(y(), 2), saturate_int(std::int64_t{width()} - 4), header_height_,
                      graphics::Color{0, 0, 0, 50}, 8);
    const std::int64_t cols = column_count();
    const std::int64_t cw = column_width();
    const std::int64_t left = std::int64_t{x()} + s.padding;
    const int line_bottom = add_px(y(), std::int64_t{height()} - 4);
    for (std::int64_t i = 0; i < cols; ++i) {
        const int cx = saturate_int(left + i * cw);
        // Fails only for the lone column of a header-less table, which shows no title.
        if (static_cast<std::size_t>(i) < headers_.size()) {
            r.draw_text(add_px(cx, 6), add_px(y(), 8), headers_[static_cast<std::size_t>(i)], s.text_color,
                        s.font_family, s.font_size);
        }
        // The first column has no separator on its left; later ones span from 4 px below the top
        // to 4 px above the bottom.
        if (i > 0) r.draw_line(cx, add_px(y(), 4), cx, line_bottom, graphics::Color{0, 0, 0, 50}, 1);
    }
    const std::int64_t bottom = std::int64_t{y()} + height();
    const int line_left = add_px(x(), 6);
    const int line_right = add_px(x(), std::int64_t{width()} - 6);
    for (std::size_t j = 0; j < rows_.size(); ++j) {
        // Rows start 6 px below the header, row_height_ apart: with y 0, row 0 is at 34 and row 1
        // at 58.
        const std::int64_t rt = std::int64_t{y()} + header_height_ + 6 + static_cast<std::int64_t>(j) * row_height_;
        // Stops at the first row starting past the bottom; a row cut by the edge is drawn whole.
        if (rt > bottom) break;
        const auto& row = rows_[j];
        // Cells past the column count are not drawn; a short row leaves its last columns empty.
        const std::size_t shown = row.size() < static_cast<std::size_t>(cols) ? row.size() : static_cast<std::size_t>(cols);
        for (std::size_t k = 0; k < shown; ++k) {
            r.draw_text(saturate_int(left + static_cast<std::int64_t>(k) * cw + 6), saturate_int(rt + 5), row[k],
                        s.text_color, s.font_family, s.font_size);
        }
        const int line_y = saturate_int(rt + row_height_);
        r.draw_line(line_left, line_y, line_right, line_y, graphics::Color{0, 0, 0, 40}, 1);
    }
}

}  // namespace orvalume::widgets
