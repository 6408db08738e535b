// bindings/canvas_bindings.cpp — Canvas: clear and the four drawing commands.
// Every other argument has converted before the colour is parsed, and a
// colour that does not parse appends nothing.
#include "bindings/canvas_bindings.h"

#include <memory>
#include <string>

#include "bindings/color_parse.h"
#include "bindings/factories.h"
#include "bindings/gc_support.h"

namespace orvalume::bindings {

namespace py = pybind11;
using widgets::Canvas;

void register_canvas(py::module_& m) {
    widget_class<Canvas, widgets::Widget>(m, "Canvas")
        .def(py::init(&make_canvas))
        .def("clear", [](Canvas& c) { c.clear(); })
        .def(
            "draw_line",
            [](Canvas& c, int x1, int y1, int x2, int y2, const py::object& color, int thickness) {
                c.draw_line(x1, y1, x2, y2, parse_color(color), thickness);
            },
            py::arg("x1"), py::arg("y1"), py::arg("x2"), py::arg("y2"), py::arg("color") = "#FFFFFF",
            py::arg("thickness") = 1)
        .def(
            "draw_rect",
            [](Canvas& c, int x, int y, int w, int h, const py::object& color, int radius, bool filled,
               int thickness) { c.draw_rect(x, y, w, h, parse_color(color), radius, filled, thickness); },
            py::arg("x"), py::arg("y"), py::arg("w"), py::arg("h"), py::arg("color") = "#FFFFFF",
            py::arg("radius") = 0, py::arg("filled") = true, py::arg("thickness") = 1)
        .def(
            "draw_circle",
            [](Canvas& c, int cx, int cy, int radius, const py::object& color, bool filled, int thickness) {
                c.draw_circle(cx, cy, radius, parse_color(color), filled, thickness);
            },
            py::arg("cx"), py::arg("cy"), py::arg("radius"), py::arg("color") = "#FFFFFF",
            py::arg("filled") = true, py::arg("thickness") = 1)
        .def(
            "draw_text",
            [](Canvas& c, int x, int y, std::string text, const py::object& color) {
                const graphics::Color parsed = parse_color(color);
                c.draw_text(x, y, std::move(text), parsed);
            },
            py::arg("x"), py::arg("y"), py::arg("text"), py::arg("color") = "#FFFFFF");
}

}  // namespace orvalume::bindings
