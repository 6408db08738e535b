// core/app.h — the application object: window declarations, theme, layout,
// animations, background tasks, tray settings, timers, posted tasks and
// shortcuts of one program, and the handlers through which a run drives them.
//
// Map of the implementation:
//   app.cpp         construction, window and tray declarations, theme, the
//                   thread's current App, building windows, attaching widgets,
//                   destruction
//   app_update.cpp  timers, posted tasks, animations and the frame update
//   app_input.cpp   input routing, keyboard focus, shortcuts, resize, render
//   app_run.cpp     App::run and the message-wait hook
//   (background tasks: run_async in app_update.cpp, AsyncExecutor in async/;
//   the registry of live Apps behind current(): current_app.cpp)
//
// Threads: everything but post() (and the destructor) runs on the UI thread,
// serialised by the caller (the Python layer's interpreter lock).
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "async/async_executor.h"
#include "core/timer.h"
#include "core/tray_config.h"
#include "core/window_spec.h"
#include "layout/flex_layout.h"
#include "platform/win32_api.h"
#include "widgets/animator.h"
#include "widgets/style.h"
#include "widgets/widget_tree.h"

namespace orvalume::widgets {
class Widget;
class Container;
}  // namespace orvalume::widgets

namespace orvalume::graphics {
class Renderer;
}

namespace orvalume::core {

class App {
public:
    // Wraps the blocking wait for the next window message during a run: it is
    // called with the wait itself (GetMessageW on the thread's queue) and must
    // call it exactly once and return its result. The Python layer installs
    // one that releases the interpreter lock for the call and takes it back.
    using MessageWait = std::function<BOOL(const std::function<BOOL()>& wait)>;

    App();
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // ---- window 0 declarations (no effect on windows already open) --------
    void set_window_builder(std::function<void()> build);
    void set_title(const std::string& title);
    void set_size(int width, int height);
    void set_fullscreen(bool on);
    void set_icon(const std::string& path);
    void set_min_size(int width, int height);
    void set_max_size(int width, int height);

    // Theme preset for every window's root and every widget attached later.
    void set_theme(bool dark);
    const widgets::Style& theme() const { return theme_; }

    // Appends a window declaration; returns its index (the window id).
    int add_window(const std::string& title, int width, int height, std::function<void()> build);
    void push_window(WindowSpec&& spec);
    std::size_t window_count() const { return windows_.size(); }
    // Window `i`, or window 0 when `i` is not below the window count.
    WindowSpec& window_spec(std::size_t i);

    // ---- tray --------------------------------------------------------------
    void enable_tray(const std::string& icon_path, const std::string& tooltip,
                     std::function<void()> on_click);
    void disable_tray();
    bool tray_enabled() const { return tray_.enabled; }
    const std::string& tray_icon_path() const { return tray_.icon_path; }
    const std::string& tray_tooltip() const { return tray_.tooltip; }
    void on_tray_click();

    // ---- building ----------------------------------------------------------
    // The App whose run last started on this thread; null when none, and never
    // an App that has been destroyed (on this thread or any other). To use it,
    // hold it (CurrentApp::hold): another thread may be destroying it.
    static App* current();
    void build_window(std::size_t i);
    // Gives `widget` the theme (a Tabs also for the pages it makes later)
    // and attaches it to `parent`, or to the window being built, or to
    // window 0's root. Returns the widget.
    std::shared_ptr<widgets::Widget> add_widget(std::shared_ptr<widgets::Widget> widget,
                                                std::shared_ptr<widgets::Widget> parent);

