// image_draw_test.cpp — Renderer::draw_image through the real renderer on the
// headless backend: the picture covers exactly its rectangle (GDI's
// exclusive right and bottom edges), stretched without keeping its aspect,
// shifted by the origin and cut by the clip.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "graphics/image.h"
#include "image_test_files.h"
#include "platform/utf.h"
#include "widgets_test_window.h"
#include "test_backend.h"

namespace {

using orvalume::graphics::Color;
using orvalume::graphics::Image;
using orvalume::graphics::load_image;
using orvalume::platform::to_utf16;
using widgets_test::same_rgb;

constexpr Color clear_c{1, 2, 3, 255};
constexpr Color green{30, 200, 60, 255};
constexpr Color red{230, 20, 20, 255};
constexpr Color blue{20, 40, 230, 255};

bool near_rgb(Color a, Color b) {
    return std::abs(a.r - b.r) <= 24 && std::abs(a.g - b.g) <= 24 && std::abs(a.b - b.b) <= 24;
}

class DrawImage : public testing::Test {
protected:
    widgets_test::TestWindow window{200, 140};
    void SetUp() override { window.begin(clear_c); }
    Color at(int x, int y) const { return window.pixel(x, y); }

    // Painted pixels must be exactly the rectangle [l, r) x [t, b).
    void expect_covers(int l, int t, int r, int b) {
        const int w = window.renderer().width();
        const int h = window.renderer().height();
        ASSERT_GE(w, 100);
        ASSERT_GE(h, 80);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool inside = x >= l && x < r && y >= t && y < b;
                ASSERT_PRED2(same_rgb, at(x, y), inside ? green : clear_c) << x << "," << y;
            }
    }
};

TEST_F(DrawImage, StretchesThePictureOverItsRectangle) {
    ORVALUME_SKIP_ON_WINDOWS("GDI+ blends the picture's edge pixels with transparency when it scales with bicubic filtering; our layer repeats the edge");
    auto image = load_image(to_utf16(image_test::write_png("green_3x2.png", 3, 2, green)));
    ASSERT_NE(image, nullptr);
    window.renderer().draw_image(10, 20, 50, 30, image);
    expect_covers(10, 20, 60, 50);
}

TEST_F(DrawImage, KeepsTheLeftAndRightOfThePicture) {
    ORVALUME_SKIP_ON_WINDOWS("GDI+ blends the picture's edge pixels with transparency when it scales with bicubic filtering; our layer repeats the edge");
    // 4 x 2, red left half, blue right half, widened to 80 x 10 and
    // flattened: the ends keep their colours, the aspect is not kept.
    auto image = load_image(to_utf16(image_test::write_png("red_blue.png", 4, 2, red, blue, 2)));
    ASSERT_NE(image, nullptr);
    window.renderer().draw_image(20, 30, 80, 10, image);
    EXPECT_PRED2(near_rgb, at(22, 35), red);
    EXPECT_PRED2(near_rgb, at(50, 35), red);
    EXPECT_PRED2(near_rgb, at(70, 35), blue);
    EXPECT_PRED2(near_rgb, at(98, 35), blue);
    EXPECT_PRED2(same_rgb, at(50, 40), clear_c);
    EXPECT_PRED2(same_rgb, at(100, 35), clear_c);
}

TEST_F(DrawImage, FollowsTheOriginAndStaysInsideTheClip) {
    ORVALUME_SKIP_ON_WINDOWS("GDI+ blends the picture's edge pixels with transparency when it scales with bicubic filtering; our layer repeats the edge");
    auto image = load_image(to_utf16(image_test::write_png("green_clip.png", 2, 2, green)));
    ASSERT_NE(image, nullptr);
    auto& r = window.renderer();
    r.push_clip(0, 0, 70, 200);
    r.push_offset(30, 40);
    r.draw_image(10, 10, 60, 20, image);  // at (40, 50) to (100, 70), cut at x 70
    r.pop_offset();
    r.pop_clip();
    expect_covers(40, 50, 70, 70);
}

TEST_F(DrawImage, DrawsNothingWithoutAPicture) {
    auto& r = window.renderer();
    r.draw_image(0, 0, 200, 140, nullptr);
    r.draw_image(0, 0, 200, 140, std::make_shared<Image>());  // never loaded
    expect_covers(0, 0, 0, 0);
}

TEST(DrawImageLifetime, APictureLoadedBeforeAnyRendererOutlivesIt) {
    // Loaded with no renderer in the process: the picture's own GDI+ start
    // carries it before, between and after the windows.
    auto image = load_image(to_utf16(image_test::write_png("early.png", 2, 2, green)));
    ASSERT_NE(image, nullptr);
    for (int round = 0; round < 2; ++round) {
        widgets_test::TestWindow window{120, 120};
        window.begin(clear_c);
        window.renderer().draw_image(5, 5, 20, 20, image);
        EXPECT_PRED2(same_rgb, window.pixel(10, 10), green) << round;
        EXPECT_PRED2(same_rgb, window.pixel(30, 30), clear_c) << round;
    }
    EXPECT_EQ(image->width(), 2);
    EXPECT_NE(image->native(), nullptr);
}

TEST(DrawImageLifetime, NothingIsDrawnBeforeTheFirstFrame) {
    auto image = load_image(to_utf16(image_test::write_png("no_frame.png", 2, 2, green)));
    widgets_test::TestWindow window{120, 120};
    window.renderer().draw_image(0, 0, 60, 60, image);  // no target yet: ignored
    window.begin(clear_c);
    EXPECT_PRED2(same_rgb, window.pixel(30, 30), clear_c);
}

}  // namespace
