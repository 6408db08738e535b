// canvas_test.cpp — the recorded commands and their replay relative to the
// canvas's top-left corner, through the real renderer on the headless
// backend (GDI rules: LineTo leaves its end point, rectangles exclude their
// right and bottom edges).
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "widgets/canvas.h"
#include "widgets_test_window.h"

namespace {

using namespace orvalume::widgets;
using orvalume::graphics::Color;
using widgets_test::same_rgb;

// Each paint first clears the window to this colour, so reading it at a point means nothing
// covered that pixel.
constexpr Color clear_c{1, 2, 3, 255};
// The fill the canvas always paints, whatever style().background holds.
constexpr Color canvas_c{28, 28, 34, 255};
constexpr Color border_c{250, 250, 20, 255};
constexpr Color ink{230, 60, 20, 255};
constexpr Color ink2{20, 200, 90, 255};

TEST(CanvasCommands, RecordTheCallsInOrderWithTheColourLast) {
    Canvas c;
    EXPECT_EQ(c.width(), 320);
    EXPECT_EQ(c.height(), 200);
    EXPECT_FALSE(c.is_focusable());
    c.draw_line(1, 2, 3, 4, ink, 5);
    c.draw_rect(6, 7, 8, 9, ink2, 10, false, 11);
    c.draw_circle(12, 13, 14, ink, true, 15);
    c.draw_text(16, 17, "hello", ink2);
    const auto& cmds = c.commands();
    ASSERT_EQ(cmds.size(), 4u);
    // index() equals the position only because the four calls were made in the variant's own
    // alternative order: Line, Rect, Circle, Text.
    for (std::size_t i = 0; i < cmds.size(); ++i) EXPECT_EQ(cmds[i].index(), i);

    const auto& line = std::get<Canvas::Line>(cmds[0]);
    EXPECT_EQ((std::array{line.x1, line.y1, line.x2, line.y2, line.thickness}), (std::array{1, 2, 3, 4, 5}));
    EXPECT_PRED2(same_rgb, line.color, ink);
    const auto& rect = std::get<Canvas::Rect>(cmds[1]);
    // draw_rect(6, 7, 8, 9, ink2, 10, false, 11) maps to x, y, w, h, then the colour, the radius
    // 10, filled false and the thickness 11.
    EXPECT_EQ((std::array{rect.x, rect.y, rect.w, rect.h, rect.radius, rect.thickness}),
              (std::array{6, 7, 8, 9, 10, 11}));
    EXPECT_FALSE(rect.filled);
    const auto& circle = std::get<Canvas::Circle>(cmds[2]);
    EXPECT_EQ((std::array{circle.cx, circle.cy, circle.radius, circle.thickness}), (std::array{12, 13, 14, 15}));
    EXPECT_TRUE(circle.filled);
    const auto& text = std::get<Canvas::Text>(cmds[3]);
    EXPECT_EQ(text.text, "hello");
    EXPECT_EQ(text.x, 16);
    EXPECT_PRED2(same_rgb, text.color, ink2);

    // clear() drops every recorded command.
    c.clear();
    EXPECT_TRUE(c.commands().empty());
}

// The canvas sits at (10, 20) and is 300 x 200, so it covers x 10 to 309 and y 20 to 219 of the
// 480 x 320 window.
class CanvasPaint : public testing::Test {
protected:
    widgets_test::TestWindow window{480, 320};
    std::shared_ptr<Canvas> canvas = std::make_shared<Canvas>();
    void SetUp() override {
        window.begin(clear_c);
        canvas->set_bounds(10, 20, 300, 200);
        canvas->style().background = ink2;  // never used: the fill is fixed
        canvas->style().border_color = border_c;
        canvas->style().border_radius = 0;
        canvas->style().border_width = 0;
        canvas->style().font_family = "DejaVu Sans";
    }
    Color at(int x, int y) const { return window.pixel(x, y); }
    void paint() {
        // Clearing first stops pixels from an earlier paint() in the same test from being read as
        // this paint's output.
        window.renderer().clear(clear_c);
        canvas->paint(window.renderer());
    }
};

TEST_F(CanvasPaint, FixedFillAndBorder) {
    paint();
    EXPECT_PRED2(same_rgb, at(100, 100), canvas_c);
    EXPECT_PRED2(same_rgb, at(10, 20), canvas_c);
    // The last pixel inside is (10 + 300 - 1, 20 + 200 - 1). Column 310 lies one pixel to the
    // right and shows the clear colour.
    EXPECT_PRED2(same_rgb, at(309, 219), canvas_c);
    EXPECT_PRED2(same_rgb, at(310, 100), clear_c);
    canvas->style().border_width = 1;
    paint();
    // With a 1-pixel border only the outermost column, x 10, takes the border colour, and x 11
    // keeps the fill.
    EXPECT_PRED2(same_rgb, at(10, 100), border_c);
    EXPECT_PRED2(same_rgb, at(11, 100), canvas_c);
}

TEST_F(CanvasPaint, CommandsPaintRelativeToTheCanvasCorner) {
    canvas->draw_line(0, 0, 5, 5, ink, 1);              // (10, 20) to (15, 25), end point left out
    canvas->draw_rect(40, 10, 30, 10, ink2, 0, true, 9);  // filled: the thickness is ignored
    canvas->draw_rect(100, 10, 30, 20, ink, 0, false, 1);
    canvas->draw_circle(200, 50, 10, ink, true, 1);     // centre (210, 70)
    canvas->draw_circle(250, 50, 0, ink, true, 1);      // radius 0: nothing
    paint();
    // The diagonal runs through (10, 20) and (14, 24). (12, 20) lies off the diagonal, so it shows
    // the fill.
    EXPECT_PRED2(same_rgb, at(10, 20), ink);
    EXPECT_PRED2(same_rgb, at(14, 24), ink);
    EXPECT_PRED2(same_rgb, at(15, 25), canvas_c);
    EXPECT_PRED2(same_rgb, at(12, 20), canvas_c);

    // Offset by the corner, the filled rect covers x 50 to 79 and y 30 to 39. (80, 35) lies just
    // past the right edge and (65, 29) just above the top.
    EXPECT_PRED2(same_rgb, at(50, 30), ink2);
    EXPECT_PRED2(same_rgb, at(79, 39), ink2);
    EXPECT_PRED2(same_rgb, at(49, 30), canvas_c);  // a 9-pixel pen would reach out here
    EXPECT_PRED2(same_rgb, at(80, 35), canvas_c);
    EXPECT_PRED2(same_rgb, at(65, 29), canvas_c);

    // The outline spans x 110 to 139, because the right edge at 140 is excluded. (120, 40) lies
    // inside it.
    EXPECT_PRED2(same_rgb, at(110, 30), ink);  // outline
    EXPECT_PRED2(same_rgb, at(120, 40), canvas_c);  // hollow
    EXPECT_PRED2(same_rgb, at(139, 40), ink);

    EXPECT_PRED2(same_rgb, at(210, 70), ink);
    // (210, 62) is 8 pixels above the centre, inside the radius of 10. (210, 58) is 12 above it
    // and outside. (260, 70) is where the radius-0 circle would be centred.
    EXPECT_PRED2(same_rgb, at(210, 62), ink);
    EXPECT_PRED2(same_rgb, at(210, 58), canvas_c);
    EXPECT_PRED2(same_rgb, at(260, 70), canvas_c);

    canvas->clear();
    paint();
    // After clear(), a point that each earlier command had painted shows the fill again.
    for (auto [x, y] : {std::pair{10, 20}, {50, 30}, {110, 30}, {210, 70}}) {
        EXPECT_PRED2(same_rgb, at(x, y), canvas_c) << x << "," << y;
    }
}

TEST_F(CanvasPaint, TextUsesTheColourAtItsPoint) {
    // The text's point (50, 60) lands at (60, 80) in the window.
    canvas->draw_text(50, 60, "MMMM", ink);
    paint();
    int inked = 0;
    for (int y = 20; y < 220; ++y)
        for (int x = 10; x < 310; ++x) {
            const Color c = at(x, y);
            // Pixels that are neither fill nor exact ink, such as blended glyph edges, must still
            // lie inside the box. Only pure ink pixels are counted.
            if (same_rgb(c, canvas_c)) continue;
            EXPECT_GE(x, 60) << y;  // starts at the canvas x + 50
            EXPECT_GE(y, 80) << x;
            EXPECT_LT(y, 110) << x;
            if (same_rgb(c, ink)) ++inked;
        }
    EXPECT_GT(inked, 20);
}

TEST_F(CanvasPaint, CommandsAreNotClippedToTheCanvas) {
    // This rect lands at (0, 10) through (4, 14) in the window, so (2, 12) lies inside it.
    canvas->draw_rect(-10, -10, 5, 5, ink, 0, true, 1);  // above and left of the canvas
    // The line's y of 190 lands on window row 210, and it runs from x 300 to 340, past the
    // canvas's last column at 309.
    canvas->draw_line(290, 190, 330, 190, ink2, 1);       // across its right edge
    paint();
    EXPECT_PRED2(same_rgb, at(2, 12), ink);
    EXPECT_PRED2(same_rgb, at(320, 210), ink2);
    EXPECT_PRED2(same_rgb, at(100, 100), canvas_c);
}

}  // namespace
