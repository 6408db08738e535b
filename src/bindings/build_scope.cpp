// bindings/build_scope.cpp — the `with` stack of the calling thread.
#include "bindings/build_scope.h"

namespace orvalume::bindings {

thread_local std::vector<std::weak_ptr<widgets::Widget>> BuildScope::parents;

std::shared_ptr<widgets::Widget> BuildScope::current_parent() {
    while (!parents.empty()) {
        if (auto top = parents.back().lock()) return top;
        parents.pop_back();
    }
    return nullptr;
}

void BuildScope::push_parent(const std::shared_ptr<widgets::Widget>& container) {
    parents.push_back(container);
}

void BuildScope::pop_parent(const std::shared_ptr<widgets::Widget>& container) {
    // From the top down; expired entries passed on the way stay in place.
    for (auto it = parents.rbegin(); it != parents.rend(); ++it) {
        auto entry = it->lock();
        if (entry && entry.get() == container.get()) {
            parents.erase(std::next(it).base());
            return;
        }
    }
}

}  // namespace orvalume::bindings
