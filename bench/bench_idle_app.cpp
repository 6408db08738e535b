// bench/bench_idle_app.cpp — what an idle App window costs: window 0 holds N
// labels and buttons in a column and nothing changes; after a second of
// settling, the run is measured for a few seconds. Printed: the process's
// CPU per wall second, the X server's (when the driver names its process
// in BENCH_XVFB_PID), their sum, and how many frames painted the tree and
// how many reached the window per second.
//
// Usage: bench_idle_app [N [seconds]]   (default 20 widgets, 5 s). Runs on
// the headless backend unless a display is available.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "bench_apps.h"
#include "bench_support.h"
#include "wincompat/testctl.h"

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::atoi(argv[1]) : 20;
    const double seconds = argc > 2 ? std::atof(argv[2]) : 5.0;
    if (!std::getenv("DISPLAY")) wct_use_headless();

    orvalume::core::App app;
    std::shared_ptr<bench::FrameCounter> counter;
    bench::build_column(app, n, counter);

    const long server = bench::server_pid();
    struct Mark {
        double wall = 0, cpu = 0, server_cpu = 0;
        long frames = 0, presents = 0;
    } start, end;
    auto mark = [&](Mark& m) {
        m.wall = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        m.cpu = bench::cpu_seconds();
        m.server_cpu = server ? bench::process_cpu_seconds(server) : 0.0;
        m.frames = counter ? counter->frames : 0;
        m.presents = wct_present_count(wct_window_at(0));
    };
    app.set_timeout(1.0, [&] { mark(start); });
    app.set_timeout(1.0 + seconds, [&] {
        mark(end);
        throw bench::Stop{};
    });
    if (!bench::run_until_stopped(app)) {
        std::fprintf(stderr, "bench_idle_app: the run ended before the measurement\n");
        return 1;
    }
    const double wall = end.wall - start.wall;
    const double own = 100.0 * (end.cpu - start.cpu) / wall;
    std::printf("idle window, %d widgets, backend %s: process %.2f %% of a core", n,
                wct_is_headless() ? "headless" : "display", own);
    if (server) {
        const double x = 100.0 * (end.server_cpu - start.server_cpu) / wall;
        std::printf(", X server %.2f %%, together %.2f %%", x, own + x);
    }
    std::printf("; %.1f frames/s painted, %.1f presents/s\n", static_cast<double>(end.frames - start.frames) / wall,
                static_cast<double>(end.presents - start.presents) / wall);
    return 0;
}
