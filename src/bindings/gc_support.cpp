// bindings/gc_support.cpp — walking the exclusively owned part of a widget
// tree for the cycle collector.
#include "bindings/gc_support.h"

#include "bindings/owned_callables.h"

namespace orvalume::bindings {

int visit_exclusive_tree(const widgets::Widget& widget, visitproc visit, void* arg) {
    if (int result = visit_owned_callables(&widget, visit, arg)) return result;
    for (const auto& child : widget.children()) {
        // Owned by this parent alone; a second owner keeps it alive anyway.
        if (child && child.use_count() == 1) {
            if (int result = visit_exclusive_tree(*child, visit, arg)) return result;
        }
    }
    return 0;
}

void clear_exclusive_tree(const widgets::Widget& widget) {
    clear_owned_callables(&widget);
    for (const auto& child : widget.children()) {
        if (child && child.use_count() == 1) clear_exclusive_tree(*child);
    }
}

}  // namespace orvalume::bindings
