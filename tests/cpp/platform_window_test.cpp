// tests/cpp/platform_window_test.cpp — Window on the headless backend:
// creation (client size, limits, style, title text), the live-window count
// and the loop's end, kept callback errors, input and drops, timer and
// resize handling.
#include <climits>
#include <stdexcept>

#include "headless_loop_fixture.h"

namespace orvalume::testing {
namespace {

using platform::live_window_count;
using platform::Window;

using WindowProcTest = HeadlessLoopTest;

// Both windows come from the same spec and differ only in the resizable flag, so any style
// difference checked below comes from that flag alone.
TEST_F(WindowProcTest, SpecSizeIsTheClientSizeAndStyleFollowsResizable) {
    core::WindowSpec spec;  // 960 x 640
    Window& resizable = open(spec);
    spec.resizable = false;
    Window& fixed = open(spec);

    // The client size must equal the spec in both windows, so the frame and caption are added
    // outside it. This is why the outer height must be strictly greater than 640, while the outer
    // width only has to be at least 960.
    for (HWND hwnd : {resizable.hwnd(), fixed.hwnd()}) {
        int w = 0, h = 0, outer_w = 0, outer_h = 0;
        ASSERT_TRUE(wct_get_client_size(hwnd, &w, &h));
        EXPECT_EQ(w, 960);
        EXPECT_EQ(h, 640);
        ASSERT_TRUE(wct_get_outer_size(hwnd, &outer_w, &outer_h));
        EXPECT_GE(outer_w, 960);
        EXPECT_GT(outer_h, 640);  // the caption is outside the client area
        EXPECT_FALSE(wct_is_visible(hwnd)) << "created hidden";
        EXPECT_TRUE(wct_accepts_drops(hwnd));
    }
    // Only the bits under the mask are compared, so other style bits the backend may set do not
    // matter; the resizable and fixed windows must differ exactly as the two expected values do.
    EXPECT_EQ(wct_get_style(resizable.hwnd()) & 0x00CF0000, 0x00CF0000);
    EXPECT_EQ(wct_get_style(fixed.hwnd()) & 0x00CF0000, 0x00CA0000);

    resizable.show();
    EXPECT_TRUE(wct_is_visible(resizable.hwnd()));
}

TEST_F(WindowProcTest, FullscreenCoversTheMonitorWithoutCaptionOrBorder) {
    // Both sizes are read before the screen changes to 1920 x 1080, so the expectations check the
    // 1280 x 720 screen that was current when the window was created.
    wct_set_screen_size(1280, 720);
    core::WindowSpec spec;
    spec.fullscreen = true;
    Window& window = open(spec);
    int w = 0, h = 0, outer_w = 0, outer_h = 0;
    ASSERT_TRUE(wct_get_client_size(window.hwnd(), &w, &h));
    ASSERT_TRUE(wct_get_outer_size(window.hwnd(), &outer_w, &outer_h));
    wct_set_screen_size(1920, 1080);
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(1280, 720));
    EXPECT_EQ(std::make_pair(outer_w, outer_h), std::make_pair(1280, 720));
    // With no caption or border, the outer and client sizes are the same, and none of the masked
    // style bits is left.
    EXPECT_EQ(wct_get_style(window.hwnd()) & 0x00CF0000, 0);
    EXPECT_TRUE(wct_is_fullscreen(window.hwnd()));
}

// Sizes come unchecked from the program. A window is never larger than the
// system's maximum side, so its pixels always fit in memory.
TEST_F(WindowProcTest, HugeSizesAreCutToTheLargestWindow) {
    // INT_MAX would overflow when the frame size is added to it, while 1000000 does not. Both must
    // end with an outer width of exactly 16384, and the client width is that minus the frame, so
    // only a lower bound of 16000 is checked for it.
    for (const int width : {INT_MAX, 1000000}) {
        core::WindowSpec spec;
        spec.width = width;
        spec.height = 200;
        Window& window = open(spec);
        ASSERT_NE(window.hwnd(), nullptr);
        int w = 0, h = 0, outer_w = 0, outer_h = 0;
        ASSERT_TRUE(wct_get_client_size(window.hwnd(), &w, &h));
        ASSERT_TRUE(wct_get_outer_size(window.hwnd(), &outer_w, &outer_h));
        EXPECT_EQ(outer_w, 16384) << width;
        EXPECT_GT(w, 16000);
        EXPECT_EQ(h, 200);
        // A later resize to INT_MAX is cut to the same largest side, so the limit also holds after
        // creation.
        ASSERT_TRUE(wct_resize(window.hwnd(), INT_MAX, 100));
        pump();
        ASSERT_TRUE(wct_get_outer_size(window.hwnd(), &outer_w, &outer_h));
        EXPECT_EQ(outer_w, 16384);
        window.destroy();
    }
    // A minimum beyond the largest side holds from the first user resize on.
    core::WindowSpec spec;
    // A minimum width beyond the largest side cannot be met, so the resize to 300 is raised only
    // to the 16384 cap and never to INT_MAX.
    spec.min_width = INT_MAX;
    Window& window = open(spec);
    ASSERT_TRUE(wct_resize(window.hwnd(), 300, 100));
    pump();
    int outer_w = 0, outer_h = 0;
    ASSERT_TRUE(wct_get_outer_size(window.hwnd(), &outer_w, &outer_h));
    EXPECT_EQ(outer_w, 16384);
}

TEST_F(WindowProcTest, SizeLimitsAnswerMinMaxInfoOnlyWherePositive) {
    struct Case {
        int min_w, min_h, max_w, max_h;
    };
    // Each case sets some limits and leaves the others at zero. Each reported limit must equal its
    // spec value, so zero stays zero and is never replaced by a default.
    for (const Case c : {Case{0, 0, 0, 0}, Case{300, 200, 0, 0}, Case{0, 0, 1200, 900}, Case{400, 0, 0, 700}}) {
        core::WindowSpec spec;
        spec.min_width = c.min_w;
        spec.min_height = c.min_h;
        spec.max_width = c.max_w;
        spec.max_height = c.max_h;
        Window& window = open(spec);
        // The outputs start at -1, so an output the query leaves untouched fails the comparison.
        int min_w = -1, min_h = -1, max_w = -1, max_h = -1;
        ASSERT_TRUE(wct_get_size_limits(window.hwnd(), &min_w, &min_h, &max_w, &max_h));
        EXPECT_EQ(min_w, c.min_w);
        EXPECT_EQ(min_h, c.min_h);
        EXPECT_EQ(max_w, c.max_w);
        EXPECT_EQ(max_h, c.max_h);
    }
}

TEST_F(WindowProcTest, TitleTakesUtf8AndReplacesInvalidBytes) {
    struct Case {
        std::string given, shown;
    };
    // The cases cover plain ASCII and valid multibyte UTF-8 kept as given, a stray 0xFF byte
    // replaced by the three bytes of U+FFFD, and a sequence cut off at the end replaced by one
    // such sequence.
    for (const Case& c : {Case{"Orvalume", "Orvalume"}, Case{"Gr\xC3\xBC\xC3\x9F" "e \xE2\x9C\x93", "Gr\xC3\xBC\xC3\x9F" "e \xE2\x9C\x93"},
                          Case{"Bad\xFFTitle", "Bad\xEF\xBF\xBDTitle"},
                          Case{"cut \xE2\x9C", "cut \xEF\xBF\xBD"}}) {
        core::WindowSpec spec;
        spec.title = c.given;
        EXPECT_EQ(title_of(open(spec).hwnd()), c.shown);
    }
}

TEST_F(WindowProcTest, IconLoadsFromAUtf8PathAndAMissingFileLeavesNone) {
    IconFile file;
    core::WindowSpec spec;
    spec.icon_path = file.utf8();
    int w = 0, h = 0;
    // The expected 4 x 3 size is the size of the helper's icon file, so a match shows the icon was
    // loaded from that path.
    ASSERT_TRUE(wct_get_icon(open(spec).hwnd(), &w, &h));
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 3);

