// bindings/gc_support.h — tp_traverse and tp_clear for the classes whose
// engine objects hold Python callables (widgets, App, state values), handed
// to pybind11 through py::custom_type_setup.
//
// A Python object reports the callables of the engine objects that only it
// owns: a widget whose sole owner is this Python object, the widgets below it
// that only their parent owns, and so on down; an App's own callbacks and the
// window trees only the App owns; a state value's subscribers. A widget that a
// live tree or another Python object also owns is not reported, so the
// collector never frees what something outside the cycle still uses.
#pragma once

#include <Python.h>

#include <memory>

#include <pybind11/pybind11.h>

#include "bindings/owned_callables.h"
#include "widgets/widget.h"

namespace orvalume::bindings {

// The callables of `widget` and of every descendant reached through widgets
// owned by nothing but their parent. `widget` itself must be exclusively
// owned by the caller.
int visit_exclusive_tree(const widgets::Widget& widget, visitproc visit, void* arg);
void clear_exclusive_tree(const widgets::Widget& widget);

// Holder of the pybind11 instance `self` (a class registered with holder H),
// or null when it has not been constructed (yet, or any more).
template <typename H>
H* instance_holder(PyObject* self) {
    if (!pybind11::detail::is_holder_constructed(self)) return nullptr;
    auto* inst = reinterpret_cast<pybind11::detail::instance*>(self);
    return &inst->get_value_and_holder().template holder<H>();
}

// custom_type_setup for a widget class T held by std::shared_ptr<T>.
template <typename T>
pybind11::custom_type_setup widget_gc() {
    return pybind11::custom_type_setup([](PyHeapTypeObject* heap_type) {
        auto* type = &heap_type->ht_type;
        type->tp_flags |= Py_TPFLAGS_HAVE_GC;
        type->tp_traverse = [](PyObject* self, visitproc visit, void* arg) -> int {
            Py_VISIT(Py_TYPE(self));
            auto* holder = instance_holder<std::shared_ptr<T>>(self);
            if (holder == nullptr || !*holder || holder->use_count() != 1) return 0;
            return visit_exclusive_tree(**holder, visit, arg);
        };
        type->tp_clear = [](PyObject* self) -> int {
            auto* holder = instance_holder<std::shared_ptr<T>>(self);
            if (holder != nullptr && *holder && holder->use_count() == 1) clear_exclusive_tree(**holder);
            return 0;
        };
    });
}

// custom_type_setup for a class whose holder H is a unique owner (App and
// the state values); `Visit` and `Clear` report and release what the engine
// object holds.
template <typename H, int (*Visit)(typename H::element_type&, visitproc, void*),
          void (*Clear)(typename H::element_type&)>
pybind11::custom_type_setup unique_gc() {
    return pybind11::custom_type_setup([](PyHeapTypeObject* heap_type) {
        auto* type = &heap_type->ht_type;
        type->tp_flags |= Py_TPFLAGS_HAVE_GC;
        type->tp_traverse = [](PyObject* self, visitproc visit, void* arg) -> int {
            Py_VISIT(Py_TYPE(self));
            auto* holder = instance_holder<H>(self);
            if (holder == nullptr || !*holder) return 0;
            return Visit(**holder, visit, arg);
        };
        type->tp_clear = [](PyObject* self) -> int {
            auto* holder = instance_holder<H>(self);
            if (holder != nullptr && *holder) Clear(**holder);
            return 0;
        };
    });
}

// Visit/Clear for an object that holds nothing but its own registered callables.
template <typename T>
int visit_own(T& object, visitproc visit, void* arg) {
    return visit_owned_callables(&object, visit, arg);
}
template <typename T>
void clear_own(T& object) {
    clear_owned_callables(&object);
}

}  // namespace orvalume::bindings
