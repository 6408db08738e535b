// tests/cpp/renderer_test.cpp — Renderer pixels on the headless backend:
// every primitive is checked against the pixels its geometry must cover,
// read back from the back buffer (GetPixel) or from what the window shows.
#include <algorithm>
#include <climits>
#include <functional>
#include <limits>

#include "graphics/font_cache.h"
#include "graphics/renderer.h"
#include "headless_loop_fixture.h"

namespace orvalume::testing {
namespace {

using graphics::Color;
using graphics::Renderer;

// Every frame is cleared to this colour; ink_box and expect_exactly treat any other colour as ink.
constexpr Color kBackground{24, 24, 28, 255};
constexpr Color kRed{220, 40, 30, 255};
constexpr Color kWhite{255, 255, 255, 255};
// The spec size is the client size, so the back buffer is kWidth x kHeight as well.
constexpr int kWidth = 200;
constexpr int kHeight = 150;
constexpr const char* kFamily = "DejaVu Sans";

// RGB keeps red, green and blue and drops alpha, so colours that differ only in alpha compare
// equal.
COLORREF ref(Color c) { return RGB(c.r, c.g, c.b); }

struct Box {
    int left, top, right, bottom;  // right and bottom exclusive
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

class RendererTest : public HeadlessLoopTest {
protected:
    // The window is opened at the test size before initialize, and a failed initialize stops the
    // test before any frame is drawn.
    void SetUp() override {
        HeadlessLoopTest::SetUp();
        core::WindowSpec spec;
        spec.width = kWidth;
        spec.height = kHeight;
        window_ = &open(spec);
        ASSERT_TRUE(renderer_.initialize(window_->hwnd()));
    }

    // A frame as the engine starts it: the back buffer cleared.
    void begin() {
        renderer_.begin_frame(nullptr);
        renderer_.clear(kBackground);
    }

    // Reads the back buffer, not what the window shows.
    COLORREF pixel(int x, int y) { return GetPixel(renderer_.target_dc(), x, y); }

    // Calls `check(x, y, colour)` for every back-buffer pixel.
    void each_pixel(const std::function<void(int, int, COLORREF)>& check) {
        // Visits rows top to bottom and reads each pixel through GetPixel, once per pixel of the
        // 200 x 150 buffer.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) check(x, y, pixel(x, y));
    }

    // The smallest box holding every pixel that differs from the background
    // (empty when none does).
    Box ink_box() {
        // The box starts inverted (left at the width, right at 0), so the first ink pixel sets all
        // four sides. For example, one ink pixel at (5, 7) gives {5, 7, 6, 8}. With no ink the box
        // stays inverted, so a right of 0 means nothing was drawn.
        Box box{kWidth, kHeight, 0, 0};
        each_pixel([&](int x, int y, COLORREF c) {
            if (c == ref(kBackground)) return;
            box.left = std::min(box.left, x);
            box.top = std::min(box.top, y);
            box.right = std::max(box.right, x + 1);
            box.bottom = std::max(box.bottom, y + 1);
        });
        return box;
    }

    // Every pixel is `inside` within the box and the background outside it.
    void expect_exactly(Box box, COLORREF inside) {
        // Every wrong pixel is counted, but only the first five are reported, so a badly wrong
        // frame does not flood the output.
        int wrong = 0;
        each_pixel([&](int x, int y, COLORREF c) {
            const COLORREF want = box.contains(x, y) ? inside : ref(kBackground);
            if (c != want && ++wrong <= 5) ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << c;
        });
        EXPECT_EQ(wrong, 0);
    }

