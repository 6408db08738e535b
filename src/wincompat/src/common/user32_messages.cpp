// common/user32_messages.cpp — the per-thread message queue: retrieval
// (GetMessageW / PeekMessageW), dispatch, posting and sending.
//
// Retrieval order, as Win32 gives it: messages sent from other threads
// (handed to the window's procedure on this thread, also while this thread
// itself waits in a SendMessageW), posted messages and input in order,
// WM_QUIT, then the synthesised ones, lowest: WM_PAINT for an invalid visible
// window, WM_TIMER for a due timer. Before anything is synthesised the
// backend hands over the input it holds, so a window whose frames take longer
// than its timer still gets its clicks and keys after at most one frame. With
// nothing to return GetMessageW waits through the backend until the next
// timer deadline or a wake-up.
#include <algorithm>

#include "common/window_ops.h"
#include "wincompat/kernel32.h"
#include "wincompat/shell32.h"
#include "wincompat/user32.h"

namespace wincompat {

namespace {

constexpr auto kBroadcastTimeout = std::chrono::seconds(3);

bool matches(const MSG& m, HWND filter, UINT lo, UINT hi) {
    if (filter != nullptr && m.hwnd != filter) return false;
    if (lo == 0 && hi == 0) return true;
    return m.message >= lo && m.message <= hi;
}

bool is_down_message(UINT m) {
    return m == WM_KEYDOWN || m == WM_SYSKEYDOWN || m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN ||
           m == WM_MBUTTONDOWN;
}

void apply_key_state(ThreadQueue& q, const QueuedMessage& qm) {
    if (qm.input_vk <= 0 || qm.input_vk > 255) return;
    q.key_down[static_cast<std::size_t>(qm.input_vk)] = is_down_message(qm.msg.message) ? 1 : 0;
    auto pair = [&](int generic, int left, int right) {
        q.key_down[generic] = (q.key_down[left] || q.key_down[right]) ? 1 : 0;
    };
    pair(VK_SHIFT, VK_LSHIFT, VK_RSHIFT);
    pair(VK_CONTROL, VK_LCONTROL, VK_RCONTROL);
    pair(VK_MENU, VK_LMENU, VK_RMENU);
}

MSG make_msg(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
    MSG m{hwnd, message, w, l, GetTickCount(), {}};
    m.pt = backend().cursor_pos();
    return m;
}

// Answers messages other threads sent to this one: the window's own
// procedure runs here, on the window's thread, and its result goes back to
// the waiting sender.
void answer_sent(ThreadQueue& q, std::unique_lock<std::mutex>& lock) {
    auto& system = WindowSystem::get();
    while (!q.sent.empty()) {
        auto sent = q.sent.front();
        q.sent.pop_front();
        const bool alive = system.find(sent->hwnd) != nullptr;
        LRESULT result = 0;
        if (alive) {
            lock.unlock();
            result = call_window_proc(sent->hwnd, sent->message, sent->wparam, sent->lparam);
            lock.lock();
        }
        sent->result = result;
        sent->done = true;
        if (sent->sender) sent->sender->cv.notify_all();
    }
}

// The first posted message or input the filter lets through; true when
// `out` was filled.
bool take_posted(ThreadQueue& q, MSG& out, HWND filter, UINT lo, UINT hi, bool remove) {
    for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
        if (!matches(it->msg, filter, lo, hi)) continue;
        out = it->msg;
        apply_key_state(q, *it);
        if (remove) q.posted.erase(it);
        return true;
    }
    return false;
}

// WM_QUIT, then the messages made up when nothing else waits: WM_PAINT for
// an invalid window, WM_TIMER for the most overdue timer.
bool take_quit_or_synthesised(ThreadQueue& q, MSG& out, HWND filter, UINT lo, UINT hi, bool remove) {
    auto& system = WindowSystem::get();
    if (q.quit && matches(MSG{nullptr, WM_QUIT, 0, 0, 0, {}}, nullptr, lo, hi)) {
        out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q.quit_code), 0, GetTickCount(), {}};
        if (remove) q.quit = false;
        return true;
    }
    for (HWND hwnd : system.creation_order) {
        auto record = system.find(hwnd);
        // A hidden window has nothing on the screen to repaint.
        if (!record || record->thread_id != q.thread_id || !record->invalid || !record->visible) continue;
        MSG m{hwnd, WM_PAINT, 0, 0, GetTickCount(), {}};
        if (!matches(m, filter, lo, hi)) continue;
        out = m;  // stays until the window is validated (BeginPaint)
        return true;
    }
    const auto now = Clock::now();
    Timer* due = nullptr;
    for (auto& t : q.timers)
        if (t.due <= now && (!due || t.due < due->due) &&
            matches(MSG{t.hwnd, WM_TIMER, 0, 0, 0, {}}, filter, lo, hi))
            due = &t;
    if (due) {
        out = MSG{due->hwnd, WM_TIMER, due->id, reinterpret_cast<LPARAM>(due->proc), GetTickCount(), {}};
        if (remove) due->due = now + std::chrono::milliseconds(due->interval_ms);
        return true;
    }
    return false;
}

