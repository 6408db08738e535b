// frame_repeat_test.cpp — a frame that repeats the previous one call for
// call is neither drawn nor copied to the window again, and everything that
// makes the same calls draw differently, or the window lose what it showed,
// brings the frame back: on the headless backend, by what the window shows
// (against a renderer that never drew before) and how often it was presented.
#include <functional>
#include <vector>

#include "graphics/image.h"
#include "graphics/renderer.h"
#include "headless_loop_fixture.h"
#include "image_test_files.h"
#include "platform/utf.h"

namespace orvalume::testing {
namespace {

using graphics::Color;
using graphics::Renderer;

constexpr Color kBackground{24, 24, 28, 255};
constexpr Color kRed{220, 40, 30, 255};
constexpr Color kGreen{30, 200, 60, 255};

// What one frame draws, every argument a field.
struct Scene {
    bool clear = true;
    Color fill = kRed;
    int x = 10, y = 10, w = 60, h = 40, corner = 8, pen = 2;
    Color text_colour = kGreen;
    std::string text = "Abc";
    std::string family = "DejaVu Sans";
    int size = 12;
    int clip_w = 150;
    std::shared_ptr<graphics::Image> picture;
};

void draw(Renderer& r, const Scene& s) {
    if (s.clear) r.clear(kBackground);
    r.push_clip(0, 0, s.clip_w, 100);
    r.fill_round_rect(s.x, s.y, s.w, s.h, s.fill, s.corner);
    r.stroke_round_rect(s.x, s.y, s.w, s.h, kGreen, s.corner, s.pen);
    r.draw_text(s.x + 4, s.y + 4, s.text, s.text_colour, s.family, s.size);
    r.draw_image(120, 10, 40, 30, s.picture);
    r.pop_clip();
}

using Pixels = std::vector<std::uint32_t>;

Pixels shown(HWND hwnd) {
    Pixels pixels(static_cast<std::size_t>(wct_read_pixels(hwnd, nullptr, 0)));
    wct_read_pixels(hwnd, pixels.data(), static_cast<int>(pixels.size()));
    return pixels;
}

class FrameRepeat : public HeadlessLoopTest {
protected:
    void SetUp() override {
        HeadlessLoopTest::SetUp();
        core::WindowSpec spec;
        spec.width = 200;
        spec.height = 120;
        window_ = open(spec).hwnd();
        reference_window_ = open(spec).hwnd();
        ASSERT_TRUE(renderer_.initialize(window_));
    }

    // Paints one frame of `scene`; returns how many presents it made.
    long frame(const Scene& scene) {
        const long before = wct_present_count(window_);
        renderer_.begin_frame(nullptr);
        draw(renderer_, scene);
        renderer_.end_frame();
        return wct_present_count(window_) - before;
    }
    // What a renderer that never drew before shows for `scene`.
    Pixels full_repaint(const Scene& scene) {
        Renderer fresh;
        fresh.initialize(reference_window_);
        fresh.begin_frame(nullptr);
        draw(fresh, scene);
        fresh.end_frame();
        return shown(reference_window_);
    }

