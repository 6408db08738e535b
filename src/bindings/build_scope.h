// bindings/build_scope.h — the per-thread stack of containers whose `with`
// block is open; it decides, with the thread's current App, where a widget
// made from Python is attached.
#pragma once

#include <memory>
#include <vector>

#include "widgets/widget.h"

namespace orvalume::bindings {

class BuildScope {
public:
    // Innermost live container of the calling thread, or null. Expired
    // entries found on top are dropped on the way.
    static std::shared_ptr<widgets::Widget> current_parent();
    // Opens a `with` block on `container` (no duplicate check).
    static void push_parent(const std::shared_ptr<widgets::Widget>& container);
    // Closes the topmost block open on `container`; no change when none is.
    static void pop_parent(const std::shared_ptr<widgets::Widget>& container);

private:
    // Weak: the stack never keeps a container alive.
    static thread_local std::vector<std::weak_ptr<widgets::Widget>> parents;
};

}  // namespace orvalume::bindings
