/*
 * Measures one frame in milliseconds: begin stamps the clock's seconds, and end keeps the
 * difference for last_ms and to_string.
 */
#include "core/frame_timer.h"

#include <sstream>

#include "core/clock.h"

namespace orvalume::core {

void FrameTimer::begin() { start_ = now_seconds(); }

double FrameTimer::end() {
    last_ms_ = (now_seconds() - start_) * 1000.0;
    return last_ms_;
}

std::string FrameTimer::to_string() const {
    std::ostringstream out;
    out << "frame=" << last_ms_ << "ms";
    return out.str();
}

}  // namespace orvalume::core
