// bench/bench_timers.cpp — what timer operations cost, on an App without
// windows (the frame update is called directly): adding timers, an update
// at which thousands of one-shot timers fall due together, an update while
// many timers wait, and clearing many timers in creation order, in reverse
// and in random order. Printed: the time of each operation and per timer.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <random>
#include <vector>

#include "core/app.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

void report(const char* what, int count, double seconds) {
    std::printf("  %-44s %9.2f ms  (%7.3f us per timer)\n", what, seconds * 1000.0, seconds * 1e6 / count);
}

void due_together(int count) {
    orvalume::core::App app;
    long fired = 0;
    long* sink = &fired;
    for (int i = 0; i < count; ++i) app.set_timeout(0.01, [sink] { ++*sink; });
    const auto t0 = Clock::now();
    app.update(0.016);
    char what[96];
    std::snprintf(what, sizeof what, "update firing %d one-shot timers", count);
    report(what, count, seconds_since(t0));
    if (fired != count) std::printf("  (only %ld fired)\n", fired);
}

enum class Order { creation, reverse, random };

void clear_all(int count, Order order) {
    orvalume::core::App app;
    std::vector<int> ids;
    for (int i = 0; i < count; ++i) ids.push_back(app.set_interval(1.0, [] {}));
    if (order == Order::reverse) std::reverse(ids.begin(), ids.end());
    if (order == Order::random) std::shuffle(ids.begin(), ids.end(), std::mt19937(13));
    const auto t0 = Clock::now();
    for (int id : ids) app.clear_timer(id);
    const char* name = order == Order::creation ? "creation" : order == Order::reverse ? "reverse" : "random";
    char what[96];
    std::snprintf(what, sizeof what, "clear_timer x %d, %s order", count, name);
    report(what, count, seconds_since(t0));
}

}  // namespace

int main() {
    std::printf("timers:\n");
    {
        constexpr int kCount = 100000;
        orvalume::core::App app;
        auto t0 = Clock::now();
        for (int i = 0; i < kCount; ++i) app.set_timeout(1000.0, [] {});
        report("set_timeout x 100000", kCount, seconds_since(t0));
        t0 = Clock::now();
        constexpr int kUpdates = 20;
        for (int i = 0; i < kUpdates; ++i) app.update(0.016);
        report("one update with 100000 timers waiting", kCount, seconds_since(t0) / kUpdates);
    }
    due_together(10000);
    due_together(50000);
    clear_all(100000, Order::creation);
    clear_all(100000, Order::reverse);
    clear_all(100000, Order::random);
    return 0;
}