    spec.icon_path = file.utf8() + "\xFF";  // not valid UTF-8: names no file
    // A path that names no file still yields a window; only the icon query fails.
    EXPECT_FALSE(wct_get_icon(open(spec).hwnd(), &w, &h));
}

TEST_F(WindowProcTest, ClosingOneOfTwoKeepsTheLoopAndTheSecondEndsItWithZero) {
    Window& first = open();
    Window& second = open();
    first.show();
    second.show();
    EXPECT_EQ(live_window_count.load(), 2);

    // Closing the first window destroys only that window, and the loop keeps running while the
    // live count is above zero.
    ASSERT_TRUE(wct_close(first.hwnd()));
    EXPECT_EQ(pump(), std::nullopt) << "one window is still open";
    EXPECT_EQ(live_window_count.load(), 1);
    EXPECT_EQ(first.hwnd(), nullptr) << "the dead handle is forgotten";

    ASSERT_TRUE(wct_close(second.hwnd()));
    // run_loop returns the exit code of the loop's end, which is 0 here.
    EXPECT_EQ(run_loop(), 0);
    EXPECT_EQ(live_window_count.load(), 0);
}

// A window leaves the count exactly once however it is destroyed, and only
// created windows enter it.
TEST_F(WindowProcTest, EachCreatedWindowIsCountedOnceUntilItsDestroyMessage) {
    Window never_created;
    never_created.destroy();
    EXPECT_EQ(live_window_count.load(), 0);

    // The backend is told to fail the next creation, so create returns false with no handle and
    // the count stays at zero. Destroying the failed window must leave the backend's window list
    // empty.
    wct_fail_next_window();
    Window failed;
    EXPECT_FALSE(failed.create(core::WindowSpec{}));
    EXPECT_EQ(failed.hwnd(), nullptr);
    EXPECT_EQ(live_window_count.load(), 0) << "a failed creation is not counted";
    failed.destroy();
    EXPECT_EQ(wct_window_count(), 0);

    Window& closed = open();
    Window& destroyed = open();
    Window& kept = open();
    EXPECT_EQ(live_window_count.load(), 3);

    wct_close(closed.hwnd());
    pump();
    EXPECT_EQ(live_window_count.load(), 2);
    closed.destroy();  // after the close box: nothing left to destroy
    EXPECT_EQ(live_window_count.load(), 2);

    // The second destroy changes nothing: the count drops by one, not two.
    destroyed.destroy();
    destroyed.destroy();
    EXPECT_EQ(live_window_count.load(), 1);
    // One window is still live, so the loop has not ended yet.
    EXPECT_EQ(pump(), std::nullopt);

    kept.destroy();
    EXPECT_EQ(live_window_count.load(), 0);
    EXPECT_EQ(pump(), 0) << "the last destroy message posts the quit";
}

