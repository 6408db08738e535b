// bench/bench_full_frame.cpp — how long one full frame takes: window 0
// holds N labels and buttons on a grid that fills it, every one visible.
// Each frame update changes the first label's text and asks for the next
// frame at once, so frames follow each other back to back and each one
// paints and presents the whole window: update, paint of the tree, the copy
// to the window (on a display: until the X server has taken the pixels).
// After a second of settling, two seconds are measured. Printed: wall time,
// process CPU time and heap allocations (all threads; alloc_counter.h) per
// presented frame.
//
// Usage: bench_full_frame [N]   (default 1000). Runs on the headless backend
// unless a display is available.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "alloc_counter.h"
#include "bench_apps.h"
#include "bench_support.h"
#include "platform/win32_api.h"
#include "wincompat/testctl.h"

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::atoi(argv[1]) : 1000;
    if (!std::getenv("DISPLAY")) wct_use_headless();

    orvalume::core::App app;
    std::shared_ptr<orvalume::widgets::Widget> label;
    bench::build_grid(app, n, label);
    struct Mark {
        double wall = 0, cpu = 0;
        long presents = 0, allocations = 0;
    } start, end;
    auto mark = [](Mark& m) {
        m.wall = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        m.cpu = bench::cpu_seconds();
        m.presents = wct_present_count(wct_window_at(0));
        m.allocations = bench::allocations.load();
    };
    bool toggle = false;
    app.set_interval(0.0, [&] {
        toggle = !toggle;
        label->set_text(toggle ? "0." : "0");
        InvalidateRect(wct_window_at(0), nullptr, FALSE);
    });
    app.set_timeout(1.0, [&] {
        mark(start);
        bench::counting_allocations = true;
    });
    app.set_timeout(3.0, [&] {
        bench::counting_allocations = false;
        mark(end);
        throw bench::Stop{};
    });
    if (!bench::run_until_stopped(app)) {
        std::fprintf(stderr, "bench_full_frame: the run ended before the measurement\n");
        return 1;
    }
    const long frames = end.presents - start.presents;
    if (frames <= 0) {
        std::fprintf(stderr, "bench_full_frame: no frame was presented\n");
        return 1;
    }
    std::printf("full frame, %d widgets on a %dx%d window, backend %s: %.2f ms wall, %.2f ms CPU, %.1f allocations "
                "per frame (%ld frames)\n",
                n, bench::kWindowWidth, bench::kWindowHeight, wct_is_headless() ? "headless" : "display",
                1000.0 * (end.wall - start.wall) / frames, 1000.0 * (end.cpu - start.cpu) / frames,
                static_cast<double>(end.allocations - start.allocations) / frames, frames);
    return 0;
}
