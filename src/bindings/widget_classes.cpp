// bindings/widget_classes.cpp — one Python class per widget class, derived
// from Widget and sharing its engine widget with the trees; each with its
// constructor (factories.h) and its own methods and properties.
//
// Registration order is part of the module's surface. Methods take their
// arguments by position only; lists arrive as new vectors that are moved in.
#include "bindings/widget_classes.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <pybind11/stl.h>

#include "bindings/build_scope.h"
#include "bindings/canvas_bindings.h"
#include "bindings/factories.h"
#include "bindings/gc_support.h"

namespace orvalume::bindings {

namespace py = pybind11;
using namespace widgets;

namespace {

using Strings = std::vector<std::string>;
using TreePairs = std::vector<std::pair<std::string, int>>;

template <typename T>
using WidgetClass = py::class_<T, Widget, std::shared_ptr<T>>;

// `with` support: the block's widgets attach to this container.
template <typename T>
void add_with_protocol(WidgetClass<T>& cls) {
    // Returning the shared pointer gives back the very Python object of self.
    cls.def("__enter__",
            [](T& self) {
                auto shared = std::static_pointer_cast<T>(self.shared_from_this());
                BuildScope::push_parent(shared);
                return shared;
            })
        .def("__exit__", [](T& self, const py::object&, const py::object&, const py::object&) {
            BuildScope::pop_parent(self.shared_from_this());
            return false;
        });
}

}  // namespace

void register_widget_classes(py::module_& m) {
    widget_class<Button, Widget>(m, "Button")
        .def(py::init(&make_button), py::arg("text"), py::arg("on_click") = py::none());

    widget_class<Label, Widget>(m, "Label").def(py::init(&make_label), py::arg("text") = "");

    widget_class<TextBox, Widget>(m, "TextBox")
        .def(py::init(&make_text_box), py::arg("text") = "");

    widget_class<Checkbox, Widget>(m, "Checkbox")
        .def(py::init(&make_checkbox), py::arg("text") = "", py::arg("checked") = false,
             py::arg("on_change") = py::none());

    widget_class<RadioButton, Widget>(m, "RadioButton")
        .def(py::init(&make_radio_button), py::arg("text") = "", py::arg("group") = "default",
             py::arg("checked") = false, py::arg("on_change") = py::none())
        .def_property(
            "checked", [](const RadioButton& r) { return r.checked(); },
            [](RadioButton& r, bool checked) { r.set_checked(checked); })
        .def_property(
            "group", [](const RadioButton& r) { return r.group(); },
            [](RadioButton& r, std::string group) { r.set_group(std::move(group)); });

    widget_class<Slider, Widget>(m, "Slider")
        .def(py::init(&make_slider), py::arg("min") = 0.0, py::arg("max") = 1.0, py::arg("value") = 0.0,
             py::arg("on_change") = py::none())
        .def_property(
            "value", [](const Slider& s) { return s.value(); }, [](Slider& s, double value) { s.set_value(value); });

    widget_class<ProgressBar, Widget>(m, "ProgressBar")
        .def(py::init(&make_progress_bar), py::arg("value") = 0.0)
        .def_property(
            "value", [](const ProgressBar& p) { return p.value(); },
            [](ProgressBar& p, double value) { p.set_value(value); });

    widget_class<Dropdown, Widget>(m, "Dropdown")
        .def(py::init(&make_dropdown), py::arg("items") = Strings{}, py::arg("selected") = 0,
             py::arg("on_change") = py::none())
        .def("set_items", [](Dropdown& d, Strings items) { d.set_items(std::move(items)); })
        .def_property(
            "selected_index", [](const Dropdown& d) { return d.selected_index(); },
            [](Dropdown& d, int index) { d.set_selected_index(index); })
        // A copy: the engine's reference dies with the next change of the items.
        .def_property_readonly("selected_text", [](const Dropdown& d) { return std::string(d.selected_text()); });

    widget_class<Tabs, Widget>(m, "Tabs")
        .def(py::init(&make_tabs))
        .def("tab", [](Tabs& t, const std::string& title) { return t.tab(title); })
        .def_property(
            "active_index", [](const Tabs& t) { return t.active_index(); },
            [](Tabs& t, int index) { t.set_active_index(index); });

    widget_class<TextArea, Widget>(m, "TextArea")
        .def(py::init(&make_text_area), py::arg("text") = "");

    widget_class<PasswordBox, Widget>(m, "PasswordBox")
        .def(py::init(&make_password_box), py::arg("text") = "");

    widget_class<ListView, Widget>(m, "ListView")
        .def(py::init(&make_list_view), py::arg("items") = Strings{}, py::arg("on_select") = py::none())
        .def("set_items", [](ListView& l, Strings items) { l.set_items(std::move(items)); })
        .def_property(
            "selected_index", [](const ListView& l) { return l.selected_index(); },
            [](ListView& l, int index) { l.set_selected_index(index); });

    widget_class<Table, Widget>(m, "Table")
        .def(py::init(&make_table), py::arg("headers") = Strings{}, py::arg("rows") = std::vector<Strings>{})
        .def("set_headers", [](Table& t, Strings headers) { t.set_headers(std::move(headers)); })
        .def("set_rows", [](Table& t, std::vector<Strings> rows) { t.set_rows(std::move(rows)); });

    widget_class<TreeView, Widget>(m, "TreeView")
        .def(py::init(&make_tree_view), py::arg("items") = TreePairs{}, py::arg("on_select") = py::none())
        .def("set_items", [](TreeView& t, const TreePairs& items) { t.set_items(to_tree_items(items)); })
        .def_property(
            "selected_index", [](const TreeView& t) { return t.selected_index(); },
            [](TreeView& t, int index) { t.set_selected_index(index); });

    widget_class<Image, Widget>(m, "Image")
        .def(py::init(&make_image), py::arg("path") = "")
        .def("set_source", [](Image& i, const std::string& path) { i.set_source(path); })
        .def_property_readonly("source", [](const Image& i) { return i.source(); });

    auto scroll_view = widget_class<ScrollView, Widget>(m, "ScrollView");
    scroll_view.def(py::init(&make_scroll_view))
        .def("set_scroll_x", [](ScrollView& s, int x) { s.set_scroll_x(x); })
        .def_property_readonly("scroll_x", [](const ScrollView& s) { return s.scroll_x(); })
        .def("scroll_by_x", [](ScrollView& s, int dx) { s.scroll_by_x(dx); })
        .def("set_scroll_y", [](ScrollView& s, int y) { s.set_scroll_y(y); })
        .def_property_readonly("scroll_y", [](const ScrollView& s) { return s.scroll_y(); })
        .def("scroll_by", [](ScrollView& s, int dy) { s.scroll_by(dy); });
    add_with_protocol(scroll_view);

    auto container = widget_class<Container, Widget>(m, "Container");
    container.def(py::init(&make_container))
        .def("set_layout", [](Container& c, Container::LayoutMode mode) { c.set_layout(mode); })
        .def("set_align", [](Container& c, Container::Align align) { c.set_align(align); })
        .def("set_justify", [](Container& c, Container::Justify justify) { c.set_justify(justify); })
        .def("set_gap", [](Container& c, int gap) { c.set_gap(gap); })
        .def("set_grid_columns", [](Container& c, int columns) { c.set_grid_columns(columns); });
    add_with_protocol(container);

    m.def("Row", &make_row);
    m.def("Column", &make_column);
    m.def("Grid", &make_grid);
    m.def("Absolute", &make_absolute);

    register_canvas(m);
}

}  // namespace orvalume::bindings
