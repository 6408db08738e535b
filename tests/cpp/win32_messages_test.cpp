// Window messages as Win32 delivers them, checked the same way on our layer
// and on Windows: the order of the creation and destruction messages, WM_SIZE
// on minimise and restore, SendMessageW from another thread, posted messages
// before WM_PAINT before WM_TIMER, and WM_QUIT after the messages posted
// before and after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32_api.h"
#include "test_backend.h"

namespace {

struct Seen {
    UINT msg;
    WPARAM wparam;
    LPARAM lparam;
    DWORD thread;
};

// What the test window's procedure saw, of the messages this test watches.
std::vector<Seen>& seen() {
    static std::vector<Seen> log;
    return log;
}

bool watched(UINT msg) {
    switch (msg) {
    case WM_GETMINMAXINFO: case WM_NCCREATE: case WM_CREATE: case WM_SIZE: case WM_MOVE: case WM_SHOWWINDOW:
    case WM_DESTROY: case WM_NCDESTROY: case WM_PAINT: case WM_TIMER:
        return true;
    default:
        return msg >= WM_APP && msg < WM_APP + 16;
    }
}

const char* name(UINT msg) {
    switch (msg) {
    case WM_GETMINMAXINFO: return "GETMINMAXINFO";
    case WM_NCCREATE: return "NCCREATE";
    case WM_CREATE: return "CREATE";
    case WM_SIZE: return "SIZE";
    case WM_MOVE: return "MOVE";
    case WM_SHOWWINDOW: return "SHOWWINDOW";
    case WM_DESTROY: return "DESTROY";
    case WM_NCDESTROY: return "NCDESTROY";
    case WM_PAINT: return "PAINT";
    case WM_TIMER: return "TIMER";
    default: return "APP";
    }
}

// The watched messages as "NAME" (APP messages as "APP+n"), in order.
std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const Seen& s : seen())
        out.push_back(s.msg >= WM_APP ? "APP+" + std::to_string(s.msg - WM_APP) : std::string(name(s.msg)));
    return out;
}

constexpr LRESULT kSentAnswer = 0x5E17;

LRESULT CALLBACK recording_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (watched(msg)) seen().push_back(Seen{msg, wparam, lparam, GetCurrentThreadId()});
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    if (msg == WM_TIMER) {
        KillTimer(hwnd, wparam);
        return 0;
    }
    if (msg == WM_APP) return kSentAnswer + static_cast<LRESULT>(wparam);
    return DefWindowProcW(hwnd, msg, wparam, lparam);
}

const WCHAR* class_name() {
    static const bool registered = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = recording_proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = TEXT("OrvalumeMessageOrder");
        return RegisterClassW(&wc) != 0;
    }();
    EXPECT_TRUE(registered);
    return TEXT("OrvalumeMessageOrder");
}

HWND create_window(DWORD style = WS_OVERLAPPEDWINDOW) {
    return CreateWindowExW(0, class_name(), TEXT("messages"), style, 40, 30, 320, 200, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

// Dispatches what is queued, without waiting.
void pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

// Drops whatever an earlier test left queued for this thread (a WM_QUIT too).
void drain() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
}

class Win32Messages : public ::testing::Test {
protected:
    void SetUp() override {
        orvalume::testing::use_test_backend();
        drain();
        seen().clear();
    }
    void TearDown() override {
        if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
        drain();
    }
    HWND hwnd_ = nullptr;
    Seen first_size_{};
};

}  // namespace

TEST_F(Win32Messages, CreationAndDestructionMessagesComeInWin32Order) {
    hwnd_ = create_window();
    ASSERT_NE(hwnd_, nullptr);
    // WM_GETMINMAXINFO asks for the limits before the window exists for its
    // procedure, WM_NCCREATE comes before WM_CREATE, and a window created
    // hidden hears of its size and place only when it is first shown.
    EXPECT_EQ(names(), (std::vector<std::string>{"GETMINMAXINFO", "NCCREATE", "CREATE"}));

    seen().clear();
    ShowWindow(hwnd_, SW_SHOW);
    const std::vector<std::string> shown = names();
    for (const Seen& m : seen())
        if (m.msg == WM_SIZE) first_size_ = m;
    ShowWindow(hwnd_, SW_HIDE);
    seen().clear();
    ShowWindow(hwnd_, SW_SHOW);
    const std::vector<std::string> again = names();
    EXPECT_EQ(shown, (std::vector<std::string>{"SHOWWINDOW", "SIZE", "MOVE"}));
    EXPECT_EQ(again, (std::vector<std::string>{"SHOWWINDOW"}));
    RECT client{};
    GetClientRect(hwnd_, &client);
    EXPECT_EQ(first_size_.wparam, static_cast<WPARAM>(SIZE_RESTORED));
    EXPECT_EQ(LOWORD(first_size_.lparam), client.right);
    EXPECT_EQ(HIWORD(first_size_.lparam), client.bottom);

    seen().clear();
    EXPECT_TRUE(DestroyWindow(hwnd_));
    // Both arrive inside DestroyWindow, WM_DESTROY first.
    EXPECT_EQ(names(), (std::vector<std::string>{"DESTROY", "NCDESTROY"}));
    EXPECT_FALSE(IsWindow(hwnd_));
    hwnd_ = nullptr;
}

