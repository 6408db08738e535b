/*
 * Reads the steady clock and returns its nanosecond count as seconds in a double.
 */
#include "core/clock.h"

#include <chrono>

namespace orvalume::core {

double now_seconds() {
    const auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    // For example, 1500000000 ticks become 1.5 seconds.
    return static_cast<double>(ticks.count()) / 1e9;
}

}  // namespace orvalume::core
