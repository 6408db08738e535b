// bench/bench_frame_allocs.cpp — heap allocations per steady idle frame:
// window 0 holds N labels and buttons in a column and nothing changes; after
// a second of settling, every malloc-family call of the process (all
// threads, C and C++ alike) is counted for two seconds and divided by the
// frames painted meanwhile.
//
// The counting wraps glibc's allocator: this program defines malloc and its
// relatives, which the dynamic linker prefers to libc's for every library.
//
// Usage: bench_frame_allocs [N]   (default 20). Runs on the headless backend
// unless a display is available.
#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include "bench_apps.h"
#include "wincompat/testctl.h"

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);
}

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

inline void count() {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

extern "C" {
void* malloc(std::size_t n) {
    count();
    return __libc_malloc(n);
}
void* calloc(std::size_t a, std::size_t b) {
    count();
    return __libc_calloc(a, b);
}
void* realloc(void* p, std::size_t n) {
    count();
    return __libc_realloc(p, n);
}
void free(void* p) { __libc_free(p); }
void* memalign(std::size_t alignment, std::size_t n) {
    count();
    return __libc_memalign(alignment, n);
}
void* aligned_alloc(std::size_t alignment, std::size_t n) {
    count();
    return __libc_memalign(alignment, n);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t n) {
    count();
    void* p = __libc_memalign(alignment, n);
    if (!p) return 12;  // ENOMEM
    *out = p;
    return 0;
}
}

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
        allocations = 0;
        counting = true;
    });
    app.set_timeout(3.0, [state] {
        counting = false;
        state->counted = allocations;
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
