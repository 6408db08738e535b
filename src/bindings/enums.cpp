// bindings/enums.cpp — the container enums as strict pybind11 enums: no
// arithmetic, no ordering, equal only to values of the same enum, members not
// exported into the module.
#include "bindings/enums.h"

#include "widgets/container.h"

namespace orvalume::bindings {

namespace py = pybind11;
using widgets::Container;

void register_enums(py::module_& m) {
    py::enum_<Container::LayoutMode>(m, "LayoutMode")
        .value("None", Container::LayoutMode::None)
        .value("Column", Container::LayoutMode::Column)
        .value("Row", Container::LayoutMode::Row)
        .value("Grid", Container::LayoutMode::Grid);
    py::enum_<Container::Align>(m, "Align")
        .value("Start", Container::Align::Start)
        .value("Center", Container::Align::Center)
        .value("End", Container::Align::End)
        .value("Stretch", Container::Align::Stretch);
    py::enum_<Container::Justify>(m, "Justify")
        .value("Start", Container::Justify::Start)
        .value("Center", Container::Justify::Center)
        .value("End", Container::Justify::End)
        .value("SpaceBetween", Container::Justify::SpaceBetween);
}

}  // namespace orvalume::bindings
