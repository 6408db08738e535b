// tests/cpp/headless_run.h — whole runs of an App on the headless backend:
// its windows in creation order, closing them all, running steps one timer
// apart, a watchdog for runs that might never end, and the fixture.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/app.h"
#include "platform/win32_api.h"
#include "wincompat/testctl.h"

namespace orvalume::testing {

// The native windows of the headless backend, in creation order.
inline HWND window(int index) { return wct_window_at(index); }

// Asks every open window to close. The requests are queued: the windows go
// when the loop handles them, and the last one ends the run with 0.
inline void close_all() {
    std::vector<HWND> open;
    for (int i = 0; i < wct_window_count(); ++i) open.push_back(wct_window_at(i));
    for (HWND hwnd : open) wct_close(hwnd);
}

// Runs `app` through its steps, each in a timer of its own `delay` seconds
// after the previous one, so that input a step injects is handled (and a
// frame painted) before the next step looks; then closes every window.
// Returns App::run's result.
inline int run_steps(core::App& app, std::vector<std::function<void()>> steps, double delay = 0.05) {
    steps.emplace_back(close_all);
    auto pending = std::make_shared<std::vector<std::function<void()>>>(std::move(steps));
    auto next = std::make_shared<std::function<void()>>();
    *next = [&app, pending, delay, weak = std::weak_ptr<std::function<void()>>(next)] {
        auto step = std::move(pending->front());
        pending->erase(pending->begin());
        if (!pending->empty()) {
            if (auto self = weak.lock()) app.set_timeout(delay, *self);
        }
        step();
    };
    app.set_timeout(delay, *next);
    return app.run();
}

// Ends a run that would otherwise never return: after `limit` it posts the
// quit message to `thread` (which a loop stuck without windows obeys) and
// remembers that it had to.
class Watchdog {
public:
    explicit Watchdog(DWORD thread, std::chrono::seconds limit = std::chrono::seconds(5))
        : worker_([this, thread, limit] {
              std::unique_lock lock(mutex_);
              if (!done_cv_.wait_for(lock, limit, [this] { return done_; })) {
                  fired_ = true;
                  PostThreadMessageW(thread, WM_QUIT, 0, 0);
              }
          }) {}
    ~Watchdog() { stop(); }
    // Stops watching; true when the watchdog had to end the run.
    bool stop() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        done_cv_.notify_all();
        if (worker_.joinable()) worker_.join();
        return fired_;
    }

private:
    std::mutex mutex_;
    std::condition_variable done_cv_;
    bool done_ = false;
    bool fired_ = false;
    std::thread worker_;
};

// Whole runs on the headless backend. Windows are driven from inside the run
// (timers, posted tasks) or from a second thread; both inject input through
// the test-control API, which queues it on the UI thread.
class HeadlessRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() { wct_use_headless(); }
    void TearDown() override { wct_reset(); }
};

}  // namespace orvalume::testing
