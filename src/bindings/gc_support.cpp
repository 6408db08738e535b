// bindings/gc_support.cpp — walking the exclusively owned part of a widget
// tree for the cycle collector, without recursion, and the ties from parents
// to their children's Python objects.
#include "bindings/gc_support.h"

#include <unordered_map>
#include <utility>
#include <vector>

#include "bindings/owned_callables.h"
#include "widgets/tabs.h"

namespace orvalume::bindings {

namespace py = pybind11;

namespace {

// How many references `parent` holds to its child: one, or two for a page of
// a Tabs (a child and its tab's content).
long parent_edges(const widgets::Widget& parent, const widgets::Widget& child) {
    if (const auto* tabs = dynamic_cast<const widgets::Tabs*>(&parent)) {
        for (const auto& tab : tabs->tabs()) {
            if (tab.content.get() == &child) return 2;
        }
    }
    return 1;
}

// Whether `parent` alone owns `child` (no Python object, nothing else).
bool owned_by_parent_alone(const widgets::Widget& parent, const std::shared_ptr<widgets::Widget>& child) {
    return child && child.use_count() == parent_edges(parent, *child);
}

// Pre-order over `widget` and the widgets below it that nothing but their
// parent owns, with an explicit stack (a tree may be far deeper than the
// call stack); stops at the first non-zero result of `f`. A child with a
// Python object is reported by that object, which the parent's tie reaches.
template <typename F>
int walk_exclusive_tree(const widgets::Widget& widget, F f) {
    std::vector<const widgets::Widget*> pending{&widget};
    while (!pending.empty()) {
        const widgets::Widget* w = pending.back();
        pending.pop_back();
        if (int result = f(*w)) return result;
        const auto& kids = w->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            if (owned_by_parent_alone(*w, *it)) pending.push_back(it->get());
        }
    }
    return 0;
}

// Python object of a widget -> the node of its tie, registered under the
// parent. Changed under the interpreter lock only. Leaked on purpose, as the
// callable registry is.
std::unordered_map<PyObject*, const CallableRef*>& ties() {
    static auto* instance = new std::unordered_map<PyObject*, const CallableRef*>();
    return *instance;
}

// Drops references one after the other rather than inside each other: the
// last reference to a widget's Python object frees the widget, whose own ties
// then go, and so on down a tree of any depth.
void release_flat(py::object object) {
    thread_local std::vector<py::object>* pending = nullptr;
    if (pending != nullptr) {
        pending->push_back(std::move(object));
        return;
    }
    std::vector<py::object> queue;
    queue.push_back(std::move(object));
    pending = &queue;
    while (!queue.empty()) {
        py::object next = std::move(queue.back());
        queue.pop_back();
        next = py::object();  // may queue more
    }
    pending = nullptr;
}

// Held by the parent widget (Widget::keep_alive): one reference to the
// Python object of one child, reported (and cleared) as the parent's.
class Tie {
public:
    Tie(PyObject* child_object, const widgets::Widget& parent)
        : key_(child_object), ref_{py::reinterpret_borrow<py::object>(child_object), &parent} {
        track_callable(&ref_);
        ties()[key_] = &ref_;
    }
    Tie(const Tie&) = delete;
    Tie& operator=(const Tie&) = delete;

    ~Tie() {
        if (!Py_IsInitialized()) {
            ref_.callable.release();  // the interpreter is gone, and its objects with it
            return;
        }
        py::gil_scoped_acquire gil;
        untrack_callable(&ref_);
        if (auto it = ties().find(key_); it != ties().end() && it->second == &ref_) ties().erase(it);
        release_flat(std::move(ref_.callable));
    }

private:
    PyObject* key_;  // the child's Python object, also once the collector has cleared ref_
    CallableRef ref_;
};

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

bool wrapper_reports(PyObject* self, const widgets::Widget& widget, long owners) {
    const std::shared_ptr<widgets::Widget> parent = widget.parent();
    if (!parent) return owners == 1;
    auto tie = ties().find(self);
    const bool tied = tie != ties().end() && tie->second->owner == parent.get() && tie->second->callable;
    return tied && owners == 1 + parent_edges(*parent, widget);
}

void tie_to_parent(PyObject* self, widgets::Widget& widget) {
    if (const std::shared_ptr<widgets::Widget> parent = widget.parent()) {
        parent->keep_alive(std::make_shared<const Tie>(self, *parent));
    }
}

}  // namespace orvalume::bindings
