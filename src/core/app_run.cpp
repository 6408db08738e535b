// app_run.cpp — App::run: building every window's tree and handing over to
// the Engine for the native windows and the message loop.
#include <stdexcept>

#include "core/app.h"
#include "core/engine.h"

namespace orvalume::core {

int App::run() {
    // A second run entered from a callback of this one would rebuild the trees
    // under the running handlers and open a loop inside the loop.
    if (running_) throw std::runtime_error("App.run() is already running");
    running_ = true;
    struct EndRun {
        bool& running;
        ~EndRun() { running = false; }
    } end_run{running_};

    make_current();
    // The count is read again before each window: a build function may append
    // windows, which are then built in the same pass.
    for (std::size_t i = 0; i < windows_.size(); ++i) build_window(i);

    Engine engine;
    return engine.run(*this);
}

}  // namespace orvalume::core
