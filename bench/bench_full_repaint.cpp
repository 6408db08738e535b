// bench/bench_full_repaint.cpp — what a frame that repaints everything
// costs: window 0 (960 x 640) holds N labels and buttons in turn on a grid of
// cells that fills it (40 columns up to 1,000 widgets, 100 beyond, as the
// side-by-side benchmark lays them out), every one visible. Each frame
// update changes the first label's text and asks for the next frame at
// once, so frames follow each other back to back and each one paints the
// whole tree and copies it to the window. After a second of settling, two
// seconds are measured. Printed per N: wall and process CPU time per frame,
// and the heap allocations per frame (all threads).
//
// Usage: bench_full_repaint [N ...]   (default 1000 10000). Runs on the
// headless backend unless a display is available.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "bench_support.h"
#include "core/app.h"
#include "platform/win32_api.h"
#include "widgets/button.h"
#include "widgets/container.h"
#include "widgets/label.h"
#include "wincompat/testctl.h"

namespace {

constexpr int kWidth = 960, kHeight = 640;

struct Stop {};

// Wall and CPU seconds, presents and allocations at one moment.
struct Mark {
    double wall = 0, cpu = 0;
    long presents = 0, allocations = 0;
};

Mark mark_now() {
    Mark m;
    m.wall = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    m.cpu = bench::cpu_seconds();
    m.presents = wct_present_count(wct_window_at(0));
    m.allocations = bench::allocations.load();
    return m;
}

bool measure(int n) {
    orvalume::core::App app;
    app.set_size(kWidth, kHeight);
    std::shared_ptr<orvalume::widgets::Widget> first_label;
    app.set_window_builder([&] {
        auto grid = std::make_shared<orvalume::widgets::Container>();
        grid->set_layout(orvalume::widgets::Container::LayoutMode::None);
        app.add_widget(grid, nullptr);
        const int columns = n <= 1000 ? 40 : 100;
        const int rows = (n + columns - 1) / columns;
        const int cell_w = kWidth / columns, cell_h = kHeight / (rows > 0 ? rows : 1);
        for (int i = 0; i < n; ++i) {
            std::shared_ptr<orvalume::widgets::Widget> w;
            if (i % 2 == 0) w = std::make_shared<orvalume::widgets::Label>(std::to_string(i));
            else w = std::make_shared<orvalume::widgets::Button>(std::to_string(i));
            app.add_widget(w, grid);
            w->set_bounds((i % columns) * cell_w, (i / columns) * cell_h, cell_w, cell_h);
            if (i == 0) first_label = w;
        }
    });
    Mark start, end;
    bool toggle = false;
    app.set_interval(0.0, [&] {
        toggle = !toggle;
        first_label->set_text(toggle ? "0." : "0");
        InvalidateRect(wct_window_at(0), nullptr, FALSE);
    });
    app.set_timeout(1.0, [&] {
        start = mark_now();
        bench::counting_allocations = true;
    });
    app.set_timeout(3.0, [&] {
        bench::counting_allocations = false;
        end = mark_now();
        throw Stop{};
    });
    try {
        app.run();
        std::fprintf(stderr, "bench_full_repaint: the run ended before the measurement\n");
        return false;
    } catch (const Stop&) {
    }
    const long frames = end.presents - start.presents;
    if (frames <= 0) {
        std::fprintf(stderr, "bench_full_repaint: no frame was presented\n");
        return false;
    }
    std::printf("full repaint, %5d widgets, %s: %7.2f ms wall, %7.2f ms CPU, %8.1f allocations per frame (%ld frames)\n",
                n, wct_is_headless() ? "headless" : "display", 1000.0 * (end.wall - start.wall) / frames,
                1000.0 * (end.cpu - start.cpu) / frames,
                static_cast<double>(end.allocations - start.allocations) / frames, frames);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY")) wct_use_headless();
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
    if (counts.empty()) counts = {1000, 10000};
    for (int n : counts)
        if (!measure(n)) return 1;
    return 0;
}
