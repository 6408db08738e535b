// text_input_support.h — a headless window that routes its key and
// character messages to one widget, as the App does for the focused widget,
// so the text inputs read Ctrl and Shift through GetKeyState exactly as in a
// running program; plus direct clipboard access for the checks.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "platform/win32_api.h"
#include "wincompat/testctl.h"
#include "widgets/widget.h"

namespace text_input_test {

inline std::shared_ptr<orvalume::widgets::Widget>& target() {
    static std::shared_ptr<orvalume::widgets::Widget> w;
    return w;
}

inline LRESULT CALLBACK key_window_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (target() && msg == WM_KEYDOWN) {
        target()->fire_key_down(static_cast<int>(wparam));
        return 0;
    }
    if (target() && msg == WM_CHAR) {
        target()->fire_char(static_cast<unsigned>(wparam));
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wparam, lparam);
}

enum Mods { none = 0, ctrl = 1, shift = 2 };

class KeyWindow {
public:
    KeyWindow() {
        wct_use_headless();
        static const bool registered = [] {
            WNDCLASSW wc{};
            wc.lpfnWndProc = key_window_proc;
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.lpszClassName = u"OrvalumeTextInputTests";
            return RegisterClassW(&wc) != 0;
        }();
        EXPECT_TRUE(registered);
        hwnd_ = CreateWindowExW(0, u"OrvalumeTextInputTests", u"text", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
        EXPECT_NE(hwnd_, nullptr);
        wct_reset();
    }
    ~KeyWindow() {
        target() = nullptr;
        if (hwnd_) DestroyWindow(hwnd_);
    }
    KeyWindow(const KeyWindow&) = delete;
    KeyWindow& operator=(const KeyWindow&) = delete;

    // One press and release of `vk` with the modifiers held around it.
    void press(int vk, int mods = none) {
        if (mods & ctrl) wct_key(hwnd_, VK_CONTROL, 1);
        if (mods & shift) wct_key(hwnd_, VK_SHIFT, 1);
        wct_key(hwnd_, vk, 1);
        wct_key(hwnd_, vk, 0);
        if (mods & shift) wct_key(hwnd_, VK_SHIFT, 0);
        if (mods & ctrl) wct_key(hwnd_, VK_CONTROL, 0);
        pump();
    }
    // Each character as WM_CHAR units (surrogate pairs outside the BMP).
    void type(const char* utf8) {
        wct_type_text(hwnd_, utf8);
        pump();
    }
    void unit(unsigned u) {
        wct_char(hwnd_, u);
        pump();
    }
    void pump() {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
    HWND hwnd() const { return hwnd_; }

private:
    HWND hwnd_ = nullptr;
};

// Puts raw bytes (a terminating zero is not added) on the clipboard as CF_TEXT.
inline void set_clipboard_bytes(const std::string& bytes) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    ASSERT_NE(h, nullptr);
    if (!bytes.empty()) std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
    GlobalUnlock(h);
    EXPECT_NE(SetClipboardData(CF_TEXT, h), nullptr);
    CloseClipboard();
}

// The whole CF_TEXT block (terminator included); "<none>" without one.
inline std::string clipboard_block() {
    if (!OpenClipboard(nullptr)) return "<closed>";
    std::string out = "<none>";
    if (HANDLE h = GetClipboardData(CF_TEXT)) {
        const auto* p = static_cast<const char*>(GlobalLock(h));
        out.assign(p, GlobalSize(h));
        GlobalUnlock(h);
    }
    CloseClipboard();
    return out;
}

// A fixture with the window and a factory that makes a text input its target.
class TextInputTest : public testing::Test {
protected:
    KeyWindow window;

    template <typename W>
    std::shared_ptr<W> make(const std::string& text) {
        auto w = std::make_shared<W>(text);
        target() = w;
        return w;
    }
};

}  // namespace text_input_test
