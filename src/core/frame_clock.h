// core/frame_clock.h — the time of the last App update of one run, shared by
// all its windows: a paint updates the App only when more than 0.5 ms passed
// since the previous update, with the whole time since then.
#pragma once

#include <mutex>
#include <optional>

namespace orvalume::core {

class FrameClock {
public:
    explicit FrameClock(double start) : last_frame_(start) {}

    // The time step for an update at `now`, or none when 0.5 ms or less
    // passed; then the last update time stays, so no elapsed time is lost.
    // Throws std::system_error when the mutex cannot be locked.
    std::optional<double> advance(double now);

private:
    double last_frame_;
    std::mutex frame_mutex_;  // guards last_frame_ only
};

}  // namespace orvalume::core
