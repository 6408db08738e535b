// widgets/row_list.cpp — selection limits, row hit testing and the common
// box paint of the list-like widgets.
#include "widgets/row_list.h"

namespace orvalume::widgets {

// Example: index 7 with count 3 clamps to the last row and returns 2, while index 1 stays 1.
int limit_row_selection(std::int64_t index, std::size_t count) {
    if (index < 0 || count == 0) return -1;
    const std::int64_t last = static_cast<std::int64_t>(count) - 1;
    return saturate_int(index < last ? index : last);
}

int row_at(const Widget& list, int pointer_y, int item_height, std::size_t count) {
    // The offset from the first row's top is taken in int64, so subtracting the position and
    // padding cannot overflow. For example, pointer 150, y 100 and padding 10 give d 40, which is
    // row 1 at height 24.
    const std::int64_t d = std::int64_t{pointer_y} - list.y() - list.style().padding;
    // A non-positive item height returns -1 before the division could divide by zero.
    if (d < 0 || item_height <= 0) return -1;
    const std::int64_t row = d / item_height;
    if (row >= static_cast<std::int64_t>(count)) return -1;
    return saturate_int(row);
}

void paint_box(graphics::Renderer& r, const Widget& w) {
    const Style& s = w.style();
    r.fill_round_rect(w.x(), w.y(), w.width(), w.height(), s.background, s.border_radius);
    if (s.border_width > 0) {
        r.stroke_round_rect(w.x(), w.y(), w.width(), w.height(), s.border_color, s.border_radius, s.border_width);
    }
}

}  // namespace orvalume::widgets
