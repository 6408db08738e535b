// tests/cpp/headless_loop_fixture.h — a fixture for tests that open real
// Window objects on the headless backend and drive this thread's message
// loop: it opens windows, dispatches what is pending, runs the loop to its
// quit message and leaves no window, quit message or scripted answer behind.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/window_spec.h"
#include "platform/win32_api.h"
#include "platform/window.h"
#include "wincompat/testctl.h"

namespace orvalume::testing {

// An icon file whose name needs UTF-8 (a copy of a test picture in a
// temporary folder), removed again when it goes out of scope.
class IconFile {
public:
    IconFile() {
        path_ = std::filesystem::temp_directory_path() / "orvalume-ic\xC3\xB4ne \xE2\x9C\x93.jpg";
        std::filesystem::copy_file(std::filesystem::path(ORVALUME_TEST_DATA) / "gdi" / "red_4x3.jpg", path_,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    ~IconFile() { std::filesystem::remove(path_); }
    std::string utf8() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

class HeadlessLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        wct_use_headless();
        ASSERT_TRUE(wct_is_headless());
        wct_reset();
        drain();
        ASSERT_EQ(platform::live_window_count.load(), 0) << "a window of an earlier test is still alive";
    }

    void TearDown() override {
        windows_.clear();  // destroys every window still open
        drain();
        wct_reset();
    }

    // Creates a window from `spec`, kept until the end of the test.
    platform::Window& open(const core::WindowSpec& spec = {}) {
        auto& window = *windows_.emplace_back(std::make_unique<platform::Window>());
        EXPECT_TRUE(window.create(spec));
        return window;
    }

    // Dispatches every message that is pending now. Returns the exit code
    // of a quit message found among them.
    std::optional<int> pump() {
        std::optional<int> quit;
        MSG msg{};
        for (int guard = 0; guard < 100000 && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++guard) {
            if (msg.message == WM_QUIT) {
                quit = static_cast<int>(msg.wParam);
                continue;
            }
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        return quit;
    }

    // Runs the loop as the engine does until its quit message and returns
    // the exit code; gives up (nullopt) after `limit` dispatched messages,
    // which the 16 ms frame timers keep arriving.
    std::optional<int> run_loop(int limit = 2000) {
        MSG msg{};
        for (int i = 0; i < limit; ++i) {
            const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
            if (got == 0) return static_cast<int>(msg.wParam);
            if (got == -1) return -1;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        return std::nullopt;
    }

    // True while a paint message for `hwnd` is pending (the window is
    // invalid); nothing is dispatched.
    static bool paint_pending(HWND hwnd) {
        MSG msg{};
        return PeekMessageW(&msg, hwnd, WM_PAINT, WM_PAINT, PM_NOREMOVE) != FALSE;
    }

    static std::string title_of(HWND hwnd) {
        char buffer[512] = {};
        const int length = wct_get_title(hwnd, buffer, sizeof buffer);
        return std::string(buffer, static_cast<std::size_t>(std::max(0, std::min<int>(length, sizeof buffer - 1))));
    }

private:
    // Drops whatever earlier work left in this thread's queue, a quit
    // message included.
    void drain() {
        MSG msg{};
        for (int guard = 0; guard < 100000 && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++guard) {
            if (msg.message != WM_QUIT) DispatchMessageW(&msg);
        }
    }

    std::vector<std::unique_ptr<platform::Window>> windows_;
};

}  // namespace orvalume::testing
