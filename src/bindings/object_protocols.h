// bindings/object_protocols.h — what Python's generic object protocols may do
// with the module's objects, applied to every class once the module is
// registered.
//
// - Apps, widgets and state values cannot be pickled or copied: they stand for
//   live engine objects (windows, trees, subscribers) that no saved state can
//   rebuild. Pickling raises TypeError "cannot pickle '<type>' object" at
//   every protocol (protocols 0 and 1 would otherwise call the binding
//   library's base type itself, which cannot make an instance).
// - Enum values pickle and copy at every protocol, as their class called with
//   the int value.
// - An instance made by __new__ without __init__ holds no engine object; every
//   method and property then raises TypeError instead of running on memory
//   that was never constructed.
#pragma once

#include <pybind11/pybind11.h>

namespace orvalume::bindings {

void apply_object_protocols(pybind11::module_& m);

}  // namespace orvalume::bindings
