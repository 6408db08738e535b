// core/current_app.cpp — the registry of live Apps, the thread's current App
// and the holds that keep it from being destroyed while it is used.
#include "core/current_app.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace orvalume::core {

namespace {

struct LiveApp {
    std::uint64_t serial = 0;
    int holds = 0;          // CurrentApp objects holding it, on any thread
    bool retiring = false;  // being destroyed: found by nobody
};

struct Registry {
    std::mutex mutex;
    std::condition_variable released;  // a hold went
    std::unordered_map<const App*, LiveApp> apps;
    std::uint64_t next_serial = 1;
};

// Leaked on purpose: an App may be destroyed during process exit, after
// static destructors would have run.
Registry& registry() {
    static Registry* instance = new Registry();
    return *instance;
}

struct NamedApp {
    App* app = nullptr;
    std::uint64_t serial = 0;
};
thread_local NamedApp t_current;
// The Apps this thread holds, once per hold.
thread_local std::vector<const App*> t_held;

// The live, not retiring entry of this thread's current App, or null (then
// the thread's current App is forgotten). Called under the registry's lock.
LiveApp* find_current(Registry& r) {
    auto it = r.apps.find(t_current.app);
    if (it == r.apps.end() || it->second.serial != t_current.serial || it->second.retiring) {
        t_current = {};
        return nullptr;
    }
    return &it->second;
}

}  // namespace

CurrentApp CurrentApp::hold() {
    if (t_current.app == nullptr) return {};
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    LiveApp* live = find_current(r);
    if (live == nullptr) return {};
    ++live->holds;
    t_held.push_back(t_current.app);
    return CurrentApp(t_current.app);
}

App* CurrentApp::peek() {
    if (t_current.app == nullptr) return nullptr;
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    return find_current(r) != nullptr ? t_current.app : nullptr;
}

CurrentApp::CurrentApp(CurrentApp&& other) noexcept : app_(std::exchange(other.app_, nullptr)) {}

CurrentApp& CurrentApp::operator=(CurrentApp&& other) noexcept {
    if (this != &other) {
        release();
        app_ = std::exchange(other.app_, nullptr);
    }
    return *this;
}

CurrentApp::~CurrentApp() { release(); }

void CurrentApp::release() noexcept {
    if (app_ == nullptr) return;
    Registry& r = registry();
    {
        std::lock_guard lock(r.mutex);
        // Still registered, unless this thread retired it while holding it
        // (retire waits for the holds of other threads only).
        auto it = r.apps.find(app_);
        if (it != r.apps.end()) --it->second.holds;
        t_held.erase(std::find(t_held.begin(), t_held.end(), app_));
    }
    r.released.notify_all();
    app_ = nullptr;
}

void CurrentApp::add_live(const App* app) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.apps[app] = LiveApp{r.next_serial++};
}

void CurrentApp::make_current(App* app) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.apps.find(app);
    t_current = it != r.apps.end() ? NamedApp{app, it->second.serial} : NamedApp{};
}

void CurrentApp::retire(const App* app) {
    Registry& r = registry();
    {
        std::unique_lock lock(r.mutex);
        auto it = r.apps.find(app);
        if (it != r.apps.end()) {
            it->second.retiring = true;
            const auto own = std::count(t_held.begin(), t_held.end(), app);
            LiveApp& live = it->second;  // entries stay put while others come and go
            r.released.wait(lock, [&] { return live.holds <= own; });
            r.apps.erase(app);
        }
    }
    if (t_current.app == app) t_current = {};
}

}  // namespace orvalume::core
