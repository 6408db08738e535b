// The renderer's text on every platform: the engine's UTF-8 strings draw as
// their characters, also beyond ASCII.
#include <gtest/gtest.h>

#include <string>

#include "widgets_test_window.h"

using widgets_test::clear_c;
using widgets_test::same_rgb;

namespace {

constexpr orvalume::graphics::Color ink_c{20, 20, 20, 255};

// Width of the ink of `text` drawn at (4, 4).
int ink_width(const std::string& text) {
    widgets_test::TestWindow window(400, 80);
    window.begin(clear_c);
    window.renderer().draw_text(4, 4, text, ink_c, "DejaVu Sans", 16);
    int left = 1 << 20, right = -1;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 380; ++x)
            if (!same_rgb(window.pixel(x, y), clear_c)) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
            }
    return right - left;
}

}  // namespace

TEST(RendererText, Utf8BeyondAsciiDrawsOneGlyphPerCharacter) {
    // Ä and O are as wide as A and O in this face; read byte by byte in
    // another code page the two-byte Ä would draw as two glyphs.
    const int ascii = ink_width("AOAOAOAO");
    const int umlauts = ink_width("\xC3\x84O\xC3\x84O\xC3\x84O\xC3\x84O");
    EXPECT_GT(ascii, 40);
    EXPECT_NEAR(umlauts, ascii, 3) << "ascii " << ascii << ", umlauts " << umlauts;
}
