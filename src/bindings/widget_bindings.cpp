// bindings/widget_bindings.cpp — Widget: id, text, geometry, focusability,
// animation, style fields, the Python event handlers and the read-only
// properties. No constructor: widgets come from the widget classes.
#include "bindings/widget_bindings.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bindings/color_parse.h"
#include "bindings/gc_support.h"
#include "bindings/py_callback.h"
#include "core/app.h"
#include "core/current_app.h"
#include "widgets/widget.h"

namespace orvalume::bindings {

namespace py = pybind11;
using widgets::Widget;

namespace {

void animate(Widget& widget, const std::string& property, double to, double duration, const std::string& easing) {
    // Held for the call: another thread may be destroying it.
    const core::CurrentApp app = core::CurrentApp::hold();
    if (!app) throw std::runtime_error("animate() must be called while the app is running.");
    app->animate(widget.shared_from_this(), property, to, duration, easing != "linear");
}

// The handler slot's callback, reported to the collector as the widget's.
template <typename... Args>
PyCallback<Args...> handler(Widget& widget, py::function fn) {
    return PyCallback<Args...>(std::move(fn), &widget);
}

}  // namespace

void register_widget(py::module_& m) {
    widget_class<Widget>(m, "Widget")
        .def("set_id", [](Widget& w, std::string id) { w.set_id(std::move(id)); })
        .def("set_text", [](Widget& w, std::string text) { w.set_text(std::move(text)); })
        .def("set_size", [](Widget& w, int width, int height) { w.set_size(width, height); })
        .def("set_position", [](Widget& w, int x, int y) { w.set_position(x, y); })
        .def("set_focusable", [](Widget& w, bool focusable) { w.set_focusable(focusable); })
        .def("animate", &animate, py::arg("property"), py::arg("to"), py::arg("duration") = 0.3,
             py::arg("easing") = "smoothstep")
        .def("set_background",
             [](Widget& w, const py::object& color) {
                 const graphics::Color parsed = parse_color(color);  // may throw: style untouched
                 w.style().background = parsed;
                 w.style().use_surface = false;
             })
        .def("set_text_color", [](Widget& w, const py::object& color) { w.style().text_color = parse_color(color); })
        .def("set_border_color",
             [](Widget& w, const py::object& color) { w.style().border_color = parse_color(color); })
        .def("set_border_radius", [](Widget& w, int radius) { w.style().border_radius = radius; })
        .def("set_border_width", [](Widget& w, int width) { w.style().border_width = width; })
        .def("set_padding", [](Widget& w, int padding) { w.style().padding = padding; })
        .def("set_margin", [](Widget& w, int margin) { w.style().margin = margin; })
        .def("set_font", [](Widget& w, const std::string& family) { w.style().font_family = family; })
        .def("set_font_size", [](Widget& w, int size) { w.style().font_size = size; })
        .def("on_hover", [](Widget& w, py::function fn) { w.set_on_hover(handler<bool>(w, std::move(fn))); })
        .def("on_mouse_move",
             [](Widget& w, py::function fn) { w.set_on_mouse_move(handler<int, int>(w, std::move(fn))); })
        .def("on_mouse_down",
             [](Widget& w, py::function fn) { w.set_on_mouse_down(handler<int, int>(w, std::move(fn))); })
        .def("on_mouse_up",
             [](Widget& w, py::function fn) { w.set_on_mouse_up(handler<int, int>(w, std::move(fn))); })
        .def("on_key_down", [](Widget& w, py::function fn) { w.set_on_key_down(handler<int>(w, std::move(fn))); })
        .def("on_char", [](Widget& w, py::function fn) { w.set_on_char(handler<unsigned>(w, std::move(fn))); })
        .def("on_drop_files",
             [](Widget& w, py::function fn) {
                 w.set_on_drop_files(handler<std::vector<std::string>>(w, std::move(fn)));
             })
        .def_property_readonly("text", [](const Widget& w) { return w.text(); })
        .def_property_readonly("id", [](const Widget& w) { return w.id(); })
        .def_property_readonly("x", [](const Widget& w) { return w.x(); })
        .def_property_readonly("y", [](const Widget& w) { return w.y(); })
        .def_property_readonly("width", [](const Widget& w) { return w.width(); })
        .def_property_readonly("height", [](const Widget& w) { return w.height(); });
}

}  // namespace orvalume::bindings
