// core/clock.h — the engine's monotonic clock.
#pragma once

namespace orvalume::core {

// Seconds since an arbitrary fixed origin, from the steady clock; never
// decreases within a process.
double now_seconds();

}  // namespace orvalume::core
