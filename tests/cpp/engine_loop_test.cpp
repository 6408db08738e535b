// The message loop of a run on the headless backend: when it waits (and so
// lets the Python layer give up its lock), that an error stops every later
// callback of the run, and that each run ends with its own windows, however
// runs are spread over threads or nested in one another.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "app_fixture.h"
#include "headless_run.h"

namespace orvalume::testing {
namespace {

using core::App;
using Events = std::vector<std::string>;

class EngineLoop : public HeadlessRun {};

// Messages that are already queued are taken without going through the wait
// (the Python layer's hook gives up the interpreter lock there): 1,000 queued
// mouse moves are handled without one wait, and the loop still waits when
// nothing is queued.
TEST_F(EngineLoop, QueuedMessagesAreTakenWithoutWaiting) {
    constexpr int kMoves = 1000;
    App app;
    int waits = 0;
    app.set_message_wait([&](const std::function<BOOL()>& wait) {
        ++waits;
        return wait();
    });
    int moves = 0;
    int waits_when_queued = -1;
    int waits_at_last_move = -1;
    ProbeLog log;
    app.set_window_builder([&] {
        auto pad = app.add_widget(log.make("pad", 0, 0, 300, 200), nullptr);
        pad->set_on_mouse_move([&](int, int) {
            if (++moves < kMoves) return;
            waits_at_last_move = waits;
            close_all();
        });
    });
    // Once the loop has idled (a slow build, a sanitizer's, may take a while
    // to: 5 s at the most), the moves are queued all at once.
    int checks = 0;
    app.set_interval(0.01, [&] {
        if (waits_when_queued >= 0 || (waits == 0 && ++checks < 500)) return;
        for (int i = 0; i < kMoves; ++i) wct_mouse_move(window(0), 20 + i % 50, 20);
        waits_when_queued = waits;
    });
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(moves, kMoves);
    EXPECT_GT(waits_when_queued, 0) << "an idle loop waits";
    EXPECT_EQ(waits_at_last_move, waits_when_queued);
}

// Once a callback raised, no later callback of the run is called: not the
// queued click on another button, nor input to the run's other window, a
// shortcut, the tray click, a timer or a posted task; the run raises the
// first error. The error may come from a click, a timer or a posted task.
TEST_F(EngineLoop, AnErrorStopsEveryLaterCallbackOfTheRun) {
    enum class Source { Click, Timer, Posted };
    for (Source source : {Source::Click, Source::Timer, Source::Posted}) {
        SCOPED_TRACE(static_cast<int>(source));
        App app;
        ProbeLog log;
        std::shared_ptr<widgets::Widget> a, b;
        App* self = &app;
        // Queues more work of every kind, then raises.
        auto queue_then_raise = [self, &log] {
            HWND main = window(0);
            wct_mouse_button(main, 20, 70, 0, 1);  // b
            wct_mouse_button(main, 20, 70, 0, 0);
            wct_mouse_button(window(1), 20, 20, 0, 1);
            wct_key(main, 0x74, 1);  // F5
            wct_tray_click(0, 0);
            self->set_timeout(0.0, [&log] { log.events->push_back("timer"); });
            self->post([&log] { log.events->push_back("posted"); });
            throw ProgramError("first");
        };
        app.set_window_builder([&] {
            a = app.add_widget(log.make("a", 0, 0, 100, 40), nullptr);
            b = app.add_widget(log.make("b", 0, 0, 100, 40), nullptr);
            if (source == Source::Click) a->set_on_click(queue_then_raise);
        });
        app.add_window("second", 200, 200, [&] { app.add_widget(log.make("other", 0, 0, 100, 40), nullptr); });
        app.on_shortcut("F5", [&] { log.events->push_back("shortcut"); });
        app.enable_tray("", "tray", [&] { log.events->push_back("tray"); });
        app.set_timeout(0.05, [&] {
            switch (source) {
                case Source::Click: wct_mouse_button(window(0), 20, 20, 0, 1); break;
                case Source::Timer: app.set_timeout(0.0, queue_then_raise); break;
                case Source::Posted: app.post(queue_then_raise); break;
            }
        });
        std::string what;
        try {
            app.run();
        } catch (const ProgramError& e) {
            what = e.what();
        }
        EXPECT_EQ(what, "first");
        const Events before = source == Source::Click ? Events{"a:down"} : Events{};
        EXPECT_EQ(log.take(), before);
        EXPECT_EQ(wct_window_count(), 0);
    }
}

// Two Apps run at once on two threads; each run ends when its own windows
// are gone, whichever thread closes last.
TEST_F(EngineLoop, RunsOnTwoThreadsEachEndWithTheirOwnWindows) {
    for (const bool other_closes_first : {true, false}) {
        SCOPED_TRACE(other_closes_first);
        std::atomic<DWORD> other_thread{0};
        std::atomic<int> other_result{-2};
        std::atomic<bool> other_open{false};
        std::thread other([&] {
            other_thread = GetCurrentThreadId();
            App app;
            app.set_title("other");
            app.set_timeout(0.0, [&] { other_open = true; });
            app.set_timeout(other_closes_first ? 0.1 : 0.3, [] {
                // This thread's windows only.
                for (int i = wct_window_count() - 1; i >= 0; --i) {
                    char title[16] = {};
                    wct_get_title(window(i), title, sizeof title);
                    if (std::string(title) == "other") wct_close(window(i));
                }
            });
            other_result = app.run();
        });
        App app;
        app.set_title("main");
        app.set_timeout(other_closes_first ? 0.3 : 0.1, [] {
            for (int i = wct_window_count() - 1; i >= 0; --i) {
                char title[16] = {};
                wct_get_title(window(i), title, sizeof title);
                if (std::string(title) == "main") wct_close(window(i));
            }
        });
        Watchdog main_watchdog(GetCurrentThreadId());
        EXPECT_EQ(app.run(), 0);
        EXPECT_FALSE(main_watchdog.stop()) << "the main run did not end by itself";
        while (other_thread == 0) std::this_thread::yield();
        Watchdog other_watchdog(other_thread);
        other.join();
        EXPECT_FALSE(other_watchdog.stop()) << "the other run did not end by itself";
        EXPECT_TRUE(other_open);
        EXPECT_EQ(other_result, 0);
        EXPECT_EQ(wct_window_count(), 0);
    }
}

// A second App run from a callback of the first: each run ends with its own
// windows or its own error, and what ends the inner run never ends the outer
// one. An error or "Exit" of the outer run ends it at once, and with it the
// run inside its callback.
TEST_F(EngineLoop, ANestedRunAndItsOuterRunEachEndOnTheirOwn) {
    enum class Inner {
        ClosesItsWindow,   // the inner run ends, the outer goes on
        ClosesOuterFirst,  // the inner goes on to its own end, then the outer ends
        Raises,            // the inner run raises; the outer catches it and goes on
        OuterRaises,       // an outer callback raises: both end, the outer raises
        OuterTrayExit,     // "Exit" of the outer's tray: both end
    };
    for (Inner kind : {Inner::ClosesItsWindow, Inner::ClosesOuterFirst, Inner::Raises, Inner::OuterRaises,
                       Inner::OuterTrayExit}) {
        SCOPED_TRACE(static_cast<int>(kind));
        Events events;
        App outer;
        outer.set_title("outer");
        if (kind == Inner::OuterTrayExit) outer.enable_tray("", "outer", nullptr);
        ProbeLog outer_log;
        outer.set_window_builder([&] {
            auto button = outer.add_widget(outer_log.make("outer", 0, 0, 100, 40), nullptr);
            button->set_on_click([&] { events.push_back("outer click"); });
        });
        HWND outer_window = nullptr;
        outer.set_timeout(0.05, [&] {
            outer_window = window(0);
            App inner;
            inner.set_title("inner");
            inner.set_timeout(0.05, [&] {
                switch (kind) {
                    case Inner::ClosesItsWindow: break;
                    case Inner::ClosesOuterFirst: wct_close(outer_window); break;
                    case Inner::Raises: throw ProgramError("inner");
                    case Inner::OuterRaises:
                        // The click is queued for the inner loop, which ends
                        // without handing it to the outer run.
                        outer.set_timeout(0.0, [&] {
                            wct_mouse_button(outer_window, 20, 20, 0, 1);
                            throw ProgramError("outer");
                        });
                        break;
                    case Inner::OuterTrayExit:
                        wct_script_menu_choice(1);
                        wct_tray_click(0, 1);
                        break;
                }
            });
            inner.set_timeout(0.15, [&] {
                events.push_back("inner late timer");
                wct_close(window(wct_window_count() - 1));  // the inner window, opened last
            });
            try {
                events.push_back("inner returned " + std::to_string(inner.run()));
            } catch (const ProgramError& e) {
                events.push_back(std::string("inner raised ") + e.what());
            }
            // Runs only if the outer run goes on after the inner one.
            outer.set_timeout(0.05, [&] {
                events.push_back("outer late timer");
                close_all();
            });
        });
        Watchdog watchdog(GetCurrentThreadId());
        try {
            events.push_back("outer returned " + std::to_string(outer.run()));
        } catch (const ProgramError& e) {
            events.push_back(std::string("outer raised ") + e.what());
        }
        EXPECT_FALSE(watchdog.stop()) << "a run did not end by itself";
        const std::map<Inner, Events> expected{
            {Inner::ClosesItsWindow, {"inner late timer", "inner returned 0", "outer late timer", "outer returned 0"}},
            {Inner::ClosesOuterFirst, {"inner late timer", "inner returned 0", "outer returned 0"}},
            {Inner::Raises, {"inner raised inner", "outer late timer", "outer returned 0"}},
            {Inner::OuterRaises, {"inner returned 0", "outer raised outer"}},
            {Inner::OuterTrayExit, {"inner returned 0", "outer returned 0"}},
        };
        EXPECT_EQ(events, expected.at(kind));
        EXPECT_EQ(wct_window_count(), 0);
    }
}

}  // namespace
}  // namespace orvalume::testing
