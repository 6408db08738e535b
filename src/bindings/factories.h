// bindings/factories.h — making widgets from Python: create_widget attaches
// every new widget through the thread's current App, and one factory per
// Python constructor applies its class's extra step and installs the Python
// callable it was given.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include <pybind11/pybind11.h>

#include "bindings/build_scope.h"
#include "core/app.h"
#include "widgets/button.h"
#include "widgets/checkbox.h"
#include "widgets/container.h"
#include "widgets/label.h"
#include "widgets/progress_bar.h"
#include "widgets/radio_button.h"
#include "widgets/slider.h"

namespace orvalume::bindings {

// Makes a T and hands it to the current App, which gives it the theme and
// attaches it to the innermost open `with` container, the window being built,
// or window 0's root. Throws std::runtime_error when no App is current.
template <typename T, typename... Args>
std::shared_ptr<T> create_widget(Args&&... args) {
    core::App* app = core::App::current();
    if (app == nullptr) {
        throw std::runtime_error(
            "Widgets must be created inside an active @app.window / app.add_window build scope.");
    }
    auto widget = std::make_shared<T>(std::forward<Args>(args)...);
    app->add_widget(widget, BuildScope::current_parent());
    return widget;
}

// The constructors of the widget classes (callback arguments: None or a callable).
std::shared_ptr<widgets::Button> make_button(const std::string& text, const pybind11::object& on_click);
std::shared_ptr<widgets::Label> make_label(const std::string& text);
std::shared_ptr<widgets::Checkbox> make_checkbox(const std::string& text, bool checked,
                                                 const pybind11::object& on_change);
std::shared_ptr<widgets::RadioButton> make_radio_button(const std::string& text, std::string group, bool checked,
                                                        const pybind11::object& on_change);
std::shared_ptr<widgets::Slider> make_slider(double min, double max, double value, const pybind11::object& on_change);
std::shared_ptr<widgets::ProgressBar> make_progress_bar(double value);
std::shared_ptr<widgets::Container> make_container();

// The preset containers of the module functions Row, Column, Grid, Absolute.
std::shared_ptr<widgets::Container> make_row();
std::shared_ptr<widgets::Container> make_column();
std::shared_ptr<widgets::Container> make_grid(int columns);
std::shared_ptr<widgets::Container> make_absolute();

}  // namespace orvalume::bindings