bool retrieve(MSG* msg, HWND filter, UINT lo, UINT hi, bool remove, bool wait) {
    auto q = this_thread_queue();
    auto& system = WindowSystem::get();
    std::unique_lock lock(system.mutex);
    for (;;) {
        answer_sent(*q, lock);
        MSG m{};
        bool found = take_posted(*q, m, filter, lo, hi, remove);
        if (!found) {
            // Input that has reached the backend goes before anything made up.
            lock.unlock();
            backend().read_input();
            lock.lock();
            answer_sent(*q, lock);
            found = take_posted(*q, m, filter, lo, hi, remove) ||
                    take_quit_or_synthesised(*q, m, filter, lo, hi, remove);
        }
        if (found) {
            if (msg) *msg = m;
            return true;
        }
        if (!wait) return false;
        // Only timers the filter lets through end the wait; one it leaves
        // out would be due on every pass.
        std::optional<Clock::time_point> deadline;
        for (const auto& t : q->timers)
            if (matches(MSG{t.hwnd, WM_TIMER, 0, 0, 0, {}}, filter, lo, hi) && (!deadline || t.due < *deadline))
                deadline = t.due;
        backend().wait(lock, q->cv, deadline);
        ++q->wakeups;
    }
}

// Queues `sent` on the window's thread and waits for the answer (or until
// `deadline`), answering messages sent to this thread meanwhile.
void send_and_wait(const std::shared_ptr<ThreadQueue>& self, std::vector<std::pair<DWORD, std::shared_ptr<SentMessage>>> sends,
                   std::optional<Clock::time_point> deadline) {
    auto& system = WindowSystem::get();
    std::unique_lock lock(system.mutex);
    for (auto& [thread, sent] : sends) {
        auto target = system.queue_of(thread);
        if (!target) {
            sent->done = true;
            continue;
        }
        target->sent.push_back(sent);
        target->cv.notify_all();
        backend().wake(thread);
    }
    for (;;) {
        answer_sent(*self, lock);
        const bool all_done = std::all_of(sends.begin(), sends.end(), [](auto& s) { return s.second->done; });
        if (all_done) return;
        if (deadline && Clock::now() >= *deadline) break;
        if (deadline)
            self->cv.wait_until(lock, *deadline);
        else
            self->cv.wait(lock);
    }
    // Timed out: withdraw what was not taken yet, so nobody answers later.
    for (auto& [thread, sent] : sends) {
        if (sent->done) continue;
        if (auto target = system.queue_of(thread)) {
            auto& pending = target->sent;
            pending.erase(std::remove(pending.begin(), pending.end(), sent), pending.end());
        }
    }
}

}  // namespace

void purge_posted(ThreadQueue& queue, HWND hwnd) {
    for (auto it = queue.posted.begin(); it != queue.posted.end();) {
        if (it->msg.hwnd == hwnd) {
            if (it->msg.message == WM_DROPFILES) free_drop(reinterpret_cast<HDROP>(it->msg.wParam));
            it = queue.posted.erase(it);
        } else {
            ++it;
        }
    }
}

long wait_wakeups() {
    auto q = this_thread_queue();
    std::lock_guard lock(WindowSystem::get().mutex);
    return q->wakeups;
}

}  // namespace wincompat

using namespace wincompat;

