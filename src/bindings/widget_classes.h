// bindings/widget_classes.h — the widget classes (constructors and their own
// members) and the preset-container functions, in the module's order.
#pragma once

#include <pybind11/pybind11.h>

namespace orvalume::bindings {

// Button ... Container, then Row, Column, Grid, Absolute.
void register_widget_classes(pybind11::module_& m);

}  // namespace orvalume::bindings
