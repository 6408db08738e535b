// bindings/widget_classes.cpp — one Python class per widget class, derived
// from Widget and sharing its engine widget with the trees; each with its
// constructor (factories.h) and its own methods and properties.
//
// Registration order is part of the module's surface; each class that is not
// bound yet has its place marked where it will go.
#include "bindings/widget_classes.h"

#include <memory>
#include <string>

#include "bindings/build_scope.h"
#include "bindings/factories.h"
#include "bindings/gc_support.h"

namespace orvalume::bindings {

namespace py = pybind11;
using namespace widgets;

namespace {

template <typename T>
using WidgetClass = py::class_<T, Widget, std::shared_ptr<T>>;

// `with` support: the block's widgets attach to this container.
template <typename T>
void add_with_protocol(WidgetClass<T>& cls) {
    // Returning the shared pointer gives back the very Python object of self.
    cls.def("__enter__",
            [](const std::shared_ptr<T>& self) {
                BuildScope::push_parent(self);
                return self;
            })
        .def("__exit__", [](const std::shared_ptr<T>& self, const py::object&, const py::object&,
                            const py::object&) {
            BuildScope::pop_parent(self);
            return false;
        });
}

}  // namespace

void register_widget_classes(py::module_& m) {
    WidgetClass<Button>(m, "Button", widget_gc<Button>())
        .def(py::init(&make_button), py::arg("text"), py::arg("on_click") = py::none());

    WidgetClass<Label>(m, "Label", widget_gc<Label>()).def(py::init(&make_label), py::arg("text") = "");

    // TextBox goes here.

    WidgetClass<Checkbox>(m, "Checkbox", widget_gc<Checkbox>())
        .def(py::init(&make_checkbox), py::arg("text") = "", py::arg("checked") = false,
             py::arg("on_change") = py::none());

    WidgetClass<RadioButton>(m, "RadioButton", widget_gc<RadioButton>())
        .def(py::init(&make_radio_button), py::arg("text") = "", py::arg("group") = "default",
             py::arg("checked") = false, py::arg("on_change") = py::none())
        .def_property(
            "checked", [](const RadioButton& r) { return r.checked(); },
            [](RadioButton& r, bool checked) { r.set_checked(checked); })
        .def_property(
            "group", [](const RadioButton& r) { return r.group(); },
            [](RadioButton& r, std::string group) { r.set_group(std::move(group)); });

    WidgetClass<Slider>(m, "Slider", widget_gc<Slider>())
        .def(py::init(&make_slider), py::arg("min") = 0.0, py::arg("max") = 1.0, py::arg("value") = 0.0,
             py::arg("on_change") = py::none())
        .def_property(
            "value", [](const Slider& s) { return s.value(); }, [](Slider& s, double value) { s.set_value(value); });

    WidgetClass<ProgressBar>(m, "ProgressBar", widget_gc<ProgressBar>())
        .def(py::init(&make_progress_bar), py::arg("value") = 0.0)
        .def_property(
            "value", [](const ProgressBar& p) { return p.value(); },
            [](ProgressBar& p, double value) { p.set_value(value); });

    // Dropdown, Tabs, TextArea, PasswordBox, ListView, Table, TreeView, Image
    // and ScrollView go here, in this order.

    WidgetClass<Container> container(m, "Container", widget_gc<Container>());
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

    // Canvas goes here.
}

}  // namespace orvalume::bindings
