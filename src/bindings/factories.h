// bindings/factories.h — making widgets from Python: create_widget attaches
// every new widget through the thread's current App, and one factory per
// Python constructor applies its class's extra step and installs the Python
// callable it was given.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <pybind11/pybind11.h>

#include "bindings/build_scope.h"
#include "bindings/signature_types.h"
#include "core/app.h"
#include "core/current_app.h"
#include "widgets/button.h"
#include "widgets/canvas.h"
#include "widgets/checkbox.h"
#include "widgets/container.h"
#include "widgets/dropdown.h"
#include "widgets/image_widget.h"
#include "widgets/label.h"
#include "widgets/list_view.h"
#include "widgets/password_box.h"
#include "widgets/progress_bar.h"
#include "widgets/radio_button.h"
#include "widgets/scroll_view.h"
#include "widgets/slider.h"
#include "widgets/table.h"
#include "widgets/tabs.h"
#include "widgets/text_area.h"
#include "widgets/text_box.h"
#include "widgets/tree_view.h"

namespace orvalume::bindings {

// Makes a T and hands it to the current App, which gives it the theme and
// attaches it to the innermost open `with` container, the window being built,
// or window 0's root. Throws std::runtime_error when no App is current.
template <typename T, typename... Args>
std::shared_ptr<T> create_widget(Args&&... args) {
    // Held until the widget is attached: another thread may be destroying it.
    const core::CurrentApp app = core::CurrentApp::hold();
    if (!app) {
        throw std::runtime_error(
            "Widgets must be created inside an active @app.window / app.add_window build scope.");
    }
    auto widget = std::make_shared<T>(std::forward<Args>(args)...);
    app->add_widget(widget, BuildScope::current_parent());
    return widget;
}

// The constructors of the widget classes (callback arguments: None or a callable).
std::shared_ptr<widgets::Button> make_button(const std::string& text, const OptionalCallback<>& on_click);
std::shared_ptr<widgets::Label> make_label(const std::string& text);
std::shared_ptr<widgets::TextBox> make_text_box(const std::string& text);
std::shared_ptr<widgets::Checkbox> make_checkbox(const std::string& text, bool checked,
                                                 const OptionalCallback<bool>& on_change);
std::shared_ptr<widgets::RadioButton> make_radio_button(const std::string& text, std::string group, bool checked,
                                                        const OptionalCallback<bool>& on_change);
std::shared_ptr<widgets::Slider> make_slider(double min, double max, double value,
                                             const OptionalCallback<double>& on_change);
std::shared_ptr<widgets::ProgressBar> make_progress_bar(double value);
std::shared_ptr<widgets::Dropdown> make_dropdown(std::vector<std::string> items, int selected,
                                                 const OptionalCallback<int>& on_change);
std::shared_ptr<widgets::Tabs> make_tabs();
std::shared_ptr<widgets::TextArea> make_text_area(const std::string& text);
std::shared_ptr<widgets::PasswordBox> make_password_box(const std::string& text);
std::shared_ptr<widgets::ListView> make_list_view(std::vector<std::string> items,
                                                 const OptionalCallback<int>& on_select);
std::shared_ptr<widgets::Table> make_table(std::vector<std::string> headers,
                                           std::vector<std::vector<std::string>> rows);
std::shared_ptr<widgets::TreeView> make_tree_view(const std::vector<std::pair<std::string, int>>& items,
                                                  const OptionalCallback<int>& on_select);
std::shared_ptr<widgets::Image> make_image(const std::string& path);
std::shared_ptr<widgets::ScrollView> make_scroll_view();
std::shared_ptr<widgets::Container> make_container();
std::shared_ptr<widgets::Canvas> make_canvas();

// The (label, depth) pairs of a TreeView's items from Python, in order.
std::vector<widgets::TreeView::Item> to_tree_items(const std::vector<std::pair<std::string, int>>& pairs);

// The preset containers of the module functions Row, Column, Grid, Absolute.
std::shared_ptr<widgets::Container> make_row();
std::shared_ptr<widgets::Container> make_column();
std::shared_ptr<widgets::Container> make_grid(int columns);
std::shared_ptr<widgets::Container> make_absolute();

}  // namespace orvalume::bindings
