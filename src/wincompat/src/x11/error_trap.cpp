// x11/error_trap.cpp — the lenient error handler and the per-thread traps.
#include "x11/error_trap.h"

namespace wincompat::x11 {
namespace {

// The innermost trap of this thread; nested traps restore the outer one through previous_ when
// they end.
thread_local ErrorTrap* active_trap = nullptr;
thread_local bool trap_failed = false;

// Never exits. Only the flag of the handling thread's active trap is set, so an error with no trap
// around it is dropped.
int handle_error(Display*, XErrorEvent*) {
    if (active_trap) trap_failed = true;
    return 0;
}

}  // namespace

void install_error_handler() { XSetErrorHandler(handle_error); }

// XSync first so errors of earlier requests arrive before the flag is cleared and are not charged
// to this trap.
ErrorTrap::ErrorTrap(Display* display) : display_(display), previous_(active_trap) {
    XSync(display_, False);
    active_trap = this;
    trap_failed = false;
}

ErrorTrap::~ErrorTrap() { active_trap = previous_; }

bool ErrorTrap::failed() {
    XSync(display_, False);
    return trap_failed;
}

}  // namespace wincompat::x11
