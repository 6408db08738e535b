// bench/bench_support.h — what the benchmarks share: the process CPU time,
// an engine window whose frames paint what the benchmark asks, and a message
// loop run for a fixed time with its wall and CPU time.
#pragma once

#include <sys/resource.h>

#include <chrono>
#include <functional>

#include "core/window_spec.h"
#include "graphics/renderer.h"
#include "platform/win32_api.h"
#include "platform/window.h"

namespace bench {

inline double cpu_seconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A shown engine window with its renderer and 16 ms frame timer; each frame
// clears to the frame colour, then runs the benchmark's paint.
class PaintedWindow {
public:
    // False when the window could not be created.
    bool open(const orvalume::core::WindowSpec& spec, std::function<void(orvalume::graphics::Renderer&)> paint) {
        if (!window_.create(spec)) return false;
        renderer_.initialize(window_.hwnd());
        paint_ = std::move(paint);
        window_.set_on_paint([this](void* hdc) {
            renderer_.begin_frame(hdc);
            renderer_.clear({24, 24, 28, 255});
            paint_(renderer_);
            renderer_.end_frame();
            ++frames_;
        });
        window_.show();
        return true;
    }
    HWND hwnd() const { return window_.hwnd(); }
    long frames() const { return frames_; }

private:
    orvalume::platform::Window window_;
    orvalume::graphics::Renderer renderer_;
    std::function<void(orvalume::graphics::Renderer&)> paint_;
    long frames_ = 0;
};

struct Run {
    double wall = 0;  // seconds
    double cpu = 0;   // seconds of process CPU time
};

inline void CALLBACK stop_loop(HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(0); }

// Runs this thread's message loop for about `ms` milliseconds (a timer on
// `hwnd` ends it).
inline Run run_loop_for(HWND hwnd, UINT ms) {
    constexpr UINT_PTR kStopTimerId = 2;
    const double cpu_start = cpu_seconds();
    const auto wall_start = std::chrono::steady_clock::now();
    SetTimer(hwnd, kStopTimerId, ms, &stop_loop);
    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return Run{std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count(),
               cpu_seconds() - cpu_start};
}

}  // namespace bench
