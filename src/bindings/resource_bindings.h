// bindings/resource_bindings.h — the module functions over the resource
// search paths and private fonts.
#pragma once

#include <pybind11/pybind11.h>

namespace orvalume::bindings {

// add_resource_path, clear_resource_paths, resource_paths, resolve_resource,
// load_font, unload_font, in this order.
void register_resource_functions(pybind11::module_& m);

}  // namespace orvalume::bindings
