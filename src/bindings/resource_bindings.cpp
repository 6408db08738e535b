// bindings/resource_bindings.cpp — resource paths and private fonts.
//
// load_font and unload_font run without the interpreter lock: their font-change
// broadcast waits for every top-level window, the UI thread's included, and a
// UI thread waiting for the lock could never answer.
#include "bindings/resource_bindings.h"

#include <string>
#include <vector>

#include <pybind11/stl.h>

#include "resources/private_fonts.h"
#include "resources/resource_paths.h"

namespace orvalume::bindings {

namespace py = pybind11;

void register_resource_functions(py::module_& m) {
    m.def("add_resource_path", [](const std::string& path) { resources::add_resource_path(path); },
          py::arg("path"));
    m.def("clear_resource_paths", [] { resources::clear_resource_paths(); });
    m.def("resource_paths", [] { return resources::resource_paths(); });
    m.def("resolve_resource", [](const std::string& path) { return resources::resolve_resource(path); },
          py::arg("path"));
    m.def(
        "load_font",
        [](const std::string& path) {
            py::gil_scoped_release without_lock;
            return resources::load_font(path);
        },
        py::arg("path"));
    m.def(
        "unload_font",
        [](const std::string& path) {
            py::gil_scoped_release without_lock;
            return resources::unload_font(path);
        },
        py::arg("path"));
}

}  // namespace orvalume::bindings