TEST_F(WindowProcTest, RaisingPaintStillEndsThePaintAndKeepsTheError) {
    Window& window = open();
    int paints = 0;
    // The callback throws out of the paint, but the paint must still be ended and the error stored
    // for take_exception.
    window.set_on_paint([&](void* hdc) {
        EXPECT_NE(hdc, nullptr);
        ++paints;
        throw std::runtime_error("paint failed");
    });
    window.show();  // paints at once
    EXPECT_EQ(paints, 1);
    EXPECT_FALSE(paint_pending(window.hwnd())) << "EndPaint validated the window";

    EXPECT_EQ(pump(), 0) << "the error ends the loop";
    std::exception_ptr kept = window.take_exception();
    ASSERT_TRUE(kept);
    EXPECT_THROW(std::rethrow_exception(kept), std::runtime_error);
    // take_exception hands the error over once; a second call returns an empty pointer.
    EXPECT_FALSE(window.take_exception());
}

TEST_F(WindowProcTest, OfTwoRaisingCallbacksOnlyTheFirstErrorIsKept) {
    Window& window = open();
    window.set_on_key_down([](int) { throw std::runtime_error("first"); });
    window.set_on_char([](unsigned) { throw std::logic_error("second"); });
    // Sent, so both run before the loop could end.
    EXPECT_EQ(SendMessageW(window.hwnd(), WM_KEYDOWN, 'A', 0), 0);
    EXPECT_EQ(SendMessageW(window.hwnd(), WM_CHAR, 'a', 0), 0);

    // Only the first error is stored. The logic_error from the second callback must be dropped, so
    // the rethrow is caught as runtime_error with the message "first".
    std::exception_ptr kept = window.take_exception();
    ASSERT_TRUE(kept);
    try {
        std::rethrow_exception(kept);
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "first");
    } catch (...) {
        ADD_FAILURE() << "the second error replaced the first";
    }
    EXPECT_FALSE(window.take_exception());
    // Taking the error does not undo the loop's end: the next pump still returns 0.
    EXPECT_EQ(pump(), 0);
}

