// common/backend_select.cpp — picks the process's backend once, at first use.
// Only the headless backend exists so far; a display backend will be chosen
// here when a display can be opened and headless was not asked for.
#include <memory>
#include <mutex>

#include "common/backend.h"
#include "headless/headless_backend.h"

namespace wincompat {

namespace {

struct Selection {
    std::mutex mutex;
    std::unique_ptr<Backend> active;
};

Selection& selection() {
    static Selection s;
    return s;
}

}  // namespace

Backend& backend() {
    auto& s = selection();
    std::lock_guard lock(s.mutex);
    if (!s.active) s.active = std::make_unique<HeadlessBackend>();
    return *s.active;
}

bool select_headless_backend() {
    auto& s = selection();
    std::lock_guard lock(s.mutex);
    if (!s.active) s.active = std::make_unique<HeadlessBackend>();
    return s.active->is_headless();
}

bool backend_is_headless() { return backend().is_headless(); }

}  // namespace wincompat
