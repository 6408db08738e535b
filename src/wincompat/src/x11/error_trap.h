// x11/error_trap.h — X protocol errors without ending the process.
//
// Xlib's default error handler exits; a window destroyed a moment before a
// request reaches the server must not end the program. install_error_handler
// replaces it with one that ignores errors, and an ErrorTrap on the stack
// records the errors of the requests it surrounds (after an XSync).
#pragma once

#include <X11/Xlib.h>

namespace wincompat::x11 {

void install_error_handler();

class ErrorTrap {
public:
    explicit ErrorTrap(Display* display);
    ~ErrorTrap();
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;
    // Waits for the server to process the requests so far; true when any of
    // them failed since the trap was set.
    bool failed();

private:
    Display* display_;
    ErrorTrap* previous_;
};

}  // namespace wincompat::x11
