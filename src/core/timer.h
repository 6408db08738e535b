// core/timer.h — one timer of an App: a countdown that runs a callback when it
// reaches zero, once (set_timeout) or again and again (set_interval).
#pragma once

#include <functional>

namespace orvalume::core {

struct Timer {
    int id = 0;                       // returned to the caller; unique within an App
    double interval = 0.0;            // seconds between firings, as given
    double remaining = 0.0;           // seconds until due; counts down by each update's dt
    bool repeat = false;              // true: re-armed after firing; false: erased
    std::function<void()> callback;   // may be empty: then the timer fires silently
    bool cleared = false;             // removed by clear_timer, not yet dropped from the list
};

}  // namespace orvalume::core
