// bindings/enums.cpp — the container enums as strict pybind11 enums: no
// arithmetic, no ordering, equal only to values of the same enum, members not
// exported into the module; each documented with its members.
#include "bindings/enums.h"

#include "widgets/container.h"

namespace orvalume::bindings {

namespace py = pybind11;
using widgets::Container;

namespace {

// pybind11 computes an enum's docstring (its text, "Members:" and each member
// with its own text) through a property, which pydoc does not read, so help()
// would show none of it. The finished text replaces the property.
void keep_docstring(py::handle enum_type) {
    py::str text = enum_type.attr("__doc__");
    py::delattr(enum_type, "__doc__");
    py::setattr(enum_type, "__doc__", text);
}

}  // namespace

void register_enums(py::module_& m) {
    // pybind11 lists the members under "Members:" after each docstring.
    py::enum_<Container::LayoutMode>(m, "LayoutMode",
                                     "How a Container places its children (Container.set_layout). The member None is "
                                     "reached as LayoutMode(0) or getattr(LayoutMode, \"None\").")
        .value("None", Container::LayoutMode::None, "not at all: they stay where set_position() puts them")
        .value("Column", Container::LayoutMode::Column, "top to bottom")
        .value("Row", Container::LayoutMode::Row, "left to right")
        .value("Grid", Container::LayoutMode::Grid, "in a grid, row by row (Container.set_grid_columns)");
    py::enum_<Container::Align>(m, "Align",
                                "Where a Container puts its children across its layout's direction "
                                "(Container.set_align).")
        .value("Start", Container::Align::Start, "at the left (of a column) or top (of a row)")
        .value("Center", Container::Align::Center, "centred")
        .value("End", Container::Align::End, "at the right or bottom")
        .value("Stretch", Container::Align::Stretch, "stretched over the whole width or height");
    py::enum_<Container::Justify>(m, "Justify",
                                  "Where a Container puts its children along its layout's direction "
                                  "(Container.set_justify).")
        .value("Start", Container::Justify::Start, "from the top (of a column) or left (of a row)")
        .value("Center", Container::Justify::Center, "centred as a group")
        .value("End", Container::Justify::End, "ending at the bottom or right")
        .value("SpaceBetween", Container::Justify::SpaceBetween,
               "the first at the start, the last at the end, evenly spaced");
    for (const char* name : {"LayoutMode", "Align", "Justify"}) keep_docstring(m.attr(name));
}

}  // namespace orvalume::bindings
