// bindings/color_parse.h — a colour given from Python ("#RRGGBB",
// "#RRGGBBAA", the "#" optional, or a sequence (r, g, b[, a])) as a Color.
#pragma once

#include <cstddef>
#include <string>

#include <pybind11/pybind11.h>

#include "graphics/color.h"

namespace orvalume::bindings {

// Throws std::runtime_error with the colour messages, pybind11's cast error
// for a sequence item that is no 32-bit int, or error_already_set for an error
// raised by the sequence itself.
graphics::Color parse_color(const pybind11::object& value);

// The two hex digits of `hex` at `position` as 0..255.
int parse_hex_pair(const std::string& hex, std::size_t position);

}  // namespace orvalume::bindings
