// text_input_paint.cpp — the text inputs' paint through the real renderer
// on the headless backend. Positions follow from the fixed character width
// (max(7, font_size * 6 / 10)); texts of spaces leave no glyph ink, so the
// caret and the selection band stand alone.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "text_input_support.h"
#include "widgets/password_box.h"
#include "widgets/text_area.h"
#include "widgets/text_box.h"
#include "widgets/text_input_paint.h"
#include "widgets_test_window.h"

namespace {

using namespace orvalume::widgets;
using orvalume::graphics::Color;
using text_input_test::shift;
using widgets_test::border_c;
using widgets_test::clear_c;
using widgets_test::fill_c;
using widgets_test::paint_style;
using widgets_test::same_rgb;
using widgets_test::text_c;

constexpr Color band_c{60, 110, 220, 255};  // the selection colour, drawn opaque

TEST(TextInputCharWidth, FollowsTheFontSize) {
    const struct {
        int size, width;
    } cases[] = {{13, 7}, {0, 7}, {-40, 7}, {14, 8}, {16, 9}, {20, 12},
                 {std::numeric_limits<int>::max(), 1288490188}};
    for (const auto& c : cases) EXPECT_EQ(char_width(c.size), c.width) << c.size;
}

class TextInputPaint : public testing::Test {
protected:
    widgets_test::TestWindow window{600, 300};
    text_input_test::KeyWindow keys;

    void SetUp() override { window.begin(clear_c); }
    Color at(int x, int y) const { return window.pixel(x, y); }

    template <typename W>
    std::shared_ptr<W> make(const std::string& text, int x, int y) {
        auto w = std::make_shared<W>(text);
        paint_style(*w);
        w->style().font_size = 16;  // cw 9
        w->set_position(x, y);
        text_input_test::target() = w;
        return w;
    }
};

TEST_F(TextInputPaint, CaretStandsAfterTheLastCharacterWhileFocused) {
    // Three no-break spaces: six bytes, three characters, so the caret is
    // at 3 columns (x + 12 + 27), not at 6.
    auto box = make<TextBox>("\xC2\xA0\xC2\xA0\xC2\xA0", 20, 20);
    ASSERT_EQ(box->editor().caret(), 6);
    box->paint(window.renderer());
    EXPECT_PRED2(same_rgb, at(59, 40), fill_c);
    EXPECT_PRED2(same_rgb, at(120, 20), border_c);  // unfocused border

    box->set_focused(true);
    box->paint(window.renderer());
    EXPECT_PRED2(same_rgb, at(120, 20), text_c);  // focused border
    EXPECT_PRED2(same_rgb, at(59, 30), text_c);   // caret from y + 10 ...
    EXPECT_PRED2(same_rgb, at(59, 51), text_c);   // ... to y + height - 10
    EXPECT_PRED2(same_rgb, at(59, 52), fill_c);
    EXPECT_PRED2(same_rgb, at(58, 40), fill_c);
    EXPECT_PRED2(same_rgb, at(60, 40), fill_c);
}

TEST_F(TextInputPaint, SelectionBandCoversTheSelectedColumns) {
    auto box = make<TextBox>("      ", 20, 20);
    keys.press(VK_LEFT);
    keys.press(VK_LEFT);
    keys.press(VK_LEFT, shift);
    keys.press(VK_LEFT, shift);  // columns 2..4
    box->paint(window.renderer());
    // Band: x 32 + 18 = 50, 18 wide, y 30, 24 high, corners of radius 3.
    EXPECT_PRED2(same_rgb, at(50, 42), band_c);
    EXPECT_PRED2(same_rgb, at(67, 42), band_c);
    EXPECT_PRED2(same_rgb, at(58, 30), band_c);
    EXPECT_PRED2(same_rgb, at(58, 53), band_c);
    EXPECT_PRED2(same_rgb, at(49, 42), fill_c);
    EXPECT_PRED2(same_rgb, at(68, 42), fill_c);
    EXPECT_PRED2(same_rgb, at(58, 54), fill_c);
}

TEST_F(TextInputPaint, PasswordBoxPaintsOneAsteriskPerCharacter) {
    // Compared with a TextBox showing the asterisks itself.
    auto password = make<PasswordBox>("se\xC3\xA9r\xE2\x82\xAC" "t", 20, 20);
    auto plain = make<TextBox>("******", 20, 120);
    password->paint(window.renderer());
    plain->paint(window.renderer());
    int ink = 0;
    for (int y = 0; y < 42; ++y)
        for (int x = 20; x < 340; ++x) {
            const Color p = at(x, 20 + y);
            EXPECT_PRED2(same_rgb, p, at(x, 120 + y)) << x << "," << y;
            if (!same_rgb(p, fill_c) && !same_rgb(p, border_c) && !same_rgb(p, clear_c)) ++ink;
        }
    EXPECT_GT(ink, 20);  // the asterisks were drawn
}

TEST_F(TextInputPaint, TextAreaDrawsEachLineWithItsBandAndTheCaret) {
    // Lines at top = y + 12 + k * 22; bands from top - 2, 24 high.
    auto area = make<TextArea>("  \n  \n  ", 20, 20);
    keys.press('A', text_input_test::ctrl);
    area->paint(window.renderer());
    for (int k = 0; k < 3; ++k) {
        const int top = 32 + k * 22;
        EXPECT_PRED2(same_rgb, at(40, top + 10), band_c) << k;
        EXPECT_PRED2(same_rgb, at(49, top + 10), band_c) << k;  // 2 columns: 32..49
        EXPECT_PRED2(same_rgb, at(50, top + 10), fill_c) << k;
    }

    window.begin(clear_c);
    keys.press(VK_END);  // caret at line 2, column 2: x 50, y 74..97
    area->set_focused(true);
    area->paint(window.renderer());
    EXPECT_PRED2(same_rgb, at(50, 76), text_c);
    EXPECT_PRED2(same_rgb, at(50, 96), text_c);
    EXPECT_PRED2(same_rgb, at(50, 60), fill_c);  // line 1 has no caret
    EXPECT_PRED2(same_rgb, at(51, 86), fill_c);
}

TEST_F(TextInputPaint, CaretBeyondAShorterTextIsPaintedWhereTypingGoes) {
    auto area = make<TextArea>("  \n  ", 20, 20);
    area->set_text("  ");  // the caret (5) now lies beyond the text (2)
    area->set_focused(true);
    area->paint(window.renderer());
    EXPECT_PRED2(same_rgb, at(50, 40), text_c);  // line 0, column 2
    EXPECT_PRED2(same_rgb, at(32, 40), fill_c);

    auto box = make<TextBox>("abcdef", 20, 120);
    box->set_text("");
    box->set_focused(true);
    box->paint(window.renderer());
    EXPECT_PRED2(same_rgb, at(32, 140), text_c);
}

}  // namespace
