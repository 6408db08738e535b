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
#include "bindings/shared_docs.h"
#include "bindings/signature_types.h"

namespace orvalume::bindings {

namespace py = pybind11;
using namespace widgets;

namespace {

using Strings = std::vector<std::string>;
using TreePairs = std::vector<std::pair<std::string, int>>;

// Every widget class is held by std::shared_ptr and names Widget as its base, so a Python widget
// and the engine's trees share one object, and isinstance(x, Widget) holds for each class.
// widget_class() must return exactly this type, because add_with_protocol() takes a
// WidgetClass<T>& and deduces T from it.
template <typename T>
using WidgetClass = py::class_<T, Widget, std::shared_ptr<T>>;

// `with` support: the block's widgets attach to this container.
template <typename T>
void add_with_protocol(WidgetClass<T>& cls) {
    // Returning the shared pointer gives back the very Python object of self.
    cls.def(
           "__enter__",
           [](T& self) {
               // The static cast is sound because this lambda is only bound on WidgetClass<T>, so
               // self is always a T. shared_from_this() needs self to be owned by a shared_ptr
               // already, which the shared_ptr holder gives every Python-made instance.
               auto shared = std::static_pointer_cast<T>(self.shared_from_this());
               // The push happens before returning, so every widget made in the block body finds
               // this container on top of the build scope; widgets made after the matching
               // __exit__ no longer do.
               BuildScope::push_parent(shared);
               return shared;
           },
           R"doc(Opens a `with` block: widgets made inside it become this container's children, in order.

Returns:
    this very object.)doc")
        .def(
            "__exit__",
            [](T& self, const py::object&, const py::object&, const py::object&) {
                // Python calls __exit__ also when the block raises, so the parent pushed by
                // __enter__ is popped on both paths. It is passed the same object that __enter__
                // pushed.
                BuildScope::pop_parent(self.shared_from_this());
                // A true result would make Python swallow the block's exception.
                return false;
            },
            R"doc(Closes the `with` block; an error raised inside it goes on.

Args:
    exc_type, exc_value, traceback: those of the `with` statement (ignored).

Returns:
    False.)doc",
            py::arg("exc_type"), py::arg("exc_value"), py::arg("traceback"), py::pos_only());
}

// The selected row of ListView and TreeView.
constexpr const char* kSelectedRowDoc =
    "The selected row, -1 for none. Setting it limits it to the rows (negative: none) and calls on_select on a "
    "change.";

// The text of the item-list setters of Dropdown and ListView.
constexpr const char* kSetItemsDoc = R"doc(Replaces the items; the selection is limited to them. Calls no handler.

Args:
    items: the new items' texts, in order.)doc";

}  // namespace

