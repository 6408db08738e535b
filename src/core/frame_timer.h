// core/frame_timer.h — a stopwatch for measuring one frame.
#pragma once

#include <string>

namespace orvalume::core {

class FrameTimer {
public:
    void begin();
    // Milliseconds since begin(); also kept as last_ms().
    double end();
    double last_ms() const { return last_ms_; }
    // "frame=" + last_ms() in the default stream format + "ms".
    std::string to_string() const;

private:
    double start_ = 0.0;
    double last_ms_ = 0.0;
};

}  // namespace orvalume::core
