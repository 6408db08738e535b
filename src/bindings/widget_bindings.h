// bindings/widget_bindings.h — the Python class Widget, base of every widget
// class.
#pragma once

#include <pybind11/pybind11.h>

namespace orvalume::bindings {

void register_widget(pybind11::module_& m);

}  // namespace orvalume::bindings
