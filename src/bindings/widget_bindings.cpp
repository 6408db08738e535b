// bindings/widget_bindings.cpp — Widget: id, text, geometry, focusability,
// animation, style fields, the Python event handlers and the read-only
// properties. No constructor: widgets come from the widget classes.
#include "bindings/widget_bindings.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <pybind11/stl.h>

#include "bindings/color_parse.h"
#include "bindings/gc_support.h"
#include "bindings/py_callback.h"
#include "bindings/shared_docs.h"
#include "bindings/signature_types.h"
#include "core/app.h"
#include "core/current_app.h"
#include "widgets/widget.h"

namespace orvalume::bindings {

namespace py = pybind11;
using widgets::Widget;

namespace {

// pybind11 passes the Python self as `widget`, so this free function binds as a method. `easing`
// is reduced to a flag: only the exact string "linear" gives the linear curve. "smoothstep",
// "Linear" with a capital L, or a misspelt name all select the eased curve. `property`, `to` and
// `duration` are passed on as given.
void animate(Widget& widget, const std::string& property, double to, double duration, const std::string& easing) {
    // Held for the call: another thread may be destroying it.
    const core::CurrentApp app = core::CurrentApp::hold();
    // An empty hold means no App is reachable from this thread. pybind11 turns std::runtime_error
    // into Python's RuntimeError, and this exact message is quoted in the animate docstring. If
    // the message is changed, the docstring must be changed with it.
    if (!app) throw std::runtime_error("animate() must be called while the app is running.");
    // shared_from_this gives the app a shared owner of the widget instead of a reference. It needs
    // the widget to be owned by a std::shared_ptr already; otherwise it throws std::bad_weak_ptr.
    app->animate(widget.shared_from_this(), property, to, duration, easing != "linear");
}

// The handler slot's callback, reported to the collector as the widget's.
template <typename... Args>
PyCallback<Args...> handler(Widget& widget, py::function fn) {
    // The widget's address is passed as the owner of the callback, the same pairing that subscribe
    // uses with &state. For example, on_hover's handler<bool>(w, fn) yields a PyCallback<bool>
    // that is called with True or False. Callback<...> is a pybind11 typing::Callable, which is a
    // py::function, so each on_* lambda moves it straight in here.
    return PyCallback<Args...>(std::move(fn), &widget);
}

}  // namespace

// Each setter lambda either forwards its converted arguments to a Widget method or assigns one
// field of w.style(). None of them validates its input: radius, border width, padding, margin and
// font size are stored as given, negative values included. Each on_* method replaces the widget's
// handler for that event.
void register_widget(py::module_& m) {
    // This docstring has no placeholder and is passed as it is. The colour setters below run their
    // docstrings through docs::expand first so that "{colour errors}" becomes the shared error
    // lines. Any new placeholder added here would need the same call.
    widget_class<Widget>(m, "Widget",
                         R"doc(The base of every widget class: id, text, geometry, style and input handlers.

Widgets are made by the widget classes (Button, Label, ...): each new widget
joins the innermost open `with` container, else the window being built, else
(made in a handler) window 0. Widget itself cannot be called. Every class has a
fixed default size (a Button 220 x 42, every container 900 x 600): nothing is
sized to its content; set_size() changes it, and so does a container's
Stretch alignment across its direction. Setters show at the next frame;
positions change at the next layout, which runs after a window's build function
and on every resize. Positions are window client coordinates.)doc")
        .def(
            "set_id", [](Widget& w, std::string id) { w.set_id(std::move(id)); },
            R"doc(Sets the widget's id (by default "ov-" and a number); ids need not be unique.

Args:
    id: the new id.)doc",
            py::arg("id"), py::pos_only())
        .def(
            "set_text", [](Widget& w, std::string text) { w.set_text(std::move(text)); },
            R"doc(Sets the widget's text (a button's caption, a label's or a text input's text).

Args:
    text: the new text; a text input keeps its caret and selection.)doc",
            py::arg("text"), py::pos_only())
        .def(
            "set_size", [](Widget& w, int width, int height) { w.set_size(width, height); },
            R"doc(Sets the widget's size in pixels; the next layout keeps it (Stretch aside).

Args:
    width: width in pixels.
    height: height in pixels.)doc",
            py::arg("width"), py::arg("height"), py::pos_only())
        .def(
            "set_position", [](Widget& w, int x, int y) { w.set_position(x, y); },
            R"doc(Moves the widget to window client coordinates; the next layout of its parent may move it again.

Args:
    x: left edge in pixels.
    y: top edge in pixels.)doc",
            py::arg("x"), py::arg("y"), py::pos_only())
        .def(
            "set_focusable", [](Widget& w, bool focusable) { w.set_focusable(focusable); },
            R"doc(Lets the widget take the keyboard focus (by a click or by Tab), or not.

Args:
    focusable: True to let it take the focus.)doc",
            py::arg("focusable"), py::pos_only())
        .def("animate", &animate,
             R"doc(Moves or resizes the widget smoothly, from its current value to `to`.

Args:
    property: "x", "y", "width" or "height"; any other name is ignored.
    to: the final value in pixels.
    duration: seconds.
    easing: "linear", or anything else for smoothstep.

Raises:
    RuntimeError: "animate() must be called while the app is running." on a
        thread where no App has run.)doc",
             py::arg("property"), py::arg("to"), py::arg("duration") = 0.3, py::arg("easing") = "smoothstep")
        .def(
            "set_background",
            [](Widget& w, const ColorValue& color) {
                const graphics::Color parsed = parse_color(color.object);  // may throw: style untouched
                // Both fields are assigned only after the parse has succeeded, so a rejected
                // colour leaves background and use_surface exactly as they were.
                w.style().background = parsed;
                // Clearing use_surface is what makes a Button fill with `background` instead of
                // its surface colour. No binding here sets it back to true, and set_text_color and
                // set_border_color leave it alone.
                w.style().use_surface = false;
            },
            docs::expand(R"doc(Sets the background colour; a Button then fills with it instead of its surface colour.

Args:
    color: "#RRGGBB" or "#RRGGBBAA" (the "#" optional), or (r, g, b) or
        (r, g, b, a) with ints, each limited to 0..255. Alpha is stored but
        never painted.

Raises:
    {colour errors})doc").c_str(),
            py::arg("color"), py::pos_only())
        .def(
            "set_text_color",
            [](Widget& w, const ColorValue& color) { w.style().text_color = parse_color(color.object); },
            docs::expand(R"doc(Sets the text colour.

Args:
    color: a colour, as for set_background().

Raises:
    {colour errors})doc").c_str(),
            py::arg("color"), py::pos_only())
        .def(
            "set_border_color",
            [](Widget& w, const ColorValue& color) { w.style().border_color = parse_color(color.object); },
            docs::expand(R"doc(Sets the border colour.

Args:
    color: a colour, as for set_background().

Raises:
    {colour errors})doc").c_str(),
            py::arg("color"), py::pos_only())
        .def(
            "set_border_radius", [](Widget& w, int radius) { w.style().border_radius = radius; },
            R"doc(Sets the radius of the rounded corners in pixels (0: square corners).

Args:
    radius: the radius, stored as given.)doc",
            py::arg("radius"), py::pos_only())
        .def(
            "set_border_width", [](Widget& w, int width) { w.style().border_width = width; },
            R"doc(Sets the border width in pixels (0: no border).

Args:
    width: the width, stored as given.)doc",
            py::arg("width"), py::pos_only())
        .def(
            "set_padding", [](Widget& w, int padding) { w.style().padding = padding; },
            R"doc(Sets the padding in pixels: a container's children keep this far from its edges.

Args:
    padding: the padding, stored as given; it moves children at the next layout.)doc",
            py::arg("padding"), py::pos_only())
        .def(
            "set_margin", [](Widget& w, int margin) { w.style().margin = margin; },
            R"doc(Sets the margin in pixels: the widget keeps this far from its neighbours in a layout.

Args:
    margin: the margin, stored as given; it moves the widget at the next layout.)doc",
            py::arg("margin"), py::pos_only())
        .def(
            "set_font", [](Widget& w, const std::string& family) { w.style().font_family = family; },
            R"doc(Sets the font family of the widget's text.

Args:
    family: a family name, such as one that load_font() made available.)doc",
            py::arg("family"), py::pos_only())
        .def(
            "set_font_size", [](Widget& w, int size) { w.style().font_size = size; },
            R"doc(Sets the font size of the widget's text in points.

Args:
    size: the size in points, stored as given.)doc",
            py::arg("size"), py::pos_only())
        .def(
            "on_hover", [](Widget& w, Callback<bool> fn) { w.set_on_hover(handler<bool>(w, std::move(fn))); },
            R"doc(Calls fn(True) when the pointer enters the widget and fn(False) when it leaves.

Replaces the previous hover handler, built-in behaviour included.

Args:
    fn: the handler.)doc",
            py::arg("fn"), py::pos_only())
        .def(
            "on_mouse_move",
            [](Widget& w, Callback<int, int> fn) { w.set_on_mouse_move(handler<int, int>(w, std::move(fn))); },
            R"doc(Calls fn(x, y) when the pointer moves over the widget, or while it drags from it.

Replaces the previous mouse-move handler, built-in behaviour included (a
Slider's dragging).

Args:
    fn: the handler; x and y are window client coordinates.)doc",
            py::arg("fn"), py::pos_only())
        .def(
            "on_mouse_down",
            [](Widget& w, Callback<int, int> fn) { w.set_on_mouse_down(handler<int, int>(w, std::move(fn))); },
            R"doc(Calls fn(x, y) when the left button is pressed over the widget.

Replaces the previous mouse-down handler, built-in behaviour included (the
press handling of sliders, lists, dropdowns and tabs).

Args:
    fn: the handler; x and y are window client coordinates.)doc",
            py::arg("fn"), py::pos_only())
        .def(
            "on_mouse_up",
            [](Widget& w, Callback<int, int> fn) { w.set_on_mouse_up(handler<int, int>(w, std::move(fn))); },
            R"doc(Calls fn(x, y) when the left button is released after a press on the widget.

Args:
    fn: the handler; x and y are window client coordinates.)doc",
            py::arg("fn"), py::pos_only())
        .def(
            "on_key_down", [](Widget& w, Callback<int> fn) { w.set_on_key_down(handler<int>(w, std::move(fn))); },
            R"doc(Calls fn(vk) when a key is pressed while the widget has the focus.

Replaces the previous key handler, built-in behaviour included (a text
input's editing keys).

Args:
    fn: the handler; vk is the Win32 virtual-key code (65 for A, 13 for Enter).)doc",
            py::arg("fn"), py::pos_only())
        .def(
            "on_char", [](Widget& w, Callback<unsigned> fn) { w.set_on_char(handler<unsigned>(w, std::move(fn))); },
            R"doc(Calls fn(ch) for each character typed while the widget has the focus.

Replaces the previous character handler, built-in behaviour included (a text
input's typing).

Args:
    fn: the handler; ch is one UTF-16 code unit (0..65535): a character
        outside the Basic Multilingual Plane arrives as two surrogate units.)doc",
            py::arg("fn"), py::pos_only())
        .def(
            "on_drop_files",
            [](Widget& w, Callback<std::vector<std::string>> fn) {
                // The std::vector<std::string> argument type makes the Callable's signature read
                // as taking list[str]. pybind11/stl.h supplies the conversion of that vector into
                // a Python list.
                w.set_on_drop_files(handler<std::vector<std::string>>(w, std::move(fn)));
            },
            R"doc(Calls fn(paths) when files are dropped onto the widget.

Args:
    fn: the handler; paths is a new list of the dropped files' paths.)doc",
            py::arg("fn"), py::pos_only())
        .def_property_readonly(
            "text", [](const Widget& w) { return w.text(); },
            "The widget's text (read-only: set it with set_text()).")
        .def_property_readonly(
            "id", [](const Widget& w) { return w.id(); }, "The widget's id (read-only: set it with set_id()).")
        .def_property_readonly(
            "x", [](const Widget& w) { return w.x(); }, "Left edge in window client pixels (read-only).")
        .def_property_readonly(
            "y", [](const Widget& w) { return w.y(); }, "Top edge in window client pixels (read-only).")
        .def_property_readonly(
            "width", [](const Widget& w) { return w.width(); }, "Width in pixels (read-only).")
        .def_property_readonly(
            "height", [](const Widget& w) { return w.height(); }, "Height in pixels (read-only).");
}

}  // namespace orvalume::bindings