    platform::Window* window_ = nullptr;
    Renderer renderer_;
};

TEST_F(RendererTest, ClearPaintsTheFrameBackgroundEverywhereAndEndFramePresentsIt) {
    // The present count is read before the frame, so the check holds whatever presents happened
    // earlier.
    const long presented = wct_present_count(window_->hwnd());
    begin();
    renderer_.end_frame();
    EXPECT_EQ(wct_present_count(window_->hwnd()), presented + 1);

    std::vector<std::uint32_t> shown(kWidth * kHeight);
    // wct_read_pixels returns how many pixels it copied, which must be the whole client area. Each
    // value is 0xRRGGBB, so (24, 24, 28) reads as 0x18181C.
    ASSERT_EQ(wct_read_pixels(window_->hwnd(), shown.data(), static_cast<int>(shown.size())), kWidth * kHeight);
    const auto off = std::count_if(shown.begin(), shown.end(), [](std::uint32_t p) { return p != 0x18181C; });
    EXPECT_EQ(off, 0) << "every pixel is (24, 24, 28)";
}

TEST_F(RendererTest, SquareFillCoversExactlyItsRectangle) {
    begin();
    // Radius 0 gives a plain rectangle covering x 10..39 and y 20..59; the box ends are exclusive
    // at 40 and 60.
    renderer_.fill_round_rect(10, 20, 30, 40, kRed, 0);
    expect_exactly({10, 20, 40, 60}, ref(kRed));
}

TEST_F(RendererTest, RoundedCornersLeaveTheirCornerPixelsAlone) {
    begin();
    renderer_.fill_round_rect(20, 30, 60, 40, kRed, 20);  // visible corner radius 10
    EXPECT_EQ(ink_box().left, 20);
    EXPECT_EQ(ink_box().right, 80);
    EXPECT_EQ(ink_box().top, 30);
    EXPECT_EQ(ink_box().bottom, 70);
    // The four box corners and a point one pixel inside the top-left corner fall in the
    // rounded-off area. The edge midpoints and the centre are filled.
    for (auto [x, y] : {std::pair{20, 30}, {79, 30}, {20, 69}, {79, 69}, {21, 31}})
        EXPECT_EQ(pixel(x, y), ref(kBackground)) << x << "," << y;
    for (auto [x, y] : {std::pair{50, 30}, {50, 69}, {20, 50}, {79, 50}, {50, 50}})
        EXPECT_EQ(pixel(x, y), ref(kRed)) << x << "," << y;
}

TEST_F(RendererTest, StrokedRectPaintsItsOutlineOnly) {
    begin();
    renderer_.stroke_round_rect(10, 10, 50, 30, kRed, 0, 0);  // thickness 0 draws 1 pixel
    // The outline spans x 10..59 and y 10..39, so its right and bottom edges lie at 59 and 39,
    // inside the half-open box 10..60 x 10..40.
    EXPECT_EQ(ink_box().left, 10);
    EXPECT_EQ(ink_box().top, 10);
    EXPECT_EQ(ink_box().right, 60);
    EXPECT_EQ(ink_box().bottom, 40);
    EXPECT_EQ(pixel(10, 25), ref(kRed));
    EXPECT_EQ(pixel(59, 25), ref(kRed));
    EXPECT_EQ(pixel(35, 10), ref(kRed));
    EXPECT_EQ(pixel(35, 39), ref(kRed));
    EXPECT_EQ(pixel(11, 25), ref(kBackground)) << "one pixel wide";
    EXPECT_EQ(pixel(35, 25), ref(kBackground)) << "the inside stays";
}

TEST_F(RendererTest, LineLeavesOutItsEndPoint) {
    begin();
    // Both lines stop one pixel short of their end point: the horizontal one covers x 10..49 and
    // the vertical one y 20..59. Thickness -3 must still draw one pixel wide, because only x 100
    // is allowed.
    renderer_.draw_line(10, 10, 50, 10, kRed, 1);
    renderer_.draw_line(100, 20, 100, 60, kRed, -3);
    int wrong = 0;
    each_pixel([&](int x, int y, COLORREF c) {
        const bool on = (y == 10 && x >= 10 && x < 50) || (x == 100 && y >= 20 && y < 60);
        if (c != (on ? ref(kRed) : ref(kBackground))) ++wrong;
    });
    EXPECT_EQ(wrong, 0);
}

TEST_F(RendererTest, CircleStaysInsideItsBoundingBox) {
    begin();
    // Centre (60, 50) and radius 20 give the box 40..80 x 30..70. The point (41, 31) is 19 pixels
    // off the centre on each axis, about 27 away in all, so it lies outside the circle.
    renderer_.draw_circle(60, 50, 20, kRed, true, 1);
    Box box = ink_box();
    EXPECT_GE(box.left, 40);
    EXPECT_GE(box.top, 30);
    EXPECT_LE(box.right, 80);
    EXPECT_LE(box.bottom, 70);
    EXPECT_EQ(pixel(60, 50), ref(kRed));
    EXPECT_EQ(pixel(41, 31), ref(kBackground)) << "the box corner is outside the circle";

    // For an outline with thickness 0, centre (150, 100) and radius 15, the leftmost point (135,
    // 100) is drawn and the centre is not.
    renderer_.draw_circle(150, 100, 15, kRed, false, 0);  // outline, 1 pixel
    EXPECT_EQ(pixel(150, 100), ref(kBackground));
    EXPECT_EQ(pixel(135, 100), ref(kRed));

    begin();
    // A filled circle of radius 0 and an outline of radius -4 must leave every pixel unchanged,
    // which ink_box shows by keeping right at 0.
    renderer_.draw_circle(60, 50, 0, kRed, true, 1);
    renderer_.draw_circle(60, 50, -4, kRed, false, 1);
    EXPECT_EQ(ink_box().right, 0) << "radius 0 or less draws nothing";
}

TEST_F(RendererTest, OffsetsShiftAndClipsNest) {
    begin();
    // Offsets add up: 10 + 5 and 5 + 5 put the fill's origin at (15, 10), so it covers 15..24 x
    // 10..19.
    renderer_.push_offset(10, 5);
    renderer_.push_offset(5, 5);
    renderer_.fill_round_rect(0, 0, 10, 10, kRed, 0);  // at 15, 10
    renderer_.pop_offset();
    renderer_.pop_offset();
    renderer_.pop_offset();  // empty stack: no change
    EXPECT_EQ(renderer_.origin_x(), 0);
    EXPECT_EQ(renderer_.origin_y(), 0);
    expect_exactly({15, 10, 25, 20}, ref(kRed));

    begin();
    renderer_.push_offset(10, 10);
    renderer_.push_clip(0, 0, 60, 60);    // 10..70
    renderer_.push_clip(30, 40, 60, 60);  // 40..100 x 50..110, narrowed to 40..70 x 50..70
    EXPECT_EQ(renderer_.clip_depth(), 2);
    // The fill covers far more than the window, but only where the two clips overlap, 40..69 x
    // 50..69, is painted.
    renderer_.fill_round_rect(-10, -10, 300, 300, kRed, 0);
    renderer_.pop_clip();
    renderer_.pop_clip();
    renderer_.pop_clip();  // depth 0: no change
    EXPECT_EQ(renderer_.clip_depth(), 0);
    // Read with the clip gone: GetPixel does not report clipped-out pixels.
    expect_exactly({40, 50, 70, 70}, ref(kRed));

    // With the clips popped and the offset gone, a full-size fill at (0, 0) reaches every pixel,
    // which shows no clip or offset was left behind.
    renderer_.pop_offset();
    renderer_.fill_round_rect(0, 0, kWidth, kHeight, kWhite, 0);
    expect_exactly({0, 0, kWidth, kHeight}, ref(kWhite));
}

// Positions and offsets anywhere in the int range saturate instead of
// overflowing: a fill from far off-screen still covers the visible area.
TEST_F(RendererTest, ExtremePositionsAndOffsetsSaturate) {
    constexpr int hi = std::numeric_limits<int>::max();
    constexpr int lo = std::numeric_limits<int>::min();
    begin();
    renderer_.push_offset(hi, hi);
    renderer_.push_offset(hi, hi);  // saturates at the int range
    EXPECT_EQ(renderer_.origin_x(), hi);
    // Origin INT_MAX plus a positive coordinate must not wrap to a negative value, so the fill
    // stays off-screen. expect_exactly with the empty box then checks that every pixel is
    // background.
    renderer_.fill_round_rect(0, 0, hi, hi, kRed, 0);  // entirely off-screen
    renderer_.pop_offset();
    renderer_.pop_offset();
    expect_exactly({0, 0, 0, 0}, ref(kRed));

    renderer_.fill_round_rect(lo, lo, hi, hi, kRed, 0);  // ends at -1: nothing visible
    expect_exactly({0, 0, 0, 0}, ref(kRed));
    // From (-200, -150) with size INT_MAX, the far end saturates instead of wrapping, so the whole
    // window is covered.
    renderer_.fill_round_rect(-kWidth, -kHeight, hi, hi, kRed, 0);
    expect_exactly({0, 0, kWidth, kHeight}, ref(kRed));

    begin();
    renderer_.draw_circle(lo, lo, hi, kRed, true, 1);  // its box ends at -1, -1
    // The circle's box ends at -1, so it draws nothing. The line on row 7 covers the whole row,
    // because its excluded end point lies far off-screen.
    renderer_.draw_line(lo, 7, hi, 7, kRed, 1);
    expect_exactly({0, 7, kWidth, 8}, ref(kRed));
}

// Widget positions and sizes reach the renderer unchecked; coordinates at
// the ends of the int range clamp instead of overflowing.
TEST_F(RendererTest, CoordinatesAtTheIntRangeSaturate) {
    begin();
    // Each call draws in its own band of rows. The check below expects rows 10..29 from this fill,
    // row 70 from the line, rows 100..119 from the rounded fill, and nothing from the rest.
    renderer_.fill_round_rect(-10, 10, INT_MAX, 20, kRed, 0);  // reaches far right
    renderer_.fill_round_rect(INT_MAX - 5, 40, 100, 20, kRed, 0);  // wholly off to the right
    renderer_.draw_line(INT_MIN, 70, INT_MAX, 70, kRed, 1);
    renderer_.draw_circle(INT_MAX, INT_MIN, INT_MAX, kRed, true, 1);  // above the top
    renderer_.fill_round_rect(INT_MIN, 130, INT_MAX, 10, kRed, 0);  // ends left of x 0
    // -1000000000 + 2000000000 = 1000000000 fits in an int, and the corners of radius 40 lie far
    // off-screen, so rows 100..119 are covered across the whole width.
    renderer_.fill_round_rect(-1000000000, 100, 2000000000, 20, kRed, 40);  // corners far outside
    // INT_MIN + INT_MAX is -1, so all edges of the stroke lie left of and above the window, and
    // nothing visible is drawn.
    renderer_.stroke_round_rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX, kRed, 0, 1);
    renderer_.draw_text(INT_MAX, INT_MAX, "x", kRed, kFamily, 16);
    renderer_.push_clip(INT_MAX, INT_MAX, INT_MAX, INT_MAX);
    renderer_.pop_clip();
    int wrong = 0;
    each_pixel([&](int x, int y, COLORREF c) {
        const bool on = (y >= 10 && y < 30) || y == 70 || (y >= 100 && y < 120);
        if (c != (on ? ref(kRed) : ref(kBackground)) && ++wrong <= 5) ADD_FAILURE() << "pixel " << x << "," << y;
    });
    EXPECT_EQ(wrong, 0);

