// bindings/gc_support.cpp — walking the exclusively owned part of a widget
// tree for the cycle collector, without recursion.
#include "bindings/gc_support.h"

#include <vector>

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

// Pre-order over `widget` and the widgets below it that nothing but their
// parent owns, with an explicit stack (a tree may be far deeper than the
// call stack); stops at the first non-zero result of `f`.
template <typename F>
int walk_exclusive_tree(const widgets::Widget& widget, F f) {
    std::vector<const widgets::Widget*> pending{&widget};
    while (!pending.empty()) {
        const widgets::Widget* w = pending.back();
        pending.pop_back();
        if (int result = f(*w)) return result;
        // Owned by this parent alone; a second owner keeps it alive anyway.
        const auto& kids = w->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            if (owned_by_parent_alone(*w, *it)) pending.push_back(it->get());
        }
    }
    return 0;
}

}  // namespace

int visit_exclusive_tree(const widgets::Widget& widget, visitproc visit, void* arg) {
    return walk_exclusive_tree(widget, [&](const widgets::Widget& w) { return visit_owned_callables(&w, visit, arg); });
}

void clear_exclusive_tree(const widgets::Widget& widget) {
    walk_exclusive_tree(widget, [](const widgets::Widget& w) {
        clear_owned_callables(&w);
        return 0;
    });
}

}  // namespace orvalume::bindings
