// bindings/owned_callables.h — which engine object owns which Python callable,
// so that Python's cycle collector can see through the engine.
//
// A handler such as `b.on_hover(lambda h: b.set_text("x"))` makes a cycle that
// runs through C++: Python object -> engine widget -> std::function ->
// PyCallback -> lambda -> closure -> Python object. The collector only finds
// such a cycle when the Python object reports (tp_traverse) the references
// its engine object holds. Each PyCallback that an entry installs in an
// engine slot registers its reference node here under the engine object that
// owns the slot (a widget, an App, a state value); the classes' tp_traverse
// and tp_clear (gc_support.h) walk the nodes of the objects they own.
//
// Every function here is called with the interpreter lock held, which is what
// serialises the registry.
#pragma once

#include <Python.h>

#include <pybind11/pybind11.h>

namespace orvalume::bindings {

// One owned reference to a Python callable (or, for the tie of a parent to
// its child, to the child's Python object: gc_support.h). `owner` is the
// engine object whose slot holds it, or null for a reference nobody reports
// (copies, background tasks).
struct CallableRef {
    pybind11::object callable;
    const void* owner = nullptr;
    // Let go of the callable after its first call (a background task runs
    // once; its record stays with the App until the App is destroyed).
    bool release_after_call = false;
};

void track_callable(CallableRef* ref);
void untrack_callable(CallableRef* ref);

// Py_VISIT over every callable that `owner` holds; returns the first non-zero
// result of `visit`, as tp_traverse must.
int visit_owned_callables(const void* owner, visitproc visit, void* arg);
// Releases every callable that `owner` holds (tp_clear); the PyCallbacks stay
// in their slots and do nothing when called.
void clear_owned_callables(const void* owner);

}  // namespace orvalume::bindings
