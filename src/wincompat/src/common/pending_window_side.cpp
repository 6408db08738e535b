// common/pending_window_side.cpp — stand-ins for the window side's half of
// common/shared.h until it lands: a table of surfaces that tests fill, and a
// present counter. Removed when both sides are merged.
#include <map>

#include "common/shared.h"

namespace wincompat {

namespace {

struct PendingWindows {
    std::mutex mutex;
    std::map<HWND, std::shared_ptr<WindowSurface>> surfaces;
    std::map<HWND, int> presents;
};

PendingWindows& pending() {
    static PendingWindows windows;
    return windows;
}

}  // namespace

// Test hooks of the stand-in.
void pending_set_window_surface(HWND hwnd, std::shared_ptr<WindowSurface> surface) {
    std::lock_guard lock(pending().mutex);
    pending().surfaces[hwnd] = std::move(surface);
}

int pending_present_count(HWND hwnd) {
    std::lock_guard lock(pending().mutex);
    return pending().presents[hwnd];
}

std::shared_ptr<WindowSurface> window_surface(HWND hwnd) {
    std::lock_guard lock(pending().mutex);
    auto found = pending().surfaces.find(hwnd);
    return found == pending().surfaces.end() ? nullptr : found->second;
}

void window_presented(HWND hwnd) {
    std::lock_guard lock(pending().mutex);
    ++pending().presents[hwnd];
}

}  // namespace wincompat
