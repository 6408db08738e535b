// bench/bench_apps.h — what the App benchmarks share: the widget trees they
// measure (labels and buttons in one column, or on a grid of fixed cells),
// a widget that counts the frames that paint it, the CPU time of another
// process (the X server) read from /proc, and the end of a run from inside it.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "core/app.h"
#include "widgets/button.h"
#include "widgets/container.h"
#include "widgets/label.h"
#include "widgets/widget.h"

namespace bench {

constexpr int kWindowWidth = 960;
constexpr int kWindowHeight = 640;

// Raised from a timer to end App::run.
struct Stop {};

// A widget without looks whose paint counts the frames that paint its tree.
class FrameCounter : public orvalume::widgets::Widget {
public:
    FrameCounter() { set_bounds(0, 0, 1, 1); }
    void paint_self(orvalume::graphics::Renderer&) override { ++frames; }
    long frames = 0;
};

// Window 0 of `app` holds `n` widgets, labels and buttons in turn, in one
// column (as a program lists things); the counter comes first.
inline void build_column(orvalume::core::App& app, int n, std::shared_ptr<FrameCounter>& counter) {
    app.set_size(kWindowWidth, kWindowHeight);
    app.set_window_builder([&app, n, &counter] {
        counter = std::static_pointer_cast<FrameCounter>(app.add_widget(std::make_shared<FrameCounter>(), nullptr));
        auto column = std::make_shared<orvalume::widgets::Container>();
        app.add_widget(column, nullptr);
        for (int i = 0; i < n; ++i) {
            const std::string text = "widget " + std::to_string(i);
            if (i % 2 == 0) app.add_widget(std::make_shared<orvalume::widgets::Label>(text), column);
            else app.add_widget(std::make_shared<orvalume::widgets::Button>(text), column);
        }
    });
}

// Window 0 of `app` holds `n` labels and buttons in turn on a grid of cells
// that fills the window (40 columns up to 1,000 widgets, 100 beyond), every
// one of them visible; returns nothing but fills `first_label`.
inline void build_grid(orvalume::core::App& app, int n, std::shared_ptr<orvalume::widgets::Widget>& first_label) {
    app.set_size(kWindowWidth, kWindowHeight);
    app.set_window_builder([&app, n, &first_label] {
        auto absolute = std::make_shared<orvalume::widgets::Container>();
        absolute->set_layout(orvalume::widgets::Container::LayoutMode::None);
        app.add_widget(absolute, nullptr);
        const int columns = n <= 1000 ? 40 : 100;
        const int rows = (n + columns - 1) / columns;
        const int cw = kWindowWidth / columns, ch = kWindowHeight / (rows > 0 ? rows : 1);
        for (int i = 0; i < n; ++i) {
            std::shared_ptr<orvalume::widgets::Widget> w;
            if (i % 2 == 0) w = std::make_shared<orvalume::widgets::Label>(std::to_string(i));
            else w = std::make_shared<orvalume::widgets::Button>(std::to_string(i));
            app.add_widget(w, absolute);
            w->set_bounds((i % columns) * cw, (i / columns) * ch, cw, ch);
            if (i == 0) first_label = w;
        }
    });
}

// Seconds of CPU (user and system) the process `pid` has used, from
// /proc/pid/stat; negative when it cannot be read.
inline double process_cpu_seconds(long pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return -1.0;
    // The command name may hold spaces: the fields count from its closing parenthesis.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) return -1.0;
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::stoull(field);
        if (i == 15) stime = std::stoull(field);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The X server's process id, when the driver passed one (BENCH_XVFB_PID).
inline long server_pid() {
    const char* pid = std::getenv("BENCH_XVFB_PID");
    return pid ? std::atol(pid) : 0;
}

// Runs `app` until a timer raises Stop; false when the run ended otherwise.
inline bool run_until_stopped(orvalume::core::App& app) {
    try {
        app.run();
    } catch (const Stop&) {
        return true;
    }
    return false;
}

}  // namespace bench
