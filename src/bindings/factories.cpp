// bindings/factories.cpp — the widget-class constructors and preset
// containers. The callback argument is checked before anything is created,
// so a bad one leaves every tree as it was.
#include "bindings/factories.h"

#include "bindings/py_callback.h"

namespace orvalume::bindings {

namespace py = pybind11;
using namespace widgets;

namespace {

const void* owner(const Widget& widget) { return &widget; }

}  // namespace

std::shared_ptr<Button> make_button(const std::string& text, const py::object& on_click) {
    auto callable = optional_callable(on_click);
    auto button = create_widget<Button>(text);
    if (callable) button->set_on_click(PyCallback<>(std::move(*callable), owner(*button)));
    return button;
}

std::shared_ptr<Label> make_label(const std::string& text) { return create_widget<Label>(text); }

std::shared_ptr<Checkbox> make_checkbox(const std::string& text, bool checked, const py::object& on_change) {
    auto callable = optional_callable(on_change);
    auto checkbox = create_widget<Checkbox>(text);
    checkbox->set_checked(checked);  // no change handler yet: never reported
    if (callable) checkbox->set_on_change(PyCallback<bool>(std::move(*callable), owner(*checkbox)));
    // The click toggles; weak, so the widget's own handler does not keep it alive.
    checkbox->set_on_click([weak = std::weak_ptr<Checkbox>(checkbox)] {
        if (auto self = weak.lock()) self->set_checked(!self->checked());
    });
    return checkbox;
}

std::shared_ptr<RadioButton> make_radio_button(const std::string& text, std::string group, bool checked,
                                               const py::object& on_change) {
    auto callable = optional_callable(on_change);
    auto radio = create_widget<RadioButton>(text, std::move(group), checked);
    if (callable) radio->set_on_change(PyCallback<bool>(std::move(*callable), owner(*radio)));
    return radio;
}

std::shared_ptr<Slider> make_slider(double min, double max, double value, const py::object& on_change) {
    auto callable = optional_callable(on_change);
    auto slider = create_widget<Slider>(min, max, value);
    if (callable) slider->set_on_change(PyCallback<double>(std::move(*callable), owner(*slider)));
    return slider;
}

std::shared_ptr<ProgressBar> make_progress_bar(double value) { return create_widget<ProgressBar>(value); }

std::shared_ptr<Container> make_container() { return create_widget<Container>(); }

std::shared_ptr<Container> make_row() {
    auto row = create_widget<Container>();
    row->set_layout(Container::LayoutMode::Row);
    return row;
}

std::shared_ptr<Container> make_column() {
    auto column = create_widget<Container>();
    column->set_layout(Container::LayoutMode::Column);
    return column;
}

std::shared_ptr<Container> make_grid(int columns) {
    auto grid = create_widget<Container>();
    grid->set_layout(Container::LayoutMode::Grid);
    grid->set_grid_columns(columns);
    return grid;
}

std::shared_ptr<Container> make_absolute() {
    auto absolute = create_widget<Container>();
    absolute->set_layout(Container::LayoutMode::None);
    absolute->style().padding = 0;  // after the theme was copied in
    return absolute;
}

}  // namespace orvalume::bindings