    HWND window_ = nullptr;
    HWND reference_window_ = nullptr;
    Renderer renderer_;
};

TEST_F(FrameRepeat, AFrameIsPresentedOnlyWhenOneOfItsCallsChanges) {
    const std::string red = image_test::write_png("repeat_red.png", 4, 4, kRed);
    const std::string green = image_test::write_png("repeat_green.png", 4, 4, kGreen);
    Scene base;
    base.picture = graphics::load_image(platform::to_utf16(red));
    ASSERT_NE(base.picture, nullptr);
    struct Change {
        const char* what;
        std::function<void(Scene&)> apply;
    };
    const Change changes[] = {
        {"fill colour", [](Scene& s) { s.fill = Color{220, 40, 31, 255}; }},
        {"position", [](Scene& s) { s.x += 1; }},
        {"size", [](Scene& s) { s.h -= 1; }},
        {"corner", [](Scene& s) { s.corner = 20; }},
        {"pen", [](Scene& s) { s.pen = 3; }},
        {"text", [](Scene& s) { s.text = "Abd"; }},
        {"text colour", [](Scene& s) { s.text_colour = kRed; }},
        {"font family", [](Scene& s) { s.family = "DejaVu Serif"; }},
        {"font size", [](Scene& s) { s.size = 13; }},
        {"clip", [](Scene& s) { s.clip_w = 40; }},
        {"another picture", [&](Scene& s) { s.picture = graphics::load_image(platform::to_utf16(green)); }},
    };
    EXPECT_EQ(frame(base), 1) << "the first frame";
    EXPECT_EQ(frame(base), 0) << "a repeat";
    EXPECT_EQ(shown(window_), full_repaint(base));
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        Scene changed = base;
        change.apply(changed);
        EXPECT_EQ(frame(changed), 1);
        EXPECT_EQ(shown(window_), full_repaint(changed));
        EXPECT_EQ(frame(changed), 0);
        EXPECT_EQ(frame(base), 1);
        EXPECT_EQ(shown(window_), full_repaint(base));
    }
    // Alpha never reaches the pixels: a frame that differs only in alpha
    // shows what the window shows already.
    Scene translucent = base;
    translucent.fill.a = 10;
    translucent.text_colour.a = 0;
    EXPECT_EQ(frame(translucent), 0);
    EXPECT_EQ(shown(window_), full_repaint(translucent));
}

// The same picture object decoded again from another file shows other
// pixels under the same calls.
TEST_F(FrameRepeat, APictureLoadedAgainInPlaceIsDrawnAgain) {
    Scene scene;
    scene.picture = graphics::load_image(platform::to_utf16(image_test::write_png("in_place_a.png", 4, 4, kRed)));
    ASSERT_NE(scene.picture, nullptr);
    const Pixels red_shown = (frame(scene), shown(window_));
    ASSERT_TRUE(scene.picture->load(platform::to_utf16(image_test::write_png("in_place_b.png", 4, 4, kGreen))));
    EXPECT_EQ(frame(scene), 1);
    EXPECT_EQ(shown(window_), full_repaint(scene));
    EXPECT_NE(shown(window_), red_shown);
}

// Only a frame that starts by clearing the whole buffer gives the same
// pixels whatever the buffer held: one without a clear, or whose clear a
// clip left open by an earlier frame narrows, is drawn and presented every
// time (its text lands again on what the last one drew).
TEST_F(FrameRepeat, AFrameThatDoesNotStartFromAClearedBufferIsAlwaysDrawn) {
    Scene scene;
    scene.clear = false;
    EXPECT_EQ(frame(scene), 1);
    EXPECT_EQ(frame(scene), 1);
    renderer_.begin_frame(nullptr);
    renderer_.clear(kBackground);
    renderer_.push_clip(0, 0, 50, 50);  // never popped by this frame
    renderer_.end_frame();
    const long before = wct_present_count(window_);
    for (int i = 0; i < 2; ++i) {
        renderer_.begin_frame(nullptr);
        renderer_.clear(kBackground);  // inside the clip only
        renderer_.pop_clip();
        renderer_.draw_text(100, 50, "over", kGreen, "DejaVu Sans", 12);
        renderer_.push_clip(0, 0, 50, 50);
        renderer_.end_frame();
    }
    EXPECT_EQ(wct_present_count(window_), before + 2);
}

// The window lost its pixels (uncovered, restored): the repeated frame is
// copied to it again, without being drawn anew.
TEST_F(FrameRepeat, WhatTheWindowLostIsCopiedToItAgain) {
    Scene scene;
    frame(scene);
    ASSERT_TRUE(wct_expose(window_));
    pump();  // the erase request is the window's business here
    EXPECT_NE(shown(window_), full_repaint(scene)) << "the window lost its pixels";
    EXPECT_EQ(frame(scene), 0) << "the renderer cannot know by itself";
    renderer_.invalidate_window();
    EXPECT_EQ(frame(scene), 1);
    EXPECT_EQ(shown(window_), full_repaint(scene));
    EXPECT_EQ(frame(scene), 0);
}

// Something the calls do not name changed (the fonts): the repeated frame
// is drawn anew and presented.
TEST_F(FrameRepeat, AfterAChangeTheCallsDoNotNameTheFrameIsDrawnAnew) {
    Scene scene;
    frame(scene);
    renderer_.invalidate_drawing();
    EXPECT_EQ(frame(scene), 1);
    EXPECT_EQ(frame(scene), 0);
}

// Whoever asks for the DC mid-frame sees the frame's drawing so far and may
// draw into it directly: that frame is drawn call by call and never taken
// for a repeat by the next one.
TEST_F(FrameRepeat, TheDcAskedForMidFrameHoldsTheFrameSoFar) {
    Scene scene;
    frame(scene);
    renderer_.begin_frame(nullptr);
    draw(renderer_, scene);
    const HDC dc = renderer_.target_dc();
    EXPECT_EQ(GetPixel(dc, 30, 40), RGB(kRed.r, kRed.g, kRed.b)) << "the frame's fill is drawn";
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    const RECT dot{190, 100, 191, 101};
    FillRect(dc, &dot, brush);
    DeleteObject(brush);
    renderer_.end_frame();
    EXPECT_EQ(wct_get_pixel(window_, 190, 100), 0x010203u);
    EXPECT_EQ(frame(scene), 1) << "the frame after it is drawn from scratch";
    EXPECT_EQ(shown(window_), full_repaint(scene));
}

// A frame whose painting never reached its end leaves what it drew in the
// back buffer, as if drawn call by call.
TEST_F(FrameRepeat, AFrameThatNeverEndedLeavesItsDrawingInTheBuffer) {
    Scene scene;
    frame(scene);
    renderer_.begin_frame(nullptr);
    renderer_.fill_round_rect(150, 80, 20, 20, kGreen, 0);
    renderer_.begin_frame(nullptr);  // its painting raised: no end_frame
    renderer_.end_frame();
    EXPECT_EQ(wct_get_pixel(window_, 160, 90), 0x1EC83Cu);
}

}  // namespace
}  // namespace orvalume::testing
