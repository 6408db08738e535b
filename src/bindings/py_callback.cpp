// bindings/py_callback.cpp — conversions of engine callback arguments into
// Python values.
#include "bindings/py_callback.h"

namespace orvalume::bindings {

py::object to_python(bool value) { return py::bool_(value); }
py::object to_python(int value) { return py::int_(value); }
// Converted as unsigned, so a value such as 4000000000 stays positive in Python rather than
// wrapping negative.
py::object to_python(unsigned value) { return py::int_(value); }
py::object to_python(double value) { return py::float_(value); }

py::object to_python(const std::string& value) {
    // The explicit length keeps embedded NUL bytes: "a\0b" becomes a three-character str.
    PyObject* text = PyUnicode_DecodeUTF8(value.data(), static_cast<Py_ssize_t>(value.size()), nullptr);
    if (text == nullptr) throw py::error_already_set();
    return py::reinterpret_steal<py::object>(text);
}

py::object to_python(const std::vector<std::string>& values) {
    // Slots start empty; each PyList_SET_ITEM takes over the released reference, so nothing is
    // decref'd here. If a conversion throws, the list is dropped with its remaining slots still
    // empty.
    py::list list(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        PyList_SET_ITEM(list.ptr(), static_cast<Py_ssize_t>(i), to_python(values[i]).release().ptr());
    }
    return list;
}

}  // namespace orvalume::bindings

namespace orvalume::bindings {

std::optional<py::function> optional_callable(const py::object& value) {
    if (value.is_none()) return std::nullopt;
    return py::function(value);  // checks callability with pybind11's text
}

}  // namespace orvalume::bindings
