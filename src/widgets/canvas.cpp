// widgets/canvas.cpp — appending the drawing commands and replaying them,
// shifted by the canvas position and not clipped.
#include "widgets/canvas.h"

#include <type_traits>

#include "graphics/renderer.h"
#include "widgets/pixel_math.h"

namespace orvalume::widgets {

Canvas::Canvas() {
    set_size(320, 200);
    set_focusable(false);
}

void Canvas::draw_line(int x1, int y1, int x2, int y2, graphics::Color color, int thickness) {
    // The braces follow Line's field order, where thickness comes before color, the reverse of
    // this parameter list, so they must change whenever the struct's fields do.
    commands_.emplace_back(Line{x1, y1, x2, y2, thickness, color});
}

void Canvas::draw_rect(int x, int y, int w, int h, graphics::Color color, int radius, bool filled, int thickness) {
    // Same rule here: Rect stores radius, filled and thickness before color.
    commands_.emplace_back(Rect{x, y, w, h, radius, filled, thickness, color});
}

void Canvas::draw_circle(int cx, int cy, int radius, graphics::Color color, bool filled, int thickness) {
    commands_.emplace_back(Circle{cx, cy, radius, filled, thickness, color});
}

void Canvas::draw_text(int x, int y, std::string text, graphics::Color color) {
    // The text is taken by value and moved into the command.
    commands_.emplace_back(Text{x, y, std::move(text), color});
}

void Canvas::paint_self(graphics::Renderer& r) {
    const Style& s = style();
    // The fill colour is fixed and ignores style().background; only the radius and the border come
    // from the style.
    r.fill_round_rect(x(), y(), width(), height(), graphics::Color{28, 28, 34, 255}, s.border_radius);
    if (s.border_width > 0) {
        r.stroke_round_rect(x(), y(), width(), height(), s.border_color, s.border_radius, s.border_width);
    }
    // Command coordinates are any int: the shift saturates instead of
    // overflowing.
    const int ox = x();
    const int oy = y();
    // Commands replay in append order, so a later command paints over an earlier one.
    for (const auto& command : commands_) {
        std::visit(
            [&](const auto& c) {
                using T = std::decay_t<decltype(c)>;
                // The final else handles only Text, the fourth alternative; a new variant type
                // would also land there.
                if constexpr (std::is_same_v<T, Line>) {
                    r.draw_line(add_px(ox, c.x1), add_px(oy, c.y1), add_px(ox, c.x2), add_px(oy, c.y2), c.color,
                                c.thickness);
                } else if constexpr (std::is_same_v<T, Rect>) {
                    if (c.filled) {
                        // Only the corner is shifted; w, h and radius pass through as stored.
                        r.fill_round_rect(add_px(ox, c.x), add_px(oy, c.y), c.w, c.h, c.color, c.radius);
                    } else {
                        r.stroke_round_rect(add_px(ox, c.x), add_px(oy, c.y), c.w, c.h, c.color, c.radius,
                                            c.thickness);
                    }
                } else if constexpr (std::is_same_v<T, Circle>) {
                    r.draw_circle(add_px(ox, c.cx), add_px(oy, c.cy), c.radius, c.color, c.filled, c.thickness);
                } else {
                    // Text takes the canvas's current font, so a style change also restyles text
                    // that was appended earlier.
                    r.draw_text(add_px(ox, c.x), add_px(oy, c.y), c.text, c.color, s.font_family, s.font_size);
                }
            },
            command);
    }
}

}  // namespace orvalume::widgets
