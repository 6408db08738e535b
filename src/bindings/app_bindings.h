// bindings/app_bindings.h — the Python class App.
#pragma once

#include <pybind11/pybind11.h>

namespace orvalume::bindings {

void register_app(pybind11::module_& m);

}  // namespace orvalume::bindings
