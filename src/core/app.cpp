// app.cpp — App construction, window and tray declarations, the theme, the
// thread's current App, building window trees, attaching widgets, destruction.
#include "core/app.h"

#include <utility>

#include "core/current_app.h"
#include "resources/resource_paths.h"
#include "widgets/container.h"
#include "widgets/tabs.h"
#include "widgets/widget.h"

namespace orvalume::core {

namespace {

widgets::Style preset(bool dark) { return dark ? widgets::dark_style() : widgets::light_style(); }

// A fresh window root: a Container with the window's preset covering its client area.
std::shared_ptr<widgets::Container> make_root(const WindowSpec& spec) {
    auto root = std::make_shared<widgets::Container>();
    root->style() = preset(spec.dark);
    root->set_bounds(0, 0, spec.width, spec.height);
    return root;
}

}  // namespace

// ---- lifetime -------------------------------------------------------------------

App::App() {
    WindowSpec first;  // "Orvalume", 960 x 640, resizable, dark, no limits
    first.root = make_root(first);
    theme_ = preset(first.dark);
    windows_.push_back(std::move(first));
    CurrentApp::add_live(this);
}

App::~App() {
    // First nobody may find this App as their current one any more, and
    // whoever is using it as such is done.
    CurrentApp::retire(this);
    // Background tasks may still post into this App: wait for them.
    executor_.wait_all();
}

App* App::current() { return CurrentApp::peek(); }

void App::make_current() { CurrentApp::make_current(this); }

// ---- window 0 ------------------------------------------------------------------------

void App::set_window_builder(std::function<void()> build) { windows_[0].build = std::move(build); }
void App::set_title(const std::string& title) { windows_[0].title = title; }

void App::set_size(int width, int height) {
    WindowSpec& spec = windows_[0];
    spec.width = width;
    spec.height = height;
    if (spec.root) spec.root->set_size(width, height);
}

void App::set_fullscreen(bool on) { windows_[0].fullscreen = on; }
void App::set_icon(const std::string& path) { windows_[0].icon_path = resources::resolve_resource(path); }

void App::set_min_size(int width, int height) {
    windows_[0].min_width = width;
    windows_[0].min_height = height;
}

void App::set_max_size(int width, int height) {
    windows_[0].max_width = width;
    windows_[0].max_height = height;
}

void App::set_theme(bool dark) {
    windows_[0].dark = dark;
    theme_ = preset(dark);
    for (WindowSpec& spec : windows_) {
        spec.dark = dark;
        if (spec.root) spec.root->style() = preset(dark);
    }
}

// ---- further windows --------------------------------------------------------------

int App::add_window(const std::string& title, int width, int height, std::function<void()> build) {
    WindowSpec spec;
    spec.title = title;
    spec.width = width;
    spec.height = height;
    spec.build = std::move(build);
    spec.dark = windows_[0].dark;
    spec.root = make_root(spec);
    push_window(std::move(spec));
    return static_cast<int>(windows_.size() - 1);
}

void App::push_window(WindowSpec&& spec) { windows_.push_back(std::move(spec)); }

WindowSpec& App::window_spec(std::size_t i) { return windows_[i < windows_.size() ? i : 0]; }

// ---- tray ----------------------------------------------------------------------------

void App::enable_tray(const std::string& icon_path, const std::string& tooltip,
                      std::function<void()> on_click) {
    // Resolved first: when the name is refused, the tray is as it was.
    std::string resolved = resources::resolve_resource(icon_path);
    tray_.enabled = true;
    tray_.icon_path = std::move(resolved);
    tray_.tooltip = tooltip;
    tray_.on_click = std::move(on_click);
}

void App::disable_tray() { tray_ = TrayConfig{}; }

void App::on_tray_click() {
    // From a copy: the handler may disable or replace the tray, which
    // destroys the stored function while it runs.
    if (auto on_click = tray_.on_click) on_click();
}

// ---- building ---------------------------------------------------------------------------

void App::build_window(std::size_t i) {
    if (i >= windows_.size()) i = 0;
    auto root = make_root(windows_[i]);
    windows_[i].root = root;
    build_container_ = root;
    // Empties build_container_ also when the build function throws.
    struct EndBuild {
        App& app;
        ~EndBuild() { app.build_container_.reset(); }
    } end_build{*this};
    // Called from a copy: the build function may append windows, which moves
    // the list (and the function stored in it).
    if (auto build = windows_[i].build) build();
    layout_.apply(window_spec(i).root);
}

std::shared_ptr<widgets::Widget> App::add_widget(std::shared_ptr<widgets::Widget> widget,
                                                 std::shared_ptr<widgets::Widget> parent) {
    if (!widget) return widget;
    theme_.apply_to(widget);
    // Its pages, made later by the Tabs itself, take the theme as well.
    if (auto* tabs = dynamic_cast<widgets::Tabs*>(widget.get())) tabs->set_page_style(theme_);
    if (parent) {
        parent->add_child(widget);
    } else if (build_container_) {
        build_container_->add_child(widget);
    } else if (windows_[0].root) {
        windows_[0].root->add_child(widget);
    }
    return widget;
}

}  // namespace orvalume::core
