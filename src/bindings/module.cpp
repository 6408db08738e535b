// bindings/module.cpp — the _orvalume extension module: entry point with the
// interpreter-version check and multi-phase initialisation (PYBIND11_MODULE),
// the registration of the whole Python surface in its fixed order, and then
// the object protocols of every class (pickling, bare instances).
#include <pybind11/pybind11.h>

#include "bindings/app_bindings.h"
#include "bindings/desktop_services.h"
#include "bindings/enums.h"
#include "bindings/exit_wait.h"
#include "bindings/object_protocols.h"
#include "bindings/resource_bindings.h"
#include "bindings/state_bindings.h"
#include "bindings/widget_bindings.h"
#include "bindings/widget_classes.h"

namespace py = pybind11;
using namespace orvalume::bindings;

// No slot declares the module usable without the interpreter lock, and
// sub-interpreters are refused.
PYBIND11_MODULE(_orvalume, m, py::multiple_interpreters::not_supported()) {
    m.doc() = "Orvalume native engine bindings";
    register_resource_functions(m);
    register_desktop_services(m);
    register_enums(m);
    register_app(m);
    register_widget(m);
    register_widget_classes(m);
    register_states(m);
    apply_object_protocols(m);
    register_exit_wait();
}
