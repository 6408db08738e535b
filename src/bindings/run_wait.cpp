// bindings/run_wait.cpp — the unlocked wait of App.run and its wake-up on
// signals (see run_wait.h).
#include "bindings/run_wait.h"

#include <utility>

#include <pybind11/pybind11.h>

#include "bindings/signal_wake.h"

namespace orvalume::bindings {

namespace py = pybind11;

namespace {

bool on_main_thread() {
    py::module_ threading = py::module_::import("threading");
    return threading.attr("main_thread")().is(threading.attr("current_thread")());
}

// Runs the Python handlers of the signals that arrived; an error they raise
// leaves as pybind11::error_already_set. Without a tripped signal this reads
// one flag.
void handle_signals() {
    if (PyErr_CheckSignals() != 0) throw py::error_already_set();
}

// signal.set_wakeup_fd, which also suits the fd to the platform; returns the
// fd it replaced.
int set_wakeup_fd(int fd) { return py::module_::import("signal").attr("set_wakeup_fd")(fd).cast<int>(); }

}  // namespace

RunWait::RunWait(core::App& app) : app_(app), previous_(app.message_wait()) {
    if (on_main_thread()) {
        signals_ = std::make_unique<SignalWake>();
        if (signals_->write_fd() < 0)
            signals_.reset();
        else
            previous_wakeup_fd_ = set_wakeup_fd(signals_->write_fd());
    }
    app_.set_message_wait([this](const std::function<BOOL()>& get_message) { return wait(get_message); });
}

RunWait::~RunWait() {
    app_.set_message_wait(std::move(previous_));
    restore_wakeup_fd();
}

void RunWait::restore_wakeup_fd() noexcept {
    if (!signals_) return;
    // The run may end with a Python error on its way out: it is kept aside.
    py::error_scope keep_error;
    // Sets `fd` and returns the fd it replaced; none is set when `fd` is no
    // longer open.
    auto put_back = [](int fd) {
        try {
            return set_wakeup_fd(fd);
        } catch (py::error_already_set&) {
            return set_wakeup_fd(-1);
        }
    };
    try {
        const int current = put_back(previous_wakeup_fd_);
        // The program replaced the run's fd during the run: its choice stays.
        if (current != signals_->write_fd()) put_back(current);
    } catch (py::error_already_set&) {
        // Only set_wakeup_fd(-1) failing gets here, which it does not do;
        // a destructor has nowhere to report it.
    }
}

BOOL RunWait::wait(const std::function<BOOL()>& get_message) {
    if (!signals_) {
        py::gil_scoped_release without_lock;
        return get_message();
    }
    // A signal that came before this check is handled here; one that comes
    // after it writes to the armed pipe and ends the sleep.
    handle_signals();
    BOOL result = FALSE;
    {
        py::gil_scoped_release without_lock;
        result = get_message();
    }
    handle_signals();
    return result;
}

}  // namespace orvalume::bindings
