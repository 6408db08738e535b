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
    m.doc() = R"doc(Orvalume native engine bindings

A retained-mode desktop GUI toolkit. Make an App, give each window a build
function that makes its widgets (nested in `with` blocks on Row(), Column(),
Grid() or Absolute()), and call App.run():

    import _orvalume as ov

    app = ov.App()
    clicks = ov.StateInt()

    @app.window
    def build():
        with ov.Column():
            label = ov.Label("Clicked 0 times")
            ov.Button("Click me", on_click=lambda: clicks.set(clicks.get() + 1))
            clicks.subscribe(lambda n: label.set_text(f"Clicked {n} times"))

    app.run()  # returns when the window is closed

Every class and function documents itself: help(ov.App), help(ov.Button).)doc";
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
