// bindings/state_bindings.cpp — the four observable values: constructor with
// `value`, get, set (subscribers run inside it, their errors reach the caller)
// and subscribe.
#include "bindings/state_bindings.h"

#include <memory>
#include <string>

#include "bindings/gc_support.h"
#include "bindings/py_callback.h"
#include "bindings/signature_types.h"
#include "state/state_bool.h"
#include "state/state_float.h"
#include "state/state_int.h"
#include "state/state_string.h"

namespace orvalume::bindings {

namespace py = pybind11;

namespace {

// One class; T is the engine value type, `type_name` its Python name.
template <typename State, typename T>
void register_state(py::module_& m, const char* name, const char* type_name, py::object default_value) {
    using Holder = std::unique_ptr<State>;
    using Ref = typename State::Ref;
    // The docstring is built separately for each class so that it names its own Python type. For
    // example, StateInt's docstring begins "An observable int value: set() stores it...".
    const std::string doc = std::string("An observable ") + type_name +
                            R"doc( value: set() stores it and calls every subscriber with it.

Subscribers run inside set(), in the order they subscribed, also when the value
is unchanged; an error one of them raises comes out of set(), with the value
stored and the later subscribers not called. There is no unsubscribing.)doc";
    // `value` is typed T, so pybind11 converts the Python argument to the engine type before the
    // state is made. An omitted argument falls back to `default_value`, which is converted in the
    // same way. subscribe pairs fn with &state, and set and subscribe take their argument by
    // position only.
    py::class_<State, Holder>(m, name, doc.c_str(), unique_gc<Holder, visit_own<State>, clear_own<State>>())
        .def(py::init([](T value) { return std::make_unique<State>(std::move(value)); }),
             "Makes a value holding `value`, with no subscribers.", py::arg("value") = default_value)
        .def(
            "get", [](const State& state) -> T { return state.get(); }, "Returns the value.")
        .def(
            "set", [](State& state, T value) { state.set(std::move(value)); },
            R"doc(Stores the value, then calls every subscriber with it.

Args:
    value: the new value.

Raises:
    The first error a subscriber raises (the value stays stored).)doc",
            py::arg("value"), py::pos_only())
        .def(
            "subscribe",
            [](State& state, Callback<Ref> fn) { state.subscribe(PyCallback<Ref>(std::move(fn), &state)); },
            R"doc(Adds a subscriber, called with the value at every set().

Args:
    fn: called with one argument, the value.)doc",
            py::arg("fn"), py::pos_only());
}

}  // namespace

// Each default is given as a Python object (0, 0.0, False, ""). help() shows it in the
// constructor's signature, and it goes through the same conversion to T as a value the caller
// passes.
void register_states(py::module_& m) {
    // The first template argument picks the engine class. The second is the C++ type that pybind11
    // converts `value` and set()'s argument to, and that get() returns.
    register_state<state::StateInt, int>(m, "StateInt", "int", py::int_(0));
    register_state<state::StateFloat, double>(m, "StateFloat", "float", py::float_(0.0));
    register_state<state::StateBool, bool>(m, "StateBool", "bool", py::bool_(false));
    register_state<state::StateString, std::string>(m, "StateString", "str", py::str(""));
}

}  // namespace orvalume::bindings
