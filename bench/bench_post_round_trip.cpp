// bench/bench_post_round_trip.cpp — how long a task posted from another
// thread waits: a second thread posts one task with App::post and waits
// until it has run on the UI thread, again and again, while the window is
// otherwise idle. Printed: the mean and the longest round trip.
//
// Usage: bench_post_round_trip [count]   (default 200). Runs on the headless
// backend unless a display is available.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "bench_apps.h"
#include "wincompat/testctl.h"

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 200;
    if (!std::getenv("DISPLAY")) wct_use_headless();

    orvalume::core::App app;
    app.set_size(bench::kWindowWidth, bench::kWindowHeight);
    app.set_window_builder([&app] { app.add_widget(std::make_shared<orvalume::widgets::Label>("round trip"), nullptr); });

    std::mutex mutex;
    std::condition_variable answered;
    bool ran = false, finished = false;
    double total = 0, longest = 0;
    std::thread producer;
    app.set_timeout(0.5, [&] {
        producer = std::thread([&] {
            for (int i = 0; i < count; ++i) {
                const auto t0 = std::chrono::steady_clock::now();
                app.post([&] {
                    std::lock_guard lock(mutex);
                    ran = true;
                    answered.notify_all();
                });
                std::unique_lock lock(mutex);
                answered.wait(lock, [&] { return ran; });
                ran = false;
                const double trip = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
                total += trip;
                longest = std::max(longest, trip);
            }
            std::lock_guard lock(mutex);
            finished = true;
        });
    });
    app.set_interval(0.01, [&] {
        std::lock_guard lock(mutex);
        if (finished) throw bench::Stop{};
    });
    const bool stopped = bench::run_until_stopped(app);
    if (producer.joinable()) producer.join();
    if (!stopped) {
        std::fprintf(stderr, "bench_post_round_trip: the run ended before the measurement\n");
        return 1;
    }
    std::printf("posted task round trip, backend %s: %.3f ms mean, %.3f ms longest (%d trips)\n",
                wct_is_headless() ? "headless" : "display", 1000.0 * total / count, 1000.0 * longest, count);
    return 0;
}
