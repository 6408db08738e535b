// core/engine.cpp — opening the windows of a run, the frame callback, the
// message loop, and closing everything afterwards.
#include "core/engine.h"

#include <exception>
#include <optional>
#include <utility>

#include "core/app.h"
#include "core/clock.h"
#include "core/frame_clock.h"
#include "core/window_frame.h"
#include "graphics/renderer.h"
#include "platform/win32_api.h"
#include "platform/window.h"

namespace orvalume::core {

namespace {

// The next message of the thread. One that is already queued is taken at
// once; only when there is none does the call wait, through the run's copy of
// the App's hook (which lets the Python layer release its interpreter lock
// while the thread sleeps, and only then).
BOOL next_message(const App::MessageWait& hook, MSG& msg) {
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) return msg.message == WM_QUIT ? FALSE : TRUE;
    auto wait = [&msg]() -> BOOL { return GetMessageW(&msg, nullptr, 0, 0); };
    return hook ? hook(wait) : wait();
}

}  // namespace

Engine::Engine() = default;

Engine::~Engine() { shutdown(); }

bool Engine::ended() const {
    bool open = false;
    for (const auto& window : windows_) {
        if (window->has_exception() || window->exit_chosen()) return true;
        open = open || window->hwnd() != nullptr;
    }
    return !open;
}

template <typename Handler>
auto Engine::while_running(Handler handler) const {
    return [this, handler = std::move(handler)](auto&&... args) {
        if (!ended()) handler(std::forward<decltype(args)>(args)...);
    };
}

bool Engine::initialize(App& app) {
    shutdown();
    const std::size_t count = app.window_count();
    windows_.reserve(count > 0 ? count : 1);
    renderers_.reserve(count > 0 ? count : 1);
    for (std::size_t i = 0; i < count; ++i) {
        auto window = std::make_unique<platform::Window>();
        if (!window->create(app.window_spec(i))) return false;
        auto renderer = std::make_unique<graphics::Renderer>();
        if (!renderer->initialize(window->hwnd())) return false;  // both deleted here
        windows_.push_back(std::move(window));
        renderers_.push_back(std::move(renderer));
    }
    if (!windows_.empty() && app.tray_enabled()) {
        App* owner = &app;
        windows_[0]->enable_tray(app.tray_icon_path(), app.tray_tooltip(),
                                 while_running([owner] { owner->on_tray_click(); }));
    }
    initialized_ = true;
    return true;
}

int Engine::run(App& app) {
    // A quit message left by the windows of an earlier run on this thread
    // (closed after their loop had ended) would end this loop at once.
    discard_quit_messages();

    if (!initialized_ && !initialize(app)) {
        shutdown();
        discard_quit_messages();
        return -1;
    }

    // One clock for every window of this run, referred to by the paint callbacks.
    FrameClock clock(now_seconds());
    // Whatever leaves this function, the windows (whose callbacks refer to
    // the clock) are closed before the clock goes.
    struct CloseWindows {
        Engine& engine;
        App& app;
        ~CloseWindows() {
            app.set_post_wake(nullptr);
            engine.shutdown();
            discard_quit_messages();
        }
    } close_windows{*this, app};
    App* owner = &app;
    for (std::size_t i = 0; i < windows_.size(); ++i) {
        platform::Window& window = *windows_[i];
        graphics::Renderer* renderer = renderers_[i].get();
        platform::Window* painted = &window;
        window.set_on_paint(while_running([owner, renderer, painted, &clock, i](void* hdc) {
            run_window_frame(*owner, *renderer, *painted, clock, i, hdc);
        }));
        window.set_on_mouse_button(
            while_running([owner, i](int x, int y, bool down) { owner->on_mouse_button(x, y, down, i); }));
        window.set_on_mouse_move(while_running([owner, i](int x, int y) { owner->on_mouse_move(x, y, i); }));
        window.set_on_mouse_wheel(
            while_running([owner, i](int x, int y, int delta) { owner->on_mouse_wheel(x, y, delta, i); }));
        window.set_on_key_down(while_running([owner, i](int vk) { owner->on_key_down(vk, i); }));
        window.set_on_char(while_running([owner, i](unsigned int ch) { owner->on_char(ch, i); }));
        window.set_on_drop_files(while_running([owner, i](int x, int y, std::vector<std::string> paths) {
            owner->on_drop_files(x, y, std::move(paths), i);
        }));
        window.set_on_resize(
            while_running([owner, i](int width, int height) { owner->on_resize(width, height, i); }));
    }
    // A window may have changed its size while it was created, before it had
    // a resize callback (a fullscreen window covers its monitor): its tree is
    // laid out at the real client size before the first frame.
    for (std::size_t i = 0; i < windows_.size(); ++i) {
        const SIZE client = windows_[i]->client_size();
        const WindowSpec& spec = app.window_spec(i);
        if (client.cx != spec.width || client.cy != spec.height) app.on_resize(client.cx, client.cy, i);
    }
    // A task posted from any thread asks for a frame at once, so that its
    // update need not wait for the next tick: the first window still open
    // takes the request.
    std::vector<HWND> wake_targets;
    for (const auto& window : windows_) wake_targets.push_back(window->hwnd());
    app.set_post_wake([wake_targets = std::move(wake_targets)] {
        for (HWND hwnd : wake_targets) {
            if (platform::Window::post_frame_request(hwnd)) return;
        }
    });
    for (auto& window : windows_) window->show();

    // Copied once: the App's hook may be replaced while this loop waits in it
    // (another thread holding the interpreter lock meanwhile).
    const App::MessageWait hook = app.message_wait();
    int exit_code = 0;
    MSG msg{};
    // The run's own state ends it, checked after every message: a quit
    // message stands for the whole thread and may be meant for another run.
    // One that reaches this loop ends it all the same, as on any Win32 loop
    // (an error or "Exit" of an enclosing run thus ends the runs inside it).
    while (!ended()) {
        const BOOL result = next_message(hook, msg);
        if (result == 0) {
            exit_code = static_cast<int>(msg.wParam);
            break;
        }
        if (result == -1) {
            exit_code = -1;
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }

    std::exception_ptr error;
    for (auto& window : windows_) {
        std::exception_ptr kept = window->take_exception();
        if (kept && !error) error = kept;
    }
    // The first kept error leaves the run only after every window is closed.
    shutdown();
    discard_quit_messages();
    if (error) std::rethrow_exception(error);
    return exit_code;
}

void Engine::discard_quit_messages() {
    MSG msg{};
    while (PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

void Engine::shutdown() {
    for (auto& renderer : renderers_) renderer.reset();
    renderers_.clear();
    for (auto& window : windows_) window->destroy();
    for (auto& window : windows_) window.reset();
    windows_.clear();
    initialized_ = false;
}

}  // namespace orvalume::core
