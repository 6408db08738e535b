// widgets_test_window.h — a headless window with a Renderer for the widget
// pixel and input tests: paint into the renderer's back buffer, read the
// pixels back with GetPixel, or pump injected input through a window
// procedure that forwards to a test hook.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>

#include "graphics/renderer.h"
#include "platform/win32_api.h"
#include "widgets/widget.h"
#include "test_backend.h"

namespace widgets_test {

using orvalume::graphics::Color;

// What the window procedure forwards; set by the test that owns the window.
inline std::function<void(UINT, int, int)>& message_hook() {
    static std::function<void(UINT, int, int)> hook;
    return hook;
}

inline LRESULT CALLBACK test_window_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if ((msg == WM_MOUSEMOVE || msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP) && message_hook()) {
        message_hook()(msg, GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wparam, lparam);
}

class TestWindow {
public:
    TestWindow(int width, int height) {
        orvalume::testing::use_test_backend();
        static const bool registered = [] {
            WNDCLASSW wc{};
            wc.lpfnWndProc = test_window_proc;
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.lpszClassName = TEXT("OrvalumeWidgetTests");
            return RegisterClassW(&wc) != 0;
        }();
        EXPECT_TRUE(registered);
        hwnd_ = CreateWindowExW(0, TEXT("OrvalumeWidgetTests"), TEXT("widgets"), WS_OVERLAPPEDWINDOW, 0, 0, width, height,
                                nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        EXPECT_NE(hwnd_, nullptr);
        renderer_ = std::make_unique<orvalume::graphics::Renderer>();
        EXPECT_TRUE(renderer_->initialize(hwnd_));
    }
    ~TestWindow() {
        renderer_.reset();  // the renderer goes before its window
        if (hwnd_) DestroyWindow(hwnd_);
        message_hook() = nullptr;
    }
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND hwnd() const { return hwnd_; }
    orvalume::graphics::Renderer& renderer() { return *renderer_; }

    // Starts a frame and clears the back buffer to `c`.
    void begin(Color c) {
        renderer_->begin_frame(nullptr);
        ASSERT_NE(renderer_->target_dc(), nullptr);
        renderer_->clear(c);
    }

    // The back buffer's pixel as a Color (alpha 255).
    Color pixel(int x, int y) const {
        const COLORREF v = GetPixel(renderer_->target_dc(), x, y);
        return Color{static_cast<std::uint8_t>(v & 0xFF), static_cast<std::uint8_t>((v >> 8) & 0xFF),
                     static_cast<std::uint8_t>((v >> 16) & 0xFF), 255};
    }

    // Dispatches everything queued for this thread.
    void pump() {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }

private:
    HWND hwnd_ = nullptr;
    std::unique_ptr<orvalume::graphics::Renderer> renderer_;
};

inline bool same_rgb(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// Distinct colours for every style role, so each pixel names what painted it.
inline constexpr Color clear_c{1, 2, 3, 255};
inline constexpr Color fill_c{200, 30, 40, 255};
inline constexpr Color surface_c{30, 200, 40, 255};
inline constexpr Color border_c{250, 250, 20, 255};
inline constexpr Color text_c{20, 90, 250, 255};

inline void paint_style(orvalume::widgets::Widget& w) {
    orvalume::widgets::Style& s = w.style();
    s.background = fill_c;
    s.surface = surface_c;
    s.border_color = border_c;
    s.text_color = text_c;
    s.font_family = "DejaVu Sans";
}

}  // namespace widgets_test

// Readable failures: EXPECT_PRED2(same_rgb, ...) prints both colours.
namespace orvalume::graphics {
inline std::ostream& operator<<(std::ostream& os, Color c) {
    return os << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ")";
}
}  // namespace orvalume::graphics