TEST_F(WindowProcTest, InputReachesItsCallbacksInClientCoordinates) {
    Window& window = open();
    window.show();
    std::vector<std::string> seen;
    window.set_on_mouse_move([&](int x, int y) { seen.push_back("move " + std::to_string(x) + "," + std::to_string(y)); });
    window.set_on_mouse_button([&](int x, int y, bool down) {
        seen.push_back(std::string(down ? "down " : "up ") + std::to_string(x) + "," + std::to_string(y));
    });
    window.set_on_mouse_wheel([&](int x, int y, int delta) {
        seen.push_back("wheel " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(delta));
    });
    window.set_on_key_down([&](int vk) { seen.push_back("key " + std::to_string(vk)); });
    window.set_on_char([&](unsigned ch) { seen.push_back("char " + std::to_string(ch)); });

    // Positions are given in client coordinates and must come back unchanged. Only the button with
    // index 0 and only key presses are reported.
    HWND hwnd = window.hwnd();
    wct_mouse_move(hwnd, 15, 25);
    wct_mouse_button(hwnd, 15, 25, 0, 1);
    wct_mouse_button(hwnd, 16, 26, 0, 0);
    wct_mouse_button(hwnd, 16, 26, 1, 1);  // right button: not reported
    wct_mouse_button(hwnd, 16, 26, 1, 0);
    // The wheel delta reaches the callback unscaled, with its sign kept.
    wct_mouse_wheel(hwnd, 40, 50, -240, 0);
    wct_key(hwnd, VK_RETURN, 1);
    wct_key(hwnd, VK_RETURN, 0);  // releases are not reported
    // 0xD83D has no partner here and is delivered as 55357 on its own, without waiting for a pair.
    wct_char(hwnd, 0xD83D);        // each UTF-16 unit on its own
    EXPECT_EQ(pump(), std::nullopt);

    const std::vector<std::string> expected = {"move 15,25", "down 15,25",     "up 16,26",
                                               "wheel 40,50 -240", "key 13", "char 55357"};
    EXPECT_EQ(seen, expected);
}

