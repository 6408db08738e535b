// common/window_system.cpp — the registry of windows and thread queues.
#include "common/window_system.h"

#include <algorithm>

#include "common/window_ops.h"

#include "wincompat/kernel32.h"

namespace wincompat {

// A function-local static, built once on first use, even when first use comes from several threads
// at once.
WindowSystem& WindowSystem::get() {
    static WindowSystem system;
    return system;
}

// Returns null for an unknown handle. The shared pointer keeps a record alive for the caller even
// if the window is erased meanwhile.
std::shared_ptr<WindowRecord> WindowSystem::find(HWND hwnd) const {
    auto it = windows.find(hwnd);
    return it == windows.end() ? nullptr : it->second;
}

std::shared_ptr<ThreadQueue> WindowSystem::queue_of(DWORD thread_id) const {
    auto it = queues.find(thread_id);
    return it == queues.end() ? nullptr : it->second;
}

// Both the queue's condition variable and the backend are woken, so the thread is reached whether
// it waits on its queue or inside the native event wait.
bool WindowSystem::post_locked(DWORD thread_id, const QueuedMessage& message) {
    auto queue = queue_of(thread_id);
    if (!queue) return false;
    queue->posted.push_back(message);
    queue->cv.notify_all();
    backend().wake(thread_id);
    return true;
}

namespace {

// Removes the thread's queue when the thread ends: senders still waiting on
// it get 0 rather than waiting forever, and windows the thread left behind
// go with it (without messages: there is no thread left to run them).
struct QueueHolder {
    std::shared_ptr<ThreadQueue> queue;
    // Runs when the thread's thread-local holder is destroyed at thread exit. A thread that never
    // asked for its queue has nothing to clean up.
    ~QueueHolder() {
        if (!queue) return;
        auto& system = WindowSystem::get();
        std::vector<HWND> orphans;
        {
            std::lock_guard lock(system.mutex);
            for (auto& sent : queue->sent) {
                // Pending senders are released with whatever result each message already holds. No
                // window procedure runs for them.
                sent->done = true;
                if (sent->sender) sent->sender->cv.notify_all();
            }
            for (auto& [hwnd, record] : system.windows)
                if (record->thread_id == queue->thread_id) orphans.push_back(hwnd);
            // Orphans are gathered first and erased afterwards, because erasing from the map while
            // walking it would break the iteration.
            for (HWND hwnd : orphans) {
                system.windows.erase(hwnd);
                auto& order = system.creation_order;
                order.erase(std::remove(order.begin(), order.end(), hwnd), order.end());
            }
            // A posted WM_DROPFILES owns its drop handle in wParam, so the handle is freed here
            // because no thread will ever call DragFinish for it.
            for (auto& posted : queue->posted)
                if (posted.msg.message == WM_DROPFILES) free_drop(reinterpret_cast<HDROP>(posted.msg.wParam));
            system.queues.erase(queue->thread_id);
        }
        // Native windows are destroyed after the lock is released, so backend calls never run
        // under the window-system lock.
        for (HWND hwnd : orphans) backend().destroy_window(hwnd);
    }
};

}  // namespace

std::shared_ptr<ThreadQueue> this_thread_queue() {
    thread_local QueueHolder holder;
    // The queue is made and registered once per thread, keyed by its thread id, and the holder
    // ties its removal to the thread's exit.
    if (!holder.queue) {
        auto queue = std::make_shared<ThreadQueue>();
        queue->thread_id = GetCurrentThreadId();
        auto& system = WindowSystem::get();
        std::lock_guard lock(system.mutex);
        system.queues[queue->thread_id] = queue;
        holder.queue = queue;
    }
    return holder.queue;
}

void frame_insets(DWORD style, RECT& insets) {
    int border = 0;
    // WS_THICKFRAME takes precedence and gives a border of 8; otherwise any caption or border bit
    // gives 3. A style with only WS_BORDER has insets of 3 on every side.
    if (style & WS_THICKFRAME)
        border = 8;
    else if ((style & WS_CAPTION) || (style & WS_BORDER))
        border = 3;
    // WS_CAPTION is two style bits, and a caption row of 23 is added only when both are set.
    const int caption = (style & WS_CAPTION) == WS_CAPTION ? 23 : 0;
    insets = RECT{border, border + caption, border, border};
}

}  // namespace wincompat
