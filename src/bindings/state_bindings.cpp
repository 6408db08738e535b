// bindings/state_bindings.cpp — the four observable values: constructor with
// `value`, get, set (subscribers run inside it, their errors reach the caller)
// and subscribe.
#include "bindings/state_bindings.h"

#include <memory>
#include <string>

#include "bindings/gc_support.h"
#include "bindings/py_callback.h"
#include "state/state_bool.h"
#include "state/state_float.h"
#include "state/state_int.h"
#include "state/state_string.h"

namespace orvalume::bindings {

namespace py = pybind11;

namespace {

// One class; T is the engine value type, Default the constructor's default.
template <typename State, typename T>
void register_state(py::module_& m, const char* name, py::object default_value) {
    using Holder = std::unique_ptr<State>;
    using Ref = typename State::Ref;
    py::class_<State, Holder>(m, name, unique_gc<Holder, visit_own<State>, clear_own<State>>())
        .def(py::init([](T value) { return std::make_unique<State>(std::move(value)); }),
             py::arg("value") = default_value)
        .def("get", [](const State& state) -> T { return state.get(); })
        .def("set", [](State& state, T value) { state.set(std::move(value)); })
        .def("subscribe",
             [](State& state, py::function fn) { state.subscribe(PyCallback<Ref>(std::move(fn), &state)); });
}

}  // namespace

void register_states(py::module_& m) {
    register_state<state::StateInt, int>(m, "StateInt", py::int_(0));
    register_state<state::StateFloat, double>(m, "StateFloat", py::float_(0.0));
    register_state<state::StateBool, bool>(m, "StateBool", py::bool_(false));
    register_state<state::StateString, std::string>(m, "StateString", py::str(""));
}

}  // namespace orvalume::bindings
