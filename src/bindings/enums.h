// bindings/enums.h — LayoutMode, Align and Justify on the module.
#pragma once

#include <pybind11/pybind11.h>

namespace orvalume::bindings {

// Registers the three container enums, each with its members in value order.
void register_enums(pybind11::module_& m);

}  // namespace orvalume::bindings
