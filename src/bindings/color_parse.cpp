// bindings/color_parse.cpp — hex strings and int sequences into a Color.
#include "bindings/color_parse.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <stdexcept>

namespace orvalume::bindings {

namespace py = pybind11;

namespace {

// One leading '#' is stripped, then 6 or 8 hex digits are required, and alpha defaults to 255. For
// example, "#FF8000" gives (255, 128, 0, 255), and "FF800080" gives alpha 128. "##FF8000" keeps
// its second '#' and fails the digit check.
graphics::Color parse_hex(std::string hex) {
    if (!hex.empty() && hex.front() == '#') hex.erase(0, 1);
    if (hex.size() != 6 && hex.size() != 8) {
        throw std::runtime_error("Color hex strings must be #RRGGBB or #RRGGBBAA");
    }
    for (char c : hex) {
        // Cast to unsigned char because isxdigit is undefined for negative char values, such as
        // the bytes of non-ASCII UTF-8 text.
        if (!std::isxdigit(static_cast<unsigned char>(c))) {
            throw std::runtime_error("Invalid hex digit in color string");
        }
    }
    // Every digit was checked above, so each parse_hex_pair call here gets two valid hex digits
    // and stoi cannot throw.
    const int alpha = hex.size() == 8 ? parse_hex_pair(hex, 6) : 255;
    return graphics::Color{static_cast<std::uint8_t>(parse_hex_pair(hex, 0)),
                           static_cast<std::uint8_t>(parse_hex_pair(hex, 2)),
                           static_cast<std::uint8_t>(parse_hex_pair(hex, 4)),
                           static_cast<std::uint8_t>(alpha)};
}

std::uint8_t channel(const py::object& sequence, Py_ssize_t index) {
    PyObject* item = PySequence_GetItem(sequence.ptr(), index);
    if (item == nullptr) throw py::error_already_set();
    // py::cast raises pybind11's cast error for an item that is no int. Values are clamped rather
    // than refused: 300 becomes 255 and -5 becomes 0.
    const int value = py::cast<int>(py::reinterpret_steal<py::object>(item));
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

Py_ssize_t sequence_length(const py::object& sequence) {
    const Py_ssize_t length = PyObject_Size(sequence.ptr());
    // A negative size means Python has an error set; it is rethrown as error_already_set with that
    // error.
    if (length < 0) throw py::error_already_set();
    return length;
}

graphics::Color parse_sequence(const py::object& sequence) {
    const Py_ssize_t length = sequence_length(sequence);
    if (length != 3 && length != 4) {
        throw std::runtime_error("Color sequences must be (r,g,b) or (r,g,b,a)");
    }
    // The first three items become r, g, b, and alpha starts at 255 for the three-item form.
    graphics::Color color{channel(sequence, 0), channel(sequence, 1), channel(sequence, 2), 255};
    // Read again: the items' conversion may have changed the sequence.
    if (sequence_length(sequence) == 4) color.a = channel(sequence, 3);
    return color;
}

}  // namespace

// Reads two characters in base 16: "A0" gives 160 and "ff" gives 255. A position whose two
// characters are not hex digits makes std::stoi throw.
int parse_hex_pair(const std::string& hex, std::size_t position) {
    return std::stoi(hex.substr(position, 2), nullptr, 16);
}

graphics::Color parse_color(const py::object& value) {
    if (PyUnicode_Check(value.ptr())) return parse_hex(py::cast<std::string>(value));
    // Strings are tested first because str is also a sequence. Bytes are excluded because their
    // items are ints; otherwise b"abc" would be accepted as the colour (97, 98, 99, 255).
    if (PySequence_Check(value.ptr()) && !PyBytes_Check(value.ptr())) return parse_sequence(value);
    throw std::runtime_error("Unsupported color type (use '#RRGGBB' or (r,g,b[,a]))");
}

}  // namespace orvalume::bindings
