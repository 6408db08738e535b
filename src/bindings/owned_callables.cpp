// bindings/owned_callables.cpp — the registry of callables by owning engine
// object (see owned_callables.h).
#include "bindings/owned_callables.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace orvalume::bindings {
namespace {

using Registry = std::unordered_map<const void*, std::unordered_set<CallableRef*>>;

// Leaked on purpose: PyCallbacks may be destroyed during process exit, after
// static destructors would have run.
Registry& registry() {
    static Registry* instance = new Registry();
    return *instance;
}

}  // namespace

void track_callable(CallableRef* ref) {
    if (ref->owner != nullptr) registry()[ref->owner].insert(ref);
}

void untrack_callable(CallableRef* ref) {
    if (ref->owner == nullptr) return;
    auto found = registry().find(ref->owner);
    if (found == registry().end()) return;
    found->second.erase(ref);
    if (found->second.empty()) registry().erase(found);
}

int visit_owned_callables(const void* owner, visitproc visit, void* arg) {
    auto found = registry().find(owner);
    if (found == registry().end()) return 0;
    for (CallableRef* ref : found->second) {
        Py_VISIT(ref->callable.ptr());
    }
    return 0;
}

void clear_owned_callables(const void* owner) {
    auto found = registry().find(owner);
    if (found == registry().end()) return;
    // Take the references out first: releasing one may run finalizers that
    // touch the registry.
    std::vector<pybind11::object> released;
    for (CallableRef* ref : found->second) released.push_back(std::move(ref->callable));
    released.clear();
}

}  // namespace orvalume::bindings
