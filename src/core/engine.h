// core/engine.h — the native side of one App run: a Window and a Renderer per
// declared window (same index as the App's window list), the frame callback
// that updates the App and paints a window, and the thread's message loop.
//
// Lives on the stack of App::run; its destruction closes every window still open.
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
    std::vector<std::unique_ptr<platform::Window>> windows_;
    std::vector<std::unique_ptr<graphics::Renderer>> renderers_;
    bool initialized_ = false;
};

}  // namespace orvalume::core
