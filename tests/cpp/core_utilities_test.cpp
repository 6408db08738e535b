// tests/cpp/core_utilities_test.cpp — the clock, the widget-id counter, the
// logger's line format and the frame stopwatch.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/clock.h"
#include "core/frame_timer.h"
#include "core/logger.h"
#include "core/widget_ids.h"

namespace {

using namespace orvalume::core;

// The embedded NUL case expects all 26 bytes: 17 for "[Orvalume][INFO] ", 8 for the message and 1
// for the newline. So the message must be written by its length and not cut at the NUL.
TEST(Logger, EachLevelWritesOnePrefixedLine) {
    struct Case {
        void (*write)(const std::string&);
        std::string message, line;
    } cases[] = {
        {log_info, "ready", "[Orvalume][INFO] ready\n"},
        {log_warn, "careful", "[Orvalume][WARN] careful\n"},
        {log_error, "broken", "[Orvalume][ERROR] broken\n"},
        {log_warn, "", "[Orvalume][WARN] \n"},
        {log_info, std::string("nul\0byte", 8), std::string("[Orvalume][INFO] nul\0byte\n", 26)},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStdout();
        c.write(c.message);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line);
    }
}

// This assumes no other thread draws from the counter in between, so the three draws read n, n + 1
// and n + 2.
TEST(WidgetIds, NextIdSharesTheCounterWithGenerateId) {
    const std::string first = generate_id();
    // rfind with position 0 returns 0 only when the string starts with "ov-".
    ASSERT_EQ(first.rfind("ov-", 0), 0u);
    const std::uint64_t n = std::stoull(first.substr(3));
    EXPECT_EQ(next_id(), n + 1);
    EXPECT_EQ(generate_id(), "ov-" + std::to_string(n + 2));
}

TEST(WidgetIds, ThreadsNeverDrawTheSameValue) {
    constexpr int kThreads = 4, kEach = 2000;
    std::vector<std::vector<std::uint64_t>> drawn(kThreads);
    std::vector<std::thread> threads;
    for (auto& out : drawn)
        threads.emplace_back([&out] {
            for (int i = 0; i < kEach; ++i) out.push_back(next_id());
        });
    for (auto& t : threads) t.join();
    std::set<std::uint64_t> all;
    for (const auto& out : drawn) all.insert(out.begin(), out.end());
    // 4 threads times 2000 draws gives 8000 values. The set is that large only if none repeats.
    EXPECT_EQ(all.size(), static_cast<std::size_t>(kThreads * kEach));
}

TEST(Clock, NeverDecreases) {
    double previous = now_seconds();
    for (int i = 0; i < 100000; ++i) {
        const double now = now_seconds();
        // Equal consecutive readings pass. Only a reading below the previous one fails.
        ASSERT_GE(now, previous);
        previous = now;
    }
}

TEST(FrameTimer, KeepsTheLastSpanAndPrintsIt) {
    FrameTimer timer;
    // Before any begin() and end() pair, the last span is 0 and prints as "frame=0ms".
    EXPECT_EQ(timer.last_ms(), 0.0);
    EXPECT_EQ(timer.to_string(), "frame=0ms");
    timer.begin();
    const double span = timer.end();
    EXPECT_GE(span, 0.0);
    EXPECT_EQ(timer.last_ms(), span);
    const std::string text = timer.to_string();
    EXPECT_EQ(text.rfind("frame=", 0), 0u);
    EXPECT_EQ(text.substr(text.size() - 2), "ms");
    // Six significant digits: the printed figure reads back close to the span.
    const double printed = std::stod(text.substr(6, text.size() - 8));
    // The relative tolerance matches six significant digits. The tiny absolute term keeps the
    // bound above zero when the span is exactly 0.
    EXPECT_NEAR(printed, span, span * 1e-5 + 1e-300);
}

}  // namespace