    // ---- frame update --------------------------------------------------------
    int set_interval(double seconds, std::function<void()> callback);
    int set_timeout(double seconds, std::function<void()> callback);
    void clear_timer(int id);
    // The timers in creation order (cleared ones are dropped from the list
    // here first).
    const std::vector<Timer>& timers();
    // Callable from any thread: runs `task` on the UI thread at the next
    // update, and asks the run (through the post wake) for that update now.
    void post(std::function<void()> task);
    // What a post calls to have the next update come at once (the Engine
    // sets it for the time of a run; empty: nothing). Called on the posting
    // thread, at most once between two updates; any thread may set it.
    void set_post_wake(std::function<void()> wake);
    // True while a post waits for an update that has not begun.
    bool posted_tasks_waiting() const { return wake_requested_.load(); }
    void animate(const std::shared_ptr<widgets::Widget>& widget, const std::string& property,
                 double to, double duration, bool smooth);
    const widgets::Animator& animator() const { return animator_; }
    void update(double dt);

    // ---- input (window index: out-of-range selects window 0) -----------------
    void on_mouse_move(int x, int y, std::size_t window);
    void on_mouse_button(int x, int y, bool down, std::size_t window);
    void on_mouse_wheel(int x, int y, int delta, std::size_t window);
    void on_key_down(int vk, std::size_t window);
    void on_char(unsigned int ch, std::size_t window);
    void on_drop_files(int x, int y, std::vector<std::string> paths, std::size_t window);
    void on_resize(int width, int height, std::size_t window);
    void render(graphics::Renderer& renderer, std::size_t window);
    void on_shortcut(std::string combo, std::function<void()> handler);

    // ---- the run -------------------------------------------------------------
    // Builds every window, opens them and runs the message loop on the calling
    // thread; returns the loop's exit code (-1: the windows could not be opened)
    // or rethrows the first error a callback raised. Throws std::runtime_error
    // when called while this App's run is already in progress.
    int run();
    bool is_running() const { return running_; }
    void set_message_wait(MessageWait wait) { message_wait_ = std::move(wait); }
    const MessageWait& message_wait() const { return message_wait_; }

    // ---- background tasks -------------------------------------------------------
    // Runs `task` on a new thread; when it returns normally, posts `on_done`.
    void run_async(std::function<void()> task, std::function<void()> on_done);

private:
    void make_current();
    void move_focus(std::size_t window, bool backwards);
    // The window's focused widget, when input can reach it; one that it
    // cannot reach (its tab page is inactive) loses the focus here.
    std::shared_ptr<widgets::Widget> reachable_focus(std::size_t window);
    // Drops the cleared timers left in timers_; the others keep their order.
    void drop_cleared_timers();

    std::vector<WindowSpec> windows_;
    std::shared_ptr<widgets::Container> build_container_;
    layout::FlexLayout layout_;
    widgets::Style theme_;
    widgets::Animator animator_;
    async::AsyncExecutor executor_;
    TrayConfig tray_;
    int next_timer_id_ = 1;
    // In creation order, hence in ascending id order. A cleared timer stays
    // (flagged, its callback gone) until the next update or until cleared
    // ones make up half of the list, so that clearing moves nothing.
    std::vector<Timer> timers_;
    std::size_t cleared_timers_ = 0;
    // The due callbacks of an update, kept between updates for its room.
    std::vector<std::function<void()>> due_spare_;
    std::mutex posted_mutex_;
    std::vector<std::function<void()>> posted_tasks_;
    // The list a taken posted-task list is swapped with: empty, but with the
    // room of an earlier one.
    std::vector<std::function<void()>> posted_spare_;
    // Set by a post until the next update begins; only the post that sets
    // it calls the wake.
    std::atomic<bool> wake_requested_{false};
    std::mutex wake_mutex_;  // guards post_wake_ and its calls
    std::function<void()> post_wake_;
    std::unordered_map<std::string, std::function<void()>> shortcuts_;
    MessageWait message_wait_;
    // The paint walk's stacks, kept from frame to frame.
    widgets::TreeWalkRoom paint_room_;
    bool running_ = false;
};

// Writes the animated (or current) x, y, width and height into every widget of
// the tree, pre-order.
void apply_animations(const std::shared_ptr<widgets::Widget>& widget, widgets::Animator& animator);

}  // namespace orvalume::core