    // Two pushes saturate each axis, leaving x at INT_MAX and y at INT_MIN. The fill at (10, 10)
    // therefore lands at the far corner, and pixel (0, 0) keeps the background.
    renderer_.push_offset(INT_MAX, INT_MIN);
    renderer_.push_offset(INT_MAX, INT_MIN);
    EXPECT_EQ(renderer_.origin_x(), INT_MAX);
    EXPECT_EQ(renderer_.origin_y(), INT_MIN);
    renderer_.fill_round_rect(10, 10, 5, 5, kWhite, 0);  // at the far corner
    renderer_.pop_offset();
    renderer_.pop_offset();
    // Each pop restores the origin saved by its push rather than subtracting, so after two pops
    // the origin is exactly 0 again.
    EXPECT_EQ(renderer_.origin_x(), 0);
    EXPECT_EQ(pixel(0, 0), ref(kBackground));
}

TEST_F(RendererTest, AlphaNeverChangesAPixel) {
    begin();
    // Alpha is ignored: alpha 0 and alpha 128 paint the same full red as alpha 255.
    renderer_.fill_round_rect(10, 10, 20, 20, Color{kRed.r, kRed.g, kRed.b, 0}, 0);
    renderer_.fill_round_rect(40, 10, 20, 20, Color{kRed.r, kRed.g, kRed.b, 128}, 0);
    renderer_.draw_line(10, 50, 60, 50, Color{kRed.r, kRed.g, kRed.b, 0}, 1);
    for (auto [x, y] : {std::pair{10, 10}, {29, 29}, {40, 10}, {59, 29}, {30, 50}})
        EXPECT_EQ(pixel(x, y), ref(kRed)) << x << "," << y;
}

TEST_F(RendererTest, PrimitivesBeforeTheFirstFrameDoNothing) {
    // Before begin_frame there is no target DC, so drawing and push_clip do nothing. Only the
    // offset stack, which needs no DC, works.
    EXPECT_EQ(renderer_.target_dc(), nullptr);
    renderer_.clear(kRed);
    renderer_.fill_round_rect(0, 0, kWidth, kHeight, kRed, 0);
    renderer_.draw_text(0, 0, "x", kRed, kFamily, 16);
    renderer_.push_clip(0, 0, 10, 10);
    EXPECT_EQ(renderer_.clip_depth(), 0) << "no clip without a target";
    renderer_.push_offset(3, 4);  // the origin works without a target
    EXPECT_EQ(renderer_.origin_x(), 3);
    renderer_.pop_offset();
    renderer_.end_frame();  // no memory DC yet: nothing to present
    EXPECT_EQ(wct_present_count(window_->hwnd()), 0);

    renderer_.begin_frame(nullptr);
    ASSERT_NE(renderer_.target_dc(), nullptr);
    // The first real frame must not show the red from the calls made before it.
    EXPECT_NE(pixel(5, 5), ref(kRed));
}

TEST_F(RendererTest, EmptyClientAreaKeepsTheBackBuffer) {
    begin();
    renderer_.fill_round_rect(0, 0, 10, 10, kRed, 0);
    window_->show();
    // Minimising empties the client area. The next begin_frame keeps the old buffer at its old
    // size, so the red square is still there.
    wct_minimize(window_->hwnd());
    pump();
    renderer_.begin_frame(nullptr);
    EXPECT_EQ(renderer_.width(), kWidth);
    EXPECT_EQ(renderer_.height(), kHeight);
    EXPECT_EQ(pixel(5, 5), ref(kRed)) << "the previous buffer is still the target";
}

TEST_F(RendererTest, BackBufferFollowsTheClientSize) {
    begin();
    // After a resize, the next begin_frame sizes the buffer to the new client area. Its far corner
    // (119, 89) then shows kRed, 220, 40, 30, as 0xDC281E.
    ASSERT_TRUE(wct_resize(window_->hwnd(), 120, 90));
    pump();
    renderer_.begin_frame(nullptr);
    EXPECT_EQ(renderer_.width(), 120);
    EXPECT_EQ(renderer_.height(), 90);
    renderer_.clear(kRed);
    renderer_.end_frame();
    EXPECT_EQ(wct_get_pixel(window_->hwnd(), 119, 89), 0xDC281Eu);
}

TEST_F(RendererTest, TextPaintsItsColourInsideItsBoxOnly) {
    begin();
    renderer_.draw_text(30, 40, "H", kWhite, kFamily, 16);
    const Box ink = ink_box();
    // 16 points at 96 dpi: a 21-pixel character height from the top-left
    // point, so the capital sits in the cell below and right of (30, 40).
    EXPECT_GE(ink.left, 30);
    EXPECT_GE(ink.top, 40);
    EXPECT_LE(ink.right, 30 + 21);
    EXPECT_LE(ink.bottom, 40 + 21);
    const int cap_height = ink.bottom - ink.top;
    EXPECT_GE(cap_height, 13);  // a capital is about 0.7 of the character height
    EXPECT_LE(cap_height, 17);
    int exact = 0;
    // Edge pixels may blend with the background, so only pixels that are exactly white inside the
    // ink box are counted.
    each_pixel([&](int x, int y, COLORREF c) { exact += (ink.contains(x, y) && c == ref(kWhite)); });
    EXPECT_GT(exact, 10) << "the stems are painted in the text colour";

    begin();
    // At size 32 the capital must be twice as tall as at 16, give or take 2 pixels.
    renderer_.draw_text(30, 40, "H", kWhite, kFamily, 32);
    const int big_cap = ink_box().bottom - ink_box().top;
    EXPECT_GE(big_cap, 2 * cap_height - 2);
    EXPECT_LE(big_cap, 2 * cap_height + 2);
}

TEST_F(RendererTest, TextBytesAreDrawnAsUtf8) {
    auto ink_width = [&](const std::string& text) {
        // Each measurement starts a fresh frame, so the ink box holds only this text.
        begin();
        renderer_.draw_text(10, 10, text, kWhite, kFamily, 16);
        const Box box = ink_box();
        return box.right - box.left;
    };
    const int e = ink_width("e");
    const int e_acute = ink_width("\xC3\xA9");  // one character, two bytes
    EXPECT_GT(e, 0);
    EXPECT_NEAR(e_acute, e, 2) << "two UTF-8 bytes draw one glyph";
}

TEST_F(RendererTest, FontCacheSharesSizesUpTo0WithSize16) {
    begin();
    HDC dc = renderer_.target_dc();
    // All lookups use the same DC. Sizes 0 and -5 return the handle for 16, so a size of 0 or less
    // falls back to 16, while size 17 and another family each get a different handle.
    HFONT at16 = graphics::get_font(dc, kFamily, 16);
    ASSERT_NE(at16, nullptr);
    EXPECT_EQ(graphics::get_font(dc, kFamily, 0), at16);
    EXPECT_EQ(graphics::get_font(dc, kFamily, -5), at16);
    EXPECT_EQ(graphics::get_font(dc, kFamily, 16), at16);
    EXPECT_NE(graphics::get_font(dc, kFamily, 17), at16);
    EXPECT_NE(graphics::get_font(dc, "DejaVu Serif", 16), at16);
}

}  // namespace
}  // namespace orvalume::testing
