// widgets/canvas.h — a list of drawing commands, appended by the program and
// replayed on every paint relative to the canvas's top-left corner.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "graphics/color.h"
#include "widgets/widget.h"

namespace orvalume::widgets {

class Canvas : public Widget {
public:
    struct Line {
        int x1, y1, x2, y2;
        int thickness;
        graphics::Color color;
    };
    struct Rect {
        int x, y, w, h;
        int radius;
        bool filled;
        int thickness;
        graphics::Color color;
    };
    struct Circle {
        int cx, cy, radius;
        bool filled;
        int thickness;
        graphics::Color color;
    };
    struct Text {
        int x, y;
        std::string text;
        graphics::Color color;
    };
    // The variant index names the kind: 0 line, 1 rect, 2 circle, 3 text.
    using DrawCommand = std::variant<Line, Rect, Circle, Text>;

    // 320 x 200; not focusable.
    Canvas();

    // Fixed fill (28, 28, 34), the border, then every command in order.
    void paint_self(graphics::Renderer& renderer) override;
    // Shows none of its children.
    Children painted_children() const override { return {}; }

    // Each call appends one command; nothing is drawn until the next paint.
    // The list grows until clear(): every frame replays all of it.
    void draw_line(int x1, int y1, int x2, int y2, graphics::Color color, int thickness);
    void draw_rect(int x, int y, int w, int h, graphics::Color color, int radius, bool filled, int thickness);
    void draw_circle(int cx, int cy, int radius, graphics::Color color, bool filled, int thickness);
    void draw_text(int x, int y, std::string text, graphics::Color color);
    void clear() { commands_.clear(); }

    const std::vector<DrawCommand>& commands() const { return commands_; }

private:
    std::vector<DrawCommand> commands_;
};

}  // namespace orvalume::widgets
