// bindings/py_callback.h — PyCallback, the only road from the engine into
// Python: a callable object stored in the engine's std::function slots.
//
// It owns one reference to a Python callable. Copies and destruction take the
// interpreter lock; moves do not, so a std::function holding one may be moved
// by a worker thread that does not hold the lock. A call takes the lock,
// converts the engine's arguments, calls, drops the result, and throws a
// Python error as pybind11::error_already_set, which carries it to wherever
// the engine lets it go (the window procedure, App.run, a setter's caller).
//
// The reference sits in a heap node (CallableRef) that never moves, so the
// node can be registered under its owning engine object for the cycle
// collector (owned_callables.h). Copies are not registered: only the slot's
// own reference belongs to the owner.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <pybind11/pybind11.h>

#include "bindings/owned_callables.h"

namespace orvalume::bindings {

namespace py = pybind11;

// Engine value -> new Python object. Text is decoded as strict UTF-8; bytes
// that are not UTF-8 raise UnicodeDecodeError here, before the call.
py::object to_python(bool value);
py::object to_python(int value);
py::object to_python(unsigned value);
py::object to_python(double value);
py::object to_python(const std::string& value);
py::object to_python(const std::vector<std::string>& values);

template <typename... Args>
class PyCallback {
public:
    // Takes over `callable` (no lock needed: entries run with the lock held).
    // `owner` is the engine object whose slot will hold this callback.
    explicit PyCallback(py::function callable, const void* owner = nullptr)
        : ref_(std::make_unique<CallableRef>(CallableRef{std::move(callable), owner})) {
        track_callable(ref_.get());
    }

    // A callback that is called once and then holds nothing.
    static PyCallback once(py::function callable) {
        PyCallback callback(std::move(callable));
        callback.ref_->release_after_call = true;
        return callback;
    }

    PyCallback(const PyCallback& other) {
        if (!other.ref_) return;
        py::gil_scoped_acquire gil;
        ref_ = std::make_unique<CallableRef>(
            CallableRef{other.ref_->callable, nullptr, other.ref_->release_after_call});
    }

    PyCallback(PyCallback&& other) noexcept = default;

    PyCallback& operator=(const PyCallback& other) {
        if (this != &other) {
            PyCallback copy(other);
            std::swap(ref_, copy.ref_);  // `copy` releases the old reference
        }
        return *this;
    }

    PyCallback& operator=(PyCallback&& other) noexcept {
        if (this != &other) {
            PyCallback old(std::move(*this));  // released under the lock
            ref_ = std::move(other.ref_);
        }
        return *this;
    }

    ~PyCallback() { release(); }

    void operator()(Args... args) const {
        py::gil_scoped_acquire gil;
        if (!ref_ || !ref_->callable) return;  // released by the cycle collector
        // Our own reference for the call: the handler may replace itself,
        // destroying this object while it runs.
        py::object callable = ref_->callable;
        if (ref_->release_after_call) ref_->callable = py::object();
        py::tuple arguments = make_arguments(args...);
        PyObject* result = PyObject_Call(callable.ptr(), arguments.ptr(), nullptr);
        if (result == nullptr) throw py::error_already_set();
        Py_DECREF(result);
    }

private:
    static py::tuple make_arguments(const Args&... args) {
        py::tuple arguments(sizeof...(Args));
        [[maybe_unused]] std::size_t index = 0;
        // Converted in order; a failing conversion throws before the call.
        ((PyTuple_SET_ITEM(arguments.ptr(), index++, to_python(args).release().ptr())), ...);
        return arguments;
    }

    void release() noexcept {
        if (!ref_) return;
        if (!Py_IsInitialized()) {
            // The interpreter is gone; its objects went with it.
            ref_->callable.release();
            return;
        }
        py::gil_scoped_acquire gil;
        untrack_callable(ref_.get());
        std::unique_ptr<CallableRef> ref = std::move(ref_);
        ref.reset();  // may run finalizers; this object holds nothing by now
    }

    std::unique_ptr<CallableRef> ref_;
};

}  // namespace orvalume::bindings

namespace orvalume::bindings {

// A callable-or-None argument (on_click, on_change, on_select, on_done): None
// gives an empty function; any other object must be callable, else TypeError
// "Object of type '<type>' is not an instance of 'function'".
std::optional<py::function> optional_callable(const py::object& value);

// The std::function for a callable-or-None argument: empty for None.
template <typename... Args>
std::function<void(Args...)> optional_callback(std::optional<py::function> callable,
                                               const void* owner = nullptr) {
    if (!callable) return {};
    return PyCallback<Args...>(std::move(*callable), owner);
}

}  // namespace orvalume::bindings
