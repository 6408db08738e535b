// The frame update: timers, posted tasks and animated geometry, driven by
// calling App::update with chosen time steps.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <thread>

#include "app_fixture.h"

namespace orvalume::testing {
namespace {

using core::App;

TEST(AppTimers, IdsCountUpAndClearRemovesOnlyThatTimer) {
    App app;
    EXPECT_EQ(app.set_timeout(1.0, nullptr), 1);
    EXPECT_EQ(app.set_timeout(1.0, nullptr), 2);
    EXPECT_EQ(app.set_interval(1.0, nullptr), 3);
    app.clear_timer(2);
    ASSERT_EQ(app.timers().size(), 2u);
    EXPECT_EQ(app.timers()[0].id, 1);
    EXPECT_EQ(app.timers()[1].id, 3);
    app.clear_timer(42);
    EXPECT_EQ(app.timers().size(), 2u);
    EXPECT_EQ(app.set_timeout(1.0, nullptr), 4);  // ids are never reused
}

TEST(AppTimers, IntervalFiresOnTheFramesItsSumReaches) {
    App app;
    std::vector<int> fired_at;
    int frame = 0;
    app.set_interval(0.05, [&] { fired_at.push_back(frame); });
    for (frame = 1; frame <= 10; ++frame) {
        app.update(0.016);
        if (frame == 4) {
            EXPECT_NEAR(app.timers()[0].remaining, 0.036, 1e-9);
        }
    }
    EXPECT_EQ(fired_at, (std::vector<int>{4, 7, 10}));
}

TEST(AppTimers, ZeroTimeoutRunsOnceAndIsGoneBeforeItRuns) {
    App app;
    int runs = 0;
    size_t timers_seen = 99;
    app.set_timeout(0.0, [&] {
        ++runs;
        timers_seen = app.timers().size();
    });
    app.update(0.016);
    app.update(0.016);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(timers_seen, 0u);
}

TEST(AppTimers, ZeroIntervalFiresEveryUpdate) {
    App app;
    int runs = 0;
    app.set_interval(0.0, [&] { ++runs; });
    for (int i = 0; i < 5; ++i) app.update(0.001);
    EXPECT_EQ(runs, 5);
}

TEST(AppTimers, ClearingAnotherDueTimerDoesNotStopItThisFrame) {
    App app;
    std::vector<std::string> order;
    int second = 0;
    app.set_timeout(0.01, [&] {
        order.push_back("first");
        app.clear_timer(second);
        app.set_timeout(0.0, [&] { order.push_back("added"); });
    });
    second = app.set_interval(0.01, [&] { order.push_back("second"); });
    app.update(0.02);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    app.update(0.02);  // the cleared one is gone; the added one counts down now
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "added"}));
}

