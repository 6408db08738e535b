// core/frame_clock.cpp — the 0.5 ms rule of the frame update.
#include "core/frame_clock.h"

namespace orvalume::core {

std::optional<double> FrameClock::advance(double now) {
    std::unique_lock lock(frame_mutex_);
    const double dt = now - last_frame_;
    if (dt > 0.0005) {
        last_frame_ = now;
        return dt;
    }
    return std::nullopt;
}

}  // namespace orvalume::core
