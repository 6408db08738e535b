// tests/cpp/app_fixture.h — shared helpers for the App, Engine and background
// task tests: a probe widget that records what reaches it and tree builders.
// Whole headless runs add headless_run.h.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/app.h"
#include "graphics/renderer.h"
#include "widgets/container.h"
#include "widgets/scrollable.h"
#include "widgets/widget.h"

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

}  // namespace orvalume::testing