// Clears made by the callbacks of one update, in every direction: the due
// list of that update is fixed, later updates see exactly the timers left,
// in creation order.
TEST(AppTimers, ClearsDuringFiringKeepTheOrderOfWhatIsLeft) {
    struct Case {
        const char* what;
        int clearer;            // index of the timer whose callback clears
        std::vector<int> clears;  // indices cleared by it
        std::vector<int> first;   // indices that fire in the first update
        std::vector<int> second;  // ... and in the second
    };
    // Timers 0, 1, 2 repeat every update; 3 is a one-shot due in the first
    // update; 4 repeats but is not due before the second.
    const Case cases[] = {
        {"a later due timer", 0, {2}, {0, 1, 2, 3}, {0, 1, 4}},
        {"an earlier due timer", 2, {0}, {0, 1, 2, 3}, {1, 2, 4}},
        {"itself", 1, {1}, {0, 1, 2, 3}, {0, 2, 4}},
        {"a fired one-shot and a waiting timer", 0, {3, 4}, {0, 1, 2, 3}, {0, 1, 2}},
        {"every timer", 3, {0, 1, 2, 3, 4}, {0, 1, 2, 3}, {}},
        {"one twice and an unknown id", 1, {2, 2, 99}, {0, 1, 2, 3}, {0, 1, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        App app;
        std::vector<int> ids;
        std::vector<int> fired;
        auto callback = [&](int index) {
            return [&, index] {
                fired.push_back(index);
                if (index != c.clearer) return;
                for (int k : c.clears) app.clear_timer(k < static_cast<int>(ids.size()) ? ids[k] : k);
            };
        };
        for (int i = 0; i < 3; ++i) ids.push_back(app.set_interval(0.01, callback(i)));
        ids.push_back(app.set_timeout(0.01, callback(3)));
        ids.push_back(app.set_interval(0.03, callback(4)));
        app.update(0.02);
        EXPECT_EQ(fired, c.first);
        fired.clear();
        app.update(0.02);
        EXPECT_EQ(fired, c.second);
        std::vector<int> left;
        for (const core::Timer& t : app.timers()) left.push_back(t.id);
        EXPECT_TRUE(std::is_sorted(left.begin(), left.end())) << "creation order";
        EXPECT_EQ(app.set_timeout(1.0, nullptr), 6) << "ids go on counting";
    }
}

// Many timers cleared in a scattered order (as a program cancels requests)
// leave the others in creation order, each with its own countdown, and they
// fire in that order.
TEST(AppTimers, ScatteredClearsOfManyTimersKeepTheRestInOrder) {
    App app;
    std::vector<int> fired;
    std::vector<int> ids;
    for (int i = 0; i < 1000; ++i) ids.push_back(app.set_timeout(0.001 * (i % 7), [&fired, i] { fired.push_back(i); }));
    std::vector<int> kept;
    for (int i = 0; i < 1000; ++i) {
        if ((i * 7919) % 3 == 0) app.clear_timer(ids[static_cast<std::size_t>(i)]);
        else kept.push_back(i);
    }
    ASSERT_EQ(app.timers().size(), kept.size());
    for (std::size_t k = 0; k < kept.size(); ++k) {
        EXPECT_EQ(app.timers()[k].id, ids[static_cast<std::size_t>(kept[k])]);
        EXPECT_DOUBLE_EQ(app.timers()[k].remaining, 0.001 * (kept[k] % 7));
    }
    app.update(0.01);
    EXPECT_EQ(fired, kept) << "all due at once, fired in creation order";
    EXPECT_TRUE(app.timers().empty());
}

// A timer is due when its remaining time is 0 or less; a NaN interval never
// gets there, whatever the updates add up to.
TEST(AppTimers, ANaNTimerNeverComesDue) {
    App app;
    int runs = 0;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    app.set_interval(nan, [&] { ++runs; });
    app.set_timeout(nan, [&] { ++runs; });
    for (int i = 0; i < 5; ++i) app.update(0.5);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(app.timers().size(), 2u);
}

TEST(AppTimers, ThrowingTimerLeavesUpdateAndDropsTheRestOfTheDueList) {
    App app;
    int later = 0;
    app.set_timeout(0.0, [] { throw std::runtime_error("timer"); });
    app.set_interval(0.0, [&] { ++later; });
    EXPECT_THROW(app.update(0.016), std::runtime_error);
    EXPECT_EQ(later, 0);
    ASSERT_EQ(app.timers().size(), 1u);  // the one-shot was erased, the interval re-armed
    app.update(0.016);
    EXPECT_EQ(later, 1);
}

TEST(AppPosted, TasksRunInOrderAndTasksPostedMeanwhileWait) {
    App app;
    std::vector<int> order;
    app.post([&] {
        order.push_back(1);
        app.post([&] { order.push_back(3); });
    });
    app.post(nullptr);  // empty: skipped
    app.post([&] { order.push_back(2); });
    app.update(0.016);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    app.update(0.016);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(AppPosted, ManyThreadsPostingLoseNothing) {
    App app;
    constexpr int threads = 8;
    constexpr int per_thread = 2000;
    std::vector<int> seen(threads, 0);
    std::vector<bool> ordered(threads, true);
    std::vector<std::thread> posters;
    std::atomic<bool> go{false};
    for (int t = 0; t < threads; ++t) {
        posters.emplace_back([&, t] {
            while (!go) std::this_thread::yield();
            for (int i = 0; i < per_thread; ++i) {
                app.post([&, t, i] {
                    if (seen[t] != i) ordered[t] = false;  // per-thread order kept
                    ++seen[t];
                });
            }
        });
    }
    go = true;
    // Update while they post, then once more after all have finished.
    for (int i = 0; i < 50; ++i) app.update(0.001);
    for (auto& poster : posters) poster.join();
    app.update(0.001);
    for (int t = 0; t < threads; ++t) {
        EXPECT_EQ(seen[t], per_thread) << "thread " << t;
        EXPECT_TRUE(ordered[t]) << "thread " << t;
    }
}

TEST(AppPosted, ThrowingTaskDropsTheRestOfTheTakenList) {
    App app;
    int ran = 0;
    auto token = std::make_shared<int>(0);
    app.post([] { throw std::runtime_error("posted"); });
    app.post([&, token] { ++ran; });
    EXPECT_THROW(app.update(0.016), std::runtime_error);
    EXPECT_EQ(token.use_count(), 1);  // destroyed unrun
    app.update(0.016);
    EXPECT_EQ(ran, 0);
}

struct AnimationCase {
    const char* property;
    double to;
    double duration;
    std::vector<double> steps;
    int expected;
};

TEST(AppAnimate, ValuesAreWrittenTruncatedAndFinishedAnimationsRemoved) {
    const AnimationCase cases[] = {
        {"width", 200, 0.5, {0.25}, 150},          // halfway
        {"width", 200, 0.5, {0.25, 0.25}, 200},    // the end value, then removed
        {"x", 40, 0.0, {0.016}, 40},               // no duration: jumps
        {"x", 12.9 * 2, 1.0, {0.5}, 12},           // 12.9 truncates to 12
        {"y", -1.0, 1.0, {0.5}, 0},                // -0.5 truncates toward zero
        {"height", 100, 1.0, {-5.0}, 36},          // a negative dt counts as 0
    };
    for (const auto& c : cases) {
        App app;
        ProbeLog log;
        auto w = app.add_widget(log.make("w", 0, 0, 100, 36), nullptr);
        app.animate(w, c.property, c.to, c.duration, false);
        for (double dt : c.steps) app.update(dt);
        const std::string p = c.property;
        const int value = p == "x" ? w->x() : p == "y" ? w->y() : p == "width" ? w->width() : w->height();
        EXPECT_EQ(value, c.expected) << p << " to " << c.to << " after " << c.steps.size() << " steps";
    }
}

// Started by a timer, after this update's geometry step: an animation, one
// without duration included, is applied at the next update before it goes.
TEST(AppAnimate, AnimationStartedByATimerIsAppliedAtTheNextUpdate) {
    struct Case {
        double duration;
        std::vector<int> xs;  // x after each update from the one that starts it
    };
    const Case cases[] = {{0.0, {0, 40, 40}}, {-1.0, {0, 40, 40}}, {0.1, {0, 40, 40}}, {0.2, {0, 20, 40}}};
    for (const Case& c : cases) {
        App app;
        ProbeLog log;
        auto w = app.add_widget(log.make("w", 0, 0, 100, 36), nullptr);
        app.set_timeout(0.0, [&] { app.animate(w, "x", 40, c.duration, false); });
        std::vector<int> xs;
        for (int i = 0; i < 3; ++i) {
            app.update(0.1);
            xs.push_back(w->x());
        }
        EXPECT_EQ(xs, c.xs) << "duration " << c.duration;
        EXPECT_FALSE(app.animator().is_running(w->id() + ":x"));
        w->set_position(7, 0);  // the animation is gone: nothing moves it back
        app.update(0.1);
        EXPECT_EQ(w->x(), 7) << "duration " << c.duration;
    }
}

TEST(AppAnimate, NonFiniteAndHugeValuesSaturateIntoThePixelRange) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr int most = std::numeric_limits<int>::max();
    constexpr int least = std::numeric_limits<int>::min();
    struct Case {
        double to;
        double duration;
        double dt;
        int expected;
    };
    // From x = 30: a NaN result keeps the current x; the rest clamps to the int range.
    const Case cases[] = {
        {nan, 1.0, 0.5, 30},     {100.0, nan, 0.5, 100},  // a NaN duration ends at once, like 0
        {inf, 1.0, 0.0, 30},                              // inf * 0 is NaN at the very start
        {inf, 1.0, 0.5, most},   {-inf, 1.0, 1.0, least}, {1e12, 1.0, 1.0, most},
        {-1e12, 0.0, 0.0, least}, {100.0, inf, 10.0, 30},  // never ends, stays at the start
    };
    for (const Case& c : cases) {
        App app;
        ProbeLog log;
        auto w = app.add_widget(log.make("w", 30, 0, 10, 10), nullptr);
        app.animate(w, "x", c.to, c.duration, true);
        app.update(c.dt);
        EXPECT_EQ(w->x(), c.expected) << "to=" << c.to << " duration=" << c.duration << " dt=" << c.dt;
    }
}

TEST(AppAnimate, FinishedAnimationIsGoneAndUnknownPropertiesDoNothing) {
    App app;
    ProbeLog log;
    auto w = app.add_widget(log.make("w", 5, 6, 100, 36), nullptr);
    app.animate(w, "Width", 300, 0.1, false);
    app.animate(w, "opacity", 300, 0.1, false);
    app.animate(nullptr, "x", 300, 0.1, false);
    EXPECT_FALSE(app.animator().is_running(w->id() + ":Width"));
    app.animate(w, "width", 200, 0.1, true);
    EXPECT_TRUE(app.animator().is_running(w->id() + ":width"));
    app.update(0.2);
    EXPECT_EQ(w->width(), 200);
    EXPECT_EQ(w->x(), 5);
    EXPECT_EQ(w->height(), 36);
    // Removed: moving the widget by hand sticks at the next update.
    w->set_size(50, 36);
    app.update(0.016);
    EXPECT_EQ(w->width(), 50);
}

TEST(AppAnimate, ChangingTheIdDetachesAndSharedIdsShare) {
    App app;
    ProbeLog log;
    auto a = app.add_widget(log.make("a", 0, 0, 100, 36), nullptr);
    auto b = app.add_widget(log.make("b", 0, 0, 100, 36), nullptr);
    b->set_id(a->id());
    app.animate(a, "width", 200, 1.0, false);
    app.update(0.5);
    EXPECT_EQ(a->width(), 150);
    EXPECT_EQ(b->width(), 150);
    b->set_id("other");
    app.update(0.25);
    EXPECT_EQ(a->width(), 175);
    EXPECT_EQ(b->width(), 150);
}

// A widget's four keys are its id, ":" and the property's name, whatever
// the id holds: ids that end like a key, or are empty, get only their own
// animations; the first animation of a key wins, and a later one takes
// over when it is gone.
TEST(AppAnimate, KeysAreTheIdAndThePropertyWhateverTheIdHolds) {
    App app;
    ProbeLog log;
    auto p = app.add_widget(log.make("p", 0, 0, 100, 36), nullptr);
    auto px = app.add_widget(log.make("px", 0, 0, 100, 36), nullptr);
    auto empty = app.add_widget(log.make("empty", 0, 0, 100, 36), nullptr);
    p->set_id("p");
    px->set_id("p:x");     // its y key is "p:x:y", its x key "p:x:x"
    empty->set_id("");     // its keys are ":x", ":y", ...
    app.animate(p, "x", 100, 0.0, false);     // "p:x"
    app.animate(px, "y", 50, 0.0, false);     // "p:x:y"
    app.animate(empty, "height", 80, 0.0, false);
    app.animate(p, "width", 300, 1.0, false);  // "p:width": the first of its key...
    app.animate(p, "width", 900, 10.0, false);  // ...wins over a later one while it runs
    app.update(0.5);
    EXPECT_EQ(p->x(), 100);
    EXPECT_EQ(p->width(), 200);
    EXPECT_EQ(px->x(), 0) << "\"p:x\" is p's x, not px's";
    EXPECT_EQ(px->y(), 50);
    EXPECT_EQ(empty->height(), 80);
    EXPECT_EQ(empty->x(), 0);
    app.update(0.5);
    EXPECT_EQ(p->width(), 300);
    app.update(0.1);  // the first is gone: the second takes over, 1.1 s into its 10
    EXPECT_EQ(p->width(), 188);
}

}  // namespace
}  // namespace orvalume::testing
