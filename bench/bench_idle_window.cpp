// bench/bench_idle_window.cpp — what one idle window costs: a window with
// its 16 ms frame timer and a near-empty paint (clear plus one rectangle)
// runs its loop for about three seconds; printed are the process CPU time
// per second of wall time and the frames painted per second.
//
// Runs on the headless backend unless a display is available.
#include <cstdio>
#include <cstdlib>

#include "bench_support.h"
#include "wincompat/testctl.h"

namespace {

constexpr UINT kRunMs = 3000;

}  // namespace

int main() {
    if (!std::getenv("DISPLAY")) wct_use_headless();

    orvalume::core::WindowSpec spec;
    spec.title = "idle window";
    bench::PaintedWindow window;
    const bool opened = window.open(spec, [](orvalume::graphics::Renderer& renderer) {
        renderer.fill_round_rect(10, 10, 100, 40, {90, 140, 255, 255}, 8);
    });
    if (!opened) {
        std::fprintf(stderr, "bench_idle_window: the window could not be created\n");
        return 1;
    }

    const long frames_start = window.frames();
    const bench::Run run = bench::run_loop_for(window.hwnd(), kRunMs);
    const double wall = run.wall;
    const double cpu = run.cpu;

    std::printf("backend: %s, client %dx%d\n", wct_is_headless() ? "headless" : "display", spec.width, spec.height);
    std::printf("wall %.3f s, cpu %.3f s\n", wall, cpu);
    std::printf("cpu per wall second: %.1f ms\n", 1000.0 * cpu / wall);
    std::printf("frames per second: %.1f\n", static_cast<double>(window.frames() - frames_start) / wall);
    return 0;
}
