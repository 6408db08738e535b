// core/current_app.h — the thread's current App and the registry of live
// Apps behind it.
//
// A thread's current App is the App whose run last started there. An App
// may be destroyed on another thread than the one it ran on, so the current
// App is named by address and serial, and is found only while the registry
// of live Apps maps that address to the same serial.
//
// Looking the App up and using it must be one step: a CurrentApp holds the
// App it found, and an App's destruction (on whichever thread) first leaves
// the registry, so nothing finds it any more, then waits until every hold of
// another thread has gone. Holds are short (one engine call that runs no
// Python code); the destroying thread's own holds are not waited for.
#pragma once

#include <cstdint>

namespace orvalume::core {

class App;

class CurrentApp {
public:
    // Holds this thread's current App; empty when none is current or the
    // current one is being destroyed.
    static CurrentApp hold();
    // This thread's current App without holding it, or null: for a check,
    // not for a use that another thread's destruction could overtake.
    static App* peek();

    CurrentApp() = default;
    CurrentApp(CurrentApp&& other) noexcept;
    CurrentApp& operator=(CurrentApp&& other) noexcept;
    CurrentApp(const CurrentApp&) = delete;
    CurrentApp& operator=(const CurrentApp&) = delete;
    ~CurrentApp();

    App* get() const { return app_; }
    App* operator->() const { return app_; }
    App& operator*() const { return *app_; }
    explicit operator bool() const { return app_ != nullptr; }

    // ---- for App ----------------------------------------------------------
    // A new App joins the registry.
    static void add_live(const App* app);
    // `app` becomes this thread's current App.
    static void make_current(App* app);
    // The destruction's first step: `app` leaves the registry (nothing finds
    // it from now on), the holds of other threads are waited for, and this
    // thread's current App is forgotten when it is `app`.
    static void retire(const App* app);

private:
    explicit CurrentApp(App* app) : app_(app) {}
    void release() noexcept;

    App* app_ = nullptr;
};

}  // namespace orvalume::core
