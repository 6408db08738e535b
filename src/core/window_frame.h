// core/window_frame.h — the frame of one window, as its paint message runs
// it: the App's update (at most one per 0.5 ms for all windows of a run),
// then the paint of the window's tree through its renderer.
#pragma once

#include <cstddef>

namespace orvalume::platform {
class Window;
}
namespace orvalume::graphics {
class Renderer;
}

namespace orvalume::core {

class App;
class FrameClock;

// One frame of window `index`, painted into `hdc` (the paint DC; null when
// the window has none, as while it is minimised). A window without a
// client area only updates. What the window reports lost (its pixels, the
// fonts) makes the renderer copy, or draw, this frame whatever it repeats.
// When the update had to wait for the 0.5 ms rule while posted tasks wait,
// the window is asked for another frame soon.
void run_window_frame(App& app, graphics::Renderer& renderer, platform::Window& window, FrameClock& clock,
                      std::size_t index, void* hdc);

}  // namespace orvalume::core
