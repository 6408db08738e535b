// tests/cpp/tray_icon_test.cpp — the notification-area icon of a Window:
// tooltip text, icon choice, clicks, the "Exit" menu and removal.
#include <stdexcept>

#include "headless_loop_fixture.h"

namespace orvalume::testing {
namespace {

using platform::Window;

using TrayIconTest = HeadlessLoopTest;

// Reads the tooltip at `index` into a zeroed 1024-byte buffer and keeps only the reported length,
// limited to 0..1023. A reported -1 gives an empty string and 2000 gives the first 1023 bytes, so
// a bad length never reads past the buffer.
std::string tray_tooltip(int index) {
    char buffer[1024] = {};
    const int length = wct_tray_tooltip(index, buffer, sizeof buffer);
    return std::string(buffer, static_cast<std::size_t>(std::max(0, std::min<int>(length, sizeof buffer - 1))));
}

TEST_F(TrayIconTest, TooltipDefaultsToOrvalumeAndIsCutTo127Units) {
    // 200 plain bytes, which the 127-unit limit cuts to the first 127.
    const std::string euro_run(200, 'x');
    struct Case {
        std::string given, shown;
    };
    // "\xE2\x82\xAC" is one UTF-16 unit: the cut counts units, not bytes.
    std::string euros;
    for (int i = 0; i < 130; ++i) euros += "\xE2\x82\xAC";
    std::string euros_cut;
    for (int i = 0; i < 127; ++i) euros_cut += "\xE2\x82\xAC";
    // Each case gets a fresh window, so exactly one icon exists while it is checked. Destroying
    // that window must bring the count back to zero before the next case starts.
    for (const Case& c : {Case{"", "Orvalume"}, Case{"My tool", "My tool"}, Case{euro_run, std::string(127, 'x')},
                          Case{euros, euros_cut}, Case{"bad\xFF", "bad\xEF\xBF\xBD"}}) {
        Window& window = open();
        window.enable_tray("", c.given, nullptr);
        ASSERT_EQ(wct_tray_count(), 1);
        EXPECT_EQ(tray_tooltip(0), c.shown);
        window.destroy();
        EXPECT_EQ(wct_tray_count(), 0);
    }
}

TEST_F(TrayIconTest, StockIconWhenThePathIsEmptyOrUnreadable) {
    Window& window = open();
    window.enable_tray("", "a", nullptr);
    ASSERT_EQ(wct_tray_count(), 1);
    EXPECT_TRUE(wct_tray_icon_is_stock(0));
    EXPECT_EQ(wct_tray_window(0), window.hwnd());

    // A path that cannot be read falls back to the stock icon without failing, and the tooltip
    // still takes the new text.
    window.enable_tray("/nonexistent/orvalume-tray.ico", "b", nullptr);
    ASSERT_EQ(wct_tray_count(), 1) << "the second call replaces the first icon";
    EXPECT_TRUE(wct_tray_icon_is_stock(0));
    EXPECT_EQ(tray_tooltip(0), "b");

    IconFile file;
    window.enable_tray(file.utf8(), "c", nullptr);
    ASSERT_EQ(wct_tray_count(), 1);
    EXPECT_FALSE(wct_tray_icon_is_stock(0)) << "the icon loads from its UTF-8 path";
}

TEST_F(TrayIconTest, LeftClickCallsTheCallbackOncePerRelease) {
    Window& window = open();
    int clicks = 0;
    window.enable_tray("", "", [&] { ++clicks; });
    // A std::nullopt from pump means the loop is still running. The two clicks queued before the
    // next pump each reach the callback, taking the count from 1 to 3.
    ASSERT_TRUE(wct_tray_click(0, 0));
    EXPECT_EQ(pump(), std::nullopt);
    EXPECT_EQ(clicks, 1);
    wct_tray_click(0, 0);
    wct_tray_click(0, 0);
    pump();
    EXPECT_EQ(clicks, 3);

    // Without a callback a click does nothing.
    window.enable_tray("", "", nullptr);
    wct_tray_click(0, 0);
    EXPECT_EQ(pump(), std::nullopt);
    EXPECT_EQ(clicks, 3);
}

TEST_F(TrayIconTest, RaisingClickCallbackIsKeptAndEndsTheLoop) {
    Window& window = open();
    window.enable_tray("", "", [] { throw std::runtime_error("tray"); });
    wct_tray_click(0, 0);
    // The exception does not escape pump: the loop ends with 0, and the window keeps the exception
    // until take_exception hands it out.
    EXPECT_EQ(pump(), 0);
    EXPECT_TRUE(window.take_exception());
}

TEST_F(TrayIconTest, RightClickMenuExitEndsTheLoopDismissingDoesNot) {
    Window& window = open();
    Window& other = open();
    window.show();
    other.show();
    window.enable_tray("", "", nullptr);

    wct_tray_click(0, 1);  // nothing scripted: the menu is dismissed
    EXPECT_EQ(pump(), std::nullopt);
    // Even a dismissed menu records its items, and the recorded list is exactly "Exit".
    char items[256] = {};
    wct_last_menu_items(items, sizeof items);
    EXPECT_STREQ(items, "Exit");

    wct_script_menu_choice(1);
    wct_tray_click(0, 1);
    EXPECT_EQ(run_loop(), 0) << "Exit ends the loop while windows are open";
    // Exit stops the loop without destroying anything, so both windows are still counted as live.
    EXPECT_EQ(platform::live_window_count.load(), 2);
}

TEST_F(TrayIconTest, DestroyingTheWindowRemovesTheIcon) {
    Window& window = open();
    window.enable_tray("", "", nullptr);
    ASSERT_EQ(wct_tray_count(), 1);
    wct_close(window.hwnd());
    pump();
    EXPECT_EQ(wct_tray_count(), 0);

    // On a Window that was never opened, enable_tray adds no icon at all.
    Window unopened;
    unopened.enable_tray("", "", nullptr);  // no window: nothing to show
    EXPECT_EQ(wct_tray_count(), 0);
}

}  // namespace
}  // namespace orvalume::testing