// The classes are registered in this fixed order, and each constructor is a factory from
// factories.h whose returned shared_ptr becomes the Python object's holder. Handler arguments
// default to None; methods take positional-only arguments (py::pos_only) so their parameter names
// are not part of the surface. The {…} markers in the docstrings are passages that docs::expand
// fills in before the text is handed over.
void register_widget_classes(py::module_& m) {
    // Button has no members beyond its constructor; on_click=None is passed on to make_button as
    // given.
    widget_class<Button, Widget>(m, "Button", "A push button (220 x 42) that calls its handler when pressed.")
        .def(py::init(&make_button),
             docs::expand(R"doc(Makes a button in the open `with` container or the window being built.

Args:
    text: the caption.
    on_click: called with no arguments when the button is pressed, or None.

Raises:
    {build scope error}
    {callable error on_click}.)doc").c_str(),
             py::arg("text"), py::arg("on_click") = py::none());

    // Only a constructor: the text defaults to "", so Label() makes an empty label.
    widget_class<Label, Widget>(m, "Label", "One line of text (220 x 28), neither wrapped nor clipped.")
        .def(py::init(&make_label),
             docs::expand(R"doc(Makes a label in the open `with` container or the window being built.

Args:
    text: the text.

Raises:
    {build scope error})doc").c_str(),
             py::arg("text") = "");

    // Only a constructor is added here; every other member a TextBox has comes through its Widget
    // base.
    widget_class<TextBox, Widget>(m, "TextBox", R"doc(A single-line text input (320 x 42).

Typing, the arrows, Home and End, Backspace and Delete edit it; Shift selects,
and Ctrl+A, Ctrl+C, Ctrl+X and Ctrl+V select all and use the clipboard. Read
the text from its `text` property.)doc")
        .def(py::init(&make_text_box),
             docs::expand(R"doc(Makes a text box in the open `with` container or the window being built.

Args:
    text: the initial text; the caret is placed after it.

Raises:
    {build scope error})doc").c_str(),
             py::arg("text") = "");

    // Checkbox adds no property of its own: checked and on_change reach the engine only through
    // make_checkbox.
    widget_class<Checkbox, Widget>(m, "Checkbox", "A box with a caption (220 x 28) that each click checks or unchecks.")
        .def(py::init(&make_checkbox),
             docs::expand(R"doc(Makes a checkbox in the open `with` container or the window being built.

Args:
    text: the caption.
    checked: the initial state (not reported to on_change).
    on_change: called with the new state (bool) on every click, or None.

Raises:
    {build scope error}
    {callable error on_change}.)doc").c_str(),
             py::arg("text") = "", py::arg("checked") = false, py::arg("on_change") = py::none());

    // The property setter and a click differ: set_checked() changes this button alone, while only
    // a click unchecks the group's others. Both arguments of group default to "default", so radio
    // buttons made without a group under one parent all share it.
    widget_class<RadioButton, Widget>(m, "RadioButton", R"doc(One choice of a group (220 x 28).

A click checks it and unchecks the checked radio buttons of the same group
among its siblings (the same parent).)doc")
        .def(py::init(&make_radio_button),
             docs::expand(R"doc(Makes a radio button in the open `with` container or the window being built.

Args:
    text: the caption.
    group: the group's name.
    checked: the initial state.
    on_change: called with the new state (bool) whenever it changes, or None.

Raises:
    {build scope error}
    {callable error on_change}.)doc").c_str(),
             py::arg("text") = "", py::arg("group") = "default", py::arg("checked") = false,
             py::arg("on_change") = py::none())
        .def_property(
            "checked", [](const RadioButton& r) { return r.checked(); },
            [](RadioButton& r, bool checked) { r.set_checked(checked); },
            "Whether it is checked. Setting it calls on_change on a change and leaves the group's others alone.")
        .def_property(
            "group", [](const RadioButton& r) { return r.group(); },
            [](RadioButton& r, std::string group) { r.set_group(std::move(group)); }, "The group's name.");

    // The constructor stores value as given, while the property setter clamps it; for example
    // Slider(0, 10, 15) keeps 15 until s.value = 15 is assigned, which gives 10 and calls
    // on_change only if the result differs from before.
    widget_class<Slider, Widget>(m, "Slider", "A value between two bounds (320 x 36), set by pressing and dragging.")
        .def(py::init(&make_slider),
             docs::expand(R"doc(Makes a slider in the open `with` container or the window being built.

Args:
    min: the lower bound.
    max: the upper bound.
    value: the initial value (stored as given).
    on_change: called with the new value (float) whenever it changes, or None.

Raises:
    {build scope error}
    {callable error on_change}.)doc").c_str(),
             py::arg("min") = 0.0, py::arg("max") = 1.0, py::arg("value") = 0.0, py::arg("on_change") = py::none())
        .def_property(
            "value", [](const Slider& s) { return s.value(); }, [](Slider& s, double value) { s.set_value(value); },
            "The value. Setting it limits it to the bounds and calls on_change on a change.");

    // Like Slider, the constructor keeps its value unclamped and only the property setter limits
    // it: p.value = 1.5 stores 1.0, and p.value = -2 stores 0.
    widget_class<ProgressBar, Widget>(m, "ProgressBar", "A bar (320 x 22) filled in proportion to a value from 0 to 1.")
        .def(py::init(&make_progress_bar),
             docs::expand(R"doc(Makes a progress bar in the open `with` container or the window being built.

Args:
    value: the initial value (stored as given).

Raises:
    {build scope error})doc").c_str(),
             py::arg("value") = 0.0)
        .def_property(
            "value", [](const ProgressBar& p) { return p.value(); },
            [](ProgressBar& p, double value) { p.set_value(value); },
            "The value. Setting it limits it to 0..1 (NaN gives 0).");

    // The Strings{} default is turned into a Python list once, when the constructor is defined,
    // and converted back into a new vector at each call, so no two dropdowns share one item list.
    // set_items() gets its vector by value from the list caster and moves it into the engine.
    widget_class<Dropdown, Widget>(m, "Dropdown",
                                   R"doc(A box (320 x 36) showing the selected item; a press unfolds the list of items.

While open it grows over the widgets below it; a press on an item selects it.)doc")
        .def(py::init(&make_dropdown),
             docs::expand(R"doc(Makes a dropdown in the open `with` container or the window being built.

Args:
    items: the items' texts.
    selected: the index of the selected item (stored as given).
    on_change: called with the new index (int) whenever the selection
        changes, or None.

Raises:
    {build scope error}
    {callable error on_change}.)doc").c_str(),
             py::arg("items") = Strings{}, py::arg("selected") = 0, py::arg("on_change") = py::none())
        .def(
            "set_items", [](Dropdown& d, Strings items) { d.set_items(std::move(items)); }, kSetItemsDoc,
            py::arg("items"), py::pos_only())
        .def_property(
            "selected_index", [](const Dropdown& d) { return d.selected_index(); },
            [](Dropdown& d, int index) { d.set_selected_index(index); },
            "The selected item's index. Setting it limits it to the items (0 without items) and calls on_change on a "
            "change.")
        // A copy: the engine's reference dies with the next change of the items.
        .def_property_readonly(
            "selected_text", [](const Dropdown& d) { return std::string(d.selected_text()); },
            "The selected item's text (read-only), \"\" without items.");

    // tab() makes the page inside the Tabs; because App::add_widget gave the Tabs its page style,
    // pages made later this way take the theme too. The page is returned wrapped in TabPage.
    // active_index is clamped on set: with 3 pages, setting 7 stays among those 3, and with none
    // it stores 0.
    widget_class<Tabs, Widget>(m, "Tabs", R"doc(A strip of titled tabs over one visible page (520 x 260).

Each page is a Container made by tab(); a press on the strip shows its page.)doc")
        .def(py::init(&make_tabs),
             docs::expand(R"doc(Makes an empty tab set in the open `with` container or the window being built.

Raises:
    {build scope error})doc").c_str())
        .def(
            "tab", [](Tabs& t, const std::string& title) { return TabPage{t.tab(title)}; },
            R"doc(Adds a page with a tab of its own.

Args:
    title: the tab's title.

Returns:
    Container: the new page, a column; use it in a `with` block to fill it.)doc",
            py::arg("title"), py::pos_only())
        .def_property(
            "active_index", [](const Tabs& t) { return t.active_index(); },
            [](Tabs& t, int index) { t.set_active_index(index); },
            "The index of the page shown. Setting it limits it to the pages (0 without pages).");

    // Only a constructor; the initial text may hold "\n" to start several lines.
    widget_class<TextArea, Widget>(m, "TextArea", R"doc(A multi-line text input (520 x 220).

It edits as a TextBox does; Enter starts a new line.)doc")
        .def(py::init(&make_text_area),
             docs::expand(R"doc(Makes a text area in the open `with` container or the window being built.

Args:
    text: the initial text; lines are separated by "\n".

Raises:
    {build scope error})doc").c_str(),
             py::arg("text") = "");

    // A constructor alone: the clipboard rule of its docstring lives in the engine's PasswordBox,
    // not in this binding.
    widget_class<PasswordBox, Widget>(m, "PasswordBox",
                                      R"doc(A single-line text input (320 x 42) that shows a dot for each character.

It edits as a TextBox does, but never copies or cuts to the clipboard.)doc")
        .def(py::init(&make_password_box),
             docs::expand(R"doc(Makes a password box in the open `with` container or the window being built.

Args:
    text: the initial text.

Raises:
    {build scope error})doc").c_str(),
             py::arg("text") = "");

    // The list starts with no row selected (-1), and set_items() calls no handler even if the
    // selection is cut back. Setting selected_index to a negative value clears the selection, and
    // on_select runs only when the row changes.
    widget_class<ListView, Widget>(m, "ListView", "A list of text rows (520 x 220) with at most one selected row.")
        .def(py::init(&make_list_view),
             docs::expand(R"doc(Makes a list (no row selected) in the open `with` container or the window being built.

Args:
    items: the rows' texts.
    on_select: called with the new row index (int) whenever the selection
        changes, or None.

Raises:
    {build scope error}
    {callable error on_select}.)doc").c_str(),
             py::arg("items") = Strings{}, py::arg("on_select") = py::none())
        .def(
            "set_items", [](ListView& l, Strings items) { l.set_items(std::move(items)); }, kSetItemsDoc,
            py::arg("items"), py::pos_only())
        .def_property(
            "selected_index", [](const ListView& l) { return l.selected_index(); },
            [](ListView& l, int index) { l.set_selected_index(index); }, kSelectedRowDoc);

    // Each row arrives as a list of strings and becomes a std::vector<Strings> by the stl casters.
    // set_headers() and set_rows() replace their part independently, so a row may have more or
    // fewer cells than there are headers.
    widget_class<Table, Widget>(m, "Table", "A read-only grid of text cells under a header row (520 x 240).")
        .def(py::init(&make_table),
             docs::expand(R"doc(Makes a table in the open `with` container or the window being built.

Args:
    headers: the column titles; the table has as many columns, at least one.
    rows: the rows, each a list of its cells' texts.

Raises:
    {build scope error})doc").c_str(),
             py::arg("headers") = Strings{}, py::arg("rows") = std::vector<Strings>{})
        .def(
            "set_headers", [](Table& t, Strings headers) { t.set_headers(std::move(headers)); },
            R"doc(Replaces the column titles.

Args:
    headers: the new titles.)doc",
            py::arg("headers"), py::pos_only())
        .def(
            "set_rows", [](Table& t, std::vector<Strings> rows) { t.set_rows(std::move(rows)); },
            R"doc(Replaces the rows.

Args:
    rows: the new rows, each a list of its cells' texts.)doc",
            py::arg("rows"), py::pos_only());

    // Unlike the other set_items methods, this one converts its (text, depth) pairs with
    // to_tree_items() before handing them over, e.g. [("root", 0), ("leaf", 1)] gives two rows,
    // the second indented one level. Negative depths are kept and drawn as 0.
    widget_class<TreeView, Widget>(m, "TreeView",
                                   R"doc(A list of rows indented by depth (520 x 240), with at most one selected row.

The depths only indent: nothing expands or collapses.)doc")
        .def(py::init(&make_tree_view),
             docs::expand(R"doc(Makes a tree (no row selected) in the open `with` container or the window being built.

Args:
    items: (text, depth) pairs, one per row; negative depths are drawn as 0.
    on_select: called with the new row index (int) whenever the selection
        changes, or None.

Raises:
    {build scope error}
    {callable error on_select}.)doc").c_str(),
             py::arg("items") = TreePairs{}, py::arg("on_select") = py::none())
        .def(
            "set_items", [](TreeView& t, const TreePairs& items) { t.set_items(to_tree_items(items)); },
            R"doc(Replaces the rows; the selection is limited to them. Calls no handler.

Args:
    items: (text, depth) pairs, one per row.)doc",
            py::arg("items"), py::pos_only())
        .def_property(
            "selected_index", [](const TreeView& t) { return t.selected_index(); },
            [](TreeView& t, int index) { t.set_selected_index(index); }, kSelectedRowDoc);

    // The path goes through the resource paths both in the constructor and in set_source(). source
    // reports the resolved path, not the argument, and keeps it even when the file failed to load.
    widget_class<Image, Widget>(m, "Image",
                                R"doc(A picture file (PNG, JPEG, BMP, GIF) stretched over the widget's box (240 x 160).

A widget whose width or height is 0 or less takes the picture's size.)doc")
        .def(py::init(&make_image),
             docs::expand(R"doc(Makes an image in the open `with` container or the window being built.

Args:
    path: the picture file, found through the resource paths; a file that
        does not load shows nothing.

Raises:
    {build scope error}
    RuntimeError: "Cannot convert character sequence" for a name that is not UTF-8.)doc").c_str(),
             py::arg("path") = "")
        .def(
            "set_source", [](Image& i, const std::string& path) { i.set_source(path); },
            R"doc(Shows another picture file.

Args:
    path: the picture file, found through the resource paths.

Raises:
    RuntimeError: "Cannot convert character sequence" for a name that is not UTF-8.)doc",
            py::arg("path"), py::pos_only())
        .def_property_readonly(
            "source", [](const Image& i) { return i.source(); },
            "The picture's path as found through the resource paths (read-only), kept also when it did not load.");

    // The class object is kept in a variable, not only chained, because add_with_protocol() needs
    // it by reference once all its members are defined.
    auto scroll_view = widget_class<ScrollView, Widget>(m, "ScrollView", R"doc(A viewport (520 x 240) onto its children.

The children are clipped to its box and shifted by its scroll offsets.

It never places its children: give them positions (of the unscrolled content)
with set_position(). The wheel scrolls it vertically, Shift+wheel horizontally.)doc");
    // Both offsets are clamped by the engine to how far the children reach past the view: children
    // reaching 600 px down in a 240 px tall view allow vertical offsets up to 360. scroll_by() and
    // scroll_by_x() add a delta, which is then clamped to the same limits.
    scroll_view
        .def(py::init(&make_scroll_view),
             docs::expand(R"doc(Makes a scroll view in the open `with` container or the window being built.

Raises:
    {build scope error})doc").c_str())
        .def(
            "set_scroll_x", [](ScrollView& s, int x) { s.set_scroll_x(x); },
            R"doc(Sets the horizontal offset, limited to how far the children reach past the view.

Args:
    x: the offset in pixels.)doc",
            py::arg("x"), py::pos_only())
        .def_property_readonly(
            "scroll_x", [](const ScrollView& s) { return s.scroll_x(); },
            "The horizontal offset in pixels (read-only).")
        .def(
            "scroll_by_x", [](ScrollView& s, int dx) { s.scroll_by_x(dx); },
            R"doc(Scrolls horizontally by dx pixels, within the limits of set_scroll_x().

Args:
    dx: the change of the offset.)doc",
            py::arg("dx"), py::pos_only())
        .def(
            "set_scroll_y", [](ScrollView& s, int y) { s.set_scroll_y(y); },
            R"doc(Sets the vertical offset, limited to how far the children reach past the view.

Args:
    y: the offset in pixels.)doc",
            py::arg("y"), py::pos_only())
        .def_property_readonly(
            "scroll_y", [](const ScrollView& s) { return s.scroll_y(); }, "The vertical offset in pixels (read-only).")
        .def(
            "scroll_by", [](ScrollView& s, int dy) { s.scroll_by(dy); },
            R"doc(Scrolls vertically by dy pixels, within the limits of set_scroll_y().

Args:
    dy: the change of the offset.)doc",
            py::arg("dy"), py::pos_only());
    // Only ScrollView and Container get __enter__/__exit__, so only they can open a `with` block.
    add_with_protocol(scroll_view);

    // Kept in a variable for the same reason as scroll_view; it must also be registered before
    // Row, Column, Grid and Absolute, so their signatures can name Container as the return type.
    auto container = widget_class<Container, Widget>(m, "Container",
                                                     R"doc(A widget (900 x 600) that places its children.

It places them in a column, a row or a grid, or leaves them where they are.

Its children keep their own sizes (Stretch alignment aside) and are placed
from its top-left corner inside its padding, gap apart; nothing is sized to its
content. Row(), Column(), Grid() and Absolute() make preset containers.)doc");
    // The set_* methods take pybind11 enum types, which accept no plain int, so set_layout(1)
    // raises TypeError. They change settings only; the children are placed at the next layout
    // (App::build_window runs one after the build function).
    container
        .def(py::init(&make_container),
             docs::expand(R"doc(Makes a column container in the open `with` container or the window being built.

Raises:
    {build scope error})doc").c_str())
        .def(
            "set_layout", [](Container& c, Container::LayoutMode mode) { c.set_layout(mode); },
            R"doc(Chooses how the children are placed, from the next layout on.

Args:
    mode: a LayoutMode (an int is refused).)doc",
            py::arg("mode"), py::pos_only())
        .def(
            "set_align", [](Container& c, Container::Align align) { c.set_align(align); },
            R"doc(Chooses where the children go across the layout's direction.

Stretch gives them the full width (in a column or grid) or height (in a row).

Args:
    align: an Align (an int is refused).)doc",
            py::arg("align"), py::pos_only())
        .def(
            "set_justify", [](Container& c, Container::Justify justify) { c.set_justify(justify); },
            R"doc(Chooses where the children go along the layout's direction, and how far apart.

Args:
    justify: a Justify (an int is refused).)doc",
            py::arg("justify"), py::pos_only())
        .def(
            "set_gap", [](Container& c, int gap) { c.set_gap(gap); },
            R"doc(Sets the space between neighbouring children in pixels.

Args:
    gap: the gap, stored as given.)doc",
            py::arg("gap"), py::pos_only())
        .def(
            "set_grid_columns", [](Container& c, int columns) { c.set_grid_columns(columns); },
            R"doc(Sets the number of columns of the grid layout.

Args:
    columns: the count; 0 or less stores 1.)doc",
            py::arg("columns"), py::pos_only());
    // Added last, after every Container method, as for ScrollView.
    add_with_protocol(container);

    // Row, Column, Grid and Absolute are module functions, not classes; each returns an ordinary
    // Container made by its factory, already attached to the current parent like any widget made
    // by a constructor.
    m.def("Row", &make_row, docs::expand(R"doc(Makes a container that places its children left to right.

Returns:
    Container: a row (900 x 600 like every container), for a `with` block.

Raises:
    {build scope error})doc").c_str());
    // The same container as Container() makes, which also defaults to a column.
    m.def("Column", &make_column, docs::expand(R"doc(Makes a container that places its children top to bottom.

Returns:
    Container: a column (900 x 600 like every container), for a `with` block.

Raises:
    {build scope error})doc").c_str());
    // columns is positional-only and has no default; Grid(0) and Grid(-3) both give a one-column
    // grid.
    m.def("Grid", &make_grid, docs::expand(R"doc(Makes a container that places its children in a grid, row by row.

Args:
    columns: the number of columns; 0 or less gives 1.

Returns:
    Container: the grid (900 x 600 like every container), for a `with` block.

Raises:
    {build scope error})doc").c_str(),
          py::arg("columns"), py::pos_only());
    // Unlike the other presets, this container has no padding, so a child put at (0, 0) with
    // set_position() sits at its very corner.
    m.def("Absolute", &make_absolute,
          docs::expand(R"doc(Makes a container without padding that leaves its children where set_position() puts them.

Returns:
    Container: the container (900 x 600 like every container), for a `with` block.

Raises:
    {build scope error})doc").c_str());

    // The canvas classes come last, after the preset functions, keeping the module's registration
    // order.
    register_canvas(m);
}

}  // namespace orvalume::bindings
