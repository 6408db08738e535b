// bindings/canvas_bindings.cpp — Canvas: clear and the four drawing commands.
// Every other argument has converted before the colour is parsed, and a
// colour that does not parse appends nothing.
#include "bindings/canvas_bindings.h"

#include <memory>
#include <string>

#include "bindings/color_parse.h"
#include "bindings/factories.h"
#include "bindings/gc_support.h"
#include "bindings/shared_docs.h"
#include "bindings/signature_types.h"

namespace orvalume::bindings {

namespace py = pybind11;
using widgets::Canvas;

// Each draw_ lambda gets its ints, bools and text already converted by pybind11. The colour stays
// a Python object until parse_color runs inside the body. So a bad int fails during overload
// resolution, and a bad colour fails inside the lambda; in both cases it fails before any Canvas
// method runs.
void register_canvas(py::module_& m) {
    // Registered as Canvas with Widget as its base, so every Widget method, set_font included, is
    // reached from a Canvas.
    widget_class<Canvas, widgets::Widget>(m, "Canvas",
                                          R"doc(A drawing surface (320 x 200), drawn again at every frame.

Coordinates are relative to the canvas's top-left corner. Each draw_ call
appends one command, or nothing when its colour is refused; the list grows
until clear().)doc")
        .def(py::init(&make_canvas),
             docs::expand(R"doc(Makes an empty canvas in the open `with` container or the window being built.

Raises:
    {build scope error})doc").c_str())
        .def(
            "clear", [](Canvas& c) { c.clear(); }, "Removes every drawing command.")
        .def(
            "draw_line",
            [](Canvas& c, int x1, int y1, int x2, int y2, const ColorValue& color, int thickness) {
                // parse_color is evaluated as an argument, so when it throws, draw_line is never
                // entered. For example, color="#12345" (five digits) raises RuntimeError and the
                // command list keeps its length. The default "#FFFFFF" parses to (255, 255, 255,
                // 255).
                c.draw_line(x1, y1, x2, y2, parse_color(color.object), thickness);
            },
            docs::expand(R"doc(Appends a line from (x1, y1) to (x2, y2).

Args:
    x1, y1: the start.
    x2, y2: the end.
    color: a colour, as for Widget.set_background().
    thickness: the pen width in pixels.

Raises:
    {colour errors})doc").c_str(),
            py::arg("x1"), py::arg("y1"), py::arg("x2"), py::arg("y2"), py::arg("color") = "#FFFFFF",
            py::arg("thickness") = 1)
        .def(
            "draw_rect",
            [](Canvas& c, int x, int y, int w, int h, const ColorValue& color, int radius, bool filled,
               int thickness) { c.draw_rect(x, y, w, h, parse_color(color.object), radius, filled, thickness); },
            docs::expand(R"doc(Appends a rectangle with its top-left corner at (x, y).

Args:
    x, y: the top-left corner.
    w, h: the width and height.
    color: a colour, as for Widget.set_background().
    radius: the radius of rounded corners (0: square).
    filled: True to fill it, False for its outline only.
    thickness: the outline's pen width in pixels.

Raises:
    {colour errors})doc").c_str(),
            py::arg("x"), py::arg("y"), py::arg("w"), py::arg("h"), py::arg("color") = "#FFFFFF",
            py::arg("radius") = 0, py::arg("filled") = true, py::arg("thickness") = 1)
        .def(
            "draw_circle",
            [](Canvas& c, int cx, int cy, int radius, const ColorValue& color, bool filled, int thickness) {
                // Same order as draw_line: a refused colour throws before draw_circle is called.
                // The radius and thickness are passed on as given, with no check here.
                c.draw_circle(cx, cy, radius, parse_color(color.object), filled, thickness);
            },
            docs::expand(R"doc(Appends a circle around (cx, cy).

Args:
    cx, cy: the centre.
    radius: the radius in pixels.
    color: a colour, as for Widget.set_background().
    filled: True to fill it, False for its outline only.
    thickness: the outline's pen width in pixels.

Raises:
    {colour errors})doc").c_str(),
            py::arg("cx"), py::arg("cy"), py::arg("radius"), py::arg("color") = "#FFFFFF",
            py::arg("filled") = true, py::arg("thickness") = 1)
        .def(
            "draw_text",
            [](Canvas& c, int x, int y, std::string text, const ColorValue& color) {
                // Parsed into a local before the text is handed over, so the colour check
                // completes before draw_text takes the string.
                const graphics::Color parsed = parse_color(color.object);
                // The text parameter is a by-value copy, so moving it leaves the caller's Python
                // str untouched.
                c.draw_text(x, y, std::move(text), parsed);
            },
            docs::expand(R"doc(Appends a line of text at (x, y), its top-left corner, in the canvas's font (set_font).

Args:
    x, y: the top-left corner.
    text: the text.
    color: a colour, as for Widget.set_background().

Raises:
    {colour errors})doc").c_str(),
            py::arg("x"), py::arg("y"), py::arg("text"), py::arg("color") = "#FFFFFF");
}

}  // namespace orvalume::bindings
