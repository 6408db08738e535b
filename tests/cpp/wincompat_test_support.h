// Shared fixture for the wincompat window tests: one window class whose
// procedure records every message it receives (with the thread's key
// state at that moment) and answers a few in a configurable way.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <vector>

#include "wincompat/windows.h"
#include "wincompat/testctl.h"

namespace wct_support {

// One entry per message delivered to recording_proc, in delivery order; shift_down samples the
// thread's Shift state at the moment the message arrived, not when the test reads it.
struct Seen {
    HWND hwnd;
    UINT msg;
    WPARAM wparam;
    LPARAM lparam;
    bool shift_down;
};

// Every window of the test class shares this one recorder; the mutex guards seen because windows
// can also be made on other threads.
struct Recorder {
    std::mutex mutex;
    std::vector<Seen> seen;
    // Optional answer hook: return true to use `result` instead of DefWindowProcW.
    std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT&)> hook;

    // Copies the matching messages under the lock, so the caller gets a snapshot in delivery
    // order.
    std::vector<UINT> messages(HWND hwnd) {
        std::lock_guard lock(mutex);
        std::vector<UINT> out;
        for (auto& s : seen)
            if (s.hwnd == hwnd) out.push_back(s.msg);
        return out;
    }
    // Takes the lock only through messages(), so it counts a snapshot.
    int count(HWND hwnd, UINT msg) {
        int n = 0;
        for (UINT m : messages(hwnd)) n += m == msg;
        return n;
    }
    void clear() {
        std::lock_guard lock(mutex);
        seen.clear();
    }
};

inline Recorder& recorder() {
    static Recorder r;
    return r;
}

// The message is recorded before the hook runs, so even messages the hook answers itself appear in
// seen.
inline LRESULT CALLBACK recording_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    auto& r = recorder();
    {
        std::lock_guard lock(r.mutex);
        // GetKeyState sets the high bit of its SHORT result while the key is down, so a negative
        // value means Shift is held.
        r.seen.push_back(Seen{hwnd, msg, wparam, lparam, GetKeyState(VK_SHIFT) < 0});
    }
    LRESULT result = 0;
    if (r.hook && r.hook(hwnd, msg, wparam, lparam, result)) return result;
    // BeginPaint and EndPaint validate the update region; without them the window would stay
    // invalid and WM_PAINT would keep being made.
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wparam, lparam);
}

inline const WCHAR* class_name() {
    // The lambda runs once per process, and its result is ignored, so a failed registration still
    // yields the name.
    static const bool registered = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = recording_proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = u"WincompatTestClass";
        RegisterClassW(&wc);
        return true;
    }();
    (void)registered;
    return u"WincompatTestClass";
}

// AdjustWindowRect grows the client rectangle to the outer frame size, so the created window's
// client area comes out at exactly client_w by client_h; param reaches WM_NCCREATE as
// lpCreateParams.
inline HWND make_window(int client_w = 200, int client_h = 100, void* param = nullptr) {
    RECT r{0, 0, client_w, client_h};
    AdjustWindowRect(&r, WS_OVERLAPPEDWINDOW, FALSE);
    return CreateWindowExW(0, class_name(), u"test", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                           r.right - r.left, r.bottom - r.top, nullptr, nullptr, GetModuleHandleW(nullptr), param);
}

// Removes every queued message of this thread without dispatching it.
inline void drain() {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        // Removed messages are not dispatched, so a WM_PAINT must be validated here or it would be
        // made again, and a drop handle must be freed with DragFinish.
        if (m.message == WM_PAINT) ValidateRect(m.hwnd, nullptr);
        if (m.message == WM_DROPFILES) DragFinish(reinterpret_cast<HDROP>(m.wParam));
    }
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        wct_use_headless();
        wct_reset();
        recorder().clear();
        recorder().hook = nullptr;
        drain();
    }
    void TearDown() override {
        // The hook is cleared before destroying, because a test's lambda may capture the test
        // body's locals, which no longer exist during the destroy messages.
        recorder().hook = nullptr;
        for (HWND h : owned_) DestroyWindow(h);
        drain();
        wct_reset();
    }
    // EXPECT rather than ASSERT, since this helper returns a value; the handle goes into owned_ so
    // TearDown destroys it.
    HWND window(int w = 200, int h = 100) {
        HWND hwnd = make_window(w, h);
        EXPECT_NE(hwnd, nullptr);
        owned_.push_back(hwnd);
        return hwnd;
    }
    std::vector<HWND> owned_;
};

}  // namespace wct_support
