// widgets/animation.h — one running property animation: a number that moves
// from `from` to `to` over `duration` seconds, looked up by a text key.
#pragma once

#include <cstdint>
#include <string>

namespace orvalume::widgets {

struct Animation {
    std::string key;       // widget id, ":" and the property name
    double from = 0.0;     // value at the start
    double to = 0.0;       // value at the end
    double duration = 0.0; // seconds
    double elapsed = 0.0;  // seconds advanced so far
    bool smooth = false;   // smoothstep easing when true, linear otherwise
    std::uint64_t order = 0;  // how many records the Animator took before this one
};

}  // namespace orvalume::widgets
