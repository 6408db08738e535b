// tests/cpp/app_fixture.h — shared helpers for the App, Engine and background
// task tests: a probe widget that records what reaches it, tree builders, a
// watchdog for runs that might never end, and a fixture for whole headless
// runs.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <string>
#include <utility>
#include <vector>

#include "core/app.h"
#include "graphics/renderer.h"
#include "widgets/container.h"
#include "widgets/scrollable.h"
#include "widgets/widget.h"
#include "wincompat/testctl.h"

namespace orvalume::testing {

// A leaf widget that logs every handler call as "name:event" into a shared log.
class Probe : public widgets::Widget {
public:
    Probe(std::string name, std::shared_ptr<std::vector<std::string>> log, int x, int y, int w, int h)
        : name_(std::move(name)), log_(std::move(log)) {
        set_bounds(x, y, w, h);
        set_on_click([this] { record("click"); });
        set_on_hover([this](bool on) { record(on ? "hover" : "unhover"); });
        set_on_mouse_down([this](int, int) { record("down"); });
        set_on_mouse_up([this](int, int) { record("up"); });
        set_on_key_down([this](int vk) { record("key" + std::to_string(vk)); });
        set_on_char([this](unsigned ch) { record("char" + std::to_string(ch)); });
        set_on_drop_files([this](std::vector<std::string> paths) {
            std::string text = "drop";
            for (const auto& p : paths) text += " " + p;
            record(text);
        });
    }
    void paint_self(graphics::Renderer&) override {}
    void record(const std::string& event) { log_->push_back(name_ + ":" + event); }
    const std::string& name() const { return name_; }

private:
    std::string name_;
    std::shared_ptr<std::vector<std::string>> log_;
};

struct ProbeLog {
    std::shared_ptr<std::vector<std::string>> events = std::make_shared<std::vector<std::string>>();

    std::shared_ptr<Probe> make(const std::string& name, int x, int y, int w, int h) {
        return std::make_shared<Probe>(name, events, x, y, w, h);
    }
    // Returns the events so far and forgets them.
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(*events);
        return out;
    }
};

// A scrolling widget as the wheel routing sees one: it records its scrolls.
class Scroller : public widgets::Widget, public widgets::Scrollable {
public:
    Scroller() { set_bounds(0, 100, 300, 200); }
    void paint_self(graphics::Renderer&) override {}
    void scroll_by(int amount) override { scrolls.push_back("y" + std::to_string(amount)); }
    void scroll_by_x(int amount) override { scrolls.push_back("x" + std::to_string(amount)); }
    std::vector<std::string> scrolls;
};

// An error type of the program's own, so a test sees the very exception.
struct ProgramError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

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
