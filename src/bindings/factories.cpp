// bindings/factories.cpp — the widget-class constructors and preset
// containers. The callback argument is checked before anything is created,
// so a bad one leaves every tree as it was.
#include "bindings/factories.h"

#include "bindings/py_callback.h"
#include "resources/resource_paths.h"

namespace orvalume::bindings {

namespace py = pybind11;
using namespace widgets;

namespace {

// The widget's address, given to each PyCallback as its owner key; in this file it is only passed
// on, never read through.
const void* owner(const Widget& widget) { return &widget; }

}  // namespace

// optional_callable runs first, so an unusable on_click throws before create_widget is reached.
// The handler is set only when a callable was given.
std::shared_ptr<Button> make_button(const std::string& text, const OptionalCallback<>& on_click) {
    auto callable = optional_callable(on_click.object);
    auto button = create_widget<Button>(text);
    if (callable) button->set_on_click(PyCallback<>(std::move(*callable), owner(*button)));
    return button;
}

// No callback to check; the text was converted by pybind11 before the call, so create_widget is
// the first step that can change a tree.
std::shared_ptr<Label> make_label(const std::string& text) { return create_widget<Label>(text); }

std::shared_ptr<TextBox> make_text_box(const std::string& text) { return create_widget<TextBox>(text); }

std::shared_ptr<Checkbox> make_checkbox(const std::string& text, bool checked,
                                        const OptionalCallback<bool>& on_change) {
    auto callable = optional_callable(on_change.object);
    auto checkbox = create_widget<Checkbox>(text);
    // set_checked runs before set_on_change, so the initial checked=True is never reported to the
    // new handler.
    checkbox->set_checked(checked);  // no change handler yet: never reported
    if (callable) checkbox->set_on_change(PyCallback<bool>(std::move(*callable), owner(*checkbox)));
    // The click toggles; weak, so the widget's own handler does not keep it alive.
    checkbox->set_on_click([weak = std::weak_ptr<Checkbox>(checkbox)] {
        // lock() fails once the checkbox is gone, and the click then does nothing. Otherwise an
        // unchecked box becomes checked, which reaches on_change, if one is set, with True.
        if (auto self = weak.lock()) self->set_checked(!self->checked());
    });
    return checkbox;
}

std::shared_ptr<RadioButton> make_radio_button(const std::string& text, std::string group, bool checked,
                                               const OptionalCallback<bool>& on_change) {
    auto callable = optional_callable(on_change.object);
    // Unlike Checkbox, the initial state and group are given to the constructor, and on_change is
    // attached only afterwards.
    auto radio = create_widget<RadioButton>(text, std::move(group), checked);
    if (callable) radio->set_on_change(PyCallback<bool>(std::move(*callable), owner(*radio)));
    return radio;
}

std::shared_ptr<Slider> make_slider(double min, double max, double value,
                                    const OptionalCallback<double>& on_change) {
    auto callable = optional_callable(on_change.object);
    // min, max and value are passed on unchanged; any ordering or range rule is left to Slider.
    auto slider = create_widget<Slider>(min, max, value);
    if (callable) slider->set_on_change(PyCallback<double>(std::move(*callable), owner(*slider)));
    return slider;
}

std::shared_ptr<ProgressBar> make_progress_bar(double value) { return create_widget<ProgressBar>(value); }

std::shared_ptr<Dropdown> make_dropdown(std::vector<std::string> items, int selected,
                                        const OptionalCallback<int>& on_change) {
    auto callable = optional_callable(on_change.object);
    // selected is passed on as given, so an out-of-range index is left to Dropdown.
    auto dropdown = create_widget<Dropdown>(std::move(items), selected);
    if (callable) dropdown->set_on_change(PyCallback<int>(std::move(*callable), owner(*dropdown)));
    return dropdown;
}

std::shared_ptr<Tabs> make_tabs() { return create_widget<Tabs>(); }

std::shared_ptr<TextArea> make_text_area(const std::string& text) { return create_widget<TextArea>(text); }

std::shared_ptr<PasswordBox> make_password_box(const std::string& text) { return create_widget<PasswordBox>(text); }

std::shared_ptr<ListView> make_list_view(std::vector<std::string> items,
                                         const OptionalCallback<int>& on_select) {
    auto callable = optional_callable(on_select.object);
    auto list = create_widget<ListView>(std::move(items));
    if (callable) list->set_on_select(PyCallback<int>(std::move(*callable), owner(*list)));
    return list;
}

std::shared_ptr<Table> make_table(std::vector<std::string> headers, std::vector<std::vector<std::string>> rows) {
    return create_widget<Table>(std::move(headers), std::move(rows));
}

std::shared_ptr<TreeView> make_tree_view(const std::vector<std::pair<std::string, int>>& items,
                                         const OptionalCallback<int>& on_select) {
    // The pairs are converted before the callable is checked, and both happen before the TreeView
    // exists, so neither step can leave a half-built widget.
    auto converted = to_tree_items(items);
    auto callable = optional_callable(on_select.object);
    auto tree = create_widget<TreeView>(std::move(converted));
    if (callable) tree->set_on_select(PyCallback<int>(std::move(*callable), owner(*tree)));
    return tree;
}

std::shared_ptr<Image> make_image(const std::string& path) {
    // Resolved before the widget exists, so that a refused name takes no
    // widget id; resolving the result again finds the same file.
    return create_widget<Image>(resources::resolve_resource(path));
}

std::shared_ptr<ScrollView> make_scroll_view() { return create_widget<ScrollView>(); }

std::shared_ptr<Container> make_container() { return create_widget<Container>(); }

std::shared_ptr<Canvas> make_canvas() { return create_widget<Canvas>(); }

// Keeps the input order and copies each label. For example, [("root", 0), ("leaf", 1)] gives two
// Items with depths 0 and 1. reserve means the vector is allocated once.
std::vector<TreeView::Item> to_tree_items(const std::vector<std::pair<std::string, int>>& pairs) {
    std::vector<TreeView::Item> items;
    items.reserve(pairs.size());
    for (const auto& [label, depth] : pairs) items.push_back(TreeView::Item{label, depth});
    return items;
}

// The preset containers differ only in the settings applied after creation; each starts from the
// same create_widget<Container>().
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

// columns is passed to set_grid_columns as given; zero or negative values are not checked here.
std::shared_ptr<Container> make_grid(int columns) {
    auto grid = create_widget<Container>();
    grid->set_layout(Container::LayoutMode::Grid);
    grid->set_grid_columns(columns);
    return grid;
}

// Layout None leaves the children where set_position() puts them; the padding is cleared as well.
std::shared_ptr<Container> make_absolute() {
    auto absolute = create_widget<Container>();
    absolute->set_layout(Container::LayoutMode::None);
    absolute->style().padding = 0;  // after the theme was copied in
    return absolute;
}

}  // namespace orvalume::bindings
