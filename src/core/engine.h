// core/engine.h — the native side of one App run: a Window and a Renderer per
// declared window (same index as the App's window list), the frame callback
// that updates the App and paints a window, and the thread's message loop.
//
// Lives on the stack of App::run; its destruction closes every window still open.
//
// A run ends on its own account: when its last window is gone, one of its
// windows keeps an error, or its tray's "Exit" was chosen (or a quit message
// reaches its loop). Runs of other Apps, on other threads or nested in a
// callback of this one, end on theirs.
#pragma once

#include <memory>
#include <vector>

namespace orvalume::platform {
class Window;
}
namespace orvalume::graphics {
class Renderer;
}

namespace orvalume::core {

class App;

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Opens every declared window (hidden) with its renderer and the tray
    // icon on window 0. False when a window or renderer could not start; the
    // pairs made before stay until shutdown.
    bool initialize(App& app);
    // Initialises when needed, connects the windows to the App, shows them
    // and runs the message loop. Returns the exit code (0 after the last
    // window closed, -1 when the windows could not be opened or the loop
    // failed), or rethrows the first error a callback raised once every
    // window is closed.
    int run(App& app);
    // Deletes every renderer, then destroys and deletes every window.
    void shutdown();

private:
    // True once this run is over: no window left, an error kept, or "Exit".
    bool ended() const;
    // `handler`, skipped once the run is over: after an error nothing more
    // of the program runs.
    template <typename Handler>
    auto while_running(Handler handler) const;
    // Removes the quit messages this run left on the thread, so that they
    // cannot end an enclosing run or the thread's next one.
    static void discard_quit_messages();

    std::vector<std::unique_ptr<platform::Window>> windows_;
    std::vector<std::unique_ptr<graphics::Renderer>> renderers_;
    bool initialized_ = false;
};

}  // namespace orvalume::core