BOOL GetMessageW(LPMSG msg, HWND hwnd, UINT filter_min, UINT filter_max) {
    if (msg == nullptr) return -1;
    retrieve(msg, hwnd, filter_min, filter_max, true, true);
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessageW(LPMSG msg, HWND hwnd, UINT filter_min, UINT filter_max, UINT remove) {
    return retrieve(msg, hwnd, filter_min, filter_max, (remove & PM_REMOVE) != 0, false) ? TRUE : FALSE;
}

BOOL TranslateMessage(const MSG* msg) {
    // Backends post WM_CHAR themselves (from the native text input), so
    // there is nothing to translate; report key messages as handled.
    if (msg == nullptr) return FALSE;
    return (msg->message >= WM_KEYDOWN && msg->message <= WM_SYSCHAR) ? TRUE : FALSE;
}

LRESULT DispatchMessageW(const MSG* msg) {
    if (msg == nullptr) return 0;
    if (msg->message == WM_TIMER && msg->lParam != 0) {
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        proc(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
        return 0;
    }
    if (msg->hwnd == nullptr) return 0;
    {
        auto& system = WindowSystem::get();
        std::lock_guard lock(system.mutex);
        auto record = system.find(msg->hwnd);
        if (!record || record->thread_id != GetCurrentThreadId()) return 0;
    }
    if (msg->message == kInternalResize) {
        apply_user_resize(msg->hwnd, LOWORD(msg->lParam), HIWORD(msg->lParam), static_cast<UINT>(msg->wParam));
        return 0;
    }
    return call_window_proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    auto& system = WindowSystem::get();
    if (hwnd == nullptr) {
        auto q = this_thread_queue();
        std::lock_guard lock(system.mutex);
        return system.post_locked(q->thread_id, QueuedMessage{make_msg(nullptr, message, wparam, lparam), 0});
    }
    std::lock_guard lock(system.mutex);
    if (hwnd == HWND_BROADCAST) {
        for (HWND h : system.creation_order)
            if (auto r = system.find(h)) system.post_locked(r->thread_id, QueuedMessage{make_msg(h, message, wparam, lparam), 0});
        return TRUE;
    }
    auto record = system.find(hwnd);
    if (!record) return FALSE;
    return system.post_locked(record->thread_id, QueuedMessage{make_msg(hwnd, message, wparam, lparam), 0});
}

BOOL PostThreadMessageW(DWORD thread_id, UINT message, WPARAM wparam, LPARAM lparam) {
    auto& system = WindowSystem::get();
    std::lock_guard lock(system.mutex);
    return system.post_locked(thread_id, QueuedMessage{make_msg(nullptr, message, wparam, lparam), 0});
}

void PostQuitMessage(int exit_code) {
    auto q = this_thread_queue();
    std::lock_guard lock(WindowSystem::get().mutex);
    q->quit = true;
    q->quit_code = exit_code;
    q->cv.notify_all();
}

namespace {

// Sends to one window or, with HWND_BROADCAST, to every top-level window:
// the caller's own windows directly, the others through their threads'
// queues, waiting at most `limit` for those when one is given. `answered`
// is false when a target did not answer in time or did not exist.
LRESULT send_message(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam,
                     std::optional<Clock::duration> limit, bool& answered) {
    auto self = this_thread_queue();
    auto& system = WindowSystem::get();
    std::vector<HWND> local;
    std::vector<std::pair<DWORD, std::shared_ptr<SentMessage>>> remote;
    answered = true;
    {
        std::lock_guard lock(system.mutex);
        std::vector<HWND> targets;
        if (hwnd == HWND_BROADCAST)
            targets = system.creation_order;
        else
            targets.push_back(hwnd);
        for (HWND h : targets) {
            auto record = system.find(h);
            if (!record) {
                answered = false;
                continue;
            }
            if (record->thread_id == self->thread_id) {
                local.push_back(h);
            } else {
                auto sent = std::make_shared<SentMessage>();
                *sent = SentMessage{h, message, wparam, lparam, 0, false, self};
                remote.emplace_back(record->thread_id, sent);
            }
        }
    }
    LRESULT result = 0;
    for (HWND h : local) result = call_window_proc(h, message, wparam, lparam);
    if (!remote.empty()) {
        std::optional<Clock::time_point> deadline;
        if (limit) deadline = Clock::now() + *limit;
        send_and_wait(self, remote, deadline);
        for (auto& [thread, sent] : remote) answered = answered && sent->done;
        if (hwnd != HWND_BROADCAST) result = remote.front().second->result;
    }
    return hwnd == HWND_BROADCAST ? 0 : result;
}

}  // namespace

LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    // A broadcast must not hang on a thread that does not pump messages.
    std::optional<Clock::duration> limit;
    if (hwnd == HWND_BROADCAST) limit = kBroadcastTimeout;
    bool answered = true;
    return send_message(hwnd, message, wparam, lparam, limit, answered);
}

LRESULT SendMessageTimeoutW(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, UINT /*flags*/,
                            UINT timeout_ms, PDWORD_PTR result) {
    bool answered = true;
    const LRESULT answer =
        send_message(hwnd, message, wparam, lparam, std::chrono::milliseconds(timeout_ms), answered);
    if (hwnd == HWND_BROADCAST) return TRUE;
    if (!answered) return 0;
    if (result) *result = static_cast<DWORD_PTR>(answer);
    return TRUE;
}

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse_ms, TIMERPROC proc) {
    auto& system = WindowSystem::get();
    std::shared_ptr<ThreadQueue> q;
    if (hwnd == nullptr) q = this_thread_queue();
    std::lock_guard lock(system.mutex);
    if (hwnd != nullptr) {
        auto record = system.find(hwnd);
        if (!record) return 0;
        q = system.queue_of(record->thread_id);
        if (!q) return 0;
    } else {
        id = ++q->next_thread_timer_id;  // thread timers get a fresh id
    }
    elapse_ms = std::max<UINT>(elapse_ms, 1);
    Timer timer{hwnd, id, elapse_ms, proc, Clock::now() + std::chrono::milliseconds(elapse_ms)};
    auto it = std::find_if(q->timers.begin(), q->timers.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it != q->timers.end())
        *it = timer;  // an id reused replaces the timer
    else
        q->timers.push_back(timer);
    q->cv.notify_all();
    backend().wake(q->thread_id);
    return hwnd == nullptr ? id : (id == 0 ? 1 : id);
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    auto& system = WindowSystem::get();
    std::lock_guard lock(system.mutex);
    for (auto& [thread, q] : system.queues) {
        auto& timers = q->timers;
        auto it = std::find_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
        if (it != timers.end()) {
            timers.erase(it);
            return TRUE;
        }
    }
    return FALSE;
}
