// bindings/gc_support.cpp — walking the exclusively owned part of a widget
// tree for the cycle collector.
#include "bindings/gc_support.h"

#include "bindings/owned_callables.h"
#include "widgets/tabs.h"

namespace orvalume::bindings {

namespace {

// Whether `parent` alone owns `child`. A Tabs holds each of its pages twice,
// as a child and as its tab's content.
bool owned_by_parent_alone(const widgets::Widget& parent, const std::shared_ptr<widgets::Widget>& child) {
    if (!child) return false;
    if (child.use_count() == 1) return true;
    const auto* tabs = dynamic_cast<const widgets::Tabs*>(&parent);
    if (tabs == nullptr || child.use_count() != 2) return false;
    for (const auto& tab : tabs->tabs()) {
        if (tab.content.get() == child.get()) return true;
    }
    return false;
}

}  // namespace

int visit_exclusive_tree(const widgets::Widget& widget, visitproc visit, void* arg) {
    if (int result = visit_owned_callables(&widget, visit, arg)) return result;
    for (const auto& child : widget.children()) {
        // Owned by this parent alone; a second owner keeps it alive anyway.
        if (owned_by_parent_alone(widget, child)) {
            if (int result = visit_exclusive_tree(*child, visit, arg)) return result;
        }
    }
    return 0;
}

void clear_exclusive_tree(const widgets::Widget& widget) {
    clear_owned_callables(&widget);
    for (const auto& child : widget.children()) {
        if (owned_by_parent_alone(widget, child)) clear_exclusive_tree(*child);
    }
}

}  // namespace orvalume::bindings
