// common/window_system.h — the state the window side shares between threads:
// window classes, window records, per-thread message queues, all guarded by
// one lock (the "window-system lock").
//
// Map: QueuedMessage, SentMessage, Timer, ThreadQueue, WindowClass,
// WindowRecord, WindowSystem (the registry), this_thread_queue().
#pragma once

#include <array>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "common/backend.h"
#include "common/shared.h"
#include "wincompat/user32.h"

namespace wincompat {

// Private messages posted by the window side and handled by DispatchMessageW.
// They sit in the registered-message range, which programs never hard-code.
inline constexpr UINT kInternalResize = 0xC0F0;  // wparam = SIZE_* kind, lparam = MAKELPARAM(w, h)

struct QueuedMessage {
    MSG msg{};
    int input_vk = 0;  // the key or button whose state the message changes (0: none)
};

// A message sent from another thread; the sender waits for `done`.
struct ThreadQueue;

struct SentMessage {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wparam = 0;
    LPARAM lparam = 0;
    LRESULT result = 0;
    bool done = false;
    std::shared_ptr<ThreadQueue> sender;  // notified (its cv) when done
};

struct Timer {
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    UINT interval_ms = 0;
    TIMERPROC proc = nullptr;
    Clock::time_point due{};
};

struct ThreadQueue {
    DWORD thread_id = 0;
    std::deque<QueuedMessage> posted;
    std::deque<std::shared_ptr<SentMessage>> sent;
    std::vector<Timer> timers;
    bool quit = false;
    int quit_code = 0;
    std::array<BYTE, 256> key_down{};  // as of the last input message retrieved
    std::condition_variable cv;
    long wakeups = 0;  // times the wait returned (for the idle-wait test)
    UINT_PTR next_thread_timer_id = 0x7FFF;
};

struct WindowClass {
    std::u16string name;
    WNDPROC proc = nullptr;
    HCURSOR cursor = nullptr;
    HICON icon = nullptr;
};

struct WindowRecord {
    HWND hwnd = nullptr;
    DWORD thread_id = 0;
    WNDPROC proc = nullptr;
    std::u16string class_name;
    std::u16string title;
    DWORD style = 0;
    DWORD ex_style = 0;
    LONG_PTR user_data = 0;
    int x = 0, y = 0;            // outer position on the screen
    int outer_w = 0, outer_h = 0;
    int client_w = 0, client_h = 0;
    bool visible = false;
    bool shown_once = false;  // a window created hidden hears of its size and place at its first show
    bool minimized = false;
    bool fullscreen = false;
    bool accepts_drops = false;
    bool destroying = false;
    HICON icon_big = nullptr;
    HICON icon_small = nullptr;
    bool invalid = false;
    RECT update{};
    // Some part of the invalid region asks for its background erased: the
    // window system invalidated it (creation, resizing, exposure), or a
    // caller passed bErase. BeginPaint then sends WM_ERASEBKGND.
    bool erase = false;
    // Limits the window procedure last answered to WM_GETMINMAXINFO (outer size).
    int min_track_w = 0, min_track_h = 0, max_track_w = 0, max_track_h = 0;
    std::shared_ptr<WindowSurface> surface = std::make_shared<WindowSurface>();
    long present_count = 0;
};

class WindowSystem {
public:
    static WindowSystem& get();

    std::mutex mutex;
    std::vector<WindowClass> classes;
    std::map<HWND, std::shared_ptr<WindowRecord>> windows;
    std::vector<HWND> creation_order;  // live top-level windows
    std::map<DWORD, std::shared_ptr<ThreadQueue>> queues;
    ULONG_PTR next_handle = 0x100000;

    // Callers hold `mutex`.
    std::shared_ptr<WindowRecord> find(HWND hwnd) const;
    std::shared_ptr<ThreadQueue> queue_of(DWORD thread_id) const;
    // Posts and wakes the queue's thread; false when the thread has no queue.
    bool post_locked(DWORD thread_id, const QueuedMessage& message);
};

// The calling thread's queue, created on first use and dropped at thread exit.
std::shared_ptr<ThreadQueue> this_thread_queue();
// How often the calling thread's message wait has returned.
long wait_wakeups();

// Client size from an outer size for a style, and the reverse (same frame
// numbers as AdjustWindowRect).
void frame_insets(DWORD style, RECT& insets);

// The largest outer width and height of a window, whatever the program or
// its size limits ask for: far beyond any screen, and small enough that a
// window's pixels always fit in memory.
inline constexpr int kMaxWindowSide = 16384;

}  // namespace wincompat
