// core/window_frame.cpp — the frame callback of a window.
#include "core/window_frame.h"

#include <optional>

#include "core/app.h"
#include "core/clock.h"
#include "core/frame_clock.h"
#include "graphics/color.h"
#include "graphics/renderer.h"
#include "platform/window.h"

namespace orvalume::core {

void run_window_frame(App& app, graphics::Renderer& renderer, platform::Window& window, FrameClock& clock,
                      std::size_t index, void* hdc) {
    // The update runs outside the clock's lock.
    if (const std::optional<double> dt = clock.advance(now_seconds())) {
        app.update(*dt);
    } else if (app.posted_tasks_waiting()) {
        window.request_frame_soon();
    }
    renderer.begin_frame(hdc);
    // Minimised: nothing shows, so nothing is painted.
    if (!renderer.in_frame()) return;
    if (window.take_lost_pixels()) renderer.invalidate_window();
    if (window.take_font_change()) renderer.invalidate_drawing();
    renderer.clear(graphics::Color{24, 24, 28, 255});
    app.render(renderer, index);
    renderer.end_frame();
}

}  // namespace orvalume::core
