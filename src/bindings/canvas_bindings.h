// bindings/canvas_bindings.h — the Canvas class: its constructor and its
// drawing commands, whose colours go through parse_color.
#pragma once

#include <pybind11/pybind11.h>

namespace orvalume::bindings {

// Registered after the preset-container functions.
void register_canvas(pybind11::module_& m);

}  // namespace orvalume::bindings