TEST_F(WindowProcTest, DroppedNamesArriveAsUtf8CutTo259Units) {
    Window& window = open();
    int drop_x = -1, drop_y = -1;
    std::vector<std::string> dropped;
    window.set_on_drop_files([&](int x, int y, std::vector<std::string> paths) {
        drop_x = x;
        drop_y = y;
        dropped = std::move(paths);
    });

    // Names of 300 and 260 units are cut to 259, and a name of exactly 259 is kept whole, so the
    // cut is at 259 and not one unit below.
    const std::string long_name(300, 'n');
    const std::string exact(259, 'e');
    const std::string too_long_by_one(260, 'f');
    // The first name contains a two-byte character and must arrive unchanged.
    const char* names[] = {"/tmp/caf\xC3\xA9.txt", long_name.c_str(), exact.c_str(), too_long_by_one.c_str()};
    ASSERT_TRUE(wct_drop_files(window.hwnd(), 12, 34, names, 4));
    pump();
    EXPECT_EQ(drop_x, 12);
    EXPECT_EQ(drop_y, 34);
    ASSERT_EQ(dropped.size(), 4u);
    EXPECT_EQ(dropped[0], "/tmp/caf\xC3\xA9.txt");
    EXPECT_EQ(dropped[1], std::string(259, 'n'));
    EXPECT_EQ(dropped[2], exact);
    EXPECT_EQ(dropped[3], std::string(259, 'f'));

    // Unpaired surrogates (a lone high one, a lone low one) become U+FFFD.
    const std::uint16_t lone_high[] = {'a', 0xD800, 'b', 0};
    const std::uint16_t lone_low[] = {0xDC00, 'c', 0};
    const std::uint16_t pair[] = {0xD83D, 0xDE00, 0};
    const std::uint16_t* wide[] = {lone_high, lone_low, pair};
    // wct_drop_files_utf16 takes zero-terminated UTF-16 names directly, so surrogates that UTF-8
    // input could not express reach the conversion.
    ASSERT_TRUE(wct_drop_files_utf16(window.hwnd(), 1, 2, wide, 3));
    pump();
    // A valid pair becomes one four-byte UTF-8 character, and each lone surrogate becomes the
    // three bytes of U+FFFD.
    const std::vector<std::string> expected = {"a\xEF\xBF\xBD" "b", "\xEF\xBF\xBD" "c", "\xF0\x9F\x98\x80"};
    EXPECT_EQ(dropped, expected);
}

TEST_F(WindowProcTest, TimerInvalidatesOnlyWithAPaintCallback) {
    Window& window = open();
    window.show();  // the first paint validates the window
    ASSERT_FALSE(paint_pending(window.hwnd()));

    // With no paint callback, the timer leaves the window valid, so no paint is queued.
    SendMessageW(window.hwnd(), WM_TIMER, 1, 0);
    EXPECT_FALSE(paint_pending(window.hwnd())) << "no paint callback: the timer does nothing";

    int paints = 0;
    window.set_on_paint([&](void*) { ++paints; });
    // Once a paint callback is set, the timer invalidates the window. Pumping then delivers the
    // paint, calls the callback and validates the window again.
    SendMessageW(window.hwnd(), WM_TIMER, 1, 0);
    EXPECT_TRUE(paint_pending(window.hwnd()));
    pump();
    EXPECT_GE(paints, 1);
    EXPECT_FALSE(paint_pending(window.hwnd()));
}

TEST_F(WindowProcTest, MinimiseReportsZeroSizeAndRestoreTheClientSize) {
    core::WindowSpec spec;
    spec.width = 500;
    spec.height = 300;
    Window& window = open(spec);
    window.show();
    std::vector<std::pair<int, int>> sizes;
    window.set_on_resize([&](int w, int h) { sizes.emplace_back(w, h); });

    // Minimising reports a size of 0 x 0. Restoring then reports the spec's 500 x 300 client size
    // again.
    ASSERT_TRUE(wct_minimize(window.hwnd()));
    pump();
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back(), std::make_pair(0, 0));

    ASSERT_TRUE(wct_restore(window.hwnd()));
    pump();
    EXPECT_EQ(sizes.back(), std::make_pair(500, 300));

    ASSERT_TRUE(wct_resize(window.hwnd(), 640, 480));
    pump();
    EXPECT_EQ(sizes.back(), std::make_pair(640, 480));
}

}  // namespace
}  // namespace orvalume::testing
