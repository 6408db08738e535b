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

// Each lambda forwards to the resources namespace and adds nothing of its own. pybind11 converts
// the arguments before a lambda runs and converts its result after the lambda returns, so search
// order, existence checks and font loading are all decided inside resources.
void register_resource_functions(py::module_& m) {
    // `path` is already a std::string when the lambda is entered. A Python value that fails that
    // conversion is rejected before resources::add_resource_path is called, so a failed call
    // leaves the search paths unchanged.
    m.def(
        "add_resource_path", [](const std::string& path) { resources::add_resource_path(path); },
        R"doc(Appends a folder to the resource search paths, where icons, images and fonts are looked for.

Args:
    path: the folder.

Raises:
    RuntimeError: "Cannot convert character sequence" for a name that is not UTF-8.)doc",
        py::arg("path"));
    m.def(
        "clear_resource_paths", [] { resources::clear_resource_paths(); }, "Empties the resource search paths.");
    // pybind11/stl.h turns the returned container into a new Python list on each call. Editing
    // that list in Python does not change the search paths; only the add and clear functions do.
    m.def(
        "resource_paths", [] { return resources::resource_paths(); },
        R"doc(Returns the resource search paths.

Returns:
    list[str]: a new list of the folders, in search order.)doc");
    // A miss is not an error: the same string comes back. A caller that needs to know whether the
    // file exists must check the returned path itself.
    m.def(
        "resolve_resource", [](const std::string& path) { return resources::resolve_resource(path); },
        R"doc(Finds a resource file the way icons, images and fonts are found.

A path that names an existing file is returned as it is; else it is looked for
in each search folder in turn.

Args:
    path: the file's name or path.

Returns:
    str: the path found, or `path` unchanged when no folder holds it.

Raises:
    RuntimeError: "Cannot convert character sequence" for a name that is not UTF-8.)doc",
        py::arg("path"));
    m.def(
        "load_font",
        [](const std::string& path) {
            // The release happens after pybind11 has already converted `path`, so no Python object
            // is touched while the lock is out. The lock is taken back when `without_lock` is
            // destroyed at the end of the lambda. Only then is the bool turned into a Python bool.
            py::gil_scoped_release without_lock;
            return resources::load_font(path);
        },
        R"doc(Makes the families of a font file usable by this program (Widget.set_font).

Args:
    path: the font file, found through the resource paths.

Returns:
    bool: True when the file was loaded; False when it is missing or no font.

Raises:
    RuntimeError: "Cannot convert character sequence" for a name that is not UTF-8.)doc",
        py::arg("path"));
    m.def(
        "unload_font",
        [](const std::string& path) {
            // This uses the same order as load_font: convert `path` first, release the lock, and
            // take the lock back before the result is converted. Keeping the guard inside the
            // lambda is what makes the lock come back before pybind11 builds the returned object.
            py::gil_scoped_release without_lock;
            return resources::unload_font(path);
        },
        R"doc(Takes back the families that load_font() made usable from a font file.

Args:
    path: the font file, as given to load_font().

Returns:
    bool: True when the font was unloaded.

Raises:
    RuntimeError: "Cannot convert character sequence" for a name that is not UTF-8.)doc",
        py::arg("path"));
}

}  // namespace orvalume::bindings
