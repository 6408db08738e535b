// bench/bench_frame_allocs.cpp — heap allocations per steady idle frame:
// window 0 holds N labels and buttons in a column and nothing changes; after
// a second of settling, every malloc-family call of the process (all
// threads, C and C++ alike) is counted for two seconds and divided by the
// frames painted meanwhile.
//
// The counting wraps glibc's allocator (alloc_counter.h).
//
// Usage: bench_frame_allocs [N]   (default 20). Runs on the headless backend
// unless a display is available.
#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include "alloc_counter.h"
#include "bench_apps.h"
#include "wincompat/testctl.h"

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::atoi(argv[1]) : 20;
    if (!std::getenv("DISPLAY")) wct_use_headless();

    orvalume::core::App app;
    // The timers capture one pointer, so that their callbacks are stored
    // without an allocation of their own.
    struct Measure {
        std::shared_ptr<bench::FrameCounter> counter;
        long frames_start = 0, frames_end = 0, counted = 0;
    } m;
    bench::build_column(app, n, m.counter);
    Measure* state = &m;
    app.set_timeout(1.0, [state] {
        state->frames_start = state->counter->frames;
        bench::allocations = 0;
        bench::counting_allocations = true;
    });
    app.set_timeout(3.0, [state] {
        bench::counting_allocations = false;
        state->counted = bench::allocations;
        state->frames_end = state->counter->frames;
        throw bench::Stop{};
    });
    if (!bench::run_until_stopped(app)) {
        std::fprintf(stderr, "bench_frame_allocs: the run ended before the measurement\n");
        return 1;
    }
    const long counted = m.counted, frames_end = m.frames_end, frames_start = m.frames_start;
    const long frames = frames_end - frames_start;
    std::printf("allocations per idle frame, %d widgets, backend %s: %.1f (%ld in %ld frames)\n", n,
                wct_is_headless() ? "headless" : "display", frames > 0 ? static_cast<double>(counted) / frames : 0.0,
                counted, frames);
    return 0;
}
