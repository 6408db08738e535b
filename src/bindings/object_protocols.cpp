// bindings/object_protocols.cpp — __reduce__ for the root classes and the
// enums, and the refusal of instances whose __init__ never ran.
#include "bindings/object_protocols.h"

#include <string>

namespace orvalume::bindings {

namespace py = pybind11;

namespace {

// pybind11 hands a method an instance without a C++ object by allocating raw
// memory for it through its type's operator_new; refusing that allocation
// refuses the call.
void* refuse_uninitialised(std::size_t) {
    throw py::type_error("the object was made by __new__ alone: its __init__ never ran");
}

py::object refuse_pickling(const py::object& self) {
    throw py::type_error("cannot pickle '" + std::string(Py_TYPE(self.ptr())->tp_name) + "' object");
}

py::object reduce_enum_value(const py::object& self) {
    return py::make_tuple(py::type::of(self), py::make_tuple(py::int_(self)));
}

void set_reduce(py::handle cls, py::object (*reduce)(const py::object&), const char* doc) {
    py::setattr(cls, "__reduce__", py::cpp_function(reduce, py::name("__reduce__"), py::is_method(cls), doc));
}

}  // namespace

void apply_object_protocols(py::module_& m) {
    for (const auto& [name, value] : m.attr("__dict__").cast<py::dict>()) {
        if (!PyType_Check(value.ptr())) continue;
        auto* type = reinterpret_cast<PyTypeObject*>(value.ptr());
        py::detail::type_info* info = py::detail::get_type_info(type);
        if (info == nullptr || info->type != type) continue;  // not a class of this module
        info->operator_new = &refuse_uninitialised;
        if (py::hasattr(value, "__members__")) {
            set_reduce(value, &reduce_enum_value, "Pickles the value as its enum and its int.");
        } else if (py::detail::get_type_info(type->tp_base) == nullptr) {
            // A root class: its subclasses inherit it.
            set_reduce(value, &refuse_pickling,
                       "Refuses pickling: raises TypeError \"cannot pickle '<type>' object\".");
        }
    }
}

}  // namespace orvalume::bindings
