// bindings/gc_support.h — tp_traverse and tp_clear for the classes whose
// engine objects hold Python callables (widgets, App, state values), handed
// to pybind11 through py::custom_type_setup, and the tie that makes a
// widget's Python object reachable from the widget's parent.
//
// The collector only finds a cycle when every reference on it is reported
// by exactly one Python object, and only by one whose death means that
// reference goes. So each engine object's callables are reported by the one
// Python object that owns it:
// - a widget with a Python object: that object. While the widget sits in a
//   tree, its parent keeps the Python object alive (the tie, made when the
//   Python object is made), and whoever reports the parent reports the tie;
//   the tree's ownership of the widget then runs through a real reference.
// - a widget without one, owned by nothing but its parent: whoever reports
//   the parent;
// - a window root, owned by nothing but its App: the App's Python object,
//   which also reports the App's own callbacks;
// - a state value: its Python object.
// A widget that anything else also owns (a copy the engine holds for a
// moment) is reported by nobody, so the collector never frees what something
// outside the cycle still uses.
#pragma once

#include <Python.h>

#include <memory>

#include <pybind11/pybind11.h>

#include "bindings/owned_callables.h"
#include "widgets/widget.h"

namespace orvalume::bindings {

// The callables of `widget`, the ties it holds for its children's Python
// objects, and the same of every descendant reached through widgets owned by
// nothing but their parent. `widget` itself must be owned by the caller.
int visit_exclusive_tree(const widgets::Widget& widget, visitproc visit, void* arg);
void clear_exclusive_tree(const widgets::Widget& widget);

// Whether the Python object `self` reports `widget`, which it holds with
// `owners` owners in all: alone, or together with the parent that ties
// `self` to itself.
bool wrapper_reports(PyObject* self, const widgets::Widget& widget, long owners);

// Makes `widget`'s parent, if it has one, keep `self` (the widget's new
// Python object) alive, reported as the parent's.
void tie_to_parent(PyObject* self, widgets::Widget& widget);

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
            if (holder == nullptr || !*holder || !wrapper_reports(self, **holder, holder->use_count())) return 0;
            return visit_exclusive_tree(**holder, visit, arg);
        };
        type->tp_clear = [](PyObject* self) -> int {
            auto* holder = instance_holder<std::shared_ptr<T>>(self);
            if (holder != nullptr && *holder && wrapper_reports(self, **holder, holder->use_count())) {
                clear_exclusive_tree(**holder);
            }
            return 0;
        };
    });
}

// Every Python object of widget class T, however pybind11 makes it (a
// constructor, or a widget returned to Python), is tied to the widget's
// parent once it holds its widget. Called right after T is registered.
template <typename T>
void tie_new_objects_to_parents() {
    using InitInstance = void (*)(pybind11::detail::instance*, const void*);
    auto* info = pybind11::detail::get_type_info(typeid(T));
    static InitInstance original = info->init_instance;
    info->init_instance = [](pybind11::detail::instance* inst, const void* holder) {
        original(inst, holder);
        auto* self = reinterpret_cast<PyObject*>(inst);
        if (auto* own = instance_holder<std::shared_ptr<T>>(self); own != nullptr && *own) {
            tie_to_parent(self, **own);
        }
    };
}

// A widget class T (with its pybind11 bases) registered for the collector.
template <typename T, typename... Bases>
pybind11::class_<T, Bases..., std::shared_ptr<T>> widget_class(pybind11::handle scope, const char* name,
                                                                const char* doc) {
    pybind11::class_<T, Bases..., std::shared_ptr<T>> cls(scope, name, doc, widget_gc<T>());
    tie_new_objects_to_parents<T>();
    return cls;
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
