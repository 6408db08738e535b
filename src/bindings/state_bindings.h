// bindings/state_bindings.h — StateInt, StateFloat, StateBool, StateString.
#pragma once

#include <pybind11/pybind11.h>

namespace orvalume::bindings {

void register_states(pybind11::module_& m);

}  // namespace orvalume::bindings
