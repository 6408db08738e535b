// bench/bench_idle_window.cpp — what one idle window costs: a window with
// its 16 ms frame timer and a near-empty paint (clear plus one rectangle)
// runs its loop for about three seconds; printed are the process CPU time
// per second of wall time and the frames painted per second.
//
// Runs on the headless backend unless a display is available.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "core/window_spec.h"
#include "graphics/renderer.h"
#include "platform/window.h"
#include "wincompat/testctl.h"

namespace {

constexpr UINT_PTR kStopTimerId = 2;
constexpr UINT kRunMs = 3000;

void CALLBACK stop_loop(HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(0); }

double cpu_seconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace

int main() {
    if (!std::getenv("DISPLAY")) wct_use_headless();

    orvalume::core::WindowSpec spec;
    spec.title = "idle window";
    orvalume::platform::Window window;
    if (!window.create(spec)) {
        std::fprintf(stderr, "bench_idle_window: the window could not be created\n");
        return 1;
    }
    orvalume::graphics::Renderer renderer;
    renderer.initialize(window.hwnd());
    long frames = 0;
    window.set_on_paint([&](void* hdc) {
        renderer.begin_frame(hdc);
        renderer.clear({24, 24, 28, 255});
        renderer.fill_round_rect(10, 10, 100, 40, {90, 140, 255, 255}, 8);
        renderer.end_frame();
        ++frames;
    });
    window.show();

    const double cpu_start = cpu_seconds();
    const auto wall_start = std::chrono::steady_clock::now();
    const long frames_start = frames;
    SetTimer(window.hwnd(), kStopTimerId, kRunMs, &stop_loop);
    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
    const double cpu = cpu_seconds() - cpu_start;

    std::printf("backend: %s, client %dx%d\n", wct_is_headless() ? "headless" : "display", spec.width, spec.height);
    std::printf("wall %.3f s, cpu %.3f s\n", wall, cpu);
    std::printf("cpu per wall second: %.1f ms\n", 1000.0 * cpu / wall);
    std::printf("frames per second: %.1f\n", static_cast<double>(frames - frames_start) / wall);
    return 0;
}