TEST_F(Win32Messages, MinimiseReportsAnEmptyClientAndRestoreItsSize) {
    hwnd_ = create_window();
    ASSERT_NE(hwnd_, nullptr);
    ShowWindow(hwnd_, SW_SHOW);
    pump();
    RECT before{};
    GetClientRect(hwnd_, &before);

    seen().clear();
    ShowWindow(hwnd_, SW_MINIMIZE);
    pump();
    auto last_size = [] {
        Seen found{};
        for (const Seen& s : seen())
            if (s.msg == WM_SIZE) found = s;
        return found;
    };
    Seen minimised = last_size();
    ASSERT_EQ(minimised.msg, static_cast<UINT>(WM_SIZE));
    EXPECT_EQ(minimised.wparam, static_cast<WPARAM>(SIZE_MINIMIZED));
    EXPECT_EQ(minimised.lparam, 0);

    seen().clear();
    ShowWindow(hwnd_, SW_RESTORE);
    pump();
    Seen restored = last_size();
    ASSERT_EQ(restored.msg, static_cast<UINT>(WM_SIZE));
    EXPECT_EQ(restored.wparam, static_cast<WPARAM>(SIZE_RESTORED));
    EXPECT_EQ(LOWORD(restored.lparam), before.right);
    EXPECT_EQ(HIWORD(restored.lparam), before.bottom);
}

// SendMessageW from another thread waits until the window's own thread takes
// the message in its message loop, runs the procedure there and hands back
// its result; the sent message never shows as a queued one.
TEST_F(Win32Messages, SendMessageFromAnotherThreadRunsOnTheOwnerThread) {
    hwnd_ = create_window();
    ASSERT_NE(hwnd_, nullptr);
    seen().clear();
    const DWORD owner = GetCurrentThreadId();
    std::atomic<bool> returned{false};
    LRESULT answer = 0;
    std::thread sender([&] {
        answer = SendMessageW(hwnd_, WM_APP, 5, 0);
        returned = true;
    });
    // Not pumped yet: the sender must still be waiting.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(returned.load());
    EXPECT_TRUE(seen().empty());

    MSG msg;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    bool queued_app = false;
    while (!returned && std::chrono::steady_clock::now() < deadline) {
        // PeekMessage delivers the sent message to the procedure and reports
        // only queued messages.
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            queued_app = queued_app || msg.message == WM_APP;
            DispatchMessageW(&msg);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    sender.join();
    EXPECT_TRUE(returned.load());
    EXPECT_EQ(answer, kSentAnswer + 5);
    EXPECT_FALSE(queued_app);
    ASSERT_EQ(names(), std::vector<std::string>{"APP+0"});
    EXPECT_EQ(seen()[0].thread, owner);
}

// GetMessageW takes posted messages first; WM_PAINT only when nothing is
// posted, and WM_TIMER after WM_PAINT.
TEST_F(Win32Messages, PostedMessagesComeBeforePaintAndPaintBeforeTimer) {
    hwnd_ = create_window();
    ASSERT_NE(hwnd_, nullptr);
    ShowWindow(hwnd_, SW_SHOW);
    pump();
    seen().clear();

    SetTimer(hwnd_, 7, 10, nullptr);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));  // the timer is due
    InvalidateRect(hwnd_, nullptr, FALSE);
    PostMessageW(hwnd_, WM_APP + 1, 0, 0);
    PostMessageW(hwnd_, WM_APP + 2, 0, 0);

    MSG msg;
    while (std::count_if(seen().begin(), seen().end(), [](const Seen& s) { return s.msg == WM_TIMER; }) == 0 &&
           GetMessageW(&msg, nullptr, 0, 0) > 0)
        DispatchMessageW(&msg);
    EXPECT_EQ(names(), (std::vector<std::string>{"APP+1", "APP+2", "PAINT", "TIMER"}));
}

// WM_QUIT ends the loop only after every message posted before it and
// after it has been taken.
TEST_F(Win32Messages, QuitComesAfterTheOtherPostedMessages) {
    hwnd_ = create_window();
    ASSERT_NE(hwnd_, nullptr);
    seen().clear();
    PostMessageW(hwnd_, WM_APP + 1, 0, 0);
    PostQuitMessage(7);
    PostMessageW(hwnd_, WM_APP + 2, 0, 0);

    MSG msg;
    int got = 0;
    while ((got = GetMessageW(&msg, nullptr, 0, 0)) > 0) DispatchMessageW(&msg);
    EXPECT_EQ(got, 0);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 7u);
    EXPECT_EQ(names(), (std::vector<std::string>{"APP+1", "APP+2"}));
}
