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
// leaves as pybind11::error_already_set.
void handle_signals() {
    if (PyErr_CheckSignals() != 0) throw py::error_already_set();
}

// Python's wakeup fd (signal.set_wakeup_fd, which also suits the fd to the
// platform) pointed at `fd` for one wait; the previous one is restored after.
class WakeupFd {
public:
    WakeupFd(const py::object& set_wakeup_fd, int fd)
        : set_wakeup_fd_(set_wakeup_fd), previous_(set_wakeup_fd(fd).cast<int>()) {}
    ~WakeupFd() {
        try {
            set_wakeup_fd_(previous_);
        } catch (py::error_already_set&) {
            // The program closed its own fd meanwhile: none is left set.
            set_wakeup_fd_(-1);
        }
    }
    WakeupFd(const WakeupFd&) = delete;
    WakeupFd& operator=(const WakeupFd&) = delete;

private:
    const py::object& set_wakeup_fd_;
    int previous_;
};

}  // namespace

RunWait::RunWait(core::App& app) : app_(app), previous_(app.message_wait()) {
    if (on_main_thread()) {
        signals_ = std::make_unique<SignalWake>();
        if (signals_->write_fd() < 0) signals_.reset();
        set_wakeup_fd_ = py::module_::import("signal").attr("set_wakeup_fd");
    }
    app_.set_message_wait([this](const std::function<BOOL()>& get_message) { return wait(get_message); });
}

RunWait::~RunWait() { app_.set_message_wait(std::move(previous_)); }

BOOL RunWait::wait(const std::function<BOOL()>& get_message) {
    if (!signals_) {
        py::gil_scoped_release without_lock;
        return get_message();
    }
    BOOL result = FALSE;
    {
        // Armed before the check: a signal that comes after the check writes
        // to the pipe and ends the sleep; one that came before is handled here.
        WakeupFd armed(set_wakeup_fd_, signals_->write_fd());
        handle_signals();
        py::gil_scoped_release without_lock;
        result = get_message();
    }
    handle_signals();
    return result;
}

}  // namespace orvalume::bindings
