// Whole runs on the headless backend: native windows open and paint, input
// reaches the widgets through the message loop, closing the windows ends the
// run, and errors raised inside the run leave it after every window is gone.
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "app_fixture.h"
#include "core/current_app.h"
#include "headless_run.h"
#include "core/engine.h"

namespace orvalume::testing {
namespace {

using core::App;
using Events = std::vector<std::string>;

std::string title_of(HWND hwnd) {
    char buffer[64] = {};
    wct_get_title(hwnd, buffer, sizeof buffer);
    return buffer;
}

class EngineRun : public HeadlessRun {};

TEST_F(EngineRun, TwoWindowsPaintAndTheRunEndsWhenBothAreClosed) {
    App app;
    app.add_window("second", 320, 240, nullptr);
    int open_after_first_close = -1;
    bool checked = false;
    app.set_timeout(0.1, [&] {
        // Both windows are open, visible and have presented the dark root fill.
        ASSERT_EQ(wct_window_count(), 2);
        EXPECT_EQ(title_of(window(0)), "Orvalume");
        EXPECT_EQ(title_of(window(1)), "second");
        for (int i = 0; i < 2; ++i) {
            EXPECT_TRUE(wct_is_visible(window(i)));
            EXPECT_GT(wct_present_count(window(i)), 0);
            EXPECT_EQ(wct_get_pixel(window(i), 3, 3), 0x282C34u);  // dark_style() background
        }
        int w = 0, h = 0;
        wct_get_client_size(window(1), &w, &h);
        EXPECT_EQ(w, 320);
        EXPECT_EQ(h, 240);
        checked = true;
        wct_close(window(1));
    });
    app.set_timeout(0.2, [&] {
        open_after_first_close = wct_window_count();
        wct_close(window(0));
    });
    EXPECT_EQ(app.run(), 0);
    EXPECT_TRUE(checked);
    EXPECT_EQ(open_after_first_close, 1);
    EXPECT_EQ(wct_window_count(), 0);
}

TEST_F(EngineRun, TheCurrentAppStaysAfterTheRunAndGoesWithTheApp) {
    auto app = std::make_unique<App>();
    app->set_timeout(0.0, [] { close_all(); });
    EXPECT_EQ(app->run(), 0);
    EXPECT_EQ(App::current(), app.get());
    // Destroyed on another thread: this thread's current App no longer names it.
    std::thread([&] { app.reset(); }).join();
    EXPECT_EQ(App::current(), nullptr);
}

TEST_F(EngineRun, WidgetsAddedWhileAnotherThreadDestroysTheAppNeverReachIt) {
    auto app = std::make_unique<App>();
    app->set_timeout(0.0, [] { close_all(); });
    ASSERT_EQ(app->run(), 0);
    // A task keeps the destruction going for a while, as a Python task would.
    app->run_async([] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }, nullptr);
    std::atomic<bool> destroying{false};
    std::thread destroyer([&] {
        destroying = true;
        app.reset();
    });
    while (!destroying) std::this_thread::yield();
    // Each look-up holds the App it finds until the widget is attached (the
    // sanitizer builds see any use of an App that is being destroyed).
    while (core::CurrentApp app = core::CurrentApp::hold()) {
        app->add_widget(std::make_shared<widgets::Container>(), nullptr);
    }
    destroyer.join();
    EXPECT_EQ(App::current(), nullptr);
}

TEST_F(EngineRun, AHeldCurrentAppOutlivesTheHoldAndNobodyFindsItMeanwhile) {
    auto app = std::make_unique<App>();
    app->set_timeout(0.0, [] { close_all(); });
    ASSERT_EQ(app->run(), 0);
    core::CurrentApp held = core::CurrentApp::hold();
    ASSERT_EQ(held.get(), app.get());
    std::atomic<bool> destroyed{false};
    std::thread destroyer([&] {
        app.reset();
        destroyed = true;
    });
    while (App::current() != nullptr) std::this_thread::yield();  // retired at once
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(destroyed);  // waits for the hold
    EXPECT_FALSE(core::CurrentApp::hold());
    held = {};
    destroyer.join();
    EXPECT_TRUE(destroyed);

    // Destroyed on the thread that holds it: its own hold is not waited for.
    app = std::make_unique<App>();
    app->set_timeout(0.0, [] { close_all(); });
    ASSERT_EQ(app->run(), 0);
    core::CurrentApp own = core::CurrentApp::hold();
    app.reset();
    EXPECT_EQ(App::current(), nullptr);
}

TEST_F(EngineRun, ARunCanBeRepeatedWithFreshTrees) {
    App app;
    int builds = 0;
    app.set_window_builder([&] { ++builds; });
    for (int run = 0; run < 2; ++run) {
        auto root_before = app.window_spec(0).root;
        app.set_timeout(0.0, [] { close_all(); });
        EXPECT_EQ(app.run(), 0);
        EXPECT_NE(app.window_spec(0).root, root_before);
    }
    EXPECT_EQ(builds, 2);
}

TEST_F(EngineRun, EveryWaitForAMessageGoesThroughTheHook) {
    App app;
    int hook_calls = 0;
    int waits = 0;
    bool inside_hook = false;
    bool callback_inside_hook = false;
    app.set_message_wait([&](const std::function<BOOL()>& wait) {
        ++hook_calls;
        inside_hook = true;
        const BOOL result = wait();
        ++waits;
        inside_hook = false;
        return result;
    });
    int ticks = 0;
    bool closing = false;
    app.set_interval(0.02, [&] {
        callback_inside_hook = callback_inside_hook || inside_hook;
        // A slow build (a sanitizer's) may paint too slowly to idle within a
        // few ticks: run until the loop has idled, for 5 s at the most.
        if (!closing && ((++ticks >= 3 && hook_calls > 0) || ticks == 250)) {
            closing = true;
            close_all();
        }
    });
    EXPECT_EQ(app.run(), 0);
    EXPECT_GT(hook_calls, 0);           // the loop idles between frames (it waits only then)
    EXPECT_EQ(waits, hook_calls);       // each call waited exactly once
    EXPECT_FALSE(callback_inside_hook);  // callbacks run after the hook returned
}

TEST_F(EngineRun, RunEnteredAgainFromACallbackIsRefused) {
    App app;
    std::string refused;
    app.set_timeout(0.0, [&] {
        try {
            app.run();
        } catch (const std::runtime_error& e) {
            refused = e.what();
        }
        close_all();
    });
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(refused, "App.run() is already running");
    EXPECT_FALSE(app.is_running());
}

TEST_F(EngineRun, BuildErrorLeavesRunBeforeAnyWindowOpens) {
    App app;
    app.set_window_builder([] { throw ProgramError("build"); });
    EXPECT_THROW(app.run(), ProgramError);
    EXPECT_EQ(wct_window_count(), 0);
    EXPECT_FALSE(app.is_running());
}

TEST_F(EngineRun, WindowsAddedByABuildAreBuiltInTheSameRun) {
    App app;
    int second_builds = 0;
    app.set_window_builder([&] { app.add_window("late", 200, 100, [&] { ++second_builds; }); });
    int windows_seen = 0;
    app.set_timeout(0.0, [&] {
        windows_seen = wct_window_count();
        close_all();
    });
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(second_builds, 1);
    EXPECT_EQ(windows_seen, 2);
}

// An error from a click handler, a timer or a posted task ends the loop and
// leaves App::run as that same exception, after every window is destroyed.
TEST_F(EngineRun, CallbackErrorsLeaveRunAfterTheWindowsAreGone) {
    enum class Source { Click, Timer, Posted };
    for (Source source : {Source::Click, Source::Timer, Source::Posted}) {
        App app;
        app.add_window("second", 200, 200, nullptr);
        ProbeLog log;
        app.set_window_builder([&] {
            auto button = app.add_widget(log.make("button", 0, 0, 100, 40), nullptr);
            button->set_on_click([] { throw ProgramError("from the program"); });
        });
        int later_timer_runs = 0;
        app.set_timeout(0.0, [&, source] {
            switch (source) {
                case Source::Click: wct_mouse_button(window(0), 20, 20, 0, 1); break;
                case Source::Timer: app.set_timeout(0.0, [] { throw ProgramError("from the program"); }); break;
                case Source::Posted: app.post([] { throw ProgramError("from the program"); }); break;
            }
        });
        app.set_interval(0.5, [&] { ++later_timer_runs; });
        int windows_when_caught = -1;
        std::string what;
        try {
            app.run();
        } catch (const ProgramError& e) {
            what = e.what();
            windows_when_caught = wct_window_count();
        }
        EXPECT_EQ(what, "from the program") << static_cast<int>(source);
        EXPECT_EQ(windows_when_caught, 0) << static_cast<int>(source);
        EXPECT_EQ(later_timer_runs, 0) << static_cast<int>(source);
        EXPECT_FALSE(app.is_running());
    }
    // The loop of a later run is not ended by what the closed windows left behind.
    App next;
    bool ran = false;
    next.set_timeout(0.05, [&] {
        ran = true;
        close_all();
    });
    EXPECT_EQ(next.run(), 0);
    EXPECT_TRUE(ran);
}

TEST_F(EngineRun, InputThroughTheLoopReachesTheWidgets) {
    App app;
    ProbeLog log;
    std::shared_ptr<widgets::Widget> a, b;
    app.set_window_builder([&] {
        a = app.add_widget(log.make("a", 0, 0, 100, 40), nullptr);
        b = app.add_widget(log.make("b", 0, 0, 100, 40), nullptr);
        a->set_focusable(true);
        b->set_focusable(true);
    });
    app.on_shortcut("Ctrl+Shift+S", [&] { log.events->push_back("shortcut Ctrl+Shift+S"); });
    app.on_shortcut("Shift+Ctrl+S", [&] { log.events->push_back("wrong order"); });
    app.on_shortcut("ctrl+shift+s", [&] { log.events->push_back("wrong case"); });
    app.on_shortcut("F5", [&] { log.events->push_back("shortcut F5"); });
    app.set_timeout(0.0, [&] {
        HWND hwnd = window(0);
        // The column layout placed a at (10, 10) and b at (10, 62).
        wct_mouse_move(hwnd, 20, 20);
        wct_mouse_move(hwnd, 20, 70);
        wct_key(hwnd, VK_SHIFT, 1);
        wct_key(hwnd, VK_TAB, 1);   // nothing focused: the first
        wct_key(hwnd, VK_TAB, 1);   // from the first backwards: the last
        wct_key(hwnd, VK_CONTROL, 1);
        wct_key(hwnd, 'S', 1);      // Ctrl+Shift+S, pressed in either order
        wct_key(hwnd, 'S', 0);
        wct_key(hwnd, VK_SHIFT, 0);
        wct_key(hwnd, VK_TAB, 1);   // Ctrl+Tab: delivered, focus stays on b
        wct_key(hwnd, VK_CONTROL, 0);
        wct_key(hwnd, 0x74, 1);     // F5
        wct_char(hwnd, 'z');
        const char* paths[] = {"/tmp/dropped.txt"};
        wct_drop_files(hwnd, 20, 20, paths, 1);
        close_all();
    });
    EXPECT_EQ(app.run(), 0);
    // Releases are not reported; keys go to the focused widget (after a
    // matching shortcut), Tab and Shift+Tab move the focus instead.
    EXPECT_EQ(log.take(), (Events{"a:hover", "a:unhover", "b:hover",     // moves
                                  "b:key17",                              // Ctrl, with b focused
                                  "shortcut Ctrl+Shift+S", "b:key83",     // S
                                  "b:key9",                               // Ctrl+Tab
                                  "shortcut F5", "b:key116", "b:char122",
                                  "a:drop /tmp/dropped.txt"}));
    EXPECT_TRUE(b->is_focused());
    EXPECT_FALSE(a->is_focused());
}

// The window grows to the monitor while it is created, before the run listens
// for resizes: the tree is still laid out, painted and hit-tested at the
// client size from the first frame on.
TEST_F(EngineRun, AFullscreenWindowIsLaidOutAtTheMonitorSizeFromTheFirstFrame) {
    wct_set_screen_size(1280, 720);
    App app;
    app.set_fullscreen(true);
    bool root_clicked = false;
    app.set_window_builder([&] { app.window_spec(0).root->set_on_click([&] { root_clicked = true; }); });
    int width = 0, height = 0, root_width = 0, root_height = 0;
    std::uint32_t corner = 0;
    app.set_timeout(0.0, [&] {
        const core::WindowSpec& spec = app.window_spec(0);
        width = spec.width;
        height = spec.height;
        root_width = spec.root->width();
        root_height = spec.root->height();
    });
    app.set_timeout(0.05, [&] {
        corner = wct_get_pixel(window(0), 1270, 710);
        wct_mouse_button(window(0), 1270, 710, 0, 1);
        wct_mouse_button(window(0), 1270, 710, 0, 0);
        close_all();
    });
    EXPECT_EQ(app.run(), 0);
    wct_set_screen_size(1920, 1080);
    EXPECT_EQ(std::make_pair(width, height), std::make_pair(1280, 720));
    EXPECT_EQ(std::make_pair(root_width, root_height), std::make_pair(1280, 720));
    EXPECT_EQ(corner, 0x282C34u) << "the root's background covers the whole client area";
    EXPECT_TRUE(root_clicked);
}

TEST_F(EngineRun, ShiftTurnsTheWheelHorizontal) {
    App app;
    std::shared_ptr<Scroller> scroller;
    app.set_window_builder([&] {
        scroller = std::make_shared<Scroller>();
        app.add_widget(scroller, nullptr);
    });
    app.set_timeout(0.0, [&] {
        HWND hwnd = window(0);
        // The layout placed the scroller at (10, 10), 300 x 200.
        wct_mouse_wheel(hwnd, 50, 50, 120, 0);
        wct_key(hwnd, VK_SHIFT, 1);
        wct_mouse_wheel(hwnd, 50, 50, -240, 0);
        wct_key(hwnd, VK_SHIFT, 0);
        close_all();
    });
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(scroller->scrolls, (std::vector<std::string>{"y-36", "x72"}));
}

}  // namespace
}  // namespace orvalume::testing
