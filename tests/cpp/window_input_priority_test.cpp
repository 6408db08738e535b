// tests/cpp/window_input_priority_test.cpp — input before painting: a
// window whose frames take longer than its 16 ms frame timer still gets
// every click within one frame, because paint and timer messages are made
// only when no input is waiting.
#include <array>
#include <atomic>
#include <chrono>
#include <thread>

#include "headless_loop_fixture.h"

namespace orvalume::testing {
namespace {

using namespace std::chrono_literals;
using InputPriority = HeadlessLoopTest;

TEST_F(InputPriority, ClicksReachAWindowWhoseFramesOutlastItsTimerWithinOneFrame) {
    constexpr int kClicks = 8;
    platform::Window& window = open();
    const HWND hwnd = window.hwnd();
    std::atomic<int> frames{0};
    window.set_on_paint([&](void*) {
        std::this_thread::sleep_for(30ms);  // about two timer periods per frame
        ++frames;
    });
    std::array<int, kClicks> injected_at{};  // frames finished when each click was made
    std::array<int, kClicks> handled_at{};   // frames finished when it was handled
    int handled = 0;
    window.set_on_mouse_button([&](int, int, bool down) {
        if (!down) return;
        if (handled < kClicks) handled_at[handled++] = frames.load();
        if (handled == kClicks) PostQuitMessage(0);
    });
    window.show();

    std::thread user([&] {
        for (int i = 0; i < kClicks; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(37 + 11 * i));  // at varying points of a frame
            injected_at[i] = frames.load();
            wct_mouse_button(hwnd, 10 + i, 20, 0, 1);
            wct_mouse_button(hwnd, 10 + i, 20, 0, 0);
        }
    });
    const auto result = run_loop(400);  // a few hundred messages: timers, paints and the clicks
    user.join();
    ASSERT_EQ(result, std::optional<int>(0)) << handled << " clicks handled";
    for (int i = 0; i < kClicks; ++i) {
        EXPECT_LE(handled_at[i] - injected_at[i], 1) << "click " << i;
    }
    EXPECT_GE(frames.load(), kClicks / 2) << "the frames went on meanwhile";
}

}  // namespace
}  // namespace orvalume::testing
