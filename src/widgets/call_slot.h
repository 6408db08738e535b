// widgets/call_slot.h — calling a stored handler safely.
#pragma once

#include <utility>

namespace orvalume::widgets {

// Calls the handler when it is set, from a copy: a handler may replace its
// own slot while it runs (a Python callback calling the setter), which would
// otherwise destroy the function object in the middle of its call.
template <typename Slot, typename... Args>
void call_slot(const Slot& slot, Args&&... args) {
    if (!slot) return;
    Slot copy = slot;
    copy(std::forward<Args>(args)...);
}

}  // namespace orvalume::widgets
