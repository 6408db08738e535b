// The cost of a run that has nothing to show: an idle window's frames reach
// the window only when they change it, a minimised window paints nothing
// while its App keeps updating, and a task posted from another thread wakes
// the waiting loop for its update instead of waiting for the frame timer.
#include <atomic>
#include <chrono>
#include <thread>

#include "headless_run.h"
#include "widgets/label.h"

namespace orvalume::testing {
namespace {

using core::App;

// A widget without looks that counts the frames that paint it.
class PaintCounter : public widgets::Widget {
public:
    PaintCounter() { set_bounds(0, 0, 10, 10); }
    void paint_self(graphics::Renderer&) override { ++paints; }
    int paints = 0;
};

class EngineIdle : public HeadlessRun {};

// Frames keep coming (the timers count down) but only the first one and the
// one after a change are copied to the window.
TEST_F(EngineIdle, AnIdleWindowIsPresentedOnlyWhenAFrameChangesIt) {
    App app;
    std::shared_ptr<widgets::Widget> label;
    app.set_window_builder([&] {
        label = app.add_widget(std::make_shared<widgets::Label>("still"), nullptr);
        app.add_widget(std::make_shared<widgets::Label>("and quiet"), nullptr);
    });
    int updates = 0;
    app.set_interval(0.0, [&] { ++updates; });
    long settled = -1, idle = -1, changed = -1;
    int updates_settled = 0, updates_idle = 0;
    run_steps(app, {[&] {
                        settled = wct_present_count(window(0));
                        updates_settled = updates;
                    },
                    [&] {
                        idle = wct_present_count(window(0));
                        updates_idle = updates;
                        label->set_text("moved on");
                    },
                    [&] { changed = wct_present_count(window(0)); }},
              0.15);
    EXPECT_GE(settled, 1) << "the first frame reaches the window";
    EXPECT_GT(updates_idle, updates_settled + 3) << "frames went on while idle";
    EXPECT_EQ(idle, settled) << "no idle frame is presented";
    EXPECT_EQ(changed, idle + 1) << "the changed frame is presented once";
}

// While minimised the window paints nothing, yet the App's update runs at
// the frame rate: timers fire and posted tasks run. Restored, it shows its
// frame again.
TEST_F(EngineIdle, AMinimisedWindowPaintsNothingWhileTheAppKeepsUpdating) {
    App app;
    std::shared_ptr<PaintCounter> counter;
    app.set_window_builder([&] { counter = std::static_pointer_cast<PaintCounter>(app.add_widget(std::make_shared<PaintCounter>(), nullptr)); });
    int updates = 0;
    app.set_interval(0.0, [&] { ++updates; });
    std::atomic<int> tasks{0};
    std::thread poster;
    int paints_minimised = 0, updates_minimised = 0;
    long presents_minimised = 0;
    int paints_later = 0, updates_later = 0, tasks_later = 0;
    long presents_later = 0;
    int paints_restored = 0;
    long presents_restored = 0;
    std::uint32_t shown = 0;
    run_steps(app, {[&] { wct_minimize(window(0)); },
                    [&] {
                        paints_minimised = counter->paints;
                        updates_minimised = updates;
                        presents_minimised = wct_present_count(window(0));
                        poster = std::thread([&app, &tasks] {
                            for (int i = 0; i < 3; ++i) {
                                app.post([&tasks] { ++tasks; });
                                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                            }
                        });
                    },
                    [&] {
                        paints_later = counter->paints;
                        updates_later = updates;
                        presents_later = wct_present_count(window(0));
                        tasks_later = tasks;
                        wct_restore(window(0));
                    },
                    [&] {
                        paints_restored = counter->paints;
                        presents_restored = wct_present_count(window(0));
                        shown = wct_get_pixel(window(0), 200, 200);
                    }},
              0.2);
    poster.join();
    EXPECT_EQ(paints_later, paints_minimised) << "a minimised window paints nothing";
    EXPECT_EQ(presents_later, presents_minimised);
    EXPECT_GT(updates_later, updates_minimised + 3) << "the App's update goes on at the frame rate";
    EXPECT_EQ(tasks_later, 3) << "posted tasks run while minimised";
    EXPECT_GT(paints_restored, paints_later);
    EXPECT_GT(presents_restored, presents_later) << "restored, the window shows its frame again";
    EXPECT_EQ(shown, 0x282C34u) << "the root's dark background";
}

// Without its frame timer the window has no frames of its own: a task
// posted from another thread must wake the loop and get its update. The
// task posts the next one from inside the update (0.5 ms after it began at
// most), which still runs without the timer; the last closes the window.
TEST_F(EngineIdle, APostWakesTheWaitingLoopForItsUpdate) {
    App app;
    std::atomic<int> ran{0};
    std::thread poster;
    app.set_timeout(0.05, [&] {
        KillTimer(window(0), 1);  // the frame timer
        poster = std::thread([&app, &ran] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the loop waits by now
            app.post([&app, &ran] {
                ++ran;
                app.post([&app, &ran] {
                    ++ran;
                    app.post([&ran] {
                        ++ran;
                        close_all();
                    });
                });
            });
        });
    });
    Watchdog watchdog(GetCurrentThreadId());
    const int result = app.run();
    const bool stuck = watchdog.stop();
    poster.join();
    EXPECT_FALSE(stuck) << "the posted tasks did not run without the frame timer";
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ran, 3);
}

}  // namespace
}  // namespace orvalume::testing
